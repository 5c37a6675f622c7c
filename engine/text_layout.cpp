/*
 * Cuts a frame's texts into fixed-length chunks joined by CRs and works out the label height they
 * need. LayoutFrameText picks the measures for each kind of text and hands over to the block or
 * the answer layout. A text that fits in one chunk comes back unchanged, without a CR or a height.
 */
#include "engine/text_layout.h"

namespace engine {
namespace {

constexpr int kAnswerLineHeight = 16;
constexpr char kLineBreak = '\r';

// Round(length / chunkLength) on the exact fraction, an exact half going to
// the even neighbour.
size_t RoundedChunks(size_t length, size_t chunkLength) {
  // With chunks of 100, 250 characters give 2 and 350 give 4.
  const size_t whole = length / chunkLength;
  const size_t twiceRest = 2 * (length % chunkLength);
  if (twiceRest > chunkLength || (twiceRest == chunkLength && whole % 2 == 1)) return whole + 1;
  return whole;
}

std::string_view TakeChunk(std::string_view& rest, size_t chunkLength) {
  const std::string_view chunk = rest.substr(0, chunkLength);
  rest.remove_prefix(chunk.size());
  return chunk;
}

}  // namespace

TextLayout LayoutBlockText(std::string_view text, int chunkLength, int lineHeight) {
  const auto n = static_cast<size_t>(chunkLength);
  if (text.size() <= n) return {std::string(text), std::nullopt};
  TextLayout layout{{}, lineHeight};
  std::string_view rest = text;
  // One pass more than the rounded count always uses up the text, but can leave an empty chunk:
  // 260 characters by 100 take four passes, the last adding only a CR. Height grows only while
  // text remains, so it counts three lines.
  for (size_t i = RoundedChunks(text.size(), n) + 1; i > 0; --i) {
    layout.caption.append(TakeChunk(rest, n)) += kLineBreak;
    if (!rest.empty()) *layout.height += lineHeight;
  }
  return layout;
}

TextLayout LayoutAnswerText(std::string_view text, int chunkLength) {
  const auto n = static_cast<size_t>(chunkLength);
  if (text.size() <= n) return {std::string(text), std::nullopt};
  std::string_view rest = text;
  // Text longer than one chunk has at least two lines, hence the starting height; 100 characters
  // by 40 end at 48.
  TextLayout layout{std::string(TakeChunk(rest, n)), 2 * kAnswerLineHeight};
  for (size_t i = RoundedChunks(rest.size(), n) + 1; i > 0; --i) {
    (layout.caption += kLineBreak).append(TakeChunk(rest, n));
    if (!rest.empty()) *layout.height += kAnswerLineHeight;
  }
  return layout;
}

int AnswerChunkLength(std::string_view answerBeside) { return answerBeside.empty() ? 90 : 40; }

TextLayout LayoutFrameText(FrameText text, std::string_view value, std::string_view besideAsRead) {
  switch (text) {
    case FrameText::Background:
      return LayoutBlockText(value, 80, 20);
    case FrameText::Message:
      return LayoutBlockText(value, 100, 16);
    case FrameText::Answer1:
    case FrameText::Answer2:
      return LayoutAnswerText(value, AnswerChunkLength(besideAsRead));
    case FrameText::Answer3:
    case FrameText::Answer4:
      break;
  }
  return LayoutAnswerText(value, 40);
}

}  // namespace engine
