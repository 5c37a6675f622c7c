// The sound readers over any bytes: whatever kind the content tells (MP3,
// WAV in its encodings, Ogg Vorbis) is decoded, converted to the mixer's
// format, rewound and decoded again, as a looping stream is; or the bytes
// hold no sound and nothing plays.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "fuzz_input.h"
#include "platform/audio/byte_source.h"
#include "platform/audio/open_sound.h"
#include "platform/audio/rate_converter.h"

namespace {

// A sound's bytes as a file would give them.
class MemorySource : public platform::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  size_t Read(void* out, size_t bytes) override {
    const size_t given = std::min(bytes, bytes_.size() - position_);
    std::memcpy(out, bytes_.data() + position_, given);
    position_ += given;
    return given;
  }
  bool Seek(int64_t offset, int whence) override {
    const int64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<int64_t>(position_)
                                              : static_cast<int64_t>(bytes_.size());
    if (offset > static_cast<int64_t>(bytes_.size()) - base || offset < -base) return false;
    position_ = static_cast<size_t>(base + offset);
    return true;
  }
  int64_t Tell() override { return static_cast<int64_t>(position_); }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};

// Enough of a sound to pass every kind of block a few times; a long sound
// in few bytes (silence is cheap to store) would otherwise run for minutes.
constexpr size_t kMostSamples = 1 << 20;

void Play(platform::SoundDecoder& decoder) {
  platform::RateConverter converter({44100, 2});
  std::array<float, 4096> out{};
  size_t samples = 0;
  while (samples < kMostSamples) {
    const std::span<const float> decoded = decoder.Decode();
    if (decoded.empty()) break;
    samples += decoded.size();
    const platform::SoundFormat format = decoder.Format();
    fuzz::Expect(format.rate > 0 && format.channels > 0, "decoded samples have a rate and channels");
    fuzz::Expect(decoded.size() % static_cast<size_t>(format.channels) == 0, "samples come in whole frames");
    if (!converter.Put(decoded, format)) break;
    while (converter.Get(out.data(), static_cast<int>(out.size() / 2)) > 0) {
    }
  }
  converter.Flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<platform::SoundDecoder> decoder = platform::OpenSound(std::make_unique<MemorySource>(bytes));
  if (!decoder) return 0;
  Play(*decoder);
  if (decoder->Rewind()) Play(*decoder);
  return 0;
}
