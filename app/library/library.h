#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/library/library_window.h"
#include "app/library/thumbnail_filler.h"

namespace app {

// The library of games: its window, its folders and its thumbnails. A game
// played from it runs in the window's place, and its Exit comes back here.
class Library {
 public:
  // Plays the game in the folder (the working directory entered) until its
  // menu closes; from the save in `resume` when one is named.
  using PlayGame = std::function<void(const std::filesystem::path& gameFolder, const std::filesystem::path& resume)>;
  // `program` is the player's own file, which renders thumbnails; `shown`
  // is called once the window is first on screen.
  Library(const std::filesystem::path& program, PlayGame play, std::function<void()> shown = {});

  // Shows the window and handles events until the user leaves.
  void Run();

  LibraryWindow& Window() { return window_; }
  // The library's folders read and searched again.
  void Refresh(const std::filesystem::path& keep = {});
  // What the window's buttons, keys and drops do.
  // A copy of the game: the list it came from is made anew meanwhile.
  void Play(LibraryGame game, bool resume = false);
  void AddFolder(const std::filesystem::path& folder);
  void Forget(LibraryGame game);
  void Dropped(const std::string& path);
  bool ThumbnailsBusy() { return filler_.Busy(); }

 private:
  void ChooseFolder();
  std::filesystem::path Unpacked(const LibraryGame& game);

  PlayGame play_;
  std::function<void()> shown_;
  bool left_ = false;
  LibraryWindow window_;
  ThumbnailFiller filler_;
  std::vector<std::filesystem::path> waiting_;  // the thumbnails to make once the window shows
};

}  // namespace app
