#pragma once

#include <cstdint>

namespace platform {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// A colour as the game's files store it: a signed 32-bit number whose bytes,
// from the most significant down, are 00, blue, green, red for a plain
// colour, or FF, 00, 00, n for the system colour n.
using Colour = int32_t;

// The system colours by the games' platform's names, numbered as there.
constexpr Colour kClScrollBar = -16777216;
constexpr Colour kClBackground = -16777215;
constexpr Colour kClActiveCaption = -16777214;
constexpr Colour kClInactiveCaption = -16777213;
constexpr Colour kClMenu = -16777212;
constexpr Colour kClWindow = -16777211;
constexpr Colour kClWindowFrame = -16777210;
constexpr Colour kClMenuText = -16777209;
constexpr Colour kClWindowText = -16777208;
constexpr Colour kClCaptionText = -16777207;
constexpr Colour kClActiveBorder = -16777206;
constexpr Colour kClInactiveBorder = -16777205;
constexpr Colour kClAppWorkSpace = -16777204;
constexpr Colour kClHighlight = -16777203;
constexpr Colour kClHighlightText = -16777202;
constexpr Colour kClBtnFace = -16777201;
constexpr Colour kClBtnShadow = -16777200;
constexpr Colour kClGrayText = -16777199;
constexpr Colour kClBtnText = -16777198;
constexpr Colour kClInactiveCaptionText = -16777197;
constexpr Colour kClBtnHighlight = -16777196;
constexpr Colour kCl3DDkShadow = -16777195;
constexpr Colour kCl3DLight = -16777194;
constexpr Colour kClInfoText = -16777193;
constexpr Colour kClInfoBk = -16777192;
constexpr Colour kClHotLight = -16777190;
constexpr Colour kClGradientActiveCaption = -16777189;
constexpr Colour kClGradientInactiveCaption = -16777188;
constexpr Colour kClMenuHighlight = -16777187;
constexpr Colour kClMenuBar = -16777186;

// The system colours are those of the games' platform's standard scheme.
// As there, any negative value names the system colour of its lowest byte
// (black when there is none), and any other value is blue, green and red in
// its lower three bytes.
Rgb ToRgb(Colour colour);

}  // namespace platform
