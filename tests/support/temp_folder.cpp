/*
 * Gives tests a folder of their own, ways to fill it and read files back, and a temporary change
 * of working directory. The two classes undo in their destructors what their constructors did.
 */
#include "temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "kadry-test-XXXXXX").native();
  // mkdtemp() replaces the six X's in place, so `pattern` holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may leave the folder without write permission, and then its entries could not be
  // removed. Errors are dropped here and below, as a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
  // An absolute `relative` would replace path_ altogether and land outside the folder.
  auto full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + full.native());
  return full;
}

std::filesystem::path TempFolder::MakeFolder(const std::filesystem::path& relative) const {
  auto full = path_ / relative;
  std::filesystem::create_directories(full);
  return full;
}

void AgeFolders(const std::filesystem::path& root) {
  timespec past[2];
  clock_gettime(CLOCK_REALTIME, &past[0]);
  past[0].tv_sec -= 2;
  // utimensat() takes the access time first and the modification time second; both get the same
  // moment.
  past[1] = past[0];
  auto age = [&past](const std::filesystem::path& folder) { ::utimensat(AT_FDCWD, folder.c_str(), past, 0); };
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_directory()) age(entry.path());
  }
  // The iterator yields what is below the root but not the root itself.
  age(root);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The old directory is saved before the change. It belongs to the whole process, so nested objects
// must end in reverse order.
WorkingDirectory::WorkingDirectory(const std::filesystem::path& path) : saved_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() { std::filesystem::current_path(saved_); }

}  // namespace testing_support
