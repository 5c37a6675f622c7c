/*
 * Fixed tables of the frame's layout: each text's corner and font, how much of each picture its
 * view shows, and the width left for a text's lines. RoomOf takes the left edge from PlaceOf, so
 * moving a column moves the room with it.
 */
#include "ui/frame_text_places.h"

namespace ui {
namespace {

using engine::FrameText;

constexpr int kLeftColumn = 24;
constexpr int kRightColumn = 420;

platform::Font SansSerif(int height, bool bold) {
  return {.face = platform::kDefaultFace, .height = height, .bold = bold};
}

}  // namespace

TextPlace PlaceOf(FrameText text) {
  switch (text) {
    case FrameText::Background:
      return {kLeftColumn, 32, SansSerif(-16, false)};
    case FrameText::Message:
      return {kLeftColumn, 4, SansSerif(-13, false)};
    case FrameText::Answer1:
      return {kLeftColumn, 49, SansSerif(-13, true)};
    case FrameText::Answer2:
      return {kLeftColumn, 81, SansSerif(-13, true)};
    case FrameText::Answer3:
      return {kRightColumn, 49, SansSerif(-13, true)};
    case FrameText::Answer4:
      break;
  }
  return {kRightColumn, 81, SansSerif(-13, true)};
}

platform::PictureShown ShownBy(engine::PictureRole role, const engine::ObjectRect& rect) {
  switch (role) {
    case engine::PictureRole::Background:
      return {kViewWidth, kBackgroundHeight};
    case engine::PictureRole::DialoguePanel:
      return {kViewWidth, kPanelHeight};
    case engine::PictureRole::Object:
      break;
  }
  return {rect.w, rect.h, true};
}

int RoomOf(FrameText text, bool besideHasText) {
  // Answer 1 beside a filled neighbour has 420 - 24 = 396 pixels, alone 800 - 24 = 776; answer 3
  // has 800 - 420 = 380 either way.
  const bool leftAnswer = text == FrameText::Answer1 || text == FrameText::Answer2;
  return (leftAnswer && besideHasText ? kRightColumn : kViewWidth) - PlaceOf(text).left;
}

}  // namespace ui
