// The demo's own sounds play whole, each as long as mpg123 alone says it is.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace {

using platform::Mixer;

// The sound's length in seconds as mpg123 reads it, on its own.
double Mpg123Seconds(const std::filesystem::path& file) {
  // The length stays -1 if any step fails, which the caller's ASSERT_GT turns into a failure. The
  // scan comes before mpg123_length so that the length is counted from the whole file, not
  // estimated; samples over rate give seconds.
  mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
  double seconds = -1;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (decoder && mpg123_open(decoder, file.c_str()) == MPG123_OK && mpg123_scan(decoder) == MPG123_OK &&
      mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
    seconds = static_cast<double>(mpg123_length(decoder)) / static_cast<double>(rate);
  }
  mpg123_delete(decoder);
  return seconds;
}

std::vector<std::filesystem::path> DemoSounds() {
  std::vector<std::filesystem::path> sounds;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KADRY_DEMO_DIR)) {
    if (entry.path().extension() == ".mp3") sounds.push_back(entry.path());
  }
  return sounds;
}

TEST(DemoSounds, EachPlaysAsLongAsMpg123SaysAndEnds) {
  const auto sounds = DemoSounds();
  // Without this, a folder with no sounds would pass with nothing checked.
  ASSERT_FALSE(sounds.empty());
  for (const auto& sound : sounds) {
    const double expected = Mpg123Seconds(sound);
    ASSERT_GT(expected, 0) << sound;
    Mixer mixer;
    const uint32_t stream = mixer.CreateStream(sound, false);
    ASSERT_NE(stream, 0u) << sound;
    mixer.Play(stream);
    // Pieces of 10 ms until the stream ends.
    constexpr int kPiece = Mixer::kRate / 100;
    std::vector<float> piece(static_cast<size_t>(kPiece) * Mixer::kChannels);
    int pieces = 0;
    // The bound lets a sound that does not end fail instead of hanging: one of 2 s gets at most
    // 300 pieces.
    for (; mixer.IsPlaying(stream) && pieces < (expected + 1) * 100; ++pieces) {
      // The loop runs faster than real time. Mixing before the decoder has caught up would put
      // silence in the sound and make it count as longer.
      mixer.WaitUntilBuffered();
      mixer.Mix(piece.data(), kPiece);
    }
    EXPECT_FALSE(mixer.IsPlaying(stream)) << sound << " ends";
    EXPECT_NEAR(pieces / 100.0, expected, 0.03) << sound;
  }
}

}  // namespace
