/*
 * Drives the mixer through its stream handles, from CreateStream and Play to Stop and Forget, and
 * checks both what is heard and how many streams are still held. The first tests need no device:
 * Pull takes a given number of seconds out of the mixer, so time moves only when a test asks.
 * MixerOnly puts the same mixer under SoundSlots to show what becomes of replaced streams. The
 * last two tests open an AudioDevice that pulls by itself, so they wait in real time.
 */
#include "platform/audio/mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/audio_device.h"
#include "sound/mixer_output.h"
#include "sound/sound_slots.h"
#include "sound_measures.h"
#include "temp_folder.h"

namespace {

using platform::Mixer;

const std::filesystem::path kData = KADRY_TEST_DATA;

using audio_test::Pull;

// Steps a whole frame at a time and looks only at its first channel, so the result divided by
// kRate is seconds.
size_t SoundingFrames(const audio_test::Samples& samples) {
  size_t frames = 0;
  for (size_t i = 0; i < samples.size(); i += Mixer::kChannels) frames += std::abs(samples[i]) > 1e-4f;
  return frames;
}

TEST(Mixer, AOneShotStreamPlaysItsSamplesAndEnds) {
  Mixer mixer;
  const uint32_t stream = mixer.CreateStream(kData / "tone-440-stereo.mp3", false);
  ASSERT_NE(stream, 0u);
  EXPECT_TRUE(SoundingFrames(Pull(mixer, 0.2)) == 0) << "nothing plays before Play";
  mixer.Play(stream);
  // Twice the length of the tone, so its end falls inside the pull and IsPlaying must be false
  // afterwards.
  const auto samples = Pull(mixer, 1.0);
  EXPECT_NEAR(static_cast<double>(SoundingFrames(samples)) / Mixer::kRate, 0.5, 0.05);
  EXPECT_FALSE(mixer.IsPlaying(stream));
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 0.5, 0.1) << "the tone's own loudness";
}

TEST(Mixer, StopSilencesAtOnceAndStoppingNothingIsHarmless) {
  Mixer mixer;
  // Looped, so the silence after Stop cannot be the sound's own end.
  const uint32_t stream = mixer.CreateStream(kData / "tone-440-stereo.mp3", true);
  mixer.Play(stream);
  EXPECT_GT(SoundingFrames(Pull(mixer, 0.1)), 0u);
  mixer.Stop(stream);
  EXPECT_EQ(SoundingFrames(Pull(mixer, 0.1)), 0u);
  for (uint32_t nothing : {0u, 999u}) {
    mixer.Stop(nothing);
    mixer.Play(nothing);
    mixer.Forget(nothing);
  }
}

// A stream is freed once it is both forgotten and no longer sounding, in either order: the click
// is forgotten first and goes when it ends, the looping tone is stopped first and goes at Forget.
TEST(Mixer, AForgottenStreamPlaysToItsEndAndIsThenFreed) {
  Mixer mixer;
  const uint32_t first = mixer.CreateStream(kData / "click.mp3", false);
  mixer.Play(first);
  mixer.Forget(first);
  EXPECT_EQ(mixer.StreamCount(), 1u) << "still sounding";
  EXPECT_GT(SoundingFrames(Pull(mixer, 0.2)), 0u);
  EXPECT_EQ(mixer.StreamCount(), 0u);
  const uint32_t stopped = mixer.CreateStream(kData / "tone-440-stereo.mp3", true);
  mixer.Play(stopped);
  mixer.Stop(stopped);
  EXPECT_EQ(mixer.StreamCount(), 1u) << "held by its slot";
  mixer.Forget(stopped);
  EXPECT_EQ(mixer.StreamCount(), 0u);
}

// The slots over a mixer without a device, as the tests pull it.
class MixerOnly : public sound::AudioOutput {
 public:
  // Keeps a reference, so the mixer must outlive this output and the slots built on it.
  explicit MixerOnly(Mixer& mixer) : mixer_(mixer) {}
  void OpenDevice() override {}
  sound::StreamHandle CreateStream(const platform::HostFile& file, bool loop, sound::VolumeGroup group) override {
    return mixer_.CreateStream(file.path, loop, static_cast<int>(group));
  }
  void SetVolumes(const sound::Volumes& volumes) override { sound::ApplyVolumes(mixer_, volumes); }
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
  // Each turn moves the sound on by 10 ms only, so clicks overlap. Were replaced streams not
  // forgotten, all 50 would still be counted after the longer pull below.
  for (int i = 0; i < 50; ++i) {
    slots.Play(sound::Slot::DialogHover, click);
    Pull(mixer, 0.01);
  }
  EXPECT_GT(mixer.StreamCount(), 1u) << "earlier hover sounds still play";
  Pull(mixer, 0.2);
  EXPECT_EQ(mixer.StreamCount(), 1u) << "only the one the slot holds is left";
  // A file that gives no stream leaves the slot with handle 0, and stopping such a slot must do no
  // harm.
  slots.Play(sound::Slot::MenuMusic, {kData / "missing.mp3", "missing.mp3"});
  EXPECT_EQ(slots.Handle(sound::Slot::MenuMusic), 0u);
  slots.Stop(sound::Slot::MenuMusic);
}

// Real output through SDL's disk audio driver, which writes what the device
// would play into a file.
TEST(AudioDevice, PlaysIntoTheDiskDriver) {
  testing_support::TempFolder folder;
  const auto output = folder.path() / "output.raw";
  // Set before the device opens, since SDL reads the driver's name when its audio starts.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  {
    // The inner scope ends the device first, then the mixer it refers to, and both before the
    // output file is read.
    Mixer mixer;
    platform::AudioDevice device(mixer);
    ASSERT_TRUE(device.Open()) << SDL_GetError();
    const uint32_t stream = mixer.CreateStream(kData / "tone-440-stereo.mp3", false);
    mixer.Play(stream);
    // Waits at most 100 times 20 ms, 2 s in all, for a tone of half a second.
    for (int i = 0; i < 100 && mixer.IsPlaying(stream); ++i) SDL_Delay(20);
    EXPECT_FALSE(mixer.IsPlaying(stream)) << "the device pulled the whole tone";
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::ifstream in(output, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A frame is two floats of 4 bytes, 8 in all, so half a second takes 44100 * 8 / 2 = 176400
  // bytes.
  ASSERT_GE(bytes.size(), 44100u * 8 / 2) << "half a second of stereo float samples";
  size_t loud = 0;
  for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    float sample = 0;
    // Copied out because a char buffer may not be read through a float pointer.
    std::memcpy(&sample, bytes.data() + i, 4);
    loud += std::abs(sample) > 0.1f;
  }
  EXPECT_GT(loud, 10000u);
}

// Streams made, played, stopped and freed while the device's own thread
// mixes them: what the program does as the pointer runs over the buttons.
// Under the sanitizers this finds a stream freed while the audio thread
// still reads it.
TEST(AudioDevice, StreamsComeAndGoWhileItPlays) {
  testing_support::TempFolder folder;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder.path() / "output.raw").c_str(), 1);
  {
    Mixer mixer;
    platform::AudioDevice device(mixer);
    ASSERT_TRUE(device.Open()) << SDL_GetError();
    for (int i = 0; i < 100; ++i) {
      const uint32_t hover = mixer.CreateStream(kData / "click.mp3", false);
      const uint32_t music = mixer.CreateStream(kData / "kind-ogg-vorbis.mp3", true);
      mixer.Play(hover);
      mixer.Play(music);
      // The click is forgotten while it may still sound, so the audio thread's mixing brings about
      // its end. The music loops and has no end of its own, so it is stopped before it is
      // forgotten.
      mixer.Forget(hover);
      // A pause on every tenth turn lets the device's thread mix in between; the other turns run
      // on without one.
      if (i % 10 == 0) SDL_Delay(5);
      mixer.Stop(music);
      mixer.Forget(music);
    }
    for (int i = 0; i < 100 && mixer.StreamCount() > 0; ++i) SDL_Delay(20);
    EXPECT_EQ(mixer.StreamCount(), 0u) << "every click played to its end and was freed";
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
