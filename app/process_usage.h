#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

// What the process holds of the system: its heap in use, its resident
// memory and its open files, for telling a leak from a run that stays level.
struct ProcessUsage {
  size_t heapBytes = 0;      // allocated and not freed, by the C library's count
  size_t residentBytes = 0;  // 0 where the system does not tell it
  int openFiles = 0;         // -1 where the system does not tell it
};

ProcessUsage MeasureProcess();

// "1.4 MiB", one decimal.
std::string Mebibytes(size_t bytes);

}  // namespace app
