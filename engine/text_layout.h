#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The texts of the player window that a frame lays out.
enum class FrameText { Background, Message, Answer1, Answer2, Answer3, Answer4 };
inline constexpr size_t kFrameTextCount = 6;

// Labels do not wrap, so the frame's texts are cut into lines of a fixed
// number of characters before they are shown: blindly, inside words too, with
// a lone CR between lines.
struct TextLayout {
  std::string caption;
  std::optional<int> height;  // none: the label keeps the height it sizes itself to
};

// The background text and the message: every chunk is followed by a CR.
TextLayout LayoutBlockText(std::string_view text, int chunkLength, int lineHeight);

// The answers: a CR stands before every chunk after the first; lines are 16
// pixels high.
TextLayout LayoutAnswerText(std::string_view text, int chunkLength);

// Answers 1 and 2 get the wide column unless the answer beside them (3 or 4,
// as read, before variable values are put in) has text.
int AnswerChunkLength(std::string_view answerBeside);

// One of the frame's texts laid out for its label, with the chunk length and
// line height of its kind; `besideAsRead` is the answer beside answer 1 or 2
// as read (answer 3 or 4), empty for the other texts.
TextLayout LayoutFrameText(FrameText text, std::string_view value, std::string_view besideAsRead);

}  // namespace engine
