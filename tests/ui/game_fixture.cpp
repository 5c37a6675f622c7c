/*
 * Builds a small game in a temporary folder, starts the player on it and keeps a record of what it
 * does to the outside: sounds go to calls, message texts to messages_. Tests write files through
 * WriteText, WritePicture and AddFrame, and Start then makes the player. ShowFrame and the
 * accessors for the forms and the session go through that player, so they need Start first. The
 * message handler is in place for the fixture's whole life, and texts are turned from 1251 to
 * UTF-8 before they are kept.
 */
#include "game_fixture.h"

#include "engine/debug_mode.h"
#include "engine/program_file.h"
#include "pixels.h"
#include "platform/errors/error.h"
#include "platform/text/cp1251.h"

namespace testing_support {

sound::StreamHandle RecordingOutput::CreateStream(const platform::HostFile& file, bool loop, sound::VolumeGroup) {
  calls.push_back("create " + platform::Cp1251ToUtf8(file.name) + (loop ? " loop" : ""));
  std::error_code error;
  // Numbers begin at 1, as 0 stands for no stream, and a missing file uses none up: present,
  // missing, present gives 1, 0, 2.
  return std::filesystem::is_regular_file(file.path, error) ? ++next_ : 0;
}

GameTest::GameTest()
    : previousHandler_(platform::SetMessageHandler(
          [this](const std::string& text) { messages_.push_back(platform::Cp1251ToUtf8(text)); })) {}

// The player goes while the handler is still in place, so a message during its end is still
// recorded; the handler holds this and must not outlive the fixture.
GameTest::~GameTest() {
  player_.reset();
  platform::SetMessageHandler(previousHandler_);
}

void GameTest::WriteText(const std::string& name, std::u8string_view text) { folder_.Write(name, W(text)); }

void GameTest::WritePicture(const std::string& name, int width, int height, uint32_t rgb) {
  folder_.Write(name, EncodeJpeg(*SolidBitmap(width, height, rgb)));
}

void GameTest::AddFrame(const std::string& frameName, std::u8string_view dialog) {
  const std::string folder = "Кадры/" + frameName + "/";
  const auto missing = [this](const std::string& name) { return !std::filesystem::exists(folder_.path() / name); };
  // Only missing files are written, so a test may put its own picture here before AddFrame, or
  // overwrite the file afterwards.
  if (missing(folder + "фон.jpg")) WritePicture(folder + "фон.jpg", 800, 600, 0x204060);
  if (missing(folder + "диалог.jpg")) WritePicture(folder + "диалог.jpg", 800, 121, 0xC0C0C0);
  if (missing(folder + "диалог.ini")) WriteText(folder + "диалог.ini", dialog);
}

void GameTest::Start(const std::string& programName) {
  if (!std::filesystem::exists(folder_.path() / "Переменные.txt")) WriteText("Переменные.txt", u8"");
  // As the program started by that name: its folder is the game folder, and
  // its name may choose debug mode.
  const std::filesystem::path program = folder_.path() / programName;
  const bool debug = engine::IsDebugProgramName(engine::ProgramName1251(program));
  // On a second Start the new player is made before the assignment destroys the old one; a test
  // that wants no overlap resets player_ first.
  player_ = std::make_unique<app::Player>(program.parent_path(), debug, *output_);
}

std::string GameTest::ShowFrame(engine::ShowMode mode) {
  try {
    Form1().ShowFrame(mode);
  } catch (const platform::Error& error) {
    return platform::Cp1251ToUtf8(error.what());
  }
  return "";
}

}  // namespace testing_support
