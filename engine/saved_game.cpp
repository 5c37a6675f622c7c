#include "engine/saved_game.h"

#include <cstdio>
#include <system_error>

#include "engine/file_services.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"
#include "platform/files/profile_file.h"
#include "platform/files/replacement_files.h"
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

// Two games in folders of the same name keep their saves apart.
std::string ShortHash(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash ^ (hash >> 32)));
  return hex;
}

int64_t ModifiedAt(const platform::HostFile& file) {
  const auto status = platform::StatusOf(file.path);
  return status && !status->folder ? status->modifiedNanoseconds : -1;
}

// The newer of the two saves that exist; the game folder's when neither does.
platform::HostFile SaveToRead(GameFiles& files) {
  const platform::HostFile inGame = files.Find(Place::GameFolder, kSaveFile);
  const platform::HostFile ofUser = UserSaveFile(files);
  return ModifiedAt(ofUser) > ModifiedAt(inGame) ? ofUser : inGame;
}

}  // namespace

platform::HostFile UserSaveFile(GameFiles& files) {
  const std::filesystem::path& game = files.GameFolder();
  const std::filesystem::path path =
      platform::UserDataFolder() / "kadry" / (game.filename().string() + "-" + ShortHash(game.string())) / "игра.ini";
  return {path, platform::Utf8ToCp1251(path.string())};
}

void RemoveInterruptedSaves(GameFiles& files) {
  platform::RemoveInterruptedReplacements(files.Find(Place::GameFolder, kSaveFile).path);
  platform::RemoveInterruptedReplacements(UserSaveFile(files).path);
}

bool SavedGameExists(GameFiles& files) { return FileExists(SaveToRead(files)); }

void WriteSavedGame(GameFiles& files, int32_t frameIndex, const GameState& state) {
  const auto edits = [&](platform::ProfileText& text) {
    text.WriteString(kGameSection, kFrameKey, std::to_string(frameIndex));
    text.WriteString(kGameSection, kScoreKey, std::to_string(state.score));
    text.WriteString(kGameSection, kMusicKey, state.musicPath);
    for (size_t i = 0; i < state.variables.size(); ++i) {
      text.WriteString(kVariablesSection, std::to_string(i), state.variables[i]);
    }
  };
  const platform::HostFile inGame = files.Find(Place::GameFolder, kSaveFile);
  if (platform::FolderTakesNewFiles(inGame.path.parent_path())) {
    platform::ProfileFile(inGame).WriteAll(edits);
  } else if (platform::IsWritableFile(inGame.path)) {
    platform::ProfileFile(inGame).RewriteAll(edits);
  } else {
    const platform::HostFile ofUser = UserSaveFile(files);
    std::error_code error;
    std::filesystem::create_directories(ofUser.path.parent_path(), error);
    if (error) throw platform::Error("Unable to write to " + ofUser.name);
    platform::ProfileFile(ofUser).WriteAll(edits);
  }
}

SavedGame ReadSavedGame(GameFiles& files, const GameState& state) {
  const platform::ProfileFile ini(SaveToRead(files));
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
