// The library's window: the tiles show the games in view, the keys and the
// mouse move the mark and play, and the window tells how to add games when
// there are none.
#include "app/library/library_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixels.h"
#include "platform/raster/colour.h"
#include "temp_folder.h"

namespace {

using app::LibraryWindow;
using testing_support::W;

// Titles and folders carry the index, so a test can tell which game a tile or an action refers to.
// By name "Игра 10" would come before "Игра 2", so the tests that use more than ten also rely on
// the window keeping the order given.
std::vector<app::LibraryGame> Games(int count) {
  std::vector<app::LibraryGame> games;
  for (int at = 0; at < count; ++at) {
    app::LibraryGame game;
    game.title1251 = W(u8"Игра ") + std::to_string(at);
    game.folder = "/games/" + std::to_string(at);
    games.push_back(game);
  }
  return games;
}

// Writes down the actions the window asks for as short texts. The functions capture this object's
// address, so it is declared before the window and must not be moved or copied while the window
// uses it.
struct Heard {
  std::vector<std::string> said;
  LibraryWindow::Actions Actions() {
    return {.play = [this](const app::LibraryGame& game) { said.push_back("play " + game.folder.string()); },
            .resume = [this](const app::LibraryGame& game) { said.push_back("resume " + game.folder.string()); },
            .addFolder = [this] { said.emplace_back("add"); },
            .forget = [this](const app::LibraryGame& game) { said.push_back("forget " + game.folder.string()); },
            .dropped = [this](const std::string& path) { said.push_back("drop " + path); },
            .leave = [this] { said.emplace_back("leave"); }};
  }
};

TEST(LibraryWindow, KeysMoveTheMarkAndTheRowsInView) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int marked;
    int topRow;
  };
  using namespace platform;
  // Fourteen games in rows of four make rows 0-3, 4-7, 8-11 and 12-13, with three rows in view.
  // From game 3, three steps down go 7, 11 and then, as there is no 15, to the last game, 13; a
  // fourth changes nothing. From 13, three steps up go 9, 5, 1 and scroll back to the top.
  const Case cases[] = {
      {"the first game marked at first", {}, 0, 0},
      {"right, right, left", {kKeyRight, kKeyRight, kKeyLeft}, 1, 0},
      {"left at the first stays", {kKeyLeft}, 0, 0},
      {"down a row", {kKeyDown}, 4, 0},
      {"down past the rows in view scrolls", {kKeyDown, kKeyDown, kKeyDown}, 12, 1},
      {"down into the last, shorter row",
       {kKeyRight, kKeyRight, kKeyRight, kKeyDown, kKeyDown, kKeyDown, kKeyDown},
       13,
       1},
      {"down from the last row stays", {kKeyEnd, kKeyDown}, 13, 1},
      {"up back into the first row", {kKeyEnd, kKeyUp, kKeyUp, kKeyUp}, 1, 0},
      {"a page down and up", {kKeyPageDown, kKeyPageUp}, 0, 0},
      {"a page down", {kKeyPageDown}, 12, 1},
      {"end and home", {kKeyEnd, kKeyHome}, 0, 0},
  };
  for (const Case& c : cases) {
    Heard heard;
    LibraryWindow window(heard.Actions());
    window.SetGames(Games(14));
    for (const int key : c.keys) window.KeyPressed(key);
    EXPECT_EQ(window.Marked(), c.marked) << c.name;
    EXPECT_EQ(window.TopRow(), c.topRow) << c.name;
    EXPECT_TRUE(heard.said.empty()) << c.name;
    // Tiles are numbered within the view and games over the whole list. With game 12 marked and
    // row 1 on top, the tile is 12 - 1 * 4 = 8.
    const int tile = c.marked - c.topRow * LibraryWindow::kColumns;
    EXPECT_TRUE(window.Tile(tile).Marked()) << c.name;
    EXPECT_EQ(window.Tile(tile).Name(), W(u8"Игра ") + std::to_string(c.marked)) << c.name;
  }
}

TEST(LibraryWindow, KeysThatAct) {
  struct Case {
    const char* name;
    int key;
    std::string heard;
  };
  const Case cases[] = {
      {"Return plays the game marked", platform::kKeyReturn, "play /games/1"},
      {"Delete forgets its folder", platform::kKeyDelete, "forget /games/1"},
      {"Insert adds a folder", platform::kKeyInsert, "add"},
      {"Escape leaves", platform::kKeyEscape, "leave"},
      {"Space plays on from where the game was left", platform::kKeySpace, "resume /games/1"},
  };
  for (const Case& c : cases) {
    Heard heard;
    LibraryWindow window(heard.Actions());
    std::vector<app::LibraryGame> games = Games(3);
    // Gives the marked game an automatic save for Space to play on from; the other keys do not
    // need it.
    games[1].autoSaved = true;
    window.SetGames(games);
    // Moves the mark off the first game, so an action that took game 0 regardless of the mark
    // would be noticed.
    window.KeyPressed(platform::kKeyRight);
    window.KeyPressed(c.key);
    EXPECT_EQ(heard.said, std::vector<std::string>{c.heard}) << c.name;
  }
}

TEST(LibraryWindow, APressMarksADoubleClickPlays) {
  Heard heard;
  LibraryWindow window(heard.Actions());
  window.SetGames(Games(6));
  // Nothing is scrolled and six games fit in view, so tile 5 shows game 5.
  const SDL_Rect second = window.Tile(5).Bounds();
  window.MouseDown(second.x + 100, second.y + 60, platform::MouseButton::Left);
  window.MouseUp(second.x + 100, second.y + 60, platform::MouseButton::Left);
  EXPECT_EQ(window.Marked(), 5);
  EXPECT_TRUE(heard.said.empty()) << "one press only marks";
  // The last argument marks the second press of a double-click. No release follows, so the game
  // must start on the press itself.
  window.MouseDown(second.x + 20, second.y + 150, platform::MouseButton::Left, true);
  EXPECT_EQ(heard.said, std::vector<std::string>{"play /games/5"}) << "the second press of a double-click, on the name";
  window.Dropped("/home/u/Маяк.zip");
  EXPECT_EQ(heard.said.back(), "drop /home/u/Маяк.zip");
}

TEST(LibraryWindow, WhatATileShows) {
  Heard heard;
  LibraryWindow window(heard.Actions());
  std::vector<app::LibraryGame> games = Games(14);
  games[0].lastPlayed = 1766188800;  // 20.12.2025 00:00 UTC, at noon wherever the tests run
  games[0].lastPlayed += int64_t{12} * 3600;
  games[0].saved = true;
  // An archive not yet unpacked has no folder, so the window has to recognise the game by its
  // archive path when asked to keep it marked.
  games[1].folder.clear();
  games[1].archive = "/games/1.zip";
  // With both kinds of save there is room for one line, and the automatic save's is shown.
  games[3].saved = games[3].autoSaved = true;
  window.SetGames(games, "/games/1.zip");
  EXPECT_EQ(window.Marked(), 1) << "the game asked to keep marked, by its archive";
  EXPECT_EQ(window.Tile(0).Played(), W(u8"Играли 20.12.2025"));
  EXPECT_EQ(window.Tile(0).Saved(), W(u8"Есть сохранённая игра"));
  EXPECT_EQ(window.Tile(1).Played(), W(u8"Архив, распакуется при первой игре"));
  EXPECT_EQ(window.Tile(2).Played(), W(u8"Ещё не играли"));
  EXPECT_EQ(window.Tile(2).Saved(), "");
  EXPECT_EQ(window.Tile(3).Saved(), W(u8"Пробел: продолжить с того места")) << "over the saved game too";

  const platform::SharedBitmap red = testing_support::SolidBitmap(160, 120, 0xFF0000);
  const platform::SharedBitmap blue = testing_support::SolidBitmap(160, 120, 0x0000FF);
  // The index is the game's, not the tile's: 13 is out of view at this point, so the picture has
  // to be kept with the game until it is scrolled to.
  window.SetThumbnail(2, red);
  window.SetThumbnail(13, blue);
  EXPECT_EQ(window.Tile(2).Thumbnail(), red);
  window.KeyPressed(platform::kKeyEnd);
  // The End key scrolls one row, so game 13 is now in tile 13 - 4 = 9.
  EXPECT_EQ(window.Tile(13 - LibraryWindow::kColumns).Thumbnail(), blue)
      << "a thumbnail that came while its game was out of view shows when it comes into view";

  const testing_support::SurfacePtr shot = testing_support::Snapshot(window);
  const SDL_Rect marked = window.Tile(13 - LibraryWindow::kColumns).Bounds();
  EXPECT_EQ(testing_support::PixelAt(shot.get(), marked.x + 80, marked.y + 60), 0x0000FFu) << "the thumbnail";
  const platform::Rgb highlight = platform::ToRgb(platform::kClHighlight);
  // Two pixels in from the corner is outside the picture, where the tile's own background shows.
  EXPECT_EQ(testing_support::PixelAt(shot.get(), marked.x + 2, marked.y + 2),
            static_cast<uint32_t>(highlight.r << 16 | highlight.g << 8 | highlight.b))
      << "the marked tile in the selection's colour";
  // Twelve tiles are in view after one row is scrolled off, and ten games remain for them, so tile
  // 9 is the last one filled.
  EXPECT_TRUE(window.Tile(9).Visible());
  EXPECT_FALSE(window.Tile(10).Visible()) << "games 4 to 13 in view; the tiles after them are hidden";
}

TEST(LibraryWindow, NoGamesSaysHowToAddSome) {
  Heard heard;
  LibraryWindow window(heard.Actions());
  window.SetGames({});
  // With no games the mark is -1, which the key handling has to check before it uses the mark as
  // an index.
  EXPECT_EQ(window.Marked(), -1);
  for (const int key : {platform::kKeyReturn, platform::kKeyDelete, platform::kKeyDown}) window.KeyPressed(key);
  EXPECT_TRUE(heard.said.empty()) << "nothing to play or forget";
  const testing_support::SurfacePtr shot = testing_support::Snapshot(window);
  // The words themselves are not checked, just that something dark is drawn. The area is 668 by
  // 100 pixels, 66800 in all, so 500 is under one per cent: enough to tell text from an empty
  // background without depending on the font.
  int dark = 0;
  for (int y = 100; y < 200; ++y) {
    for (int x = 32; x < 700; ++x)
      dark += testing_support::Near(testing_support::PixelAt(shot.get(), x, y), 0, 0x40) ? 1 : 0;
  }
  EXPECT_GT(dark, 500) << "the lines that say how to add games are drawn";
  // Tiles are created for every place in the view and hidden when there is no game, so all of them
  // have to be out of the way of the text.
  for (size_t tile = 0; tile < LibraryWindow::kTiles; ++tile) {
    EXPECT_FALSE(window.Tile(tile).Visible());
  }
}

}  // namespace
