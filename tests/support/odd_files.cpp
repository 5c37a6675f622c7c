/*
 * Builds a table of things that can stand where a file belongs, each with a name, a function that
 * makes it at a path, and whether it may be replaced. OddFiles() fills the table on its first call
 * and hands out the same one afterwards. Only the link to an outside file uses the second path.
 */
#include "odd_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace testing_support {
namespace {

// For the POSIX calls, which report failure by a result; the std::filesystem calls here throw by
// themselves.
void Require(bool done, const std::filesystem::path& path) {
  if (!done) throw std::runtime_error("cannot plant " + path.native());
}

void Fifo(const std::filesystem::path& path, const std::filesystem::path&) {
  Require(::mkfifo(path.c_str(), 0600) == 0, path);
}

void LinkToADevice(const std::filesystem::path& path, const std::filesystem::path&) {
  std::filesystem::create_symlink("/dev/zero", path);
}

void LinkOutside(const std::filesystem::path& path, const std::filesystem::path& outside) {
  // The unnamed stream closes at the end of this statement, so the text is in the file before the
  // link appears.
  std::ofstream(outside, std::ios::binary) << kOutsideText;
  std::filesystem::create_symlink(outside, path);
}

// A gigabyte that costs the disk nothing.
void HugeSparse(const std::filesystem::path& path, const std::filesystem::path&) {
  // truncate() does not create a file, so one of a single byte is made first and then stretched to
  // 1,073,741,824.
  std::ofstream(path, std::ios::binary).put('x');
  Require(::truncate(path.c_str(), off_t{1} << 30) == 0, path);
}

void RandomBytes(const std::filesystem::path& path, const std::filesystem::path&) {
  // The seed is fixed, so every run plants the same 4096 bytes.
  std::mt19937 random(7);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  std::ofstream(path, std::ios::binary) << bytes;
}

void Folder(const std::filesystem::path& path, const std::filesystem::path&) {
  std::filesystem::create_directory(path);
}

}  // namespace

const std::vector<OddFile>& OddFiles() {
  static const std::vector<OddFile> files = {
      {"a FIFO", Fifo, true},
      {"a link to /dev/zero", LinkToADevice, true},
      {"a link to a file elsewhere", LinkOutside, true},
      {"a sparse gigabyte", HugeSparse, true},
      {"random bytes", RandomBytes, true},
      {"a folder", Folder, false},
  };
  return files;
}

}  // namespace testing_support
