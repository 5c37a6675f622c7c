// The faces found in an earlier run stand while everything their finding
// depended on is as it was, and not a moment longer.
#include "platform/fonts/face_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "odd_files.h"
#include "temp_folder.h"

namespace {

using platform::FoundFaces;
using testing_support::TempFolder;

// A file's times have the grain of the kernel's clock: what the cache reads
// must be older than that to be kept.
void LetSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

// The last line of a cache file that holds `text`'s entries and `more`.
std::string EndAfter(const std::string& text, int more) {
  int entries = more;
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
    entries += text.compare(at + 1, 5, "face\t") == 0 || text.compare(at + 1, 6, "input\t") == 0;
  }
  return "end\t" + std::to_string(entries) + "\n";
}

struct KeptFaces {
  TempFolder folder;
  std::filesystem::path cache = folder.path() / "cache" / "faces";
  std::filesystem::path config = folder.Write("conf.d/10-fonts.conf", "<fontconfig/>");
  std::filesystem::path face = folder.Write("fonts/Sans.ttf", "a face");
  std::filesystem::path userConfig = folder.path() / "user" / "fonts.conf";
  FoundFaces faces{{"ms sans serif/--0", {face.string(), false, false}},
                   {"ms sans serif/b-0", {face.string(), true, false}}};
  std::vector<std::string> settings = platform::FontconfigSettings();

  bool Save() {
    LetSettle();
    const auto states =
        platform::SettledStates({config, config.parent_path(), userConfig, face}, std::chrono::system_clock::now());
    return states && platform::SaveFoundFaces(cache, faces, *states);
  }
  FoundFaces Load() const { return platform::LoadFoundFaces(cache, settings); }
};

TEST(FaceCache, KeepsTheFacesWhileNothingTheyDependOnChanged) {
  KeptFaces kept;
  ASSERT_TRUE(kept.Save());
  EXPECT_EQ(kept.Load(), kept.faces);
  EXPECT_EQ(kept.Load(), kept.faces) << "reading them changes nothing";
}

TEST(FaceCache, AChangeOfWhatTheFacesDependOnDropsThemAll) {
  const std::vector<std::pair<const char*, std::function<void(KeptFaces&)>>> changes = {
      {"a configuration file rewritten as it was",
       [](KeptFaces& k) { k.folder.Write("conf.d/10-fonts.conf", "<fontconfig/>"); }},
      {"a configuration file added", [](KeptFaces& k) { k.folder.Write("conf.d/20-more.conf", "<fontconfig/>"); }},
      {"a user configuration that appeared", [](KeptFaces& k) { k.folder.Write("user/fonts.conf", "<x/>"); }},
      {"a face file replaced", [](KeptFaces& k) { k.folder.Write("fonts/Sans.ttf", "a font"); }},
      {"a face file removed", [](KeptFaces& k) { std::filesystem::remove(k.face); }},
      {"another environment", [](KeptFaces& k) { k.settings.back() += "x"; }},
  };
  for (const auto& [change, make] : changes) {
    KeptFaces kept;
    ASSERT_TRUE(kept.Save()) << change;
    make(kept);
    EXPECT_TRUE(kept.Load().empty()) << change;
  }
}

TEST(FaceCache, ADamagedOrMissingFileKeepsNothing) {
  const auto cutBeforeLastLine = [](const std::string& text) { return text.substr(0, text.rfind("end\t")); };
  const auto cutInAKey = [](const std::string& text) { return text.substr(0, text.find("serif/b")); };
  const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> damages = {
      {"another heading", [](const std::string& text) { return "kadry found faces 1" + text.substr(text.find('\n')); }},
      {"cut short at a line's end", cutBeforeLastLine},
      {"cut short in a face's name", cutInAKey},
      {"a line more than it counts", [](const std::string& text) { return text + "face\t--\t/a.ttf\tarial/--0\n"; }},
      {"a stray line counted in",
       [=](const std::string& text) { return cutBeforeLastLine(text) + "stray\n" + EndAfter(text, 1); }},
      {"empty", [](const std::string&) { return std::string(); }},
  };
  KeptFaces whole;
  ASSERT_TRUE(whole.Save());
  const std::string text = testing_support::ReadAll(whole.cache);
  whole.folder.Write(std::filesystem::relative(whole.cache, whole.folder.path()),
                     cutBeforeLastLine(text) + EndAfter(text, 0));
  ASSERT_EQ(whole.Load(), whole.faces) << "each damage below is the file's only fault";
  for (const auto& [damage, make] : damages) {
    KeptFaces kept;
    ASSERT_TRUE(kept.Save()) << damage;
    kept.folder.Write(std::filesystem::relative(kept.cache, kept.folder.path()),
                      make(testing_support::ReadAll(kept.cache)));
    EXPECT_TRUE(kept.Load().empty()) << damage;
  }
  KeptFaces never;
  EXPECT_TRUE(never.Load().empty());
}

TEST(FaceCache, WhatMayStillBeChangingUnseenIsNotKept) {
  TempFolder folder;
  const auto now = std::chrono::system_clock::now();
  EXPECT_FALSE(platform::SettledStates({folder.Write("fonts.conf", "<x/>")}, now)) << "written a moment ago";
  LetSettle();
  const std::filesystem::path settled = folder.path() / "fonts.conf";
  EXPECT_FALSE(platform::SettledStates({settled}, now)) << "changed after the reading began";
  EXPECT_TRUE(platform::SettledStates({settled, folder.path() / "missing"}, std::chrono::system_clock::now()));
  EXPECT_FALSE(platform::SettledStates({folder.path() / "a\tb"}, std::chrono::system_clock::now()))
      << "a name that a line cannot hold";
}

TEST(FaceCache, AFaceWhoseNameALineCannotHoldIsNotKept) {
  KeptFaces kept;
  kept.faces["two\nlines/--0"] = {kept.face.string(), false, false};
  kept.faces["tab\tbed/--0"] = {kept.face.string(), false, false};
  ASSERT_TRUE(kept.Save());
  const FoundFaces loaded = kept.Load();
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_FALSE(loaded.contains("two\nlines/--0"));
  EXPECT_FALSE(loaded.contains("tab\tbed/--0"));
}

TEST(FaceCache, ACacheThatCannotBeWrittenIsOnlyNotKept) {
  KeptFaces kept;
  kept.folder.Write("cache", "a file where the folder should be");
  EXPECT_FALSE(kept.Save());
  EXPECT_TRUE(kept.Load().empty());
}

// The faces are read while the display opens: a FIFO under the cache's name
// (an odd XDG_CACHE_HOME) would hold up the start, its failure included,
// until some writer came. A watchdog is that writer, long after a read that
// refuses the FIFO has returned, so that a read that waits fails the test
// instead of hanging it.
TEST(FaceCache, AFifoUnderTheCachesNameIsRefusedAtOnce) {
  KeptFaces kept;
  std::filesystem::create_directories(kept.cache.parent_path());
  ASSERT_EQ(::mkfifo(kept.cache.c_str(), 0600), 0);
  std::promise<void> returned;
  std::atomic<bool> released{false};
  std::thread watchdog([&kept, &released, done = returned.get_future()] {
    if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) return;
    released = true;
    const int writer = ::open(kept.cache.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  });
  const FoundFaces found = kept.Load();
  returned.set_value();
  watchdog.join();
  EXPECT_FALSE(released) << "the reading waited on the FIFO until a writer came";
  EXPECT_TRUE(found.empty());
}

// Whatever stands in the cache's place is ignored, read no further than the
// cache's limit, and replaced by the next save; nothing is written through a
// link, and a folder stays a folder.
TEST(FaceCache, WhatStandsInTheCachesPlaceIsIgnoredAndReplaced) {
  for (const testing_support::OddFile& odd : testing_support::OddFiles()) {
    KeptFaces kept;
    std::filesystem::create_directories(kept.cache.parent_path());
    const std::filesystem::path outside = kept.folder.path() / "elsewhere";
    odd.plant(kept.cache, outside);
    EXPECT_TRUE(kept.Load().empty()) << odd.name;
    EXPECT_EQ(kept.Save(), odd.replaceable) << odd.name;
    EXPECT_EQ(kept.Load().size(), odd.replaceable ? kept.faces.size() : 0) << odd.name;
    if (std::filesystem::exists(outside)) {
      EXPECT_EQ(testing_support::ReadAll(outside), testing_support::kOutsideText) << odd.name;
    }
  }
}

}  // namespace
