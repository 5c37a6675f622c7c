// What the program prepares while the display opens is done when it is
// open, and the faces found in an earlier run are taken without fontconfig.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/controls/event_loop.h"
#include "platform/controls/face_cache.h"
#include "platform/controls/font.h"

namespace {

TEST(VideoStart, ThePreparationsAreDoneWhenTheDisplayIsOpen) {
  for (const char* display : {"opening", "open already"}) {
    std::atomic<int> done{0};
    const auto slowJob = [&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ++done;
    };
    const auto failingJob = [] { throw std::runtime_error("a preparation that fails"); };
    ASSERT_TRUE(platform::StartVideo({slowJob, failingJob, slowJob})) << platform::VideoError();
    EXPECT_EQ(done, 2) << display;
  }
}

std::string FamilyOf(TTF_Font* font) { return font ? TTF_FontFaceFamilyName(font) : "no font"; }

// Fontconfig would draw the default face with Liberation Sans: a face kept
// for it from an earlier run, and still standing, draws it instead.
TEST(KeptFaces, AreTakenWithoutFontconfigAndTheFacesFoundAfterAreAddedToThem) {
  const std::string plain = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  const platform::FoundFaces kept{{"ms sans serif/--0", {plain, false, false}},
                                  {"ms sans serif/b-0", {bold, true, false}}};
  const auto states = platform::SettledStates({plain, bold}, std::chrono::system_clock::now());
  ASSERT_TRUE(states);
  ASSERT_TRUE(platform::SaveFoundFaces(platform::FoundFacesFile(), kept, *states));

  platform::FontPreparation()();
  EXPECT_EQ(FamilyOf(platform::OpenFont(platform::Font{})), "DejaVu Sans");
  EXPECT_EQ(FamilyOf(platform::OpenFont(platform::Font{.bold = true})), "DejaVu Sans");

  EXPECT_EQ(FamilyOf(platform::OpenFont(platform::Font{.face = "Arial"})), "Liberation Sans");
  const platform::FoundFaces now = platform::LoadFoundFaces(platform::FoundFacesFile(), platform::FontconfigSettings());
  EXPECT_EQ(now.at("ms sans serif/--0").path, plain);
  ASSERT_TRUE(now.contains("arial/--0")) << "the face that fontconfig found is kept too";
  EXPECT_EQ(std::filesystem::path(now.at("arial/--0").path).filename(), "LiberationSans-Regular.ttf");
}

}  // namespace
