#include "engine/saved_game.h"

#include <sys/stat.h>

#include <functional>
#include <string_view>
#include <system_error>

#include "engine/file_services.h"
#include "engine/game_words.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"
#include "platform/files/profile_text.h"
#include "platform/files/replacement_files.h"
#include "platform/text/cp1251.h"
#include "platform/text/short_hash.h"

namespace engine {
namespace {

// A save is a regular file of its own: a link in its place is not one.
int64_t ModifiedAt(const platform::HostFile& file) {
  struct stat info {};
  return ::lstat(file.path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
             ? int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec
             : -1;
}

// The newer of the two saves that exist; the game folder's when neither does.
platform::HostFile SaveToRead(GameFiles& files) {
  const platform::HostFile inGame = files.Find(Place::GameFolder, kSaveFile);
  const platform::HostFile ofUser = UserSaveFile(files);
  // The user's save exists only because one could not go into the game folder:
  // of two made within one tick of the clock, it is the later.
  const int64_t userTime = ModifiedAt(ofUser);
  return userTime >= 0 && userTime >= ModifiedAt(inGame) ? ofUser : inGame;
}

// The save's bytes, never those of a file a link in its place leads to.
std::string SaveBytes(const platform::HostFile& file) {
  return platform::ReadPresentFileBytes(file, platform::kTextLimit, platform::Links::NotFollowed).value_or("");
}

platform::ProfileText SaveText(const platform::HostFile& file) { return platform::ProfileText(SaveBytes(file)); }

using Edits = std::function<void(platform::ProfileText&)>;

void WriteSave(const platform::HostFile& file, const Edits& edits) {
  platform::ProfileText text = SaveText(file);
  edits(text);
  std::string bytes = text.bytes();
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
  platform::ReplaceFileBytes(file, bytes);
}

// Every line the player writes ends with a line end, and a save ends with
// one (see WriteSave); a save that ends within a line, or holds a NUL byte
// (the zeros a disk leaves of a file whose writing a crash cut short), was
// cut short: its last value may be the start of another. A save cut just at
// a line end cannot be told from a save that lacks some keys, which the
// games' platform reads with the defaults.
bool CutShort(std::string_view bytes) {
  return bytes.find('\0') != std::string_view::npos || (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r');
}

// What a save holds of the state: the same keys in every save the player
// writes, the game's own and its slots alike.
Edits StateEdits(int32_t frameIndex, const GameState& state) {
  return [frameIndex, &state](platform::ProfileText& text) {
    text.WriteString(kGameSection, kSavedFrameKey, std::to_string(frameIndex));
    text.WriteString(kGameSection, kSavedScoreKey, std::to_string(state.score));
    text.WriteString(kGameSection, kSavedMusicKey, state.musicPath);
    for (size_t i = 0; i < state.variables.size(); ++i) {
      text.WriteString(kVariablesSection, std::to_string(i), state.variables[i]);
    }
  };
}

}  // namespace

std::filesystem::path UserSaveFileOf(const std::filesystem::path& gameFolder) {
  // Two games in folders of the same name keep their saves apart.
  return platform::UserDataFolder() / "kadry" /
         (gameFolder.filename().string() + "-" + platform::ShortHash(gameFolder.string())) /
         platform::Cp1251ToUtf8(kSaveFile);
}

platform::HostFile UserSaveFile(GameFiles& files) {
  const std::filesystem::path path = UserSaveFileOf(files.GameFolder());
  return {path, platform::Utf8ToCp1251(path.string())};
}

void RemoveInterruptedSaves(GameFiles& files) {
  platform::RemoveInterruptedReplacements(files.Find(Place::GameFolder, kSaveFile).path);
  platform::RemoveInterruptedReplacements(UserSaveFile(files).path);
}

bool SavedGameExists(GameFiles& files) { return SaveFileExists(SaveToRead(files)); }

bool SaveFileExists(const platform::HostFile& file) { return ModifiedAt(file) >= 0; }

platform::HostFile SavedGameFile(GameFiles& files) { return SaveToRead(files); }

void WriteSavedGameTo(const platform::HostFile& file, int32_t frameIndex, const GameState& state) {
  WriteSave(file, StateEdits(frameIndex, state));
}

void WriteSavedGame(GameFiles& files, int32_t frameIndex, const GameState& state) {
  const Edits edits = StateEdits(frameIndex, state);
  const platform::HostFile inGame = files.Find(Place::GameFolder, kSaveFile);
  if (platform::FolderTakesNewFiles(inGame.path.parent_path())) {
    try {
      WriteSave(inGame, edits);
      return;
    } catch (const platform::Error&) {
      // The old save stays whole; the new one goes where it can be written.
    }
  }
  const platform::HostFile ofUser = UserSaveFile(files);
  std::error_code error;
  std::filesystem::create_directories(ofUser.path.parent_path(), error);
  if (error) throw platform::Error("Unable to write to " + ofUser.name);
  WriteSave(ofUser, edits);
}

SavedGame ReadSavedGame(GameFiles& files, const GameState& state) {
  return ReadSavedGameFrom(SaveToRead(files), state);
}

SavedGame ReadSavedGameFrom(const platform::HostFile& file, const GameState& state) {
  const std::string bytes = SaveBytes(file);
  const platform::ProfileText ini(bytes);
  SavedGame saved;
  saved.file = file.name;
  saved.whole = !CutShort(bytes);
  saved.frameIndex = ini.ReadInteger(kGameSection, kSavedFrameKey, 1);
  saved.score = ini.ReadInteger(kGameSection, kSavedScoreKey, 0);
  saved.musicPath = ini.ReadString(kGameSection, kSavedMusicKey, state.musicPath);
  for (size_t i = 0; i < saved.variables.size(); ++i) {
    saved.variables[i] = ini.ReadString(kVariablesSection, std::to_string(i), state.variables[i]);
  }
  return saved;
}

}  // namespace engine
