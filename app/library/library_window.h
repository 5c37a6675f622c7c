#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/library/game_tile.h"
#include "app/library/library_scan.h"
#include "platform/controls/button.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"

namespace app {

// The library's window, "Библиотека игр": the games as tiles, four in a row,
// three rows in view, with what each looks like, when it was last played
// and whether it has a saved game. Keys: the arrows, Home, End and the page
// keys move the mark, Return plays, Delete forgets the added folder of the
// marked game, Insert adds a folder, Space plays the marked game on from
// where it was left, Escape leaves. It draws and forwards;
// the library decides.
class LibraryWindow : public platform::Form {
 public:
  struct Actions {
    std::function<void(const LibraryGame&)> play;
    // Plays it on from its automatic save.
    std::function<void(const LibraryGame&)> resume;
    std::function<void()> addFolder;
    std::function<void(const LibraryGame&)> forget;
    std::function<void(const std::string& path)> dropped;
    std::function<void()> leave;
  };

  static constexpr int kColumns = 4;
  static constexpr int kRows = 3;
  static constexpr size_t kTiles = size_t{kColumns} * kRows;

  explicit LibraryWindow(Actions actions);

  // The games listed anew, their thumbnails not yet known; the mark stays on
  // the game of `keep` (a folder or an archive) when it is still there.
  void SetGames(std::vector<LibraryGame> games, const std::filesystem::path& keep = {});
  void SetThumbnail(size_t game, platform::SharedBitmap thumbnail);
  const std::vector<LibraryGame>& Games() const { return games_; }
  // The game marked, -1 when there is none.
  int Marked() const { return marked_; }
  void Mark(int game);
  // A line under the title: what was just done, or why it could not be.
  void Tell(const std::string& text1251) { status_.SetCaption(text1251); }
  const std::string& Told() const { return status_.Caption(); }

  void KeyPressed(int key);

  // The tiles from the top left, for the tests.
  const GameTile& Tile(size_t at) const { return *tiles_[at]; }
  int TopRow() const { return topRow_; }

 private:
  void Bind();
  void Scroll(int topRow);
  void Press(size_t tile, bool twice);
  void PlayMarked();

  Actions actions_;
  platform::Label& title_;
  platform::Label& count_;
  platform::Label& status_;
  platform::Label& hint_;
  platform::Button& add_;
  platform::Button& play_;
  platform::Button& exit_;
  std::array<GameTile*, kTiles> tiles_{};
  std::vector<LibraryGame> games_;
  std::vector<platform::SharedBitmap> thumbnails_;
  int marked_ = -1;
  int topRow_ = 0;
};

}  // namespace app
