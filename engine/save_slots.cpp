/*
 * Keeps a game's slots and its automatic save as files in one folder, which is the only record of
 * them: a listing reads the folder afresh. Both kinds of write make the folder first, then hand
 * the state to WriteSavedGameTo. A SaveSlot gets its paths and time from the host's account of the
 * file; its frame and score come from the state just written, or from the file when listed.
 */
#include "engine/save_slots.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <tuple>

#include "engine/game_words.h"
#include "engine/saved_game.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/folder_entries.h"
#include "platform/files/free_name.h"
#include "platform/files/profile_text.h"
#include "platform/text/cp1251.h"
#include "platform/text/local_time.h"

namespace engine {
namespace {

constexpr char kAutoSaveName[] = "auto";
constexpr char kSlotExtension[] = ".ini";
constexpr char kPictureExtension[] = ".jpg";

platform::HostFile HostFileOf(const std::filesystem::path& path) {
  return {path, platform::Utf8ToCp1251(path.string())};
}

// Asked for before each write. A folder already there is no error; one that cannot be made is told
// of as a failed save is.
std::filesystem::path MadeSavesFolder(const std::filesystem::path& gameFolder) {
  std::filesystem::path folder = SavesFolder(gameFolder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw platform::Error("Unable to write to " + platform::Utf8ToCp1251(folder.string()));
  return folder;
}

// The slot of `file` as the host tells of it, its frame and score not read.
SaveSlot SlotAt(const std::filesystem::path& file, const struct stat& info) {
  SaveSlot slot;
  slot.file = file;
  slot.picture = std::filesystem::path(file).replace_extension(kPictureExtension);
  slot.automatic = file.stem() == kAutoSaveName;
  // The seconds are widened to 64 bits before they are multiplied: 5 s and 20 ns give
  // 5,000,000,020.
  slot.savedAtNs = int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
  return slot;
}

SaveSlot SlotOf(const std::filesystem::path& file, const struct stat& info) {
  SaveSlot slot = SlotAt(file, info);
  // Its frame and score alone: a hundred slots are listed at once.
  const std::optional<std::string> bytes =
      platform::ReadPresentFileBytes(HostFileOf(file), platform::kTextLimit, platform::Links::NotFollowed);
  // A file that gives no bytes still makes a slot, with the defaults ReadSavedGameFrom uses: frame
  // 1 and score 0.
  const platform::ProfileText ini(bytes.value_or(""));
  slot.frameIndex = ini.ReadInteger(kGameSection, kSavedFrameKey, 1);
  slot.score = ini.ReadInteger(kGameSection, kSavedScoreKey, 0);
  return slot;
}

}  // namespace

std::filesystem::path SavesFolder(const std::filesystem::path& gameFolder) {
  return UserSaveFileOf(gameFolder).parent_path() / "saves";
}

std::filesystem::path AutoSaveFileOf(const std::filesystem::path& gameFolder) {
  return SavesFolder(gameFolder) / (std::string(kAutoSaveName) + kSlotExtension);
}

SaveSlot WriteSlot(const std::filesystem::path& gameFolder, int32_t frameIndex, const GameState& state) {
  const std::filesystem::path folder = MadeSavesFolder(gameFolder);
  const std::filesystem::path file =
      platform::FreeName(folder, platform::LocalTimeText(std::time(nullptr), platform::kFileNameTime), kSlotExtension);
  WriteSavedGameTo(HostFileOf(file), frameIndex, state);
  // What it holds is what was just written: it is not read back.
  struct stat info {};
  ::lstat(file.c_str(), &info);
  SaveSlot slot = SlotAt(file, info);
  slot.frameIndex = frameIndex;
  slot.score = state.score;
  return slot;
}

// The file's name is fixed, so each call edits the save before it: keys that the state does not
// write stay as they were.
void WriteAutoSave(const std::filesystem::path& gameFolder, int32_t frameIndex, const GameState& state) {
  MadeSavesFolder(gameFolder);
  WriteSavedGameTo(HostFileOf(AutoSaveFileOf(gameFolder)), frameIndex, state);
}

std::vector<SaveSlot> ListSlots(const std::filesystem::path& gameFolder) {
  const std::filesystem::path folder = SavesFolder(gameFolder);
  std::vector<SaveSlot> slots;
  platform::ForEachFolderEntry(folder.string(), [&](std::string_view name, platform::EntryKind) {
    const std::filesystem::path file = folder / name;
    struct stat info {};
    // The tests of the name come first and spare the pictures a look at the host. lstat tells of a
    // link itself, not of its target, so a link fails the test for a regular file.
    if (file.extension() != kSlotExtension || name.starts_with('.') || ::lstat(file.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode)) {
      return;
    }
    slots.push_back(SlotOf(file, info));
  });
  // False sorts before true, which puts the automatic save first, and the negated time puts the
  // larger one first. With equal times the greater path leads, as a and b change places in the
  // last member.
  std::sort(slots.begin(), slots.end(), [](const SaveSlot& a, const SaveSlot& b) {
    return std::make_tuple(!a.automatic, -a.savedAtNs, b.file) < std::make_tuple(!b.automatic, -b.savedAtNs, a.file);
  });
  return slots;
}

// The save goes first: a picture left alone by an interruption is not listed. A slot without a
// picture is removed the same way.
void RemoveSlot(const SaveSlot& slot) {
  std::error_code ignored;
  std::filesystem::remove(slot.file, ignored);
  std::filesystem::remove(slot.picture, ignored);
}

}  // namespace engine
