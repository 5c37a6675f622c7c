// Every kind of sound file plays, whatever its name says: MP3 at each rate
// and channel count and after junk, MP2, WAV in plain, A-law, µ-law, ADPCM
// and GSM 6.10 encodings and with MP3 inside, Ogg Vorbis.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/mixer.h"
#include "sound_measures.h"
#include "temp_folder.h"

namespace {

using audio_test::Pull;
using audio_test::Samples;
using platform::Mixer;

const std::filesystem::path kData = KADRY_TEST_DATA;

// Each file holds half a second of a 440 Hz tone, in stereo with 660 Hz on
// the right (make_sounds.sh).
struct Kind {
  const char* file;
  bool mono;
  // An MP2 file does not say how much silence its encoder put before and
  // after the tone, so that silence loops with it; the other kinds hold the
  // tone alone.
  bool gapless = true;
};

const Kind kKinds[] = {
    {"kind-mp3-22050-1.mp3", true},     {"kind-mp3-22050-2.mp3", false},   {"kind-mp3-44100-1.mp3", true},
    {"kind-mp3-44100-2.mp3", false},    {"kind-mp3-48000-1.mp3", true},    {"kind-mp3-48000-2.mp3", false},
    {"kind-mp2.mp3", false, false},     {"kind-wav-u8.mp3", true},         {"kind-wav-s16.mp3", false},
    {"kind-wav-ima-adpcm-1.mp3", true}, {"kind-wav-ms-adpcm-1.mp3", true}, {"kind-wav-ms-adpcm-2.mp3", false},
    {"kind-wav-a-law-1.mp3", true},     {"kind-wav-a-law-2.mp3", false},   {"kind-wav-u-law-1.mp3", true},
    {"kind-wav-gsm.mp3", true},         {"kind-wav-mp3.mp3", false},       {"kind-ogg-vorbis.mp3", false},
};
// An MPEG layer II encoder's delay and padding: less than two frames.
constexpr size_t kMp2SilenceFrames = size_t{2} * 1152;

constexpr double kTone = 440;
constexpr double kRightTone = 660;
constexpr double kSeconds = 0.5;
// The coding of each test file bends its tone by less than 0.02; a cut
// anywhere in it by 0.04 or more.
constexpr float kLargestBend = 0.03f;

class SoundKind : public testing::TestWithParam<Kind> {
 protected:
  uint32_t Start(bool loop) {
    const uint32_t stream = mixer_.CreateStream(kData / GetParam().file, loop);
    EXPECT_NE(stream, 0u);
    mixer_.Play(stream);
    return stream;
  }

  Mixer mixer_;
};

TEST_P(SoundKind, PlaysAtItsPitchForItsLengthAndEnds) {
  const uint32_t stream = Start(false);
  const Samples sounding = audio_test::Sounding(Pull(mixer_, 0.8));
  EXPECT_NEAR(audio_test::Seconds(sounding), kSeconds, 0.03);
  EXPECT_NEAR(audio_test::Pitch(sounding), kTone, kTone * 0.015);
  if (GetParam().mono) {
    EXPECT_TRUE(audio_test::ChannelsAlike(sounding)) << "mono plays on both channels";
  } else {
    EXPECT_NEAR(audio_test::Pitch(sounding, 1), kRightTone, kRightTone * 0.015) << "the right channel on the right";
  }
  EXPECT_FALSE(mixer_.IsPlaying(stream));
}

// A tone of whole waves that starts again at its first sample goes on
// without a pause and without a step.
TEST_P(SoundKind, LoopsWithoutAGap) {
  const uint32_t stream = Start(true);
  const Samples samples = Pull(mixer_, 3.5 * kSeconds);
  EXPECT_TRUE(mixer_.IsPlaying(stream));
  if (!GetParam().gapless) {
    EXPECT_LT(audio_test::LongestGap(samples), kMp2SilenceFrames) << "only the encoder's own silence";
    return;
  }
  EXPECT_LT(audio_test::LongestGap(samples), 8u) << "no silence where the sound starts again";
  EXPECT_LT(audio_test::LargestBend(audio_test::Sounding(samples), kTone), kLargestBend)
      << "no cut where it starts again";
  EXPECT_NEAR(audio_test::Pitch(audio_test::Sounding(samples)), kTone, kTone * 0.015) << "no samples lost or doubled";
}

INSTANTIATE_TEST_SUITE_P(Files, SoundKind, testing::ValuesIn(kKinds), [](const auto& info) {
  std::string name = std::filesystem::path(info.param.file).stem().string();
  std::erase(name, '-');
  return name;
});

Samples Window(const Samples& samples, double from, double to) {
  const auto frameAt = [](double seconds) { return static_cast<ptrdiff_t>(seconds * Mixer::kRate) * Mixer::kChannels; };
  return Samples(samples.begin() + frameAt(from), samples.begin() + frameAt(to));
}

// The sample rate and channel count change where a second MPEG stream
// follows the first: each half keeps its pitch and length.
TEST(SoundFormat, AChangePartWayThroughAnMp3KeepsEachHalfInTune) {
  Mixer mixer;
  const uint32_t stream = mixer.CreateStream(kData / "format-change.mp3", false);
  ASSERT_NE(stream, 0u);
  mixer.Play(stream);
  const Samples sounding = audio_test::Sounding(Pull(mixer, 1.5));
  EXPECT_NEAR(audio_test::Seconds(sounding), 2 * kSeconds, 0.1);
  // Each half away from its ends, where the tone starts and stops.
  const double total = audio_test::Seconds(sounding);
  const Samples first = Window(sounding, 0.05, 0.45);
  const Samples second = Window(sounding, total - 0.45, total - 0.05);
  EXPECT_NEAR(audio_test::Pitch(first), kTone, kTone * 0.015) << "22.05 kHz mono";
  EXPECT_NEAR(audio_test::Pitch(second), 2 * kTone, 2 * kTone * 0.015) << "44.1 kHz stereo";
  EXPECT_LT(audio_test::LargestBend(second, 2 * kTone), kLargestBend) << "not garbled";
}

// Junk before an MP3's first frame, of any length, is skipped as the
// decoder skips it: the tone plays whole and in tune.
TEST(SoundKindAfterJunk, AnMp3AfterJunkOfAnyLengthPlays) {
  const std::string mp3 = testing_support::ReadAll(kData / "kind-mp3-44100-2.mp3");
  testing_support::TempFolder folder;
  for (const size_t junk : {size_t{4096}, size_t{65536}, size_t{1} << 20}) {
    std::string bytes;
    while (bytes.size() < junk) bytes += "junk before the sound, no frame in it\r\n";
    bytes.resize(junk);
    Mixer mixer;
    const uint32_t stream = mixer.CreateStream(folder.Write("junk.mp3", bytes + mp3), false);
    ASSERT_NE(stream, 0u) << junk;
    mixer.Play(stream);
    const Samples sounding = audio_test::Sounding(Pull(mixer, 0.8));
    EXPECT_NEAR(audio_test::Seconds(sounding), kSeconds, 0.03) << junk;
    EXPECT_NEAR(audio_test::Pitch(sounding), kTone, kTone * 0.015) << junk;
  }
}

}  // namespace
