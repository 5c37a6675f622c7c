// The faces found in an earlier run stand while everything their finding
// depended on is as it was, and not a moment longer.
#include "platform/controls/face_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using platform::FaceFile;
using platform::FoundFaces;
using testing_support::TempFolder;

// A folder with a configuration, a face file and the faces found from them. The members are
// initialised in the order they stand, so `folder` must come first: the paths after it are built
// from it or written into it.
struct KeptFaces {
  TempFolder folder;
  std::filesystem::path cache = folder.path() / "cache" / "faces";
  std::filesystem::path config = folder.Write("conf.d/10-fonts.conf", "<fontconfig/>");
  std::filesystem::path face = folder.Write("fonts/Sans.ttf", "a face");
  // Only named, not created: Save() passes it as a file that is absent, so its later appearance
  // counts as a change.
  std::filesystem::path userConfig = folder.path() / "user" / "fonts.conf";
  FoundFaces faces{{"ms sans serif/--0", {face.string(), false, false}},
                   {"ms sans serif/b-0", {face.string(), true, false}}};
  // Kept apart from Save(), which does not pass it, so that a test can alter what Load() is told
  // of the environment.
  std::vector<std::string> settings = platform::FontconfigSettings();

  bool Save() { return platform::SaveFoundFaces(cache, faces, {config, config.parent_path(), userConfig}); }
  FoundFaces Load() const { return platform::LoadFoundFaces(cache, settings); }
};

// Moves the time five seconds back instead of writing again, so the change shows even if the file
// system keeps whole seconds.
void Touch(const std::filesystem::path& path) {
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(5));
}

TEST(FaceCache, KeepsTheFacesWhileNothingTheyDependOnChanged) {
  KeptFaces kept;
  ASSERT_TRUE(kept.Save());
  EXPECT_EQ(kept.Load(), kept.faces);
}

TEST(FaceCache, AChangeOfWhatTheFacesDependOnDropsThemAll) {
  const std::vector<std::pair<const char*, std::function<void(KeptFaces&)>>> changes = {
      {"a configuration file edited", [](KeptFaces& k) { Touch(k.config); }},
      {"a configuration file added", [](KeptFaces& k) { k.folder.Write("conf.d/20-more.conf", "<fontconfig/>"); }},
      {"a user configuration that appeared", [](KeptFaces& k) { k.folder.Write("user/fonts.conf", "<x/>"); }},
      {"a face file replaced", [](KeptFaces& k) { k.folder.Write("fonts/Sans.ttf", "another face"); }},
      {"a face file removed", [](KeptFaces& k) { std::filesystem::remove(k.face); }},
      {"another environment", [](KeptFaces& k) { k.settings.back() += "x"; }},
  };
  for (const auto& [change, make] : changes) {
    // Fresh files for each case, since the change just made would spoil the next one. The replaced
    // face also differs in size: 6 bytes become 12.
    KeptFaces kept;
    ASSERT_TRUE(kept.Save()) << change;
    make(kept);
    EXPECT_TRUE(kept.Load().empty()) << change;
  }
}

TEST(FaceCache, ADamagedOrMissingFileKeepsNothing) {
  const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> damages = {
      {"another heading", [](const std::string& text) { return "kadry found faces 0" + text.substr(text.find('\n')); }},
      {"cut short in a line", [](const std::string& text) { return text.substr(0, text.rfind("face\t") + 7); }},
      {"a stray line", [](const std::string& text) { return text + "stray\n"; }},
      {"empty", [](const std::string&) { return std::string(); }},
  };
  for (const auto& [damage, make] : damages) {
    KeptFaces kept;
    ASSERT_TRUE(kept.Save()) << damage;
    // Write() takes a path within the folder, hence the relative one. The case cut short keeps
    // "face", the tab and two more characters of its last line.
    kept.folder.Write(std::filesystem::relative(kept.cache, kept.folder.path()),
                      make(testing_support::ReadAll(kept.cache)));
    EXPECT_TRUE(kept.Load().empty()) << damage;
  }
  KeptFaces never;
  EXPECT_TRUE(never.Load().empty());
}

TEST(FaceCache, AFaceWhoseNameALineCannotHoldIsNotKept) {
  KeptFaces kept;
  kept.faces["two\nlines/--0"] = {kept.face.string(), false, false};
  kept.faces["tab\tbed/--0"] = {kept.face.string(), false, false};
  // Saving still succeeds: of the four faces the two with a line break or a tab in their names are
  // left out and the other two are kept.
  ASSERT_TRUE(kept.Save());
  const FoundFaces loaded = kept.Load();
  EXPECT_EQ(loaded.size(), 2u);
  EXPECT_FALSE(loaded.contains("two\nlines/--0"));
  EXPECT_FALSE(loaded.contains("tab\tbed/--0"));
}

TEST(FaceCache, ACacheThatCannotBeWrittenIsOnlyNotKept) {
  KeptFaces kept;
  // A plain file now stands where the parent folder of "cache/faces" would have to be made.
  kept.folder.Write("cache", "a file where the folder should be");
  EXPECT_FALSE(kept.Save());
  EXPECT_TRUE(kept.Load().empty());
}

}  // namespace
