#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Leaves new elements uninitialised (default-initialised): a decoder
// writes every pixel of its picture, and filling them first would touch each
// page of a fresh picture twice.
template <typename T>
struct DefaultInitAllocator : std::allocator<T> {
  DefaultInitAllocator() = default;
  template <typename U>
  explicit DefaultInitAllocator(const DefaultInitAllocator<U>& /*other*/) {}
  // The names and forms are those the standard library's allocators have.
  template <typename U>
  void construct(U* place) {  // NOLINT(readability-identifier-naming)
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {  // NOLINT(readability-identifier-naming)
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

using PixelRows = std::vector<uint32_t, DefaultInitAllocator<uint32_t>>;

// How a view shows a picture, which tells how much of it to decode. At
// 100 %, only `width` x `height` from its top-left corner is ever shown, and
// what lies beyond is not decoded (0 for the whole width or height).
// Stretched to a `width` x `height` rectangle, a picture much larger than
// that is decoded at a smaller scale that is still at least as large.
struct PictureShown {
  int width = 0;
  int height = 0;
  bool stretched = false;
  bool operator==(const PictureShown&) const = default;
};

// A decoded picture: rows of 32-bit pixels, 0xXXRRGGBB (the top byte means
// nothing). Each bitmap has a serial number of its own, so a drawing made
// from it can be told apart from one made from any other bitmap, even one
// that later takes its place in memory.
struct Bitmap {
  int width = 0;
  int height = 0;
  PixelRows pixels;
  const uint64_t serial = NextSerial();

  Bitmap(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  // A bitmap whose pixels its maker writes, every one.
  struct Unfilled {};
  Bitmap(int w, int h, Unfilled /*unfilled*/) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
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
