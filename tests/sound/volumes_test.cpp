#include "sound/volumes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/mixer.h"
#include "sound/mixer_output.h"
#include "sound/sound_slots.h"
#include "sound_measures.h"

namespace {

using platform::Mixer;
using sound::Slot;
using sound::Volumes;

const std::filesystem::path kData = KADRY_TEST_DATA;

float Peak(const audio_test::Samples& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// The slots over the mixer itself, pulled as the audio thread would.
class MixerSlots : public sound::AudioOutput {
 public:
  void OpenDevice() override {}
  sound::StreamHandle CreateStream(const platform::HostFile& file, bool loop, sound::VolumeGroup group) override {
    return mixer.CreateStream(file.path, loop, static_cast<int>(group));
  }
  void SetVolumes(const Volumes& volumes) override { sound::ApplyVolumes(mixer, volumes); }
  void Play(sound::StreamHandle stream) override { mixer.Play(stream); }
  void Stop(sound::StreamHandle stream) override { mixer.Stop(stream); }
  void Forget(sound::StreamHandle stream) override { mixer.Forget(stream); }

  Mixer mixer;
};

// The tone's own peak, as the file has it: what a slot plays at full volume.
float TonePeak() {
  Mixer mixer;
  mixer.Play(mixer.CreateStream(kData / "tone-440-stereo.mp3", false));
  return Peak(audio_test::Pull(mixer, 0.3));
}

struct SlotLevel {
  Volumes volumes;
  Slot slot;
  float level;  // of the tone's own
};

class VolumeOfASlot : public testing::TestWithParam<SlotLevel> {};

// What a slot plays is the game's sound times the player's volume of its
// group: the two music slots follow the music volume, the other five the
// sounds'; mute silences both.
TEST_P(VolumeOfASlot, ScalesWhatTheSlotPlays) {
  const SlotLevel& row = GetParam();
  MixerSlots output;
  output.SetVolumes(row.volumes);
  sound::SoundSlots slots(output);
  slots.Play(row.slot, {kData / "tone-440-stereo.mp3", "tone.mp3"});
  ASSERT_NE(slots.Handle(row.slot), 0u);
  // The first mix glides from the gains set before; what follows is steady.
  audio_test::Pull(output.mixer, 0.1);
  EXPECT_NEAR(Peak(audio_test::Pull(output.mixer, 0.2)), TonePeak() * row.level, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Slots, VolumeOfASlot,
    testing::Values(SlotLevel{{}, Slot::FrameMusic, 1.0f}, SlotLevel{{}, Slot::DialogHover, 1.0f},
                    SlotLevel{{.music = 50}, Slot::FrameMusic, 0.5f}, SlotLevel{{.music = 50}, Slot::MenuMusic, 0.5f},
                    SlotLevel{{.music = 50}, Slot::FrameSound, 1.0f}, SlotLevel{{.sounds = 30}, Slot::MenuClick, 0.3f},
                    SlotLevel{{.sounds = 30}, Slot::MenuHover, 0.3f},
                    SlotLevel{{.sounds = 30}, Slot::DialogClick, 0.3f},
                    SlotLevel{{.sounds = 30}, Slot::MenuMusic, 1.0f}, SlotLevel{{.music = 0}, Slot::MenuMusic, 0.0f},
                    SlotLevel{{.music = 57}, Slot::FrameMusic, 0.6f}, SlotLevel{{.music = 140}, Slot::FrameMusic, 1.0f},
                    SlotLevel{{.muted = true}, Slot::FrameMusic, 0.0f},
                    SlotLevel{{.muted = true}, Slot::FrameSound, 0.0f}),
    [](const testing::TestParamInfo<SlotLevel>& info) {
      const Volumes& volumes = info.param.volumes;
      return "Slot" + std::to_string(static_cast<int>(info.param.slot)) + "Music" + std::to_string(volumes.music) +
             "Sounds" + std::to_string(volumes.sounds) + (volumes.muted ? "Muted" : "");
    });

// A volume turned while the music plays changes it at once for what the
// device asks next, without a click: the first piece glides down.
TEST(Volumes, ATurnReachesWhatPlaysAndGlides) {
  const float full = TonePeak();
  MixerSlots output;
  sound::SoundSlots slots(output);
  slots.Play(Slot::FrameMusic, {kData / "tone-440-stereo.mp3", "tone.mp3"});
  audio_test::Pull(output.mixer, 0.1);
  output.SetVolumes({.muted = true});
  const audio_test::Samples turned = audio_test::Pull(output.mixer, 0.1);
  const ptrdiff_t firstPiece = ptrdiff_t{1024} * Mixer::kChannels;
  const audio_test::Samples head(turned.begin(), turned.begin() + 64);
  const audio_test::Samples after(turned.begin() + firstPiece, turned.end());
  EXPECT_GT(Peak(head), full * 0.8f) << "no step down at the turn";
  EXPECT_EQ(Peak(after), 0.0f) << "silent from the second piece on";
  output.SetVolumes({});
  audio_test::Pull(output.mixer, 0.03);
  EXPECT_NEAR(Peak(audio_test::Pull(output.mixer, 0.1)), full, 0.005) << "unmuted";
}

TEST(Volumes, AreKeptOnTheirSteps) {
  const struct {
    int given;
    int kept;
  } cases[] = {{0, 0}, {10, 10}, {44, 40}, {45, 50}, {100, 100}, {-20, 0}, {250, 100}};
  for (const auto& row : cases) EXPECT_EQ(sound::SteppedVolume(row.given), row.kept) << row.given;
}

}  // namespace
