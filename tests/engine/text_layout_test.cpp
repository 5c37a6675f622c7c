/*
 * Checks how a long text is cut into lines of a fixed length, which carriage returns are put in,
 * and what height results. Each table row gives a length; Text makes a sample of that length, a
 * layout function cuts it, and Expect compares pieces, ending and height. Text that fits one line
 * comes back unchanged and without a height.
 */
#include "engine/text_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using engine::LayoutAnswerText;
using engine::LayoutBlockText;

// What a layout looks like: the lengths of the non-empty pieces between the
// CRs, how the caption ends, and the height.
enum class Ending { Nothing, Text, OneCr, TwoCrs, LastChunk };

struct Case {
  size_t length;
  std::vector<size_t> lines;
  Ending ending;
  std::optional<int> height;
};

// The alphabet repeats every 26 letters, which divides none of the line lengths used, so
// neighbouring lines start with different letters and a swap shows.
std::string Text(size_t length) {
  std::string text;
  for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Empty pieces are left out, so CRs at the end add nothing: aaa CR b CR CR gives 3 and 1. The loop
// tests start rather than cr, so a last piece with no CR after it is still counted.
std::vector<size_t> PieceLengths(const std::string& caption) {
  std::vector<size_t> lengths;
  size_t start = 0;
  for (size_t cr = caption.find('\r'); start <= caption.size(); cr = caption.find('\r', start)) {
    if (cr == std::string::npos) cr = caption.size();
    if (cr > start) lengths.push_back(cr - start);
    start = cr + 1;
  }
  return lengths;
}

void Expect(const engine::TextLayout& layout, const std::string& text, const Case& c) {
  SCOPED_TRACE("length " + std::to_string(c.length));
  EXPECT_EQ(layout.height, c.height);
  EXPECT_EQ(PieceLengths(layout.caption), c.lines);
  std::string withoutBreaks = layout.caption;
  std::erase(withoutBreaks, '\r');
  EXPECT_EQ(withoutBreaks, text) << "all text is used, in order, with nothing added";
  const std::string& caption = layout.caption;
  switch (c.ending) {
    case Ending::Nothing:
      EXPECT_TRUE(caption.empty());
      break;
    case Ending::Text:
      EXPECT_EQ(caption, text);
      break;
    case Ending::OneCr:
      EXPECT_TRUE(caption.ends_with('\r') && !caption.ends_with("\r\r"));
      break;
    case Ending::TwoCrs:
      EXPECT_TRUE(caption.ends_with("\r\r") && !caption.ends_with("\r\r\r"));
      break;
    case Ending::LastChunk:
      EXPECT_FALSE(caption.ends_with('\r'));
      break;
  }
}

// Past one line, the CRs in a row add up to length / 100, rounded with halves going to the even
// number, plus one. 150 gives 1.5, then 2, so 3 CRs: one between the lines and two at the end. 250
// gives 2.5, then 2, so 3 again: two between and one at the end.
TEST(LayoutBlockText, TheMessageInLinesOf100) {
  const Case cases[] = {
      {0, {}, Ending::Nothing, std::nullopt},   {100, {100}, Ending::Text, std::nullopt},
      {101, {100, 1}, Ending::OneCr, 32},       {150, {100, 50}, Ending::TwoCrs, 32},
      {200, {100, 100}, Ending::TwoCrs, 32},    {201, {100, 100, 1}, Ending::OneCr, 48},
      {250, {100, 100, 50}, Ending::OneCr, 48}, {350, {100, 100, 100, 50}, Ending::TwoCrs, 64},
  };
  for (const Case& c : cases) Expect(LayoutBlockText(Text(c.length), 100, 16), Text(c.length), c);
}

TEST(LayoutBlockText, TheBackgroundTextInLinesOf80) {
  const Case cases[] = {
      {80, {80}, Ending::Text, std::nullopt},      {81, {80, 1}, Ending::OneCr, 40},
      {120, {80, 40}, Ending::TwoCrs, 40},         {160, {80, 80}, Ending::TwoCrs, 40},
      {161, {80, 80, 1}, Ending::OneCr, 60},       {200, {80, 80, 40}, Ending::OneCr, 60},
      {280, {80, 80, 80, 40}, Ending::TwoCrs, 80},
  };
  for (const Case& c : cases) Expect(LayoutBlockText(Text(c.length), 80, 20), Text(c.length), c);
}

// Here the part past the first line is what gets rounded, halves again to the even number, and one
// is added. 60 gives 20 / 40 = 0.5, then 0, so 1 CR, which stands between the lines. 100 gives
// 1.5, then 2, so 3 CRs: two between and one at the end.
TEST(LayoutAnswerText, TheNarrowColumnOf40) {
  const Case cases[] = {
      {0, {}, Ending::Nothing, std::nullopt},
      {40, {40}, Ending::Text, std::nullopt},
      {41, {40, 1}, Ending::LastChunk, 32},
      {60, {40, 20}, Ending::LastChunk, 32},
      {61, {40, 21}, Ending::OneCr, 32},
      {80, {40, 40}, Ending::OneCr, 32},
      {81, {40, 40, 1}, Ending::LastChunk, 48},
      {100, {40, 40, 20}, Ending::OneCr, 48},
      {140, {40, 40, 40, 20}, Ending::LastChunk, 64},
  };
  for (const Case& c : cases) Expect(LayoutAnswerText(Text(c.length), 40), Text(c.length), c);
}

TEST(LayoutAnswerText, TheWideColumnOf90) {
  const Case cases[] = {
      {90, {90}, Ending::Text, std::nullopt}, {91, {90, 1}, Ending::LastChunk, 32},
      {135, {90, 45}, Ending::LastChunk, 32}, {136, {90, 46}, Ending::OneCr, 32},
      {180, {90, 90}, Ending::OneCr, 32},     {181, {90, 90, 1}, Ending::LastChunk, 48},
  };
  for (const Case& c : cases) Expect(LayoutAnswerText(Text(c.length), 90), Text(c.length), c);
}

// (length + 39) / 40 rounds up: 41 gives 2. A text of one line has no height, which value_or(16)
// counts as one line of 16.
TEST(LayoutText, HeightIsOneLineForEveryChunkOverLongRuns) {
  for (size_t length = 1; length <= 1000; ++length) {
    const std::string text = Text(length);
    const auto chunks = static_cast<int>((length + 39) / 40);
    const auto block = LayoutBlockText(text, 40, 16);
    const auto answer = LayoutAnswerText(text, 40);
    EXPECT_EQ(block.height.value_or(16), 16 * chunks) << length;
    EXPECT_EQ(answer.height.value_or(16), 16 * chunks) << length;
  }
}

TEST(LayoutText, CutsBlindlyInsideWordsAndKeepsBlanks) {
  const std::string text = testing_support::W(u8"Ответ, который длиннее сорока знаков, режется посреди слова.");
  const auto layout = LayoutAnswerText(text, 40);
  EXPECT_EQ(layout.caption.substr(0, 40), text.substr(0, 40));
  EXPECT_EQ(layout.caption[40], '\r');
  EXPECT_EQ(layout.caption.substr(41, 40), text.substr(40, 40));
}

TEST(AnswerChunkLength, TheColumnIsNarrowWhenTheAnswerBesideHasText) {
  EXPECT_EQ(engine::AnswerChunkLength(""), 90);
  EXPECT_EQ(engine::AnswerChunkLength("?x?"), 40);
  const std::string sixty = Text(60);
  // Sixty characters fit one line of 90, so there is no height; at 40 they need two lines of 16.
  EXPECT_FALSE(LayoutAnswerText(sixty, engine::AnswerChunkLength("")).height);
  EXPECT_EQ(LayoutAnswerText(sixty, engine::AnswerChunkLength("beside")).height, 32);
}

}  // namespace
