// The picture cache: kept by the identity of the file, within its bound of
// bytes, and never serving a picture of a file that changed since.
#include "platform/pictures/picture_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "pixels.h"
#include "platform/errors/error.h"
#include "platform/pictures/picture_file.h"
#include "temp_folder.h"

namespace {

using platform::FileIdentity;
using platform::PictureCache;
using testing_support::SolidBitmap;
using testing_support::TempFolder;

// 40x25 pixels: 4,000 bytes.
platform::SharedBitmap Small(uint32_t rgb) { return SolidBitmap(40, 25, rgb); }

// Identities that differ in their second part alone.
FileIdentity Id(uint64_t inode) { return {1, inode, 100, 5, 5}; }

// Two pictures of 4,000 bytes fit in 10,000; the third would make 12,000, so one has to go.
TEST(PictureCache, KeepsWithinItsBytesDroppingTheLeastRecentlyUsed) {
  PictureCache cache(10'000);
  cache.Keep(Id(1), Small(1));
  cache.Keep(Id(2), Small(2));
  // Without this lookup picture 1 would be the oldest, and it would be dropped in place of 2.
  ASSERT_NE(cache.Find(Id(1)), nullptr);  // now the most recently used
  cache.Keep(Id(3), Small(3));
  EXPECT_NE(cache.Find(Id(1)), nullptr);
  EXPECT_EQ(cache.Find(Id(2)), nullptr);
  // Looked up after picture 1, so 3 is the most recently used when the bound shrinks below.
  EXPECT_NE(cache.Find(Id(3)), nullptr);
  EXPECT_EQ(cache.Bytes(), 8'000u);

  // It must neither be kept nor push out the two pictures already there.
  cache.Keep(Id(4), SolidBitmap(60, 50, 4));  // 12,000 bytes: more than it may hold
  EXPECT_EQ(cache.Find(Id(4)), nullptr);
  EXPECT_EQ(cache.Bytes(), 8'000u);

  // A lower bound takes effect at once, without waiting for the next Keep.
  cache.SetByteBound(4'000);
  EXPECT_EQ(cache.Bytes(), 4'000u);
  EXPECT_NE(cache.Find(Id(3)), nullptr) << "the most recently used stays";
  EXPECT_EQ(cache.Find(Id(1)), nullptr);
}

// Each other identity has one part changed to 9. The last lookup shows that the misses came from
// the identity, not from the picture having been dropped.
TEST(PictureCache, EveryPartOfTheIdentityTellsFilesApart) {
  PictureCache cache(100'000);
  const FileIdentity kept{1, 2, 3, 4, 5};
  cache.Keep(kept, Small(1));
  const FileIdentity others[] = {{9, 2, 3, 4, 5}, {1, 9, 3, 4, 5}, {1, 2, 9, 4, 5}, {1, 2, 3, 9, 5}, {1, 2, 3, 4, 9}};
  for (const FileIdentity& other : others) EXPECT_EQ(cache.Find(other), nullptr);
  EXPECT_NE(cache.Find(kept), nullptr);
}

// Pictures loaded from files through the program's cache.
class CachedPictureFile : public testing::Test {
 protected:
  // The cache is shared by the whole program, so each test opens it at 1 MiB, ample for these
  // pictures, and shuts it to zero bytes afterwards, which keeps one test's pictures from the
  // next.
  CachedPictureFile() { platform::Pictures().SetByteBound(size_t{1} << 20); }
  ~CachedPictureFile() override { platform::Pictures().SetByteBound(0); }
  // Writes the picture and lets its times settle: a file changed within the
  // last tick of the clock is never kept.
  std::filesystem::path Settled(const std::string& name, uint32_t rgb) {
    std::filesystem::path path = folder_.Write(name, testing_support::EncodeJpeg(*Small(rgb)));
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    return path;
  }
  static platform::SharedBitmap Load(const std::filesystem::path& path) {
    return platform::LoadPictureFile({path, path.filename().string()});
  }

  TempFolder folder_;
};

// The counter runs for the whole program, so only its growth counts: two loads, one decoding, and
// the same bitmap handed out both times.
TEST_F(CachedPictureFile, APictureShownAgainIsNotDecodedAgain) {
  const auto path = Settled("a.jpg", 0x3366CC);
  const uint64_t before = platform::PictureFilesDecoded();
  const platform::SharedBitmap first = Load(path);
  EXPECT_EQ(Load(path), first);
  EXPECT_EQ(platform::PictureFilesDecoded(), before + 1);
}

// Both edits restore the old modification time, so time alone cannot give them away. The first
// keeps the same inode, and the second puts another inode under the same path.
TEST_F(CachedPictureFile, AnEditedPictureIsDecodedAgain) {
  struct Edit {
    const char* what;
    void (*apply)(const std::filesystem::path& path, const std::string& other);
  };
  const Edit edits[] = {{"rewritten in place, of the same size, its time set back",
                         [](const std::filesystem::path& path, const std::string& other) {
                           const auto time = std::filesystem::last_write_time(path);
                           // The temporary stream closes at the end of this statement, so the
                           // bytes are written before the time is set back; a later flush would
                           // move it again.
                           std::ofstream(path, std::ios::binary | std::ios::trunc) << other;
                           std::filesystem::last_write_time(path, time);
                         }},
                        {"replaced by another file", [](const std::filesystem::path& path, const std::string& other) {
                           const std::filesystem::path fresh = path.string() + ".new";
                           std::ofstream(fresh, std::ios::binary) << other;
                           // Copied before the rename, while the old file can still be asked for
                           // its time.
                           std::filesystem::last_write_time(fresh, std::filesystem::last_write_time(path));
                           std::filesystem::rename(fresh, path);
                         }}};
  for (const Edit& edit : edits) {
    const auto path = Settled("b.jpg", 0x102030);
    const std::string other = testing_support::EncodeJpeg(*Small(0xF0E0D0));
    const platform::SharedBitmap first = Load(path);
    // Unless the picture was really cached, the check after the edit would prove nothing.
    ASSERT_EQ(Load(path), first) << "kept before the edit";
    edit.apply(path, other);
    // Lets the edited file settle too, so that a fresh decoding comes from its changed identity
    // and not from the rule about files just written.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_TRUE(testing_support::Near(Load(path)->At(0, 0), 0xF0E0D0)) << edit.what;
  }
}

// There is deliberately no wait here: both loads have to follow the write closely, and each one
// then adds to the counter.
TEST_F(CachedPictureFile, AFileJustWrittenIsDecodedEachTime) {
  const auto path = folder_.Write("c.jpg", testing_support::EncodeJpeg(*Small(0x112233)));
  const uint64_t before = platform::PictureFilesDecoded();
  Load(path);
  Load(path);
  EXPECT_EQ(platform::PictureFilesDecoded(), before + 2);
}

TEST_F(CachedPictureFile, APictureThatFailedFailsAgainWithTheSameMessage) {
  const auto path = folder_.Write("d.jpg", "not a picture");
  // Settled like a picture that could be kept, so the second load is not just the case of a file
  // written a moment ago.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  std::string first;
  try {
    Load(path);
  } catch (const platform::Error& error) {
    first = error.what();
  }
  // An empty message means that the first load did not throw, which leaves nothing to compare.
  ASSERT_FALSE(first.empty());
  // The inner handler compares the messages, then throws again so that EXPECT_THROW still sees the
  // exception; swallowing it would fail the test.
  EXPECT_THROW(
      try { Load(path); } catch (const platform::Error& error) {
        EXPECT_EQ(first, error.what());
        throw;
      },
      platform::Error);
}

}  // namespace
