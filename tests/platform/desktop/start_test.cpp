// What the program prepares while the display opens is done when it is
// open, and the faces found in an earlier run are taken without fontconfig.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/event_loop.h"
#include "platform/fonts/face_cache.h"
#include "platform/fonts/font.h"

namespace {

// First of all: the display is not open yet. One that cannot be opened is
// told at once, while a preparation still waits (on a file of a server that
// does not answer, say); the preparation runs on and ends by itself.
TEST(VideoStart, NoDisplayIsToldWithoutWaitingForThePreparations) {
  const char* lcAll = std::getenv("LC_ALL");
  const std::optional<std::string> savedLcAll = lcAll ? std::optional<std::string>(lcAll) : std::nullopt;
  setenv("SDL_VIDEODRIVER", "none-such", 1);
  auto release = std::make_shared<std::promise<void>>();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  // Its wait has an end, so that a start that waits for it fails (the job
  // has ended by then), not hangs.
  const auto waitingJob = [released = release->get_future().share(), ended] {
    released.wait_for(std::chrono::seconds(60));
    *ended = true;
  };
  EXPECT_FALSE(platform::StartVideo({waitingJob}));
  EXPECT_FALSE(*ended) << "the start waited for the preparation";
  release->set_value();
  while (!*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // No other thread reads the environment now: the tests after get theirs.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (savedLcAll) {
    setenv("LC_ALL", savedLcAll->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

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
