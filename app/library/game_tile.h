#pragma once

#include <functional>
#include <string>

#include "app/library/library_scan.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/controls/picture.h"

namespace app {

// One game of the library as a tile: its thumbnail over its name, when it
// was last played and whether it has a saved game; marked in the
// selection's colours.
class GameTile : public platform::Panel {
 public:
  static constexpr int kWidth = 192;
  static constexpr int kHeight = 178;

  // `pressed` hears a press anywhere on the tile, `twice` true for the
  // second press of a double-click.
  explicit GameTile(std::function<void(bool twice)> pressed);

  void Show(const LibraryGame& game, const platform::SharedBitmap& thumbnail, bool marked);
  void ShowThumbnail(const platform::SharedBitmap& thumbnail);

  const std::string& Name() const { return name_.Caption(); }
  const std::string& Played() const { return played_.Caption(); }
  const std::string& Saved() const { return saved_.Caption(); }
  bool Marked() const { return marked_; }
  const platform::SharedBitmap& Thumbnail() const { return picture_.GetPicture(); }

 private:
  platform::Panel& frame_;
  platform::Picture& picture_;
  platform::Label& name_;
  platform::Label& played_;
  platform::Label& saved_;
  bool marked_ = false;
};

// "Играли 19.12.2026", or what stands for it when the game was never
// played or is an archive not unpacked yet (1251).
std::string PlayedText(const LibraryGame& game);

}  // namespace app
