// What a game's thumbnail shows, where it is kept, and how the kept one is
// told from one that no longer fits its picture.
#include "app/library/thumbnails.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/library/thumbnail_filler.h"
#include "app/library/thumbnail_picture.h"
#include "pixels.h"
#include "platform/controls/png_file.h"
#include "platform/desktop/event_loop.h"
#include "platform/files/file_identity.h"
#include "temp_folder.h"

namespace {

using testing_support::Near;
using testing_support::SolidBitmap;
using testing_support::TempFolder;

// The cache keeps only what it can tell from a later change: a file
// changed within the last tick of the host's clock has no identity yet.
void WaitSettled(const std::filesystem::path& file) {
  // The loop has no time limit and ends only once the file has an identity, so the file must be
  // written before this is called.
  while (!platform::SettledIdentityOf(platform::HostFile{file, file.string()})) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Makes a game folder with a one-line frame list and a menu picture of one colour, and returns
// only when the picture has settled, since the cache would not keep its thumbnail before that. A
// second call with the same name writes over the picture, which is how a test replaces it.
std::filesystem::path WriteMenuGame(const TempFolder& folder, const char* name, uint32_t colour) {
  std::filesystem::path game = folder.path() / name;
  folder.Write(std::filesystem::path(name) / "Кадры.txt", "Начало\r\n");
  const std::filesystem::path picture = folder.Write(std::filesystem::path(name) / "меню" / "фон.jpg",
                                                     testing_support::EncodeJpeg(*SolidBitmap(800, 600, colour)));
  WaitSettled(picture);
  return game;
}

// A cache folder not yet made counts as empty: directory_iterator would throw on it. The order of
// the entries is unspecified, so callers use the count, or the entry when there is just one.
std::vector<std::filesystem::path> Kept(const std::filesystem::path& cache) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::exists(cache)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(cache)) files.push_back(entry.path());
  return files;
}

TEST(ThumbnailPicture, ShrunkToTheMeanOfWhatEachPixelCovers) {
  // Columns go white, black, white, black. Each pixel of the 2 by 1 result covers a block of 2 by
  // 2 with two white and two black pixels, so each channel's mean is 2 * 255 / 4 = 127.5, cut to
  // 127, which is 0x7F.
  platform::Bitmap stripes(4, 2, platform::Bitmap::Unfilled{});
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) stripes.pixels[static_cast<size_t>(y) * 4 + x] = x % 2 == 0 ? 0xFFFFFF : 0x000000;
  }
  const platform::SharedBitmap shrunk = app::Shrunk(stripes, 2, 1);
  ASSERT_EQ(shrunk->width, 2);
  EXPECT_EQ(shrunk->At(0, 0), 0x7F7F7Fu) << "thin lines keep their share as a grey";
  EXPECT_EQ(shrunk->At(1, 0), 0x7F7F7Fu);
  // The pixel checked is the last of the 3 by 2 result, the one farthest from the only source
  // pixel.
  const platform::SharedBitmap grown = app::Shrunk(*SolidBitmap(1, 1, 0x123456), 3, 2);
  EXPECT_EQ(grown->At(2, 1), 0x123456u) << "a picture smaller than the thumbnail fills it";
}

TEST(ThumbnailPicture, TheCachesBytesReadBackOrNotAtAll) {
  const platform::SharedBitmap colours = testing_support::PositionBitmap(160, 120);
  const std::string bytes = app::ThumbnailBytes(*colours);
  const platform::SharedBitmap back = app::ThumbnailOfBytes(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width, 160);
  EXPECT_EQ(back->height, 120);
  // Only the low 24 bits are compared, as the top byte of a pixel does not come back from the
  // cache. The last pixel of the last row would differ if rows or columns had shifted on the way.
  EXPECT_EQ(back->At(159, 119), colours->At(159, 119) & 0xFFFFFFu);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The bytes begin with a line of 18 characters. "Another kind" swaps in a line of the same
  // length, so the rest stays in its place; cutting at 19 leaves one byte after the line, too few
  // for a size. The last case is well formed up to a size of zero, which must give null and not an
  // empty bitmap.
  const Case cases[] = {
      {"empty", ""},
      {"cut short", bytes.substr(0, bytes.size() - 1)},
      {"one byte more", bytes + "x"},
      {"another kind", "kadry thumbnail 2\n" + bytes.substr(18)},
      {"no size", bytes.substr(0, 19)},
      {"a size of nothing", std::string(bytes.substr(0, 18)) + std::string(4, '\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ThumbnailOfBytes(c.bytes), nullptr) << c.name;
  EXPECT_EQ(platform::ReadPngFile("/nonexistent/frame.png"), nullptr);
}

TEST(Thumbnails, TheMenuPictureShrunkAndKeptByItsIdentity) {
  TempFolder folder;
  const std::filesystem::path game = WriteMenuGame(folder, "Маяк", 0x2040C0);
  const std::filesystem::path cache = folder.path() / "cache";
  const app::Thumbnails thumbnails(cache, KADRY_PROGRAM);

  const platform::SharedBitmap first = thumbnails.Of(game);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, app::kThumbnailWidth);
  EXPECT_EQ(first->height, app::kThumbnailHeight);
  // Near and not equal, because JPEG coding shifts colours slightly. The point is the middle of
  // the thumbnail.
  EXPECT_TRUE(Near(first->At(80, 60), 0x2040C0)) << std::hex << first->At(80, 60);
  const std::vector<std::filesystem::path> kept = Kept(cache);
  // An ASSERT, since kept[0] is used below and must exist.
  ASSERT_EQ(kept.size(), 1u);

  // What the cache holds is what the next start shows, without decoding.
  folder.Write(std::filesystem::relative(kept[0], folder.path()),
               app::ThumbnailBytes(*SolidBitmap(160, 120, 0x00FF00)));
  // Green is nowhere in the game's picture, so seeing it shows that the kept file was read. The
  // comparison can be exact: no JPEG lies between.
  EXPECT_EQ(thumbnails.Of(game)->At(0, 0), 0x00FF00u);

  // A picture replaced by the author is another file: its thumbnail is made anew.
  WriteMenuGame(folder, "Маяк", 0xC02020);
  EXPECT_TRUE(Near(thumbnails.Of(game)->At(80, 60), 0xC02020));
  // The thumbnail of the former picture stays in the cache beside the new one; the changed
  // identity only leads to another file.
  EXPECT_EQ(Kept(cache).size(), 2u);
}

TEST(Thumbnails, WithoutAMenuPictureTheFirstFrameAsRendered) {
  TempFolder folder;
  const std::filesystem::path game = folder.path() / "Без меню";
  // The demo is copied so that taking its menu folder away leaves the shared one whole.
  std::filesystem::copy(KADRY_DEMO_DIR, game, std::filesystem::copy_options::recursive);
  std::filesystem::remove_all(game / "меню");
  const app::Thumbnails thumbnails(folder.path() / "cache", KADRY_PROGRAM);
  const platform::SharedBitmap thumbnail = thumbnails.Of(game);
  ASSERT_NE(thumbnail, nullptr) << "kadry render drew the first frame";
  // The demo's first frame is an orange sky over a dark sea.
  EXPECT_GT(thumbnail->At(80, 20) >> 16 & 0xFF, 0xC0u) << std::hex << thumbnail->At(80, 20);
  // The shift binds tighter than the mask, so this is the red byte: 0xFF8000 >> 16 & 0xFF is 0xFF.
  // Row 20 lies in the sky, row 80 in the sea.
  EXPECT_LT(thumbnail->At(80, 80) >> 16 & 0xFF, 0x80u) << std::hex << thumbnail->At(80, 80);

  const std::filesystem::path nothing = folder.MakeFolder("Пустая");
  folder.Write("Пустая/Кадры.txt", "");
  EXPECT_EQ(thumbnails.Of(nothing), nullptr) << "a game with no frame to render has no thumbnail";
}

TEST(ThumbnailFiller, EachThumbnailReachesTheLoopInTheListsOrder) {
  // Finished thumbnails arrive as SDL events, so the event subsystem must be up before the filler
  // starts.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  TempFolder folder;
  // The second entry is an empty path and the fourth a folder without a frame list; both stand
  // among real games to show that they are passed over without stopping the rest.
  const std::vector<std::filesystem::path> games{WriteMenuGame(folder, "Красная", 0xFF0000),
                                                 {},
                                                 WriteMenuGame(folder, "Синяя", 0x0000FF),
                                                 folder.MakeFolder("Не игра")};
  // Declared outside the block because the filler's callback holds a reference to it; it must
  // outlive the filler.
  std::vector<std::pair<size_t, uint32_t>> made;
  {
    app::ThumbnailFiller filler(app::Thumbnails(folder.path() / "cache", KADRY_PROGRAM),
                                [&made](size_t game, const platform::SharedBitmap& thumbnail) {
                                  made.emplace_back(game, thumbnail->At(80, 60));
                                });
    // The second Fill follows at once, while the first list may still be in work. What arrives
    // must carry the indexes of the second list.
    filler.Fill({folder.MakeFolder("Другая")});
    filler.Fill(games);
    // The callback runs as events are dispatched here. The wait ends after 100 ms even without an
    // event, so Busy is asked again and the loop can finish.
    while (filler.Busy()) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, 100) == 1) platform::DispatchEvent(event);
    }
  }
  ASSERT_EQ(made.size(), 2u) << "a game of no folder and a folder of no game have none";
  EXPECT_EQ(made[0].first, 0u);
  EXPECT_TRUE(Near(made[0].second, 0xFF0000));
  // The index is the place in the list given to Fill and is not counted anew: the second thumbnail
  // made belongs to entry 2, as entry 1 had none.
  EXPECT_EQ(made[1].first, 2u);
  EXPECT_TRUE(Near(made[1].second, 0x0000FF));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
