#include "engine/saved_game.h"

#include "engine/file_services.h"
#include "platform/files/profile_file.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

using platform::Win1251;

const std::string kSaveFile = Win1251(u8"игра.ini");
const std::string kGameSection = Win1251(u8"игра");
const std::string kVariablesSection = Win1251(u8"Переменные");
const std::string kFrameKey = Win1251(u8"сохранение");
const std::string kScoreKey = Win1251(u8"репа");
const std::string kMusicKey = Win1251(u8"фоновая мелодия");

}  // namespace

bool SavedGameExists(GameFiles& files) { return FileExists(files.Find(Place::GameFolder, kSaveFile)); }

void WriteSavedGame(GameFiles& files, int32_t frameIndex, const GameState& state) {
  platform::ProfileFile ini(files.Find(Place::GameFolder, kSaveFile));
  ini.WriteAll([&](platform::ProfileText& text) {
    text.WriteString(kGameSection, kFrameKey, std::to_string(frameIndex));
    text.WriteString(kGameSection, kScoreKey, std::to_string(state.score));
    text.WriteString(kGameSection, kMusicKey, state.musicPath);
    for (size_t i = 0; i < state.variables.size(); ++i) {
      text.WriteString(kVariablesSection, std::to_string(i), state.variables[i]);
    }
  });
}

SavedGame ReadSavedGame(GameFiles& files, const GameState& state) {
  const platform::ProfileFile ini(files.Find(Place::GameFolder, kSaveFile));
  SavedGame saved;
  saved.frameIndex = ini.ReadInteger(kGameSection, kFrameKey, 1);
  saved.score = ini.ReadInteger(kGameSection, kScoreKey, 0);
  saved.musicPath = ini.ReadString(kGameSection, kMusicKey, state.musicPath);
  for (size_t i = 0; i < saved.variables.size(); ++i) {
    saved.variables[i] = ini.ReadString(kVariablesSection, std::to_string(i), state.variables[i]);
  }
  return saved;
}

}  // namespace engine
