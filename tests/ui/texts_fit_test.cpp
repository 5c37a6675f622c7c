// The text layout cuts a frame's texts into lines of a fixed number of
// characters, chosen for the face the games were made with. Each label's
// area of the 800-pixel window:
// - the background text (Label3, at 24 on the background) and the message
//   (Label1, at 24 on the 800-pixel dialogue panel): up to the right edge;
// - a left answer beside a right one (Label11 beside Label13): up to the
//   right column at 420, where the answer beside it begins;
// - a left answer alone in its row (Label12) and a right answer (Label13):
//   up to the right edge.
// Drawn with the face that stands in for the games' face, lower-case lines
// fit as the face draws them; a line of capitals, which ran off the window
// with the games' own face too, is squeezed into the area.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_fixture.h"
#include "platform/fonts/caption.h"
#include "platform/fonts/font.h"
#include "platform/fonts/font_aliases.h"
#include "platform/text/cp1251.h"

namespace {

using testing_support::GameTest;

constexpr int kWindowWidth = 800;
// Longer than two lines of the longest chunk, so that every label shows
// whole lines as the layout cuts them.
constexpr size_t kTextLength = 250;

struct Alphabet {
  const char* name;
  std::u8string letters;  // each letter one or two bytes of UTF-8
  bool capitals;
};

// The letters in turn: a line of them is as wide as an ordinary line of that
// kind of letter.
std::u8string LettersInTurn(const std::u8string& letters) {
  std::u8string text;
  for (size_t i = 0, count = 0; count < kTextLength; ++count) {
    const size_t length = static_cast<unsigned char>(letters[i]) < 0x80 ? 1 : 2;
    text += letters.substr(i, length);
    i = (i + length) % letters.size();
  }
  return text;
}

// The widest line of the label's caption as its face draws it, unsqueezed.
int NaturalWidth(const platform::Label& label) {
  int widest = 0;
  for (std::string_view line : platform::SplitLines(label.Caption())) {
    int width = 0;
    TTF_SizeUTF8(platform::OpenFont(label.GetFont()), platform::Cp1251ToUtf8(line).c_str(), &width, nullptr);
    widest = std::max(widest, width);
  }
  return widest;
}

class TextsFitTest : public GameTest, public testing::WithParamInterface<Alphabet> {};

TEST_P(TextsFitTest, TheLongestLinesStayInsideTheirLabelsAreas) {
  const std::u8string text = LettersInTurn(GetParam().letters);
  WriteText("Кадры.txt", u8"Кадр\r\n");
  AddFrame("Кадр", u8"[фон]\r\nтекст=" + text + u8"\r\n[диалог]\r\nдиалог=" + text + u8"\r\nответ1=" + text +
                       u8"\r\nответ2=" + text + u8"\r\nответ3=" + text + u8"\r\n");
  Start();
  ASSERT_EQ(ShowFrame(engine::ShowMode::smNewGame), "");
  ui::TForm1& form = Form1();
  ASSERT_STREQ(TTF_FontFaceFamilyName(platform::OpenFont(form.Label1.GetFont())),
               platform::SubstituteFor(platform::kDefaultFace))
      << "the labels are drawn with the default face's substitute";
  ASSERT_NE(form.Label1.Caption().find('\r'), std::string::npos) << "the texts are cut into lines";

  struct Area {
    const platform::Label& label;
    int right;
    const char* what;
  };
  const Area areas[] = {
      {form.Label3, kWindowWidth, "the background text, 80 characters a line"},
      {form.Label1, kWindowWidth, "the message, 100 characters a line"},
      {form.Label11, form.Label13.Left(), "a left answer beside a right one, 40 characters a line"},
      {form.Label12, kWindowWidth, "a left answer alone in its row, 90 characters a line"},
      {form.Label13, kWindowWidth, "a right answer, 40 characters a line"},
  };
  for (const Area& area : areas) {
    const int natural = area.label.Left() + NaturalWidth(area.label);
    EXPECT_LE(area.label.Left() + area.label.Width(), area.right) << area.what << ", drawn";
    if (!GetParam().capitals) {
      EXPECT_LE(natural, area.right) << area.what << ", as the face draws it";
    }
  }
}

class LeftAnswerTest : public GameTest {};

// Forty of the widest capital, far wider than the left column.
TEST_F(LeftAnswerTest, ALeftAnswerReachesTheRightColumnOnlyWhileTheAnswerBesideItHasText) {
  std::u8string wide;
  for (int i = 0; i < 40; ++i) wide += u8"Ш";
  WriteText("Кадры.txt", u8"Рядом\r\nОдин\r\n");
  AddFrame("Рядом", u8"[диалог]\r\nответ1=" + wide + u8"\r\nответ3=Да\r\n");
  AddFrame("Один", u8"[диалог]\r\nответ1=" + wide + u8"\r\n");
  Start();
  ASSERT_EQ(ShowFrame(engine::ShowMode::smNewGame), "");
  const platform::Label& left = Form1().Label11;
  EXPECT_EQ(left.Left() + left.Width(), Form1().Label13.Left()) << "squeezed to the right column";
  Session().SelectFrame(1);
  ASSERT_EQ(ShowFrame(engine::ShowMode::smGoto), "");
  EXPECT_GT(left.Left() + left.Width(), Form1().Label13.Left()) << "alone in its row, it goes on";
  EXPECT_LE(left.Left() + left.Width(), kWindowWidth);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, TextsFitTest,
                         testing::Values(Alphabet{"LatinCapitals", u8"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
                                         Alphabet{"LatinSmall", u8"abcdefghijklmnopqrstuvwxyz", false},
                                         Alphabet{"CyrillicCapitals", u8"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", true},
                                         Alphabet{"CyrillicSmall", u8"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", false}),
                         [](const testing::TestParamInfo<Alphabet>& info) { return std::string(info.param.name); });

}  // namespace
