/*
 * Runs the mixer without a sound card: a test makes streams from files, starts them and pulls
 * samples with Pull, then judges the sound by counting loud and silent frames. Sound time passes
 * only as samples are pulled, so results do not depend on the machine's speed. A stream has to be
 * created and then played before it is heard, and its handle is 0 when the file gives none. The
 * slot test puts SoundSlots on top of the same mixer through MixerOnly. The last test alone lets a
 * real SDL device do the pulling, into a file.
 */
#include "platform/audio/mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/audio_device.h"
#include "sound/sound_slots.h"
#include "temp_folder.h"

namespace {

using namespace std::string_literals;

using platform::Mixer;

const std::filesystem::path kData = KADRY_TEST_DATA;

// Pulls `seconds` of sound from the mixer, as the audio thread would.
std::vector<float> Pull(Mixer& mixer, double seconds) {
  // Seconds become whole frames, the fraction cut off; one frame holds a sample for each channel.
  const int frames = static_cast<int>(seconds * Mixer::kRate);
  std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels);
  for (int done = 0; done < frames; done += 1024) {
    // The last block is only as long as what is left, so nothing is written past the end: 4410
    // frames go as four blocks of 1024 and one of 314.
    mixer.Mix(out.data() + static_cast<ptrdiff_t>(done) * Mixer::kChannels, std::min(1024, frames - done));
  }
  return out;
}

size_t SoundingFrames(const std::vector<float>& samples) {
  size_t frames = 0;
  // Looks at the first channel only; the comparison adds 1 for a frame above the threshold and 0
  // for a quiet one.
  for (size_t i = 0; i < samples.size(); i += Mixer::kChannels) frames += std::abs(samples[i]) > 1e-4f;
  return frames;
}

// The longest run of silent frames between the first and the last sounding one.
size_t LongestGap(const std::vector<float>& samples) {
  size_t longest = 0, run = 0;
  bool started = false;
  for (size_t i = 0; i < samples.size(); i += Mixer::kChannels) {
    const bool silent = std::abs(samples[i]) < 1e-4f && std::abs(samples[i + 1]) < 1e-4f;
    started = started || !silent;
    // Silence before the first sound does not count. For quiet, loud, quiet, quiet, loud the run
    // goes 0, 0, 1, 2, 0 and the longest is 2.
    run = silent && started ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(Mixer, AOneShotStreamPlaysItsSamplesAndEnds) {
  Mixer mixer;
  const uint32_t stream = mixer.CreateStream(kData / "tone-440-stereo.mp3", false);
  ASSERT_NE(stream, 0u);
  EXPECT_TRUE(SoundingFrames(Pull(mixer, 0.2)) == 0) << "nothing plays before Play";
  mixer.Play(stream);
  const auto samples = Pull(mixer, 1.0);
  // A full second is pulled but the tone lasts half of it. The margin leaves room for the few
  // quiet frames where the wave crosses zero and for what MP3 coding adds at the ends.
  EXPECT_NEAR(static_cast<double>(SoundingFrames(samples)) / Mixer::kRate, 0.5, 0.05);
  EXPECT_FALSE(mixer.IsPlaying(stream));
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.5, 0.1) << "the tone's own loudness";
}

TEST(Mixer, StopSilencesAtOnceAndStoppingNothingIsHarmless) {
  Mixer mixer;
  // A looping stream does not end by itself, so the silence below can only come from Stop.
  const uint32_t stream = mixer.CreateStream(kData / "tone-440-stereo.mp3", true);
  mixer.Play(stream);
  EXPECT_GT(SoundingFrames(Pull(mixer, 0.1)), 0u);
  mixer.Stop(stream);
  EXPECT_EQ(SoundingFrames(Pull(mixer, 0.1)), 0u);
  // 0 is the handle of a stream that could not be made, and 999 was not given out by this mixer.
  // Callers rely on this and pass handles on without checking them.
  for (uint32_t nothing : {0u, 999u}) {
    mixer.Stop(nothing);
    mixer.Play(nothing);
    mixer.Forget(nothing);
  }
}

TEST(Mixer, ALoopingStreamWrapsWithoutAGap) {
  Mixer mixer;
  const uint32_t stream = mixer.CreateStream(kData / "tone-440-stereo.mp3", true);
  mixer.Play(stream);
  const auto samples = Pull(mixer, 1.6);  // three times round and more
  EXPECT_TRUE(mixer.IsPlaying(stream));
  // Not zero, because a few frames around a zero crossing of the wave fall below the threshold
  // too.
  EXPECT_LT(LongestGap(samples), 8u) << "no silence where the file starts again";
}

TEST(Mixer, AnyRateAndChannelCountBecomesTheMixersOwn) {
  Mixer mixer;
  const uint32_t stream = mixer.CreateStream(kData / "tone-880-mono-22k.mp3", false);
  ASSERT_NE(stream, 0u);
  mixer.Play(stream);
  const auto samples = Pull(mixer, 0.2);
  int crossings = 0;
  // Starts at the second frame, as each is compared with the one before it.
  for (size_t i = Mixer::kChannels; i < samples.size(); i += Mixer::kChannels) {
    // A sine changes its sign twice in each period, so 880 Hz for 0.2 s gives 2 * 880 * 0.2 = 352
    // crossings. Played at a wrong rate, the count would be off in proportion.
    crossings += (samples[i - Mixer::kChannels] < 0) != (samples[i] < 0);
    EXPECT_FLOAT_EQ(samples[i], samples[i + 1]) << "mono plays on both channels";
    // Stops at the first mismatch, which would otherwise be reported for thousands of frames.
    if (samples[i] != samples[i + 1]) break;
  }
  EXPECT_NEAR(crossings, 2 * 880 * 0.2, 20) << "880 Hz at the mixer's rate";
}

TEST(Mixer, AForgottenStreamPlaysToItsEndAndIsThenFreed) {
  Mixer mixer;
  const uint32_t first = mixer.CreateStream(kData / "click.mp3", false);
  mixer.Play(first);
  // Forgotten while it plays: the mixer keeps the stream until its end and frees it during the
  // pull below, with no further call from the owner.
  mixer.Forget(first);
  EXPECT_EQ(mixer.StreamCount(), 1u) << "still sounding";
  EXPECT_GT(SoundingFrames(Pull(mixer, 0.2)), 0u);
  EXPECT_EQ(mixer.StreamCount(), 0u);
  const uint32_t stopped = mixer.CreateStream(kData / "tone-440-stereo.mp3", true);
  mixer.Play(stopped);
  mixer.Stop(stopped);
  EXPECT_EQ(mixer.StreamCount(), 1u) << "held by its slot";
  // A stream that no longer plays is freed by Forget itself. So a stream goes once it is both
  // forgotten and silent, whichever comes first.
  mixer.Forget(stopped);
  EXPECT_EQ(mixer.StreamCount(), 0u);
}

// The slots over a mixer without a device, as the tests pull it.
class MixerOnly : public sound::AudioOutput {
 public:
  // Holds the mixer by reference, so the mixer must be declared before this and outlive it.
  explicit MixerOnly(Mixer& mixer) : mixer_(mixer) {}
  void OpenDevice() override {}
  sound::StreamHandle CreateStream(const platform::HostFile& file, bool loop) override {
    // Opens by the path alone; the file's second name is not needed here.
    return mixer_.CreateStream(file.path, loop);
  }
  void Play(sound::StreamHandle stream) override { mixer_.Play(stream); }
  void Stop(sound::StreamHandle stream) override { mixer_.Stop(stream); }
  void Forget(sound::StreamHandle stream) override { mixer_.Forget(stream); }

 private:
  Mixer& mixer_;
};

TEST(SoundSlots, AStreamReplacedInItsSlotPlaysOnAndANewGameNeverGrows) {
  Mixer mixer;
  MixerOnly output(mixer);
  sound::SoundSlots slots(output);
  const platform::HostFile click{kData / "click.mp3", "click.mp3"};
  // The hover sound starts again every 0.01 s, sooner than a click ends, so the replaced streams
  // overlap.
  for (int i = 0; i < 50; ++i) {
    slots.Play(sound::Slot::DialogHover, click);
    Pull(mixer, 0.01);
  }
  EXPECT_GT(mixer.StreamCount(), 1u) << "earlier hover sounds still play";
  // Long enough for every click to end. The last one has ended as well but is still held by its
  // slot, hence a count of one and not zero.
  Pull(mixer, 0.2);
  EXPECT_EQ(mixer.StreamCount(), 1u) << "only the one the slot holds is left";
  slots.Play(sound::Slot::MenuMusic, {kData / "missing.mp3", "missing.mp3"});
  EXPECT_EQ(slots.Handle(sound::Slot::MenuMusic), 0u);
  // The slot holds handle 0 now, and stopping it must do no harm.
  slots.Stop(sound::Slot::MenuMusic);
}

TEST(Mixer, BadFilesGiveNoStreamOrPlayWhatTheyCan) {
  testing_support::TempFolder folder;
  std::ifstream good(kData / "tone-440-stereo.mp3", std::ios::binary);
  const std::string mp3((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
  std::string random;
  // A formula and not a random source, so each run has the same bytes. They stay below 251, so
  // 0xFF does not occur, and an MP3 frame header, which starts with that byte, cannot begin among
  // them.
  for (int i = 0; i < 20000; ++i) random += static_cast<char>((i * 7919 + 13) % 251);
  // An ID3v2 tag of about 1 MB before the audio: sizes in 7-bit bytes.
  const uint32_t tagSize = 1 << 20;
  // The s suffix keeps the zero bytes, which would end a C string. These six bytes and the four of
  // the size make the ten-byte tag header.
  std::string tagged = "ID3\x03\x00\x00"s;
  // Each byte carries seven bits, the highest first. For 1 << 20 the four are 0, 64, 0 and 0, as
  // 64 << 14 is 1 << 20.
  for (int shift : {21, 14, 7, 0}) tagged += static_cast<char>((tagSize >> shift) & 0x7F);
  tagged += std::string(tagSize, '\0') + mp3;
  struct Case {
    const char* name;
    std::string bytes;
    bool plays;
  };
  const Case cases[] = {
      {"empty.mp3", "", false},
      {"truncated.mp3", mp3.substr(0, mp3.size() / 3), true},
      {"random.mp3", random, false},
      {"picture.mp3", "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00"s + random, false},
      {"wave.mp3", "RIFF\x24\x00\x00\x00WAVEfmt "s + random, false},
      {"tagged.mp3", tagged, true},
  };
  // One mixer serves all the cases, so each stream has to be over before the next starts; the last
  // check in the loop makes sure of it.
  Mixer mixer;
  EXPECT_EQ(mixer.CreateStream(folder.path() / "missing.mp3", false), 0u);
  for (const Case& c : cases) {
    const uint32_t stream = mixer.CreateStream(folder.Write(c.name, c.bytes), false);
    // The handle may be 0 for a bad file, which Play lets pass.
    mixer.Play(stream);
    // Longer than the half-second tone, so whatever plays can also end.
    const size_t sounding = SoundingFrames(Pull(mixer, 0.7));
    if (c.plays) {
      EXPECT_GT(sounding, 0u) << c.name;
    } else {
      // A decoder may take some stray bytes for audio, so up to a tenth of a second is allowed.
      EXPECT_LT(sounding, static_cast<size_t>(Mixer::kRate / 10)) << c.name << " plays little or nothing";
    }
    EXPECT_FALSE(mixer.IsPlaying(stream)) << c.name << " ends";
  }
}

// Real output through SDL's disk audio driver, which writes what the device
// would play into a file.
TEST(AudioDevice, PlaysIntoTheDiskDriver) {
  testing_support::TempFolder folder;
  const auto output = folder.path() / "output.raw";
  // Both variables must be set before the device opens, because SDL chooses its driver when its
  // audio starts.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  {
    // Declared before the device and so destroyed after it: the device's thread pulls from the
    // mixer and must stop first. The block closes the device before its output is read below.
    Mixer mixer;
    platform::AudioDevice device(mixer);
    ASSERT_TRUE(device.Open()) << SDL_GetError();
    const uint32_t stream = mixer.CreateStream(kData / "tone-440-stereo.mp3", false);
    mixer.Play(stream);
    // Waits at most 100 * 20 ms, two seconds, so a device that does not pull fails the check below
    // and does not hang the test.
    for (int i = 0; i < 100 && mixer.IsPlaying(stream); ++i) SDL_Delay(20);
    EXPECT_FALSE(mixer.IsPlaying(stream)) << "the device pulled the whole tone";
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::ifstream in(output, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A frame is two floats of four bytes, so half a second is 44100 * 8 / 2 = 176,400 bytes.
  ASSERT_GE(bytes.size(), 44100u * 8 / 2) << "half a second of stereo float samples";
  size_t loud = 0;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    float sample = 0;
    // Copied byte by byte into a float, since the string's bytes may not be read through a float
    // pointer.
    std::memcpy(&sample, bytes.data() + i, 4);
    loud += std::abs(sample) > 0.1f;
  }
  // Half a second holds 44,100 samples over both channels, so less than a quarter need be loud.
  // Silence of the right length would pass the size check but not this one.
  EXPECT_GT(loud, 10000u);
}

}  // namespace
