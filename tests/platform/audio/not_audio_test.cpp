// What is not a sound gives no stream, whatever its name; a damaged sound
// plays what can be decoded of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/audio/mixer.h"
#include "sound_measures.h"
#include "temp_folder.h"

namespace {

using namespace std::string_literals;
using platform::Mixer;
using testing_support::TempFolder;

const std::filesystem::path kData = KADRY_TEST_DATA;

enum class Outcome { kNoStream, kPlays, kLittleOrNothing };

struct Case {
  const char* name;
  std::string bytes;
  Outcome outcome;
};

std::string Data(const char* file) { return testing_support::ReadAll(kData / file); }

std::string WithFormatTag(std::string wave, char tag) {
  wave[20] = tag;
  wave[21] = 0;
  return wave;
}

std::string Random() {
  std::string random;
  for (int i = 0; i < 20000; ++i) random += static_cast<char>((i * 7919 + 13) % 251);
  return random;
}

// The rate field of a plain WAV header.
std::string WithRate(std::string wave, uint32_t rate) {
  for (int i = 0; i < 4; ++i) wave[24 + static_cast<size_t>(i)] = static_cast<char>((rate >> (8 * i)) & 0xFF);
  return wave;
}

// An ID3v2 tag of about 1 MB before the audio: sizes in 7-bit bytes.
std::string Tagged(const std::string& mp3) {
  const uint32_t tagSize = 1 << 20;
  std::string tagged = "ID3\x03\x00\x00"s;
  for (int shift : {21, 14, 7, 0}) tagged += static_cast<char>((tagSize >> shift) & 0x7F);
  return tagged + std::string(tagSize, '\0') + mp3;
}

std::vector<Case> Cases() {
  const std::string mp3 = Data("tone-440-stereo.mp3");
  const std::string wave = Data("kind-wav-s16.mp3");
  const std::string ogg = Data("kind-ogg-vorbis.mp3");
  return {
      {"empty.mp3", "", Outcome::kNoStream},
      // 1251 text: "я" is 0xFF and the lower-case letters after it look
      // like the start of an MPEG frame.
      {"text.mp3", testing_support::W(u8"Кадры: яяя ёжик, яблоко и ящик. Это не звук.\r\n"), Outcome::kNoStream},
      {"picture.mp3", "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01"s + std::string(2000, '\0') + "\xFF\xD9",
       Outcome::kNoStream},
      {"wave-cut-in-header.mp3", wave.substr(0, 20), Outcome::kNoStream},
      {"wave-without-data.mp3", wave.substr(0, 36), Outcome::kNoStream},
      {"wave-of-unknown-encoding.mp3", WithFormatTag(wave, 0x77), Outcome::kNoStream},
      {"wave-of-damage.mp3", "RIFF\x24\x00\x00\x00WAVEfmt "s + Random(), Outcome::kNoStream},
      // Rates no sound is made at, as a damaged header gives them: the
      // resampler cannot size its buffers for them.
      {"wave-at-16-MHz.mp3", WithRate(wave, 16757538), Outcome::kLittleOrNothing},
      {"wave-at-1-Hz.mp3", WithRate(wave, 1), Outcome::kLittleOrNothing},
      {"ogg-cut-in-header.mp3", ogg.substr(0, 40), Outcome::kNoStream},
      {"random.mp3", Random(), Outcome::kLittleOrNothing},
      {"mp3-cut-short.mp3", mp3.substr(0, mp3.size() / 3), Outcome::kPlays},
      {"wave-cut-short.mp3", wave.substr(0, wave.size() / 3), Outcome::kPlays},
      // The headers, and the one page of audio cut in half.
      {"ogg-cut-in-its-audio.mp3", ogg.substr(0, ogg.size() - 600), Outcome::kNoStream},
      {"tagged.mp3", Tagged(mp3), Outcome::kPlays},
      // The containers of kinds the player has no codec for, each holding
      // an MP3 that would play without them: refused by their signature.
      {"flac.mp3", "fLaC\0\0\0\x22"s + mp3, Outcome::kNoStream},
      {"midi.mp3", "MThd\0\0\0\x06"s + mp3, Outcome::kNoStream},
      {"aiff.mp3", "FORM\0\0\x10\0AIFF"s + mp3, Outcome::kNoStream},
      {"riff-of-no-wave.mp3", "RIFF\0\0\x10\0AVI "s + mp3, Outcome::kNoStream},
      {"m4a.mp3", "\0\0\0 ftypM4A "s + mp3, Outcome::kNoStream},
      {"mp3-after-junk.mp3", std::string(70000, 'j') + mp3, Outcome::kPlays},
  };
}

TEST(NotAudio, GivesNoStreamAndDamagedSoundPlaysWhatItCan) {
  TempFolder folder;
  Mixer mixer;
  EXPECT_EQ(mixer.CreateStream(folder.path() / "missing.mp3", false), 0u);
  EXPECT_EQ(mixer.CreateStream(folder.MakeFolder("folder.mp3"), false), 0u);
  // Neither waits for a writer or reads for ever.
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.mp3").c_str(), 0600), 0);
  EXPECT_EQ(mixer.CreateStream(folder.path() / "fifo.mp3", false), 0u);
  std::filesystem::create_symlink("/dev/zero", folder.path() / "device.mp3");
  EXPECT_EQ(mixer.CreateStream(folder.path() / "device.mp3", false), 0u);
  for (const Case& c : Cases()) {
    const uint32_t stream = mixer.CreateStream(folder.Write(c.name, c.bytes), false);
    if (c.outcome == Outcome::kNoStream) {
      EXPECT_EQ(stream, 0u) << c.name;
      continue;
    }
    mixer.Play(stream);
    const double seconds = audio_test::Seconds(audio_test::Sounding(audio_test::Pull(mixer, 0.7)));
    if (c.outcome == Outcome::kPlays) {
      EXPECT_GT(seconds, 0.1) << c.name;
    } else {
      EXPECT_LT(seconds, 0.1) << c.name << " plays little or nothing";
    }
    EXPECT_FALSE(mixer.IsPlaying(stream)) << c.name << " ends";
  }
}

}  // namespace
