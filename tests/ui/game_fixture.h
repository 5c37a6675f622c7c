#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/player.h"
#include "platform/desktop/message_box.h"
#include "sound/sound_slots.h"
#include "temp_folder.h"

namespace testing_support {

// An audio output that plays nothing and writes down what it was asked:
// "open", "create <file> loop", "play <n>", "stop <n>", "forget <n>". Files that exist get a
// stream; others 0.
class RecordingOutput : public sound::AudioOutput {
 public:
  void OpenDevice() override { calls.push_back("open"); }
  sound::StreamHandle CreateStream(const platform::HostFile& file, bool loop, sound::VolumeGroup group) override;
  void SetVolumes(const sound::Volumes& set) override { volumes = set; }
  void Forget(sound::StreamHandle stream) override { calls.push_back("forget " + std::to_string(stream)); }
  void Play(sound::StreamHandle stream) override { calls.push_back("play " + std::to_string(stream)); }
  void Stop(sound::StreamHandle stream) override { calls.push_back("stop " + std::to_string(stream)); }
  std::vector<std::string> calls;
  sound::Volumes volumes;

 private:
  sound::StreamHandle next_ = 0;
};

// A game built in a temporary folder, which is also the working directory,
// and the player started on it without a display.
class GameTest : public testing::Test {
 protected:
  GameTest();
  ~GameTest() override;

  // Writes a file of the game; the name is UTF-8 with slashes, the content
  // UTF-8 text stored in 1251.
  void WriteText(const std::string& name, std::u8string_view text);
  void WritePicture(const std::string& name, int width, int height, uint32_t rgb);
  // A frame folder with the pictures every frame shows by default; files
  // already written stay.
  void AddFrame(const std::string& frameName, std::u8string_view dialog = u8"");
  void Start(const std::string& programName = "kadry");

  ui::TForm1& Form1() { return player_->Form1(); }
  ui::TForm2& Form2() { return player_->Form2(); }
  engine::GameState& State() { return player_->Session().state; }
  engine::GameSession& Session() { return player_->Session(); }
  // ShowFrame's error, or "" when it ran to its end.
  std::string ShowFrame(engine::ShowMode mode);

  TempFolder folder_;
  WorkingDirectory inGame_{folder_.path()};
  RecordingOutput audio_;
  // What the player plays through; a test may put another output here
  // before Start.
  sound::AudioOutput* output_ = &audio_;
  std::vector<std::string> messages_;
  platform::MessageHandler previousHandler_;
  std::unique_ptr<app::Player> player_;
};

}  // namespace testing_support
