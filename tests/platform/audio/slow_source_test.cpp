// A sound whose bytes arrive slowly: the program's thread never waits for
// them, and the mix plays silence for what has not arrived, then the sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/byte_source.h"
#include "platform/audio/mixer.h"
#include "sound_measures.h"
#include "temp_folder.h"

namespace {

using audio_test::Samples;
using platform::Mixer;

const std::filesystem::path kData = KADRY_TEST_DATA;

// The bytes of a file let out by the test a part at a time. A read waits
// for its bytes; on the test's own thread it would wait for ever, so there
// it is refused and noted instead.
class Gate {
 public:
  explicit Gate(std::string bytes) : bytes_(std::move(bytes)) {}

  // A reader that waited is no longer starved, even before it wakes: the
  // test's next WaitUntilStarved waits for it to want more.
  void Release(size_t bytes) {
    std::lock_guard lock(mutex_);
    released_ = std::min(bytes, bytes_.size());
    starved_ = false;
    changed_.notify_all();
  }
  void ReleaseAll() { Release(bytes_.size()); }
  // Until a reader waits for bytes not yet let out.
  void WaitUntilStarved() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return starved_; });
  }
  bool StalledTheTestThread() {
    std::lock_guard lock(mutex_);
    return stalledTestThread_;
  }

  size_t Read(size_t at, void* out, size_t bytes) {
    std::unique_lock lock(mutex_);
    const size_t end = std::min(at + bytes, bytes_.size());
    if (released_ < end && std::this_thread::get_id() == testThread_) {
      stalledTestThread_ = true;
      return 0;
    }
    starved_ = released_ < end;
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_ >= end; });
    starved_ = false;
    if (end <= at) return 0;
    std::memcpy(out, bytes_.data() + at, end - at);
    return end - at;
  }
  int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }

 private:
  const std::string bytes_;
  const std::thread::id testThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t released_ = 0;
  bool starved_ = false;
  bool stalledTestThread_ = false;
};

class SlowSource : public platform::ByteSource {
 public:
  explicit SlowSource(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
  size_t Read(void* out, size_t bytes) override {
    const size_t got = gate_->Read(static_cast<size_t>(at_), out, bytes);
    at_ += static_cast<int64_t>(got);
    return got;
  }
  bool Seek(int64_t offset, int whence) override {
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? at_ : gate_->Size();
    if (base + offset < 0) return false;
    at_ = base + offset;
    return true;
  }
  int64_t Tell() override { return at_; }

 private:
  std::shared_ptr<Gate> gate_;
  int64_t at_ = 0;
};

// A WAV file's bytes up to its samples: all that creating a stream reads.
size_t HeaderBytes(const std::string& wave) { return wave.find("data") + 8; }

TEST(SlowSound, PlaysSilenceForWhatHasNotArrivedThenTheSound) {
  const std::string wave = testing_support::ReadAll(kData / "kind-wav-s16.mp3");
  const size_t header = HeaderBytes(wave);
  auto gate = std::make_shared<Gate>(wave);
  gate->Release(header);
  Mixer mixer;
  const uint32_t stream = mixer.CreateStream(std::make_unique<SlowSource>(gate), false);
  ASSERT_NE(stream, 0u);
  mixer.Play(stream);
  const Samples before = audio_test::PullNow(mixer, 0.2);
  EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](float s) { return s == 0.0f; })) << "silence, no garbage";
  EXPECT_TRUE(mixer.IsPlaying(stream)) << "waiting for its bytes";

  gate->Release(header + (wave.size() - header) / 2);
  gate->WaitUntilStarved();
  const Samples half = audio_test::PullNow(mixer, 0.5);
  const Samples firstPart = audio_test::Sounding(half);
  EXPECT_GT(audio_test::Seconds(firstPart), 0.1) << "what arrived plays";
  // Half the samples arrived: at most a quarter of a second.
  const auto quarter = static_cast<ptrdiff_t>(0.3 * Mixer::kRate) * Mixer::kChannels;
  EXPECT_TRUE(std::all_of(half.begin() + quarter, half.end(), [](float s) { return s == 0.0f; }))
      << "then silence, no garbage and nothing played twice";

  gate->ReleaseAll();
  const Samples secondPart = audio_test::Sounding(audio_test::Pull(mixer, 0.6));
  Samples whole = firstPart;
  whole.insert(whole.end(), secondPart.begin(), secondPart.end());
  EXPECT_NEAR(audio_test::Seconds(whole), 0.5, 0.01) << "nothing lost, nothing twice";
  EXPECT_NEAR(audio_test::Pitch(whole), 440, 440 * 0.015);
  EXPECT_LT(audio_test::LargestBend(whole, 440), 0.03f) << "the sound goes on where it stopped";
  EXPECT_FALSE(mixer.IsPlaying(stream));
  EXPECT_FALSE(gate->StalledTheTestThread());
}

// Starting, stopping and freeing a stream whose worker waits for bytes
// that never come does not wait for them.
TEST(SlowSound, TheProgramsThreadNeverWaitsForIt) {
  const std::string wave = testing_support::ReadAll(kData / "kind-wav-s16.mp3");
  auto gate = std::make_shared<Gate>(wave);
  gate->Release(HeaderBytes(wave));
  Mixer mixer;
  const uint32_t slow = mixer.CreateStream(std::make_unique<SlowSource>(gate), true);
  ASSERT_NE(slow, 0u);
  const uint32_t quick = mixer.CreateStream(kData / "kind-mp3-44100-2.mp3", true);
  mixer.Play(slow);
  mixer.Play(quick);
  gate->WaitUntilStarved();
  const Samples samples = audio_test::PullNow(mixer, 0.05);
  mixer.Stop(slow);
  mixer.Forget(slow);
  EXPECT_EQ(mixer.StreamCount(), 1u) << "freed while its worker still waits";
  EXPECT_FALSE(gate->StalledTheTestThread());
  gate->ReleaseAll();  // lets the freed worker end
  EXPECT_TRUE(mixer.IsPlaying(quick));
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) <= 1.0f; }));
}

}  // namespace
