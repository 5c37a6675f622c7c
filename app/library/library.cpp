/*
 * Ties the window's buttons, keys and drops to the folder list, the unpacking of archives and the
 * running of a game. The list of added folders lasts in a file: a change reads it, writes it whole
 * and calls Refresh, which scans again and gives the window new games and the filler their folders
 * in the same order. A game runs inside Play with the window hidden, so Run's event loop goes on
 * only after the game returns.
 */
#include "app/library/library.h"

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "app/library/archived_games.h"
#include "app/library/folder_browser.h"
#include "app/library/library_folders.h"
#include "app/library/played_games.h"
#include "engine/save_slots.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/message_box.h"
#include "platform/errors/error.h"
#include "platform/files/file_status.h"
#include "platform/text/cp1251.h"

namespace app {
namespace {

std::string Quoted(const std::filesystem::path& path) {
  return platform::Win1251(u8"«") + ShownName(path) + platform::Win1251(u8"»");
}

bool Enter(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::current_path(folder, error);
  return !error;
}

}  // namespace

Library::Library(const std::filesystem::path& program, PlayGame play, std::function<void()> shown)
    : play_(std::move(play)),
      shown_(std::move(shown)),
      window_({.play = [this](const LibraryGame& game) { Play(game); },
               .resume = [this](const LibraryGame& game) { Play(game, true); },
               .addFolder = [this] { ChooseFolder(); },
               .forget = [this](const LibraryGame& game) { Forget(game); },
               .dropped = [this](const std::string& path) { Dropped(path); },
               .leave = [this] { left_ = true; }}),
      filler_(Thumbnails(ThumbnailFolder(), program), [this](size_t game, platform::SharedBitmap thumbnail) {
        // `game` is a place in the list last given to Fill, which Refresh makes in the order of
        // the window's games. The callback uses window_, so filler_ is declared after it and is
        // destroyed first.
        window_.SetThumbnail(game, std::move(thumbnail));
      }) {}

void Library::Run() {
  // Refresh comes before Show: the window appears with its games, and their folders go to waiting_
  // because it is not shown yet.
  Refresh();
  window_.Show();
  window_.PaintNow();
  // Emptied before the call, so it is called once even if Run is entered again.
  if (shown_) std::exchange(shown_, nullptr)();
  // The pictures are made once the list is on screen, not in its way.
  filler_.Fill(std::move(waiting_));
  platform::RunEventLoop([this] { return left_; });
  window_.Hide();
}

void Library::Refresh(const std::filesystem::path& keep) {
  std::vector<LibraryGame> games =
      ScanLibrary(LibraryFolders(ReadAddedFolders(LibraryFile())), ReadPlayedGames(PlayedFile()));
  std::vector<std::filesystem::path> folders;
  folders.reserve(games.size());
  // A game not unpacked yet puts in an empty path; leaving it out would shift the thumbnails of
  // the games after it.
  for (const LibraryGame& game : games) folders.push_back(game.folder);
  window_.SetGames(std::move(games), keep);
  if (window_.IsShown()) {
    filler_.Fill(std::move(folders));
  } else {
    waiting_ = std::move(folders);
  }
}

// By value: the list that `game` came from is made anew on the way.
void Library::Play(LibraryGame game, bool resume) {  // NOLINT(performance-unnecessary-value-param)
  const std::filesystem::path folder = game.folder.empty() ? Unpacked(game) : game.folder;
  if (folder.empty()) return;
  if (!Enter(folder)) {
    window_.Tell(platform::Win1251(u8"Не удаётся открыть папку игры ") + Quoted(folder) + ".");
    return;
  }
  // Noted before the game runs, so the time is that of the start and the Refresh below comes after
  // it.
  RecordPlayed(PlayedFile(), folder, std::time(nullptr));
  window_.Hide();
  // The thumbnails left to make wait for the way back: the game has the
  // processors meanwhile.
  filler_.Fill({});
  play_(folder, resume ? engine::AutoSaveFileOf(folder) : std::filesystem::path());
  window_.Tell({});
  window_.Show();
  Refresh(game.archive.empty() ? folder : game.archive);
}

// An archive is unpacked when it is first played; what went wrong is told
// in a box, as the game's own messages are.
std::filesystem::path Library::Unpacked(const LibraryGame& game) {
  window_.Tell(platform::Win1251(u8"Распаковка ") + Quoted(game.archive.filename()) + "...");
  // Unpacking holds up the event loop, so without this the line would not be painted until it was
  // over.
  window_.PaintNow();
  try {
    std::filesystem::path folder = OpenArchivedGame(game.archive);
    window_.Tell({});
    return folder;
  } catch (const platform::Error& error) {
    window_.Tell({});
    platform::ShowMessage(error.what());
    // The empty path tells Play and Dropped to stop; the user has had the message already.
    return {};
  }
}

void Library::ChooseFolder() {
  FolderBrowser browser(platform::HomeFolder());
  if (const std::optional<std::filesystem::path> folder = browser.Choose(window_)) AddFolder(*folder);
}

void Library::AddFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> added = ReadAddedFolders(LibraryFile());
  const std::filesystem::path normal = NormalFolder(folder);
  const std::vector<LibraryFolder> known = LibraryFolders(added);
  // The fixed folders are compared too, not just the added ones. Only the same path counts: with
  // /a known, /a/b is still added.
  if (std::any_of(known.begin(), known.end(), [&normal](const LibraryFolder& f) { return f.path == normal; })) {
    window_.Tell(platform::Win1251(u8"Папка ") + Quoted(normal) + platform::Win1251(u8" уже в библиотеке."));
    return;
  }
  added.push_back(normal);
  if (!WriteAddedFolders(LibraryFile(), added)) {
    window_.Tell(platform::Win1251(u8"Не удаётся запомнить папку: файл ") + Quoted(LibraryFile()) +
                 platform::Win1251(u8" не записывается."));
    return;
  }
  Refresh();
  window_.Tell(platform::Win1251(u8"Папка ") + Quoted(normal) + platform::Win1251(u8" добавлена в библиотеку."));
}

void Library::Forget(LibraryGame game) {  // NOLINT(performance-unnecessary-value-param): as Play
  if (!game.inAddedFolder) {
    window_.Tell(platform::Win1251(u8"Игра лежит в папке ") + Quoted(game.libraryFolder) +
                 platform::Win1251(u8", которую библиотека смотрит всегда; забыть можно только добавленную папку."));
    return;
  }
  std::vector<std::filesystem::path> added = ReadAddedFolders(LibraryFile());
  // The folder goes as a whole, so other games found through it leave the list as well.
  std::erase(added, game.libraryFolder);
  if (!WriteAddedFolders(LibraryFile(), added)) {
    window_.Tell(platform::Win1251(u8"Не удаётся забыть папку: файл ") + Quoted(LibraryFile()) +
                 platform::Win1251(u8" не записывается."));
    return;
  }
  Refresh();
  window_.Tell(platform::Win1251(u8"Папка ") + Quoted(game.libraryFolder) +
               platform::Win1251(u8" больше не в библиотеке; её игры остались на месте."));
}

// A folder dropped joins the library's folders; an archive is unpacked into
// the library at once.
void Library::Dropped(const std::string& path) {
  const std::filesystem::path dropped(path);
  const std::optional<platform::FileStatus> status = platform::StatusOf(dropped);
  // Asked before the name is looked at: a folder called "x.zip" is added as a folder.
  if (status && status->folder) {
    AddFolder(dropped);
  } else if (status && IsArchiveName(dropped)) {
    LibraryGame game;
    game.archive = dropped;
    const std::filesystem::path folder = Unpacked(game);
    if (folder.empty()) return;
    // The copy lies in the unpacked games' folder, which LibraryFolders lists by itself, so the
    // archive may have been dropped from anywhere.
    Refresh(folder);
    window_.Tell(platform::Win1251(u8"Архив ") + Quoted(dropped.filename()) +
                 platform::Win1251(u8" распакован в библиотеку."));
  } else {
    window_.Tell(platform::Win1251(u8"В библиотеку можно перетащить папку или архив игры (zip, 7z, rar)."));
  }
}

}  // namespace app
