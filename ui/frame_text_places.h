#pragma once

#include "engine/decode_ahead.h"
#include "engine/text_layout.h"
#include "platform/fonts/font.h"
#include "platform/pictures/bitmap.h"

namespace ui {

// Where each of the frame's texts stands in the player window and in which
// font. The window is built from these, and the game checker measures the
// texts with them, so the two never disagree.
struct TextPlace {
  int left = 0;
  int top = 0;  // on the view it lies on: the background or the dialogue panel
  platform::Font font;
};
TextPlace PlaceOf(engine::FrameText text);

// The width the frame's views have, the background and the dialogue panel,
// and their heights.
constexpr int kViewWidth = 800;
constexpr int kBackgroundHeight = 600;
constexpr int kPanelHeight = 121;
constexpr int kPanelTop = kBackgroundHeight - kPanelHeight;

// What the view of each of the frame's pictures shows of it: the decoding
// ahead decodes that much, as the view itself does. A graphic object's
// picture is stretched to its rectangle.
platform::PictureShown ShownBy(engine::PictureRole role, const engine::ObjectRect& rect = {});

// How wide a text's lines may be before the label squeezes them: up to the
// right edge of its view, and for answer 1 or 2 beside an answer with text
// up to that answer's column.
int RoomOf(engine::FrameText text, bool besideHasText);

}  // namespace ui
