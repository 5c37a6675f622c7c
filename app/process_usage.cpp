#include "app/process_usage.h"

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace app {
namespace {

// "VmRSS:     12345 kB" in the process's status.
size_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word != "VmRSS:") continue;
    size_t kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024;
  }
  return 0;
}

// The listing's own descriptor counts too, the same at every measure.
int OpenFiles() {
  std::error_code error;
  std::filesystem::directory_iterator files("/proc/self/fd", error);
  if (error) return -1;
  return static_cast<int>(std::distance(files, std::filesystem::directory_iterator()));
}

}  // namespace

ProcessUsage MeasureProcess() {
  const struct mallinfo2 heap = mallinfo2();
  return {heap.uordblks + heap.hblkhd, ResidentBytes(), OpenFiles()};
}

std::string Mebibytes(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace app
