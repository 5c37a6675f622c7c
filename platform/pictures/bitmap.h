#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A decoded picture: rows of 32-bit pixels, 0xXXRRGGBB (the top byte means
// nothing). Each bitmap has a serial number of its own, so a drawing made
// from it can be told apart from one made from any other bitmap, even one
// that later takes its place in memory.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  const uint64_t serial = NextSerial();

  Bitmap(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

 private:
  static uint64_t NextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
};

using SharedBitmap = std::shared_ptr<const Bitmap>;

}  // namespace platform
