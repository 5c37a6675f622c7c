/*
 * Shows the list of games through a fixed set of twelve tiles that act as a view onto it. The
 * state is games_, thumbnails_ with one entry for each game, marked_ and topRow_; keys, wheel and
 * clicks change marked_ or topRow_ through Mark and Scroll, and both end in Bind, which draws the
 * tiles anew from that state. Everything beyond the view, such as playing or adding a folder, goes
 * out through Actions. Thumbnails may come later, one at a time, by the game's index in the list
 * last set.
 */
#include "app/library/library_window.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/controls/moved_mark.h"
#include "platform/desktop/stage.h"
#include "platform/text/cp1251.h"

namespace app {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Half of what four tiles leave of the width goes to each side, which centres the grid.
constexpr int kGridLeft = (kWidth - LibraryWindow::kColumns * GameTile::kWidth) / 2;
constexpr int kGridTop = 64;
constexpr int kButtonTop = 12;
constexpr int kButtonHeight = 28;

// The keys stay with the window: a button that took the keyboard would take
// Return from the game marked.
class WindowButton : public platform::Button {
 public:
  bool CanFocus() const override { return false; }
  bool TabStop() const override { return false; }
};

platform::Button& MakeButton(platform::Form& form, const char8_t* caption, int left, int width,
                             std::function<void()> click) {
  platform::Button& button = form.Add<WindowButton>();
  button.SetCaption(platform::Win1251(caption));
  button.SetBounds(left, kButtonTop, width, kButtonHeight);
  button.OnClick = [click = std::move(click)](platform::Control&) { click(); };
  return button;
}

// "1 игра", "3 игры", "200 игр".
std::string GamesCount(size_t count) {
  // The last digit picks the word except for 11 to 14: 21 gives "игра" and 22 "игры", but 11, 12
  // and 112 give "игр".
  const size_t lastTwo = count % 100;
  const size_t last = count % 10;
  const char8_t* word = u8"игр";
  if (last == 1 && lastTwo != 11) {
    word = u8"игра";
  } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
    word = u8"игры";
  }
  return std::to_string(count) + " " + platform::Win1251(word);
}

const char8_t kHowToAdd[] =
    u8"В библиотеке пока нет игр.\n\n"
    u8"Чтобы добавить игру:\n"
    u8"  •  положите её папку или архив (zip, 7z, rar) в папку «Games» или «Игры» в домашней папке;\n"
    u8"  •  нажмите «Добавить папку…» и выберите папку, где лежат игры;\n"
    u8"  •  или перетащите папку или архив игры в это окно.";

}  // namespace

LibraryWindow::LibraryWindow(Actions actions)
    : Form(platform::Win1251(u8"Библиотека игр")),
      actions_(std::move(actions)),
      title_(Add<platform::Label>()),
      count_(Add<platform::Label>()),
      status_(Add<platform::Label>()),
      hint_(Add<platform::Label>()),
      add_(MakeButton(*this, u8"Добавить папку…", 452, 140, [this] { actions_.addFolder(); })),
      play_(MakeButton(*this, u8"Играть", 600, 88, [this] { PlayMarked(); })),
      exit_(MakeButton(*this, u8"Выход", 696, 88, [this] { actions_.leave(); })) {
  SetBounds(0, 0, kWidth, kHeight);
  // Each label takes its caption's size: it is placed first.
  title_.SetBounds(16, 12, 0, 0);
  title_.SetCaptionAndFont(platform::Win1251(u8"Библиотека игр"),
                           {.face = platform::kDefaultFace, .height = -20, .bold = true});
  // This reads the title's width, so the title must have its caption and font by now.
  count_.SetBounds(title_.Left() + title_.Width() + 16, 20, 0, 0);
  count_.SetFont({.face = platform::kDefaultFace, .height = -11, .colour = platform::kClGrayText});
  status_.SetBounds(16, 44, 0, 0);
  status_.SetFitWidth(kWidth - 32);
  status_.SetFont({.face = platform::kDefaultFace, .height = -11, .colour = platform::kClGrayText});
  hint_.SetBounds(32, 100, 0, 0);
  hint_.SetFitWidth(kWidth - 64);
  hint_.SetCaptionAndFont(platform::Win1251(kHowToAdd), {.face = platform::kDefaultFace, .height = -13});
  for (size_t at = 0; at < tiles_.size(); ++at) {
    // The tile passes on its place in the grid, not a game: which game it shows changes as the
    // rows scroll.
    tiles_[at] = &Add<GameTile>([this, at](bool twice) { Press(at, twice); });
    tiles_[at]->SetBounds(kGridLeft + static_cast<int>(at % kColumns) * GameTile::kWidth,
                          kGridTop + static_cast<int>(at / kColumns) * GameTile::kHeight, GameTile::kWidth,
                          GameTile::kHeight);
  }
  OnKeyDown = [this](platform::Control&, int key, bool) { KeyPressed(key); };
  // Positive steps lower topRow_, towards the first row; Scroll keeps the result in range.
  OnWheel = [this](platform::Control&, int steps) { Scroll(topRow_ - steps); };
  OnDrop = [this](platform::Form&, const std::string& path) { actions_.dropped(path); };
  OnCloseRequest = [this](platform::Form&) { actions_.leave(); };
  platform::JoinStage(*this);
  // No games are set yet, so this first call hides the tiles, the count and the play button and
  // shows the hint.
  Bind();
}

void LibraryWindow::SetGames(std::vector<LibraryGame> games, const std::filesystem::path& keep) {
  games_ = std::move(games);
  // The two lists must stay the same length, since Bind reads both with one index.
  thumbnails_.assign(games_.size(), nullptr);
  const auto kept = std::find_if(games_.begin(), games_.end(), [&keep](const LibraryGame& game) {
    // An empty `keep` must match nothing; otherwise it would equal the empty archive path of the
    // first plain folder.
    return !keep.empty() && (game.folder == keep || game.archive == keep);
  });
  marked_ = games_.empty() ? -1 : kept == games_.end() ? 0 : static_cast<int>(kept - games_.begin());
  count_.SetCaption(GamesCount(games_.size()));
  // The view starts at the top, and Mark then scrolls down just far enough to show the marked
  // game.
  topRow_ = 0;
  Mark(marked_);
}

void LibraryWindow::SetThumbnail(size_t game, platform::SharedBitmap thumbnail) {
  // An index past the end of the list is ignored.
  if (game >= games_.size()) return;
  thumbnails_[game] = std::move(thumbnail);
  // With topRow_ 2, game 9 is on tile 9 - 8 = 1. A game out of view only has its picture stored,
  // and Bind shows it once its row comes into view.
  const int tile = static_cast<int>(game) - topRow_ * kColumns;
  if (tile >= 0 && tile < static_cast<int>(tiles_.size())) tiles_[tile]->ShowThumbnail(thumbnails_[game]);
}

// Clamps the mark to the list and moves the view by as few rows as will show it. Game 13 is in row
// 3; with topRow_ 0 the rows in view are 0 to 2, so topRow_ becomes 3 - 3 + 1 = 1.
void LibraryWindow::Mark(int game) {
  if (games_.empty()) {
    marked_ = -1;
  } else {
    marked_ = std::clamp(game, 0, static_cast<int>(games_.size()) - 1);
    const int row = marked_ / kColumns;
    if (row < topRow_) topRow_ = row;
    if (row >= topRow_ + kRows) topRow_ = row - kRows + 1;
  }
  Bind();
}

void LibraryWindow::Scroll(int topRow) {
  // Rounded up so that a part-filled last row counts: 13 games make (13 + 3) / 4 = 4 rows, and
  // topRow_ may then be 0 or 1. The mark stays where it is, even out of view.
  const int rows = (static_cast<int>(games_.size()) + kColumns - 1) / kColumns;
  topRow_ = std::clamp(topRow, 0, std::max(0, rows - kRows));
  Bind();
}

void LibraryWindow::Bind() {
  hint_.SetVisible(games_.empty());
  play_.SetVisible(!games_.empty());
  count_.SetVisible(!games_.empty());
  for (size_t at = 0; at < tiles_.size(); ++at) {
    // Tiles past the last game are hidden, and the check keeps both lists from being read beyond
    // their end.
    const size_t game = static_cast<size_t>(topRow_) * kColumns + at;
    tiles_[at]->SetVisible(game < games_.size());
    if (game < games_.size()) tiles_[at]->Show(games_[game], thumbnails_[game], static_cast<int>(game) == marked_);
  }
}

void LibraryWindow::Press(size_t tile, bool twice) {
  // With topRow_ 2, tile 5 is game 13. The mark is set first because PlayMarked goes by it alone.
  Mark(topRow_ * kColumns + static_cast<int>(tile));
  if (twice) PlayMarked();
}

void LibraryWindow::PlayMarked() {
  // The action gets a reference into games_, which holds only until SetGames replaces the list.
  if (marked_ >= 0) actions_.play(games_[marked_]);
}

void LibraryWindow::KeyPressed(int key) {
  // Keys that move the mark are dealt with first and do not reach the switch. The last argument,
  // 12, is the number of games in view.
  if (const std::optional<int> moved =
          platform::MovedMark(key, marked_, static_cast<int>(games_.size()), kColumns, kColumns * kRows)) {
    Mark(*moved);
    return;
  }
  switch (key) {
    case platform::kKeyReturn:
      PlayMarked();
      break;
    case platform::kKeySpace:
      // Space does nothing for a game without an automatic save; it does not start it afresh.
      if (marked_ >= 0 && games_[marked_].autoSaved) actions_.resume(games_[marked_]);
      break;
    case platform::kKeyDelete:
      if (marked_ >= 0) actions_.forget(games_[marked_]);
      break;
    case platform::kKeyInsert:
      actions_.addFolder();
      break;
    case platform::kKeyEscape:
      actions_.leave();
      break;
    default:
      break;
  }
}

}  // namespace app
