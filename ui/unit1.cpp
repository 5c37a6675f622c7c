#include "ui/unit1.h"

#include <algorithm>

#include "engine/story_so_far.h"
#include "platform/desktop/stage.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/text/cp1251.h"
#include "ui/frame_text_places.h"

namespace ui {
namespace {

using platform::Win1251;

constexpr platform::Colour kTeal = 0x808000;

platform::Font SansSerif(int height, bool bold) {
  return {.face = platform::kDefaultFace, .height = height, .bold = bold};
}

platform::Label& AddLabel(platform::Control& parent, int left, int top, const platform::Font& font,
                          std::u8string_view caption) {
  auto& label = parent.Add<platform::Label>();
  label.SetFont(font);
  label.SetCaption(Win1251(caption));
  label.SetLeft(left);
  label.SetTop(top);
  return label;
}

platform::Label& AddText(platform::Control& parent, engine::FrameText text, std::u8string_view caption) {
  const TextPlace place = PlaceOf(text);
  return AddLabel(parent, place.left, place.top, place.font, caption);
}

// A text's lines may reach the right edge of the view it lies on, and no
// further: what lies beyond is off the window. A left answer reaches the
// right column only while the answer beside it is empty.
void FitToParent(platform::Label& text) { text.SetFitWidth(text.Parent()->Width() - text.Left()); }

void FitLeftAnswer(platform::Label& left, const platform::Label& beside) {
  if (beside.Caption().empty()) {
    FitToParent(left);
  } else {
    left.SetFitWidth(beside.Left() - left.Left());
  }
}

// The keys, on a line over the top of the picture while F1 shows it. The
// line lies on a panel: a label is drawn under the windowed controls beside
// it, the picture among them.
platform::Panel& AddHelp(platform::Control& form) {
  auto& panel = form.Add<platform::Panel>();
  panel.SetColour(0x302820);
  auto& help = panel.Add<platform::Label>();
  help.SetFont(SansSerif(-12, false));
  help.SetCaption(
      Win1251(u8" 1–4: ответ   Пробел: сообщение   Вверх, Вниз, Tab: выбор ответа, Enter: выбрать   "
              u8"Backspace, PageUp, колесо вверх: назад   H: история   Esc: меню   F1: справка \n"
              u8" F2: настройки   M: звук   F5: сохранить   F9: загрузить последнее   F6: сохранения   F12: снимок "));
  help.SetFontColour(0xFFFFFF);
  help.SetFitWidth(kViewWidth);
  panel.SetBounds(0, 0, kViewWidth, help.Height() + 2);
  help.SetTop(1);
  panel.SetVisible(false);
  help.OnClick = panel.OnClick = [&panel](platform::Control&) { panel.SetVisible(false); };
  return panel;
}

}  // namespace

TForm1::TForm1(engine::GameSession& session, sound::SoundBoard& sounds, SettingsDoor& settings)
    : platform::Form(Win1251(u8"Проигрыватель")),
      fon(Add<platform::ImageView>()),
      Label3(AddText(fon, engine::FrameText::Background, u8"Label3")),
      Label4(AddLabel(fon, 8, 8, SansSerif(-13, true), u8"Label4")),
      Image2(fon.Add<platform::ImageView>()),
      Label1(AddText(Image2, engine::FrameText::Message, u8"Текст сообщения")),
      Label11(AddText(Image2, engine::FrameText::Answer1, u8"Ответ1")),
      Label12(AddText(Image2, engine::FrameText::Answer2, u8"Ответ2")),
      Label13(AddText(Image2, engine::FrameText::Answer3, u8"Ответ3")),
      Label14(AddText(Image2, engine::FrameText::Answer4, u8"Ответ4")),
      Panel1(Add<platform::Panel>()),
      r(Panel1.Add<platform::ListBox>()),
      ep(Panel1.Add<platform::ListBox>()),
      Splitter2(Panel1.Add<platform::Panel>()),
      help_(AddHelp(*this)),
      story_(*this),
      saves_(*this, session),
      settings_(*this, settings),
      line_(*this),
      shots_(*this, line_, session.files.GameFolder()),
      session_(session),
      sounds_(sounds) {
  platform::JoinStage(*this);
  SetColour(0);
  fon.SetBounds(0, 0, kViewWidth, kBackgroundHeight);
  fon.SetBackgroundColour(platform::kClBackground);  // the design's; the settings replace it
  Image2.SetBounds(0, kPanelTop, kViewWidth, kPanelHeight);
  Image2.SetBackgroundColour(0xFFFFFF);
  for (platform::Label* text : {&Label3, &Label1, &Label13, &Label14}) FitToParent(*text);
  FitLeftAnswer(Label11, Label13);
  FitLeftAnswer(Label12, Label14);
  for (platform::Label* answer : AnswerLabels()) answer->SetCursor(platform::Cursor::Hand);
  Panel1.SetBounds(0, 0, 113, 597);
  Panel1.SetRaisedBevel(true);
  Panel1.SetVisible(false);
  // Inside the panel's bevel: the splitter along its bottom, `r` above it
  // and `ep` over the rest.
  ep.SetBounds(1, 1, 111, 447);
  r.SetBounds(1, 448, 111, 147);
  Splitter2.SetBounds(1, 595, 111, 1);
  Splitter2.SetColour(kTeal);
  Splitter2.SetCursor(platform::Cursor::VerticalSplit);
  for (platform::ListBox* list : {&ep, &r}) list->SetFont(SansSerif(-11, false));
  OnActivate = [this](platform::Form&) { FormActivate(); };
  OnClose = [this](platform::Form&) { FormClose(); };
  OnCloseRequest = [this](platform::Form&) { FormCloseQuery(); };
  const auto keyDown = [this](platform::Control&, int key, bool shift) { FormKeyDown(key, shift); };
  OnKeyDown = fon.OnKeyDown = Image2.OnKeyDown = keyDown;
  Image2.OnClick = Label1.OnClick = [this](platform::Control&) { Image2Click(); };
  Label11.OnClick = [this](platform::Control&) { Label11Click(); };
  Label12.OnClick = [this](platform::Control&) { Label12Click(); };
  Label13.OnClick = [this](platform::Control&) { Label13Click(); };
  Label14.OnClick = [this](platform::Control&) { Label14Click(); };
  for (platform::Label* answer : AnswerLabels()) {
    answer->OnMouseEnter = [this](platform::Control& label) { LabelMouseEnter(static_cast<platform::Label&>(label)); };
    answer->OnMouseLeave = [this](platform::Control& label) { LabelMouseLeave(static_cast<platform::Label&>(label)); };
  }
  ep.OnChange = [this](platform::ListBox&) { epClick(); };
  // The debug lists take the game's keys while they have the keyboard, as
  // on the games' platform; the player's own keys (help, settings, saves,
  // screenshots) work over them all the same.
  ep.OnKeyDown = r.OnKeyDown = [this](platform::Control&, int key, bool shift) {
    if (key >= platform::kKeyF1 && key <= platform::kKeyF12) FormKeyDown(key, shift);
  };
  // Over the picture, not over the debug lists, the wheel turned up goes back.
  fon.OnWheel = [this](platform::Control&, int steps) {
    if (steps > 0) session_.GoBack();
  };
  session.AttachPlayer(*this);
}

void TForm1::FormCreate(bool debug) {
  SetBounds(Left(), Top(), 800, 600);
  Panel1.SetVisible(debug);
  session_.PlayerCreate();
}

// The games' platform put the window back in the screen's corner; the stage keeps
// it where the menu stands, at the size the user chose.
void TForm1::FormActivate() { platform::PlaceOnStage(*this); }

// Closing the player window would put the display back into the mode it had
// before a full-screen game changed it. The player never changes the display
// mode, so there is nothing to restore.
void TForm1::FormClose() {}

void TForm1::FormCloseQuery() { FormKeyDown(platform::kKeyEscape); }

void TForm1::FormKeyDown(int key, bool shift) {
  if (key == platform::kKeyF12) {
    shots_.Take();  // over the story so far too
    return;
  }
  if (saves_.KeyDown(key) || settings_.KeyDown(key) || story_.KeyDown(key)) return;
  switch (key) {
    case platform::kKeyEscape:
      session_.Escape();
      break;
    case '1':
    case '2':
    case '3':
    case '4':
      ChooseAnswer(key - '1');
      break;
    case platform::kKeySpace:
      ClickMessage();
      break;
    case platform::kKeyReturn:
      if (highlighted_) {
        ChooseAnswer(*highlighted_);
      } else {
        ClickMessage();
      }
      break;
    case platform::kKeyUp:
    case platform::kKeyDown:
    case platform::kKeyTab:
      MoveHighlight(key == platform::kKeyUp || (key == platform::kKeyTab && shift) ? -1 : 1);
      break;
    case platform::kKeyBack:
    case platform::kKeyPageUp:
      session_.GoBack();
      break;
    case 'H':
      ShowStory();
      break;
    case platform::kKeyF1:
      help_.SetVisible(!help_.Visible());
      break;
    case platform::kKeyF2:
      settings_.Show(Width(), Height());
      break;
    case 'M':
      settings_.SwitchMute(line_);
      break;
    case platform::kKeyF5:
      session_.SaveToSlot();
      break;
    case platform::kKeyF6:
      ShowSaves();
      break;
    case platform::kKeyF9:
      session_.LoadNewestSlot();
      break;
    default:
      break;
  }
}

bool TForm1::Choosable(int answer) {
  const platform::Label& label = *AnswerLabels()[static_cast<size_t>(answer)];
  return label.Showing() && !label.Caption().empty();
}

void TForm1::ChooseAnswer(int answer) {
  if (Choosable(answer)) session_.AnswerClick(answer);
}

void TForm1::ClickMessage() {
  if (Image2.Showing()) Image2Click();
}

void TForm1::MoveHighlight(int step) {
  const int from = highlighted_.value_or(step > 0 ? -1 : 4);
  for (int i = 1; i <= 4; ++i) {
    const int answer = ((from + step * i) % 4 + 4) % 4;
    if (!Choosable(answer)) continue;
    if (answer != highlighted_) {
      Highlight(answer);
      session_.AnswerHovered();
    }
    return;
  }
}

void TForm1::Highlight(std::optional<int> answer) {
  if (highlighted_) AnswerLabels()[static_cast<size_t>(*highlighted_)]->SetFontColour(session_.record.TextColour);
  highlighted_ = answer;
  if (answer) AnswerLabels()[static_cast<size_t>(*answer)]->SetFontColour(session_.record.HighlightColour);
}

void TForm1::ShowSaves() { saves_.Show({0, 0, Width(), Height()}); }

// The frame alone, as it was shown: the panels over it stay out of its
// picture.
void TForm1::KeepFramePicture(const std::filesystem::path& picture) {
  const bool saves = saves_.Shown();
  const bool story = story_.Shown();
  saves_.Hide();
  story_.Hide();
  try {
    platform::ReplaceOwnFileBytes(picture, camera_.Jpeg(kSavePictureWidth, kSavePictureHeight));
  } catch (const platform::Error&) {
    // A save without its picture is a save all the same.
  }
  if (saves) saves_.Reveal();
  if (story) story_.Reveal();
}

void TForm1::ShowStory() {
  story_.Show(engine::StoryLines(session_.steps, StoryPanel::kLineLength),
              {fon.Left(), fon.Top(), fon.Width(), fon.Height()});
}

// Text objects light up as the answers do; only an answer takes the
// highlight that Return chooses.
void TForm1::LabelMouseEnter(platform::Label& label) {
  const auto answers = AnswerLabels();
  const auto answer = std::find(answers.begin(), answers.end(), &label);
  Highlight(answer == answers.end() ? std::nullopt : std::optional<int>(answer - answers.begin()));
  label.SetFontColour(session_.record.HighlightColour);
  session_.AnswerHovered();
}

void TForm1::LabelMouseLeave(platform::Label& label) {
  label.SetFontColour(session_.record.TextColour);
  if (highlighted_ && AnswerLabels()[static_cast<size_t>(*highlighted_)] == &label) highlighted_.reset();
}

void TForm1::ApplySettings(const engine::Settings& settings) {
  fon.SetBackgroundColour(settings.backgroundColour);
  Image2.SetBackgroundColour(settings.backgroundColour);
  Label4.SetFontColour(settings.scoreColour);
  Label4.SetVisible(settings.showPlayerScore);
}

void TForm1::SetDialogueColours(int32_t text, int32_t highlight) {
  highlighted_.reset();
  for (platform::Label* answer : AnswerLabels()) answer->SetColour(highlight);
  for (platform::Label* label : {&Label1, &Label11, &Label12, &Label13, &Label14}) label->SetFontColour(text);
}

// The pictures reach the screen with the frame's texts and objects when the
// presentation is over: painted here, they would show for a moment under the
// previous frame's texts and objects, and the window would be painted twice.
void TForm1::RepaintPictures() {
  fon.Invalidate();
  Image2.Invalidate();
}

void TForm1::SetText(engine::FrameText text, const engine::TextLayout& layout) {
  using engine::FrameText;
  platform::Label* label = text == FrameText::Background ? &Label3
                           : text == FrameText::Message
                               ? &Label1
                               : AnswerLabels()[static_cast<size_t>(text) - static_cast<size_t>(FrameText::Answer1)];
  label->SetCaption(layout.caption);
  if (layout.height) label->SetHeight(*layout.height);
  if (text == FrameText::Answer3) FitLeftAnswer(Label11, Label13);
  if (text == FrameText::Answer4) FitLeftAnswer(Label12, Label14);
}

void TForm1::SetWindowColour(int32_t colour) {
  SetColour(colour);
  fon.SetBackgroundColour(colour);
  Image2.SetBackgroundColour(colour);
}

}  // namespace ui
