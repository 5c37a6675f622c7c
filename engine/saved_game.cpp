#include "engine/saved_game.h"

#include "platform/files/profile_file.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

using platform::Win1251;

const std::string& SaveFile() {
  static const std::string kName = Win1251(u8"игра.ini");
  return kName;
}
const std::string& GameSection() {
  static const std::string kName = Win1251(u8"игра");
  return kName;
}
const std::string& VariablesSection() {
  static const std::string kName = Win1251(u8"Переменные");
  return kName;
}
const std::string& FrameKey() {
  static const std::string kName = Win1251(u8"сохранение");
  return kName;
}
const std::string& ScoreKey() {
  static const std::string kName = Win1251(u8"репа");
  return kName;
}
const std::string& MusicKey() {
  static const std::string kName = Win1251(u8"фоновая мелодия");
  return kName;
}

}  // namespace

void WriteSavedGame(GameFiles& files, int32_t frameIndex, const GameState& state) {
  platform::ProfileFile ini(files.Find(Place::GameFolder, SaveFile()));
  ini.WriteAll([&](platform::ProfileText& text) {
    text.WriteString(GameSection(), FrameKey(), std::to_string(frameIndex));
    text.WriteString(GameSection(), ScoreKey(), std::to_string(state.score));
    text.WriteString(GameSection(), MusicKey(), state.musicPath);
    for (size_t i = 0; i < state.variables.size(); ++i) {
      text.WriteString(VariablesSection(), std::to_string(i), state.variables[i]);
    }
  });
}

SavedGame ReadSavedGame(GameFiles& files, const GameState& state) {
  const platform::ProfileFile ini(files.Find(Place::GameFolder, SaveFile()));
  SavedGame saved;
  saved.frameIndex = ini.ReadInteger(GameSection(), FrameKey(), 1);
  saved.score = ini.ReadInteger(GameSection(), ScoreKey(), 0);
  saved.musicPath = ini.ReadString(GameSection(), MusicKey(), state.musicPath);
  for (size_t i = 0; i < saved.variables.size(); ++i) {
    saved.variables[i] = ini.ReadString(VariablesSection(), std::to_string(i), state.variables[i]);
  }
  return saved;
}

}  // namespace engine
