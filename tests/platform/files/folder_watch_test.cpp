/*
 * Drives a folder watch against real folders on disk: a test changes an entry, then polls the
 * watch's descriptor and drains what it tells until an expected path turns up. A path that must
 * stay untold can't be waited for, so such tests make a later change, wait for that one and look
 * at what came before it. The fixture has its watch running on one folder before a test body
 * starts, and gathers the watch's complaints in a list. The last test lowers the process's
 * descriptor limit to see a watch that has no inotify.
 */
#include "platform/files/folder_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using platform::FolderWatch;
using testing_support::TempFolder;

bool Holds(const std::vector<std::string>& paths, const std::string& path) {
  return std::ranges::find(paths, path) != paths.end();
}

// What the watch tells until `expected` is among it, over as many reads as
// that takes; empty when it is not told within a time no machine needs.
std::vector<std::string> ToldUntil(FolderWatch& watch, const std::string& expected) {
  // One deadline serves the whole call, so a stream of other changes can't stretch the wait by
  // restarting it with each poll.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<std::string> told;
  while (std::chrono::steady_clock::now() < until) {
    pollfd ready{watch.Descriptor(), POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The time left may have dropped below zero since the loop's check, and poll takes a negative
    // timeout as waiting for ever, hence the floor of 0. A timeout and an error both end in the
    // empty result.
    if (::poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0))) <= 0) break;
    for (std::string& path : watch.TakeChanges().paths) told.push_back(std::move(path));
    // Paths told before the expected one, or in the same read, are returned as well, so a caller
    // can check what is missing from them.
    if (Holds(told, expected)) return told;
  }
  return {};
}

class FolderWatchTest : public testing::Test {
 protected:
  FolderWatchTest() {
    folder_.MakeFolder("watched");
    folder_.MakeFolder("beside");
    // Written before the watch starts, so that the making of this file is not among the changes
    // told.
    folder_.Write("watched/old.ini", "old");
    EXPECT_TRUE(watch_.Watch(Watched()));
  }
  std::string Watched() const { return (folder_.path() / "watched").native(); }
  // Joined as plain text, because told paths are compared as strings: the folder as it was given
  // to Watch, a slash and the entry's name.
  std::string In(const std::string& name) const { return Watched() + "/" + name; }
  // A change told after the others: once it is told, they would have been.
  std::vector<std::string> ToldUpToAMark() {
    folder_.Write("watched/mark", "");
    return ToldUntil(watch_, In("mark"));
  }

  // Declared before the watch, so that it is destroyed after it and the folder on disk outlasts
  // the watch.
  TempFolder folder_;
  FolderWatch watch_{[this](const std::string& why) { heard_.push_back(why); }};
  std::vector<std::string> heard_;
};

// Each way a save or the author's shell changes an entry is told by the
// entry's path in the watched folder.
TEST(FolderWatch, TellsEachWayAnEntryChanges) {
  // `change` runs once the watch is in place; `entry` is the name, below the watched folder, whose
  // path must then be told.
  struct Case {
    const char* what;
    const char* entry;
    std::function<void(const std::filesystem::path& watched)> change;
  };
  // Where two names take part in a rename, the entry asked for differs: a rename over old.ini must
  // tell the target, a rename away from it the name that vanished. The link case gives a new name
  // to a file that nobody writes or closes.
  const Case cases[] = {
      {"a file written in place", "old.ini",
       [](const auto& watched) { std::fclose(std::fopen((watched / "old.ini").c_str(), "w")); }},
      {"a file replaced by a new one renamed over it, as editors save", "old.ini",
       [](const auto& watched) {
         // The new text goes into a side file, so old.ini itself is not opened for writing; the
         // rename is the one event that can tell of it.
         std::FILE* file = std::fopen((watched / ".old.ini.swp").c_str(), "w");
         std::fputs("new", file);
         std::fclose(file);
         std::filesystem::rename(watched / ".old.ini.swp", watched / "old.ini");
       }},
      {"a file created", "new.jpg",
       [](const auto& watched) { std::fclose(std::fopen((watched / "new.jpg").c_str(), "w")); }},
      {"a file deleted", "old.ini", [](const auto& watched) { std::filesystem::remove(watched / "old.ini"); }},
      {"a file renamed away", "old.ini",
       [](const auto& watched) { std::filesystem::rename(watched / "old.ini", watched / "older.ini"); }},
      {"a file's attributes changed", "old.ini",
       [](const auto& watched) { ::chmod((watched / "old.ini").c_str(), 0600); }},
      {"a folder created", "Кадр", [](const auto& watched) { std::filesystem::create_directory(watched / "Кадр"); }},
      {"a link made", "link.ini",
       [](const auto& watched) { std::filesystem::create_hard_link(watched / "old.ini", watched / "link.ini"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder and a watch for each case, so that a change left over from one can't satisfy the
    // next.
    TempFolder fresh;
    fresh.Write("old.ini", "old");
    FolderWatch watch;
    ASSERT_TRUE(watch.Watch(fresh.path().native()));
    c.change(fresh.path());
    EXPECT_FALSE(ToldUntil(watch, fresh.path().native() + "/" + c.entry).empty());
  }
}

TEST_F(FolderWatchTest, IgnoresFoldersNotWatchedAndFoldersNoLongerWatched) {
  folder_.MakeFolder("watched/inner");
  folder_.Write("beside/old.ini", "changed");
  folder_.Write("watched/inner/deep.ini", "changed");
  // Last of the three writes on purpose: once this one is told, whatever the watch had to say of
  // the other two has been told too.
  folder_.Write("watched/old.ini", "changed");
  std::vector<std::string> told = ToldUntil(watch_, In("old.ini"));
  // The making of `inner` is a change in the watched folder itself and may be told; what happens
  // inside it may not.
  std::erase(told, In("inner"));
  EXPECT_EQ(told, std::vector<std::string>{In("old.ini")}) << "neither the folder beside nor the one inside";

  watch_.Unwatch(Watched());
  ASSERT_TRUE(watch_.Watch((folder_.path() / "beside").native()));
  // The folder given up is written to first and the watched one second, so a report of the first
  // would stand in the list ahead of the mark.
  folder_.Write("watched/old.ini", "changed again");
  folder_.Write("beside/mark", "");
  EXPECT_EQ(ToldUntil(watch_, (folder_.path() / "beside/mark").native()),
            std::vector<std::string>{(folder_.path() / "beside/mark").native()});
}

// Created, a file is still empty: it is told when its writer closes it.
TEST_F(FolderWatchTest, TellsANewFileOnceItsWriterClosesIt) {
  // O_EXCL makes the call fail if the name is taken, so the file is certain to be new. The
  // descriptor stays open across the first check.
  const int fd = ::open(In("фон.jpg").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "half", 4), 4);
  EXPECT_FALSE(Holds(ToldUpToAMark(), In("фон.jpg")));
  ::close(fd);
  // Nothing is written between the two checks; the close alone has to bring the report.
  EXPECT_FALSE(ToldUntil(watch_, In("фон.jpg")).empty());
}

TEST_F(FolderWatchTest, TellsTheWatchedFolderGoneAndForgetsIt) {
  std::filesystem::rename(Watched(), folder_.path() / "moved");
  // The report carries the folder's own path, with no entry name behind it.
  EXPECT_FALSE(ToldUntil(watch_, Watched()).empty());
  EXPECT_TRUE(watch_.Watched().empty()) << "its path names another folder now, or none";
  EXPECT_FALSE(watch_.Watch(Watched())) << "no folder there";
  EXPECT_TRUE(heard_.empty()) << "a folder that is not there is no trouble";
}

TEST_F(FolderWatchTest, OneFolderUnderTwoPathsStaysWatchedUntilBothAreGivenUp) {
  // A second spelling of the same folder. inotify gives one watch descriptor for both, so giving
  // up the first path must not remove the watch that the second still needs. The change is then
  // told under the spelling that is left.
  const std::string other = (folder_.path() / "watched/../watched").native();
  ASSERT_TRUE(watch_.Watch(other));
  watch_.Unwatch(Watched());
  folder_.Write("watched/old.ini", "changed");
  EXPECT_FALSE(ToldUntil(watch_, other + "/old.ini").empty());
}

// Without inotify (here: no descriptor left) the player plays on; the user
// hears why once.
TEST(FolderWatchWithoutInotify, SaysWhyOnceAndWatchesNothing) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  // dup returns the lowest free number, which becomes the soft limit. If it is 5, then 0 to 4 are
  // taken and a new descriptor would have to be 5, which a limit of 5 forbids.
  const int lowestFree = ::dup(0);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  std::vector<std::string> heard;
  // Built while the limit is tight. The limit is put back right afterwards, as the folder and the
  // checks below may need descriptors themselves; the watch still has to stay without one.
  FolderWatch watch([&heard](const std::string& why) { heard.push_back(why); });
  ::setrlimit(RLIMIT_NOFILE, &saved);
  TempFolder folder;
  EXPECT_EQ(watch.Descriptor(), -1);
  EXPECT_FALSE(watch.Watch(folder.path().native()));
  EXPECT_TRUE(watch.TakeChanges().paths.empty());
  // One complaint in all, although Watch and TakeChanges were called after the construction had
  // failed.
  ASSERT_EQ(heard.size(), 1U);
  EXPECT_NE(heard[0].find("inotify"), std::string::npos) << heard[0];
}

}  // namespace
