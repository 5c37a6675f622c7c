#include "platform/audio/wave_decoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace platform {
namespace {

// About this many frames are decoded a call.
constexpr int64_t kFramesPerCall = 4096;
constexpr int64_t kRiffHeaderBytes = 12;
// A format chunk is 16 to 40 bytes, more only with an ADPCM predictor list;
// a size beyond this is damage, not a format.
constexpr uint32_t kLargestFormatBytes = 4096;

uint32_t Le32(const uint8_t* at) { return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24); }
int Le16(const uint8_t* at) { return at[0] | (at[1] << 8); }

bool ReadFormatChunk(ByteSource& source, uint32_t size, WaveFormat& format) {
  if (size < 16 || size > kLargestFormatBytes) return false;
  std::vector<uint8_t> bytes(size);
  if (source.Read(bytes.data(), size) != size) return false;
  format.tag = Le16(&bytes[0]);
  format.channels = Le16(&bytes[2]);
  format.rate = static_cast<int>(Le32(&bytes[4]));
  format.blockAlign = Le16(&bytes[12]);
  format.bitsPerSample = Le16(&bytes[14]);
  format.extra.assign(bytes.begin() + 16, bytes.end());
  return format.channels > 0 && format.rate > 0 && format.blockAlign > 0;
}

std::unique_ptr<WaveCodec> MakeCodec(const WaveFormat& format) {
  for (auto make : {MakePcmCodec, MakeG711Codec, MakeImaAdpcmCodec, MakeMsAdpcmCodec}) {
    if (auto codec = make(format)) return codec;
  }
  return nullptr;
}

}  // namespace

std::optional<WaveHeader> ReadWaveHeader(ByteSource& source) {
  WaveHeader header;
  if (!source.Seek(kRiffHeaderBytes, SEEK_SET)) return std::nullopt;
  // The chunks up to the start of the data: the format must come first.
  for (;;) {
    std::array<uint8_t, 8> chunk{};
    if (source.Read(chunk.data(), chunk.size()) != chunk.size()) return std::nullopt;
    const std::string_view id(reinterpret_cast<const char*>(chunk.data()), 4);
    const uint32_t size = Le32(&chunk[4]);
    if (id == "data") {
      header.dataStart = source.Tell();
      // A writer that could not go back to fill the size in left it 0 or
      // all ones: the data then runs to the end of the file.
      header.dataBytes = size == 0 || size == 0xFFFFFFFF ? INT64_MAX : size;
      if (header.format.channels == 0) return std::nullopt;
      return header;
    }
    if (id == "fmt ") {
      if (!ReadFormatChunk(source, size, header.format)) return std::nullopt;
      if (size % 2 && !source.Seek(1, SEEK_CUR)) return std::nullopt;
      continue;
    }
    std::array<uint8_t, 4> count{};
    if (id == "fact" && size >= 4 && source.Read(count.data(), 4) == 4) {
      header.frames = Le32(count.data());
      if (!source.Seek(size - 4 + size % 2, SEEK_CUR)) return std::nullopt;
    } else if (!source.Seek(size + size % 2, SEEK_CUR)) {
      return std::nullopt;
    }
  }
}

std::unique_ptr<WaveDecoder> WaveDecoder::Open(std::unique_ptr<ByteSource> source, const WaveHeader& header) {
  std::unique_ptr<WaveDecoder> decoder(new WaveDecoder(std::move(source), header));
  decoder->codec_ = MakeCodec(decoder->format_);
  if (!decoder->codec_) return nullptr;
  // Only compressed blocks need the count; some writers put a wrong one
  // beside plain samples.
  if (decoder->codec_->FramesPerBlock() == 1) decoder->frames_ = -1;
  return decoder;
}

std::span<const float> WaveDecoder::Decode() {
  const int64_t blockBytes = format_.blockAlign;
  const int64_t blocks = std::max<int64_t>(1, kFramesPerCall / codec_->FramesPerBlock());
  const int64_t wanted = std::min(blocks * blockBytes, dataBytes_ - bytesRead_);
  blocks_.resize(static_cast<size_t>(std::max<int64_t>(wanted, 0)));
  const auto got = static_cast<int64_t>(source_->Read(blocks_.data(), blocks_.size()));
  bytesRead_ += got;
  samples_.clear();
  for (int64_t at = 0; at < got; at += blockBytes) {
    codec_->Decode(
        std::span(blocks_).subspan(static_cast<size_t>(at), static_cast<size_t>(std::min(blockBytes, got - at))),
        samples_);
  }
  // Encoders fill the last block out; the "fact" chunk says where the sound ends.
  const int64_t channels = format_.channels;
  int64_t frames = static_cast<int64_t>(samples_.size()) / channels;
  if (frames_ >= 0) frames = std::clamp<int64_t>(frames_ - framesGiven_, 0, frames);
  framesGiven_ += frames;
  return std::span<const float>(samples_).first(static_cast<size_t>(frames * channels));
}

bool WaveDecoder::Rewind() {
  bytesRead_ = 0;
  framesGiven_ = 0;
  return source_->Seek(dataStart_, SEEK_SET);
}

}  // namespace platform
