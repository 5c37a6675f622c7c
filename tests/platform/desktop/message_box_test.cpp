#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixels.h"
#include "platform/desktop/message_form.h"
#include "platform/desktop/message_layout.h"
#include "platform/raster/colour.h"
#include "platform/text/cp1251.h"

namespace {

using platform::MessageForm;
using platform::Win1251;
using testing_support::PixelAt;
using testing_support::Snapshot;

// Ten pixels a character: the cuts can be told by counting.
int TenEach(std::string_view text) { return static_cast<int>(text.size()) * 10; }

struct WrapCase {
  const char* name;
  std::string text;
  int maxWidth;
  std::vector<std::string> lines;
};

TEST(WrapMessage, CutsAtBlanksInsideLongWordsAndAtLineBreaks) {
  const WrapCase cases[] = {
      {"one short line", "Game saved", 100, {"Game saved"}},
      {"at the last blank that fits", "aaa bbb ccc ddd", 70, {"aaa bbb", "ccc ddd"}},
      {"runs of blanks count as one", "aaa    bbb", 100, {"aaa bbb"}},
      {"a word longer than a line", "x abcdefghijkl y", 50, {"x", "abcde", "fghij", "kl y"}},
      {"line breaks of every kind", "a\r\nb\rc\nd", 100, {"a", "b", "c", "d"}},
      {"an empty line stays", "a\n\nb", 100, {"a", "", "b"}},
      {"nothing at all is one empty line", "", 100, {""}},
      {"a line narrower than one character", "abc", 5, {"a", "b", "c"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(platform::WrapMessage(c.text, c.maxWidth, TenEach), c.lines) << c.name;
}

TEST(WrapMessage, KeepsEveryCharacterOfAPathWithoutBlanks) {
  const std::string path = "/home/player/games/" + std::string(300, 'x') + "/frame.jpg";
  std::string joined;
  for (const std::string& line : platform::WrapMessage(path, 200, TenEach)) {
    EXPECT_LE(TenEach(line), 200);
    joined += line;
  }
  EXPECT_EQ(joined, path);
}

TEST(CentreOver, CentresAndKeepsTheBoxOnTheScreen) {
  const SDL_Rect screen{0, 0, 1024, 768};
  struct Case {
    const char* name;
    SDL_Rect over;
    SDL_Point expected;
  };
  const Case cases[] = {
      {"over a centred window", {112, 84, 800, 600}, {412, 334}},
      {"over the screen", screen, {412, 334}},
      {"a window half off the left edge", {-700, 0, 800, 600}, {0, 250}},
      {"a window beyond the bottom right", {900, 700, 800, 600}, {824, 668}},
  };
  for (const Case& c : cases) {
    const SDL_Rect at = platform::CentreOver(c.over, 200, 100, screen);
    EXPECT_EQ(at.x, c.expected.x) << c.name;
    EXPECT_EQ(at.y, c.expected.y) << c.name;
    EXPECT_EQ(at.w, 200) << c.name;
  }
}

int LinesOf(const platform::Label& label) {
  return label.Height() / TTF_FontHeight(platform::OpenFont(label.GetFont()));
}

TEST(MessageForm, LaysOutOneLineManyLinesAndLongWords) {
  const MessageForm one(Win1251(u8"Игра успешно сохранена!"));
  EXPECT_EQ(LinesOf(one.Text), 1);
  EXPECT_GE(one.Width(), 240) << "a short message still gets a box of some width";
  EXPECT_EQ(one.Title.Caption(), Win1251(u8"Проигрыватель"));

  std::string sentence;
  for (int i = 0; i < 12; ++i) sentence += Win1251(u8"Кадры закончились, нажмите ESC! ");
  const MessageForm many(sentence);
  EXPECT_GT(LinesOf(many.Text), 3);
  EXPECT_LE(many.Text.Width(), MessageForm::kMaxTextWidth);

  const MessageForm longWord("Cannot open file \"" + std::string(400, 'W') + "\". No such file or directory");
  EXPECT_LE(longWord.Text.Width(), MessageForm::kMaxTextWidth);
  EXPECT_GT(LinesOf(longWord.Text), 3);

  for (const MessageForm* box : {&one, &many, &longWord}) {
    EXPECT_GE(box->Ok.Top(), box->Text.Top() + box->Text.Height()) << "OK lies below the text";
    EXPECT_LE(box->Ok.Top() + box->Ok.Height(), box->Height());
    EXPECT_NEAR(box->Ok.Left() * 2 + box->Ok.Width(), box->Width(), 1) << "OK is centred";
  }
}

TEST(MessageForm, AmpersandsShowAsTheyStand) {
  const MessageForm box("Tom & Jerry");
  EXPECT_EQ(box.Text.Caption(), "Tom && Jerry");
}

TEST(MessageForm, OkHasTheFocusAndReturnSpaceEscapeAndCloseEndIt) {
  struct Case {
    const char* name;
    std::function<void(MessageForm&)> act;
    bool closes;
  };
  const Case cases[] = {
      {"Return", [](MessageForm& box) { box.KeyDown(platform::kKeyReturn, false); }, true},
      {"Space", [](MessageForm& box) { box.KeyDown(platform::kKeySpace, false); }, true},
      {"Escape", [](MessageForm& box) { box.KeyDown(platform::kKeyEscape, false); }, true},
      {"the window manager's close", [](MessageForm& box) { box.CloseRequested(); }, true},
      {"a click on OK",
       [](MessageForm& box) {
         box.MouseDown(box.Ok.Left() + 5, box.Ok.Top() + 5, platform::MouseButton::Left);
         box.MouseUp(box.Ok.Left() + 5, box.Ok.Top() + 5, platform::MouseButton::Left);
       },
       true},
      {"another key", [](MessageForm& box) { box.KeyDown('A', false); }, false},
      {"a click on the text",
       [](MessageForm& box) {
         box.MouseDown(box.Text.Left() + 2, box.Text.Top() + 2, platform::MouseButton::Left);
         box.MouseUp(box.Text.Left() + 2, box.Text.Top() + 2, platform::MouseButton::Left);
       },
       false},
  };
  for (const Case& c : cases) {
    MessageForm box("Message");
    EXPECT_EQ(box.Focused(), &box.Ok) << c.name;
    c.act(box);
    EXPECT_EQ(box.Closed(), c.closes) << c.name;
  }
}

// The box reads on any display: its own caption bar, its text in the
// window text colour, and a focused OK with its mark.
TEST(MessageForm, PaintsItsCaptionTextAndButton) {
  MessageForm box(Win1251(u8"Игра успешно сохранена!"));
  const auto shot = Snapshot(box);
  const auto rgb = [](platform::Colour colour) {
    const platform::Rgb c = platform::ToRgb(colour);
    return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
  };
  EXPECT_EQ(PixelAt(shot.get(), box.Width() - 20, 4), rgb(-16777214)) << "the caption bar";
  EXPECT_EQ(PixelAt(shot.get(), 0, box.Height() / 2), rgb(-16777210)) << "the border";
  EXPECT_EQ(PixelAt(shot.get(), box.Width() - 8, box.Height() - 8), rgb(-16777201)) << "the face";
  int dark = 0;
  for (int y = box.Text.Top(); y < box.Text.Top() + box.Text.Height(); ++y) {
    for (int x = box.Text.Left(); x < box.Text.Left() + box.Text.Width(); ++x)
      dark += PixelAt(shot.get(), x, y) < 0x404040;
  }
  EXPECT_GT(dark, 30) << "the message is drawn";
  EXPECT_EQ(PixelAt(shot.get(), box.Ok.Left(), box.Ok.Top() + 10), rgb(-16777210)) << "the default button's frame";
}

}  // namespace
