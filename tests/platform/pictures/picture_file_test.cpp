#include "platform/pictures/picture_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "jpeg_kinds.h"
#include "pixels.h"
#include "platform/errors/error.h"
#include "platform/pictures/picture_batch.h"
#include "temp_folder.h"

namespace {

using namespace std::string_literals;

using platform::HostFile;
using testing_support::TempFolder;

std::string ErrorOf(const HostFile& file) {
  try {
    platform::LoadPictureFile(file);
  } catch (const platform::Error& error) {
    return error.what();
  }
  return "no error";
}

TEST(PictureFile, DecodesAJpegAtItsOwnSize) {
  TempFolder folder;
  const auto path =
      folder.Write("фон.jpg", testing_support::EncodeJpeg(*testing_support::SolidBitmap(64, 48, 0x3366CC)));
  const auto picture = platform::LoadPictureFile({path, "фон.JPG"});
  ASSERT_EQ(picture->width, 64);
  ASSERT_EQ(picture->height, 48);
  EXPECT_TRUE(testing_support::Near(picture->At(0, 0) & 0xFFFFFF, 0x3366CC));
  EXPECT_TRUE(testing_support::Near(picture->At(63, 47) & 0xFFFFFF, 0x3366CC));
}

// The full path is one path in the host's form, whatever separators the
// game's name had.
TEST(PictureFile, AFileThatCannotBeOpenedNamesItsFullPath) {
  TempFolder folder;
  testing_support::WorkingDirectory inFolder(folder.path());
  const std::string here = folder.path().native();
  const std::pair<std::string, std::string> cases[] = {
      {"Кадры\\Кадр 2\\missing.jpg", here + "/Кадры/Кадр 2/missing.jpg"},
      {"Кадры/missing.jpg", here + "/Кадры/missing.jpg"},
      {"missing.jpg", here + "/missing.jpg"},
      {"/nowhere/x.jpg", "/nowhere/x.jpg"},
  };
  for (const auto& [name, told] : cases) {
    EXPECT_EQ(ErrorOf({"missing.jpg", name}), "Cannot open file \"" + told + "\". " + std::strerror(ENOENT)) << name;
  }
}

// A FIFO or a device under a picture's name is refused at once: the program
// never waits for a writer that never comes.
TEST(PictureFile, OnlyARegularFileIsOpened) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.jpg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder.path() / "device.jpg");
  for (const char* name : {"fifo.jpg", "device.jpg"}) {
    const std::string path = (folder.path() / name).native();
    EXPECT_EQ(ErrorOf({path, path}), "Cannot open file \"" + path + "\". Not a regular file");
  }
}

// Data that holds no picture is refused, with the file's name and a reason;
// where the data is another kind of picture, the reason names its kind.
TEST(PictureFile, DataWithNoPictureIsRefusedNamingTheFile) {
  TempFolder folder;
  const std::string good = testing_support::EncodeJpeg(*testing_support::SolidBitmap(32, 32, 0xFF0000));
  std::string random;
  for (int i = 0; i < 5000; ++i) random += static_cast<char>((i * 7919 + 13) % 251);
  const std::string png = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0"s;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;  // nullptr: libjpeg's own
  };
  const Case cases[] = {
      {"empty.jpg", "", "the file is empty"},
      {"png.jpg", png, "it is a PNG picture, not a JPEG one"},
      {"gif.jpg", "GIF89a\x10\0\x10\0\x80\0\0"s, "it is a GIF picture, not a JPEG one"},
      {"random.jpg", random, "it is not a JPEG picture"},
      {"start-marker-only.jpg", good.substr(0, 2), nullptr},
      {"header-only.jpg", good.substr(0, 20), nullptr},
      {"tables-only.jpg", good.substr(0, testing_support::MarkerAt(good, 0xDA)), nullptr},
  };
  for (const Case& c : cases) {
    const auto path = folder.Write(c.name, c.bytes);
    const std::string error = ErrorOf({path, path.native()});
    const std::string prefix = "The picture \"" + path.native() + "\" cannot be read: ";
    if (c.reason) {
      EXPECT_EQ(error, prefix + c.reason) << c.name;
    } else {
      EXPECT_TRUE(error.starts_with(prefix) && error.size() > prefix.size()) << c.name << ": " << error;
    }
  }
}

// The frame header of a JPEG holds its height and width as two bytes each.
std::string WithSize(std::string jpeg, int width, int height) {
  const size_t frame = jpeg.find("\xFF\xC0");
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

TEST(PictureFile, AHugePictureIsRefusedBeforeItIsDecoded) {
  const std::string small = testing_support::EncodeJpeg(*testing_support::SolidBitmap(16, 16, 0));
  for (auto [width, height] : {std::pair{20000, 20000}, std::pair{16385, 10}, std::pair{10000, 9000}}) {
    try {
      platform::DecodeJpeg(WithSize(small, width, height), "huge.jpg");
      ADD_FAILURE() << width << "x" << height << " was decoded";
    } catch (const platform::Error& error) {
      EXPECT_EQ(std::string(error.what()), "The picture \"huge.jpg\" cannot be read: it is too large (" +
                                               std::to_string(width) + "x" + std::to_string(height) + ")");
    }
  }
}

TEST(PictureFile, OnlyJpegExtensionsAreRead) {
  TempFolder folder;
  const auto path = folder.Write("picture.bmp", testing_support::EncodeJpeg(*testing_support::SolidBitmap(8, 8, 0)));
  EXPECT_EQ(ErrorOf({path, path.native()}),
            "The picture \"" + path.native() + "\" cannot be read: unknown picture file extension");
}

// Loaded side by side, the pictures still come back in the order asked, each
// with its own size or its own error; a damaged picture spoils none after it.
TEST(PictureBatch, ResultsStandInTheOrderOfTheFiles) {
  TempFolder folder;
  testing_support::WorkingDirectory inFolder(folder.path());
  std::vector<HostFile> files;
  for (int i = 0; i < 9; ++i) {
    const std::string name = std::string("p").append(std::to_string(i)).append(".jpg");
    const auto bitmap = testing_support::SolidBitmap(10 + i, 20, 0x102030u * static_cast<uint32_t>(i));
    std::string jpeg = testing_support::EncodeJpeg(*bitmap);
    if (i == 2) jpeg.resize(2);
    if (i == 5) jpeg[3] ^= 0x55;
    if (i == 7) {
      files.push_back({folder.path() / name, name});  // never written
      continue;
    }
    files.push_back({folder.Write(name, jpeg), name});
  }
  const std::vector<platform::LoadedPicture> loaded = platform::LoadPictureFiles(files);
  ASSERT_EQ(loaded.size(), files.size());
  for (size_t i = 0; i < loaded.size(); ++i) {
    if (i == 2 || i == 5 || i == 7) {
      ASSERT_TRUE(loaded[i].error);
      EXPECT_FALSE(loaded[i].bitmap);
      EXPECT_THROW(std::rethrow_exception(loaded[i].error), platform::Error);
      continue;
    }
    ASSERT_TRUE(loaded[i].bitmap) << i;
    EXPECT_EQ(loaded[i].bitmap->width, static_cast<int>(10 + i));
  }
  EXPECT_TRUE(platform::LoadPictureFiles(std::vector<platform::HostFile>{}).empty());
}

// Over a small budget the pictures of a batch decode one at a time, and
// come back the same as side by side.
TEST(PictureBatch, OverItsBudgetPicturesDecodeOneAtATime) {
  TempFolder folder;
  std::vector<HostFile> files;
  for (int i = 0; i < 32; ++i) {
    const std::string name = (folder.path() / std::string("p").append(std::to_string(i)).append(".jpg")).native();
    const auto bitmap = testing_support::SolidBitmap(256, 256, 0x010203u * static_cast<uint32_t>(i));
    files.push_back({folder.Write(name, testing_support::EncodeJpeg(*bitmap)), name});
  }
  const size_t share = size_t{256} * 256 * platform::kDecodingBytesPerPixel;
  for (size_t bytes : {size_t{1}, share, share * 100}) {
    platform::DecodeBudget budget(bytes);
    const std::vector<platform::LoadedPicture> loaded = platform::LoadPictureFiles(files, budget);
    ASSERT_EQ(loaded.size(), files.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
      ASSERT_TRUE(loaded[i].bitmap) << bytes << " bytes, picture " << i;
      EXPECT_TRUE(
          testing_support::Near(loaded[i].bitmap->At(128, 128) & 0xFFFFFF, 0x010203u * static_cast<uint32_t>(i)));
    }
    if (bytes < share * 2) {
      EXPECT_EQ(budget.Peak(), share) << bytes << " bytes: never two at once";
    }
    EXPECT_GE(budget.Peak(), share) << "each picture takes its share";
  }
}

// A picture for which memory runs out is one that cannot be read, with the
// player's usual message. The memory is cut short in a child process; the
// address sanitizer reserves far more address space than any such limit.
TEST(PictureBatch, APictureWithoutMemoryIsOneThatCannotBeRead) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address space limit stops the address sanitizer itself";
#endif
  TempFolder folder;
  const std::string name = (folder.path() / "huge.jpg").native();
  const std::string small = testing_support::EncodeJpeg(*testing_support::SolidBitmap(16, 16, 0));
  folder.Write(name, WithSize(small, 8000, 6000));
  const std::string wanted =
      std::string("The picture \"").append(name).append("\" cannot be read: there is not enough memory for it");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
    const rlimit cut{limit, limit};
    if (::setrlimit(RLIMIT_AS, &cut) != 0) ::_exit(3);
    const std::vector<platform::LoadedPicture> loaded =
        platform::LoadPictureFiles(std::vector<platform::HostFile>{{name, name}});
    try {
      if (loaded[0].error) std::rethrow_exception(loaded[0].error);
    } catch (const platform::Error& error) {
      ::_exit(error.what() == wanted ? 0 : 1);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another message, 2: another exception, 4: decoded";
}

}  // namespace
