/*
 * Walks a JPEG's marker segments by their lengths to the first EXIF block, then looks up one tag
 * in the TIFF structure inside it. Offsets are tested against the data before bytes are read, and
 * a structure that breaks off gives 1. A separate table puts the number into words.
 */
#include "platform/pictures/exif_orientation.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr int kAsStored = 1;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint8_t kApp1 = 0xE1;
constexpr uint8_t kStartOfScan = 0xDA;

// Bounded reads of the TIFF structure in one byte order.
class Tiff {
 public:
  Tiff(std::string_view bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
  // Subtracting after the first test keeps a huge offset from wrapping round, as at + size could.
  bool Has(size_t at, size_t size) const { return at <= bytes_.size() && size <= bytes_.size() - at; }
  // Checks no bounds itself, so callers test the range first. Little-endian bytes 12 01 are taken
  // from the last back and give 0x0112.
  uint32_t Get(size_t at, size_t size) const {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) {
      const auto byte = static_cast<uint8_t>(bytes_[big_ ? at + i : at + size - 1 - i]);
      value = (value << 8) | byte;
    }
    return value;
  }

 private:
  std::string_view bytes_;
  bool big_;
};

// The orientation entry of the first image file directory of a TIFF block.
int OrientationInTiff(std::string_view tiff) {
  if (tiff.size() < 8 || (tiff.substr(0, 2) != "II" && tiff.substr(0, 2) != "MM")) return kAsStored;
  const Tiff read(tiff, tiff[0] == 'M');
  const uint32_t directory = read.Get(4, 4);
  if (!read.Has(directory, 2)) return kAsStored;
  const uint32_t entries = read.Get(directory, 2);
  for (uint32_t i = 0; i < entries; ++i) {
    const size_t entry = directory + 2 + size_t{12} * i;
    if (!read.Has(entry, 12)) return kAsStored;
    if (read.Get(entry, 2) != kOrientationTag) continue;
    // A 16-bit value fills the first two of the field's four bytes in either order; read as four,
    // a big-endian 6 would come out as 0x60000.
    const auto orientation = static_cast<int>(read.Get(entry + 8, 2));
    return orientation >= 1 && orientation <= 8 ? orientation : kAsStored;
  }
  return kAsStored;
}

}  // namespace

// The markers before the picture's scan, each with its length, up to the
// first APP1 block that holds EXIF.
int ExifOrientation(std::string_view jpeg) {
  size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
    const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
    if (marker == kStartOfScan) break;
    const size_t length =
        (static_cast<size_t>(static_cast<uint8_t>(jpeg[at + 2])) << 8) | static_cast<uint8_t>(jpeg[at + 3]);
    // The length counts its own two bytes but not the marker's, so 16 puts the next marker 18
    // bytes on; below 2, length - 2 would wrap.
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    const std::string_view block = jpeg.substr(at + 4, length - 2);
    // The explicit 6 keeps both zero bytes, where a plain literal would end.
    if (marker == kApp1 && block.starts_with(std::string_view("Exif\0\0", 6)))
      return OrientationInTiff(block.substr(6));
    at += 2 + length;
  }
  return kAsStored;
}

const char* OrientationMeaning(int orientation) {
  // Entry 0 is filler, so orientations index directly.
  static const std::array<const char*, 9> kMeanings = {"as stored",
                                                       "as stored",
                                                       "mirrored left to right",
                                                       "turned upside down",
                                                       "mirrored top to bottom",
                                                       "turned 90 degrees clockwise and mirrored",
                                                       "turned 90 degrees clockwise",
                                                       "turned 90 degrees counter-clockwise and mirrored",
                                                       "turned 90 degrees counter-clockwise"};
  return orientation >= 1 && orientation <= 8 ? kMeanings[static_cast<size_t>(orientation)] : "as stored";
}

}  // namespace platform
