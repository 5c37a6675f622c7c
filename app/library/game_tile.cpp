/*
 * Builds a tile's picture and three lines of text once and fills them anew for the game given to
 * Show, so a tile carries nothing over from the game it showed before. ShowThumbnail changes the
 * picture alone, for one that comes later than the text. The tile and its parts hand their mouse
 * presses to one callback.
 */
#include "app/library/game_tile.h"

#include <utility>

#include "app/library/thumbnails.h"
#include "platform/text/cp1251.h"
#include "platform/text/local_time.h"

namespace app {
namespace {

constexpr int kThumbnailLeft = (GameTile::kWidth - kThumbnailWidth) / 2;
constexpr int kThumbnailTop = 6;
constexpr int kTextLeft = 8;
// 192 - 2 * 8 = 176, the same margin on both sides.
constexpr int kTextWidth = GameTile::kWidth - 2 * kTextLeft;
// Where no thumbnail is known yet, or none can be made.
constexpr platform::Colour kNoThumbnail = 0x505050;

void Place(platform::Label& label, int top, bool bold) {
  label.SetFont({.face = platform::kDefaultFace, .height = bold ? -13 : -11, .bold = bold});
  label.SetFitWidth(kTextWidth);
  label.SetBounds(kTextLeft, top, 0, 0);
}

}  // namespace

GameTile::GameTile(std::function<void(bool twice)> pressed)
    : frame_(Add<platform::Panel>()),
      picture_(frame_.Add<platform::Picture>()),
      name_(Add<platform::Label>()),
      played_(Add<platform::Label>()),
      saved_(Add<platform::Label>()) {
  frame_.SetBounds(kThumbnailLeft, kThumbnailTop, kThumbnailWidth, kThumbnailHeight);
  frame_.SetColour(kNoThumbnail);
  picture_.SetBounds(0, 0, kThumbnailWidth, kThumbnailHeight);
  picture_.SetStretch(true);
  Place(name_, kThumbnailTop + kThumbnailHeight + 4, true);
  Place(played_, kThumbnailTop + kThumbnailHeight + 22, false);
  Place(saved_, kThumbnailTop + kThumbnailHeight + 37, false);
  // The handlers of all six controls hold this one callback together, so whatever state it keeps
  // is not split into copies.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(pressed));
  // The parts lie over the tile, so each gets the handlers too; the casts give the list one
  // element type.
  for (platform::Control* part :
       {static_cast<platform::Control*>(this), static_cast<platform::Control*>(&frame_),
        static_cast<platform::Control*>(&picture_), static_cast<platform::Control*>(&name_),
        static_cast<platform::Control*>(&played_), static_cast<platform::Control*>(&saved_)}) {
    part->OnMouseDown = [shared](platform::Control&, platform::MouseButton button) {
      if (button == platform::MouseButton::Left) (*shared)(false);
    };
    part->OnDoubleClick = [shared](platform::Control&) { (*shared)(true); };
  }
}

void GameTile::Show(const LibraryGame& game, const platform::SharedBitmap& thumbnail, bool marked) {
  marked_ = marked;
  SetColour(marked ? platform::kClHighlight : platform::kClBtnFace);
  const platform::Colour text = marked ? platform::kClHighlightText : platform::kClWindowText;
  for (platform::Label* label : {&name_, &played_, &saved_}) label->SetFontColour(text);
  name_.SetCaption(game.title1251);
  played_.SetCaption(PlayedText(game));
  // A game with both kinds of save shows the first text only; with neither, the line is emptied.
  saved_.SetCaption(game.autoSaved ? platform::Win1251(u8"Пробел: продолжить с того места")
                    : game.saved   ? platform::Win1251(u8"Есть сохранённая игра")
                                   : std::string());
  ShowThumbnail(thumbnail);
}

void GameTile::ShowThumbnail(const platform::SharedBitmap& thumbnail) { picture_.SetPicture(thumbnail); }

// The order matters: an archive not unpacked has no folder, whatever its lastPlayed says, and a
// time of 0 would otherwise be written as a date about 1970.
std::string PlayedText(const LibraryGame& game) {
  if (game.folder.empty()) return platform::Win1251(u8"Архив, распакуется при первой игре");
  if (game.lastPlayed == 0) return platform::Win1251(u8"Ещё не играли");
  return platform::Win1251(u8"Играли ") + platform::LocalTimeText(game.lastPlayed, "%d.%m.%Y");
}

}  // namespace app
