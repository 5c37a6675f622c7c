/*
 * Checks how a label measures, lays out and draws its caption, and how a font description becomes
 * a real font. Expected sizes are measured with SDL_ttf on the font that platform::OpenFont
 * returns for the same description, so they hold whichever face is installed. Drawing is checked
 * by painting the form and looking for pixels that differ from its background. Labels in these
 * tests share the form's top-left corner, so one has to be released before the next is drawn for
 * comparison.
 */
#include "platform/controls/label.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pixels.h"
#include "platform/controls/form.h"
#include "platform/controls/image_view.h"
#include "temp_folder.h"

namespace {

using platform::Label;
using testing_support::PixelAt;
using testing_support::Snapshot;

class LabelTest : public testing::Test {
 protected:
  LabelTest() : form_("test") {
    form_.SetBounds(0, 0, 300, 200);
    form_.SetColour(0xFFFFFF);
  }
  // Takes font_ as it is at the call, so a test that wants another colour or size changes font_
  // first.
  Label& AddLabel(const std::string& caption) {
    Label& label = form_.Add<Label>();
    label.SetFont(font_);
    label.SetCaption(caption);
    return label;
  }
  int TextWidth(const char* utf8) {
    int width = 0;
    TTF_SizeUTF8(platform::OpenFont(font_), utf8, &width, nullptr);
    return width;
  }
  int LineHeight() { return TTF_FontHeight(platform::OpenFont(font_)); }

  platform::Form form_;
  platform::Font font_{.face = "MS Sans Serif", .height = -13, .colour = 0};
};

TEST_F(LabelTest, SizesItselfToItsCaption) {
  EXPECT_EQ(AddLabel("QA").Width(), TextWidth("QA"));
  EXPECT_EQ(AddLabel("QA").Height(), LineHeight());
  // A lone CR, a lone LF and a CR LF pair each break the line once, which makes four lines; the
  // widest sets the width.
  EXPECT_EQ(AddLabel("a\rbb\nccc\r\nd").Height(), 4 * LineHeight());
  EXPECT_EQ(AddLabel("a\rbb\nccc\r\nd").Width(), TextWidth("ccc"));
  EXPECT_EQ(AddLabel("").Width(), TextWidth(" ")) << "an empty caption takes one blank";
  EXPECT_EQ(AddLabel("").Height(), LineHeight());
  // The tab moves to a stop eight x-widths from the line's start, so the width of the "a" before
  // it does not add to the total.
  EXPECT_EQ(AddLabel("a\tb").Width(), 8 * TextWidth("x") + TextWidth("b"));
}

TEST_F(LabelTest, AmpersandsUnderlineOrShowOne) {
  EXPECT_EQ(AddLabel("Q&A").Width(), TextWidth("QA"));
  EXPECT_EQ(AddLabel("Tom && Jerry").Width(), TextWidth("Tom & Jerry"));
  // The first two ampersands show one, and the third underlines the x without taking up width.
  EXPECT_EQ(AddLabel("&&&x").Width(), TextWidth("&x"));
}

TEST_F(LabelTest, QAmpersandADrawsQAWithTheAUnderlined) {
  Label& underlined = AddLabel("Q&A");
  const auto withLine = Snapshot(form_);
  // Both labels would otherwise be painted in the same place, and the underline would appear in
  // the second picture too.
  form_.Release(underlined);
  AddLabel("QA");
  const auto plain = Snapshot(form_);
  std::set<int> rows;
  // Starts beyond the form's 300 columns, so the first differing pixel replaces it.
  int leftmost = 1000;
  for (int y = 0; y < LineHeight(); ++y) {
    for (int x = 0; x < TextWidth("QA"); ++x) {
      if (PixelAt(withLine.get(), x, y) == PixelAt(plain.get(), x, y)) continue;
      rows.insert(y);
      leftmost = std::min(leftmost, x);
    }
  }
  ASSERT_EQ(rows.size(), 1u) << "one line of pixels differs: the underline";
  EXPECT_GE(leftmost, TextWidth("Q")) << "only the A is underlined";
  EXPECT_EQ(PixelAt(withLine.get(), TextWidth("Q") + TextWidth("A") / 2, *rows.begin()), 0u);
}

TEST_F(LabelTest, DrawsOnlyItsCharactersInItsFontColour) {
  form_.SetColour(0x00FF00);
  // Font colours have red in the lowest byte, while PixelAt returns it in the highest.
  font_.colour = 255;  // red
  Label& label = AddLabel("I I");
  const auto shot = Snapshot(form_);
  int red = 0;
  for (int y = 0; y < label.Height(); ++y) {
    for (int x = 0; x < label.Width(); ++x) {
      const uint32_t pixel = PixelAt(shot.get(), x, y);
      // Smoothed edges mix red with the green behind them; only pixels that are mostly red are
      // counted.
      red += (pixel >> 16) > 0x80 && ((pixel >> 8) & 0xFF) < 0x80;
    }
  }
  EXPECT_GT(red, 0);
  // The caption reads the same from both sides, so the middle of its width falls in the blank
  // between the two letters.
  EXPECT_EQ(PixelAt(shot.get(), label.Width() / 2, 0), 0x00FF00u) << "transparent between the characters";
}

// The same text comes back frame after frame, in whatever colour and font
// the frame gives it: each time it is drawn in those, never as it was drawn
// before.
TEST_F(LabelTest, ATextDrawnBeforeIsDrawnInItsNewColourAndFont) {
  struct Case {
    platform::Colour colour;  // 0x00BBGGRR
    int height;
  };
  int widthAt13 = 0;
  // The third case repeats the first after a blue one, so a drawing kept from either earlier turn
  // must not be used for the wrong colour. The last changes only the size.
  for (const Case& c : {Case{255, -13}, Case{0xFF0000, -13}, Case{255, -13}, Case{255, -22}}) {
    font_.colour = c.colour;
    font_.height = c.height;
    Label& label = AddLabel("Next Next");
    const auto shot = Snapshot(form_);
    int inked = 0, leftmost = label.Width(), rightmost = -1, wrong = 0;
    for (int y = 0; y < label.Height(); ++y) {
      for (int x = 0; x < label.Width(); ++x) {
        const uint32_t pixel = PixelAt(shot.get(), x, y);
        if (pixel == 0xFFFFFFu) continue;
        const int red = static_cast<int>(pixel >> 16), blue = static_cast<int>(pixel & 0xFF);
        ++inked;
        // Ink blends with the white form at its edges, which lightens it but never makes the other
        // colour the stronger: red ink keeps red at least as high as blue, and blue ink the
        // reverse.
        wrong += c.colour == 255 ? blue > red : red > blue;
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
      }
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(wrong, 0) << "colour " << c.colour;
    if (c.height == -13) widthAt13 = rightmost - leftmost;
    if (c.height == -22) {
      EXPECT_GT(rightmost - leftmost, widthAt13) << "the larger font";
    }
    form_.Release(label);
  }
}

// Giving the label the colour it already has counts as no change, so the set height stays; a
// different colour, font or caption sizes the label to its text again. The bold font keeps the
// height -13, so LineHeight(), measured with font_, still fits.
TEST_F(LabelTest, AHeightSetAfterTheCaptionHoldsUntilTheCaptionOrFontChanges) {
  struct Case {
    const char* change;
    void (*make)(Label& label);
    bool heightHolds;
  };
  const Case cases[] = {
      {"a new place", [](Label& label) { label.SetLeft(5); }, true},
      {"the colour it has", [](Label& label) { label.SetFontColour(0); }, true},
      {"a new caption", [](Label& label) { label.SetCaption("two"); }, false},
      {"a new colour", [](Label& label) { label.SetFontColour(255); }, false},
      {"a new font", [](Label& label) { label.SetFont({.face = "MS Sans Serif", .height = -13, .bold = true}); },
       false},
  };
  for (const Case& c : cases) {
    Label& label = AddLabel("one");
    label.SetHeight(48);
    ASSERT_EQ(label.Height(), 48);
    c.make(label);
    EXPECT_EQ(label.Height(), c.heightHolds ? 48 : LineHeight()) << c.change;
    form_.Release(label);
  }
}

// A frame sets every caption's colour and font anew: the caption keeps its
// layout through a new colour and is laid out again for a new size, also
// when it goes back to the size it had.
TEST_F(LabelTest, ANewSizeLaysTheCaptionOutAgainAndAColourDoesNot) {
  Label& label = AddLabel("Further on");
  const int width = label.Width();
  label.SetFontColour(0x0000FF);
  EXPECT_EQ(label.Width(), width);
  platform::Font large = font_;
  large.height = -22;
  label.SetFont(large);
  EXPECT_GT(label.Width(), width);
  // The width must return exactly to its first value, so nothing of the larger layout may remain.
  label.SetFont(font_);
  EXPECT_EQ(label.Width(), width);
  label.SetFontColour(0xFF0000);
  label.SetCaption("Further on and on");
  EXPECT_GT(label.Width(), width);
}

// A character height of 20 leaves out part of the line's full height, so the font's line is taller
// than 20. A cell height is that full height, with one pixel allowed for rounding. Zero asks for a
// default size, which must still be usable.
TEST_F(LabelTest, NegativeHeightsAreCharacterHeightsAndPositiveOnesCellHeights) {
  const platform::Font character{.height = -20};
  const platform::Font cell{.height = 20};
  EXPECT_GT(TTF_FontHeight(platform::OpenFont(character)), 20);
  EXPECT_NEAR(TTF_FontHeight(platform::OpenFont(cell)), 20, 1);
  const platform::Font byDefault{.height = 0};
  EXPECT_GT(TTF_FontHeight(platform::OpenFont(byDefault)), 0);
}

TEST_F(LabelTest, UnknownFacesAndMsSansSerifFallBackToASansFace) {
  const platform::Font fallback{.face = "MS Sans Serif", .height = -16};
  platform::Font unknown = fallback;
  unknown.face = testing_support::W(u8"Нет такого шрифта");
  platform::Font known = fallback;
  known.face = "DejaVu Serif";
  // OpenFont returns the same pointer for descriptions that lead to the same font, so comparing
  // pointers tells whether two faces were resolved alike.
  EXPECT_EQ(platform::OpenFont(unknown), platform::OpenFont(fallback));
  EXPECT_NE(platform::OpenFont(known), platform::OpenFont(fallback));
  EXPECT_STREQ(TTF_FontFaceFamilyName(platform::OpenFont(known)), "DejaVu Serif");
  EXPECT_TRUE(TTF_GlyphIsProvided32(platform::OpenFont(fallback), U'Ж')) << "the fallback has Cyrillic letters";
}

TEST_F(LabelTest, StylesChangeTheDrawing) {
  // Turns the drawing into a string of 40 rows by 120 columns, a '#' for each pixel that is not
  // white, so that whole drawings can be compared. The label is released afterwards, or the next
  // style would be drawn over it.
  const auto drawn = [this](platform::Font font) {
    font.colour = 0;
    Label& label = form_.Add<Label>();
    label.SetFont(font);
    label.SetCaption("Style");
    const auto shot = Snapshot(form_);
    std::string pixels;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 120; ++x) pixels += PixelAt(shot.get(), x, y) == 0xFFFFFFu ? '.' : '#';
    }
    form_.Release(label);
    return pixels;
  };
  const platform::Font regular{.height = -16};
  std::set<std::string> drawings{drawn(regular)};
  for (auto style :
       {&platform::Font::bold, &platform::Font::italic, &platform::Font::underline, &platform::Font::strikeOut}) {
    platform::Font font = regular;
    font.*style = true;
    // The insertion fails if an equal drawing is already in the set, so each style has to differ
    // from the regular one and from the styles before it.
    EXPECT_TRUE(drawings.insert(drawn(font)).second) << "each style draws differently";
  }
}

TEST_F(LabelTest, LinesWiderThanTheFitWidthAreDrawnSqueezedToIt) {
  const std::string shortLine = "short";
  const std::string longLine = "a line far wider than the place it has";
  // Collects the columns, counted from the label's left edge, that have ink anywhere in the given
  // line.
  const auto inkColumns = [this](const Label& label, int line) {
    const auto shot = Snapshot(form_);
    std::set<int> columns;
    for (int y = line * LineHeight(); y < (line + 1) * LineHeight(); ++y) {
      for (int x = 0; x < 300; ++x) {
        if (PixelAt(shot.get(), label.Left() + x, y) != 0xFFFFFFu) columns.insert(x);
      }
    }
    return columns;
  };
  // Three quarters of the long line's width: too narrow for that line, yet wide enough for the
  // short one.
  const int fit = TextWidth(longLine.c_str()) * 3 / 4;
  Label& natural = AddLabel(shortLine + "\r" + longLine);
  const std::set<int> shortInk = inkColumns(natural, 0);
  form_.Release(natural);

  Label& squeezed = AddLabel(shortLine + "\r" + longLine);
  squeezed.SetFitWidth(fit);
  EXPECT_EQ(squeezed.Width(), fit);
  // The squeeze is worked out line by line, so the short line must not shrink along with the long
  // one.
  EXPECT_EQ(inkColumns(squeezed, 0), shortInk) << "a line that fits is drawn as it was";
  const std::set<int> longInk = inkColumns(squeezed, 1);
  ASSERT_FALSE(longInk.empty());
  EXPECT_LT(*longInk.rbegin(), fit) << "nothing beyond the fit width";
  // Ink within one letter's width of the right edge shows that the whole line was squeezed in.
  EXPECT_GE(*longInk.rbegin(), fit - TextWidth("s")) << "the line's end is drawn, not cut off";

  squeezed.SetHeight(48);
  // The limit is now 10 pixels wider than the text, so the label takes the text's own width and
  // the line needs no squeezing.
  squeezed.SetFitWidth(TextWidth(longLine.c_str()) + 10);
  EXPECT_EQ(squeezed.Height(), 48) << "a height set after the caption holds";
  EXPECT_EQ(squeezed.Width(), TextWidth(longLine.c_str())) << "a label no wider than its widest line";
}

// The middle of the caption falls among its blanks, where nothing is drawn. The pointer goes by
// the label's rectangle and not by its ink, and a press and release there make one click.
TEST_F(LabelTest, APressBetweenTheCharactersHitsTheLabel) {
  Label& label = AddLabel("I          I");
  int clicks = 0;
  label.OnClick = [&clicks](platform::Control&) { ++clicks; };
  const int x = label.Width() / 2;
  const int y = label.Height() / 2;
  EXPECT_EQ(form_.ControlAt(x, y), &label);
  form_.MouseDown(x, y, platform::MouseButton::Left);
  form_.MouseUp(x, y, platform::MouseButton::Left);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
