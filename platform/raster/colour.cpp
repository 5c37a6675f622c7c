#include "platform/raster/colour.h"

#include <array>

namespace platform {
namespace {

constexpr Rgb Hex(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

// Indexed by system colour number.
constexpr std::array<Rgb, 31> kSystemColours = {
    Hex(0xC8C8C8),  // 0 scroll bar
    Hex(0x000000),  // 1 desktop
    Hex(0x99B4D1),  // 2 active caption
    Hex(0xBFCDDB),  // 3 inactive caption
    Hex(0xF0F0F0),  // 4 menu
    Hex(0xFFFFFF),  // 5 window
    Hex(0x646464),  // 6 window frame
    Hex(0x000000),  // 7 menu text
    Hex(0x000000),  // 8 window text
    Hex(0x000000),  // 9 caption text
    Hex(0xB4B4B4),  // 10 active border
    Hex(0xF4F7FC),  // 11 inactive border
    Hex(0xABABAB),  // 12 application workspace
    Hex(0x3399FF),  // 13 highlight
    Hex(0xFFFFFF),  // 14 highlight text
    Hex(0xF0F0F0),  // 15 button face
    Hex(0xA0A0A0),  // 16 button shadow
    Hex(0x6D6D6D),  // 17 grey text
    Hex(0x000000),  // 18 button text
    Hex(0x434E54),  // 19 inactive caption text
    Hex(0xFFFFFF),  // 20 button highlight
    Hex(0x696969),  // 21 3D dark shadow
    Hex(0xE3E3E3),  // 22 3D light
    Hex(0x000000),  // 23 tooltip text
    Hex(0xFFFFE1),  // 24 tooltip background
    Hex(0x000000),  // 25 unused
    Hex(0x0066CC),  // 26 hot-tracked item
    Hex(0xB9D1EA),  // 27 gradient of the active caption
    Hex(0xD7E4F2),  // 28 gradient of an inactive caption
    Hex(0x3399FF),  // 29 menu highlight
    Hex(0xF0F0F0),  // 30 menu bar
};

}  // namespace

Rgb ToRgb(Colour colour) {
  const auto bits = static_cast<uint32_t>(colour);
  if (colour < 0) {
    const uint32_t index = bits & 0xFF;
    return index < kSystemColours.size() ? kSystemColours[index] : Rgb{};
  }
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16)};
}

}  // namespace platform
