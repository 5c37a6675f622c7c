#include "ui/unit1.h"

#include "engine/file_services.h"
#include "engine/game_names.h"
#include "engine/random_list.h"
#include "engine/settings.h"
#include "engine/text_layout.h"
#include "platform/controls/message_box.h"
#include "platform/errors/error.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"
#include "ui/unit2.h"

namespace ui {
namespace {

using engine::Place;
using engine::ShowMode;
using platform::Win1251;

constexpr platform::Colour kTeal = 0x808000;

platform::Font SansSerif(int height, bool bold) { return {.face = "MS Sans Serif", .height = height, .bold = bold}; }

platform::Label& AddLabel(platform::Control& parent, int left, int top, const platform::Font& font,
                          std::u8string_view caption) {
  auto& label = parent.Add<platform::Label>();
  label.SetFont(font);
  label.SetCaption(Win1251(caption));
  label.SetLeft(left);
  label.SetTop(top);
  return label;
}

void Lay(platform::Label& label, const engine::TextLayout& layout) {
  label.SetCaption(layout.caption);
  if (layout.height) label.SetHeight(*layout.height);
}

}  // namespace

TForm1::TForm1(Game& game)
    : platform::Form(Win1251(u8"Проигрыватель")),
      fon(Add<platform::ImageView>()),
      Label3(AddLabel(fon, 24, 32, SansSerif(-16, false), u8"Label3")),
      Label4(AddLabel(fon, 8, 8, SansSerif(-13, true), u8"Label4")),
      Image2(fon.Add<platform::ImageView>()),
      Label1(AddLabel(Image2, 24, 4, SansSerif(-13, false), u8"Текст сообщения")),
      Label11(AddLabel(Image2, 24, 49, SansSerif(-13, true), u8"Ответ1")),
      Label12(AddLabel(Image2, 24, 81, SansSerif(-13, true), u8"Ответ2")),
      Label13(AddLabel(Image2, 420, 49, SansSerif(-13, true), u8"Ответ3")),
      Label14(AddLabel(Image2, 420, 81, SansSerif(-13, true), u8"Ответ4")),
      Panel1(Add<platform::Panel>()),
      r(Panel1.Add<platform::ListBox>()),
      ep(Panel1.Add<platform::ListBox>()),
      Splitter2(Panel1.Add<platform::Panel>()),
      game_(game) {
  SetColour(0);
  fon.SetBounds(0, 0, 800, 600);
  fon.SetBackgroundColour(-16777215);  // the desktop colour of the design; the settings replace it
  Image2.SetBounds(0, 479, 800, 121);
  Image2.SetBackgroundColour(0xFFFFFF);
  for (platform::Label* answer : AnswerLabels()) answer->SetCursor(platform::Cursor::Hand);
  Panel1.SetBounds(0, 0, 113, 597);
  Panel1.SetVisible(false);
  ep.SetBounds(0, 0, 113, 449);
  r.SetBounds(0, 449, 113, 147);
  Splitter2.SetBounds(0, 596, 113, 1);
  Splitter2.SetColour(kTeal);
  for (platform::ListBox* list : {&ep, &r}) list->SetFont(SansSerif(-11, false));
  OnActivate = [this](platform::Form&) { FormActivate(); };
  OnClose = [this](platform::Form&) { FormClose(); };
  OnCloseRequest = [this](platform::Form&) { FormCloseQuery(); };
  const auto keyDown = [this](platform::Control&, int key, bool) { FormKeyDown(key); };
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
  game.form1 = this;
}

void TForm1::AnswerClick(size_t answer) {
  static const std::array<std::string, 4> kLists = {Win1251(u8"Рандом_Ответ 1.txt"), Win1251(u8"Рандом_Ответ 2.txt"),
                                                    Win1251(u8"Рандом_Ответ 3.txt"), Win1251(u8"Рандом_Ответ 4.txt")};
  if (Jump(AnswerTarget[answer], kLists[answer])) JumpDone(Place::GameFolder);
}

void TForm1::Image2Click() {
  if (!Jump(MessageTarget, Win1251(u8"Рандом_Диалог.txt"))) {
    if (ep.ItemIndex() >= FrameCount() - 1) {
      platform::ShowMessage(Win1251(u8"Кадры закончились, нажмите ESC!"));
      return;
    }
    ep.SetItemIndex(ep.ItemIndex() + 1);
  }
  JumpDone(Place::GameFolder);
}

bool TForm1::Jump(int32_t fixedTarget, const std::string& randomList) {
  if (engine::TargetInRange(fixedTarget, FrameCount()) >= 0) {
    ep.SetItemIndex(fixedTarget);
    return true;
  }
  const platform::HostFile list = game_.files.Find(Place::WorkingDir, game_.state.frameFolder + "\\" + randomList);
  if (!engine::FileExists(list)) return false;
  const std::vector<std::string> candidates = platform::ReadTextList(list);
  game_.ShowWorkingList(candidates);
  ep.SetItemIndex(engine::PickFromRandomList(candidates, ep.Items(), ep.ItemIndex(), game_.draw));
  return true;
}

void TForm1::JumpDone(Place clickSound) {
  game_.form2->StopDialogSound(2);
  game_.form2->PlayDialogClick(game_.files.Find(clickSound, Win1251(u8"звуки\\нажатие диалога.mp3")));
  ShowFrame(ShowMode::smGoto);
}

void TForm1::epClick() { ShowFrame(ShowMode::smGoto); }

void TForm1::FormKeyDown(int key) {
  if (key != platform::kKeyEscape) return;
  TForm2& menu = *game_.form2;
  menu.ShowContinue(ep.ItemIndex() != -1);
  game_.sounds.Stop(sound::Slot::FrameMusic);
  game_.sounds.Stop(sound::Slot::FrameSound);
  menu.StopDialogSound(1);
  menu.StopDialogSound(2);
  menu.PlayMenuMusic(game_.files.Find(Place::WorkingDir, Win1251(u8"звуки\\фон.mp3")));
  menu.ShowMenu();
  Hide();
}

void TForm1::LabelMouseEnter(platform::Label& label) {
  label.SetFontColour(HighlightColour);
  game_.form2->StopDialogSound(1);
  game_.form2->PlayDialogHover(game_.files.Find(Place::WorkingDir, Win1251(u8"звуки\\выбор диалога.mp3")));
}

void TForm1::LabelMouseLeave(platform::Label& label) { label.SetFontColour(TextColour); }

void TForm1::FormCreate(bool debug) {
  SetBounds(0, 0, 800, 600);
  Panel1.SetVisible(debug);
  game_.audio.OpenDevice();
  const platform::HostFile frameList = game_.files.Find(Place::GameFolder, engine::kFrameListFile);
  if (engine::FileSizeOf(frameList) >= 1) {
    ep.SetItems(platform::ReadTextList(frameList));
  } else {
    platform::ShowMessage(
        Win1251(u8"Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!"));
  }
  game_.state.score = 0;
  const engine::Settings settings = engine::ReadSettings(game_.files);
  fon.SetBackgroundColour(settings.backgroundColour);
  Image2.SetBackgroundColour(settings.backgroundColour);
  Label4.SetFontColour(settings.scoreColour);
  Label4.SetVisible(settings.showPlayerScore);
}

void TForm1::FormActivate() { SetBounds(0, 0, 800, 600); }

// Closing the player window would put the display back into the mode it had
// before a full-screen game changed it. The player never changes the display
// mode, so there is nothing to restore.
void TForm1::FormClose() {}

void TForm1::FormCloseQuery() { FormKeyDown(platform::kKeyEscape); }

void TForm1::PlayFrameMusic(const platform::HostFile& file) { game_.sounds.Play(sound::Slot::FrameMusic, file); }

void TForm1::PlayFrameSound(const platform::HostFile& file) { game_.sounds.Play(sound::Slot::FrameSound, file); }

// The steps run in this order, and an error in one ends the call there: what
// the earlier steps did stays, as the player has always behaved.
void TForm1::ShowFrame(ShowMode mode) {
  TForm2& menu = *game_.form2;
  for (int kind : {1, 2, 3}) menu.StopMenuSound(kind);
  if (mode == ShowMode::smNewGame) {
    ep.SetItemIndex(0);
    game_.state.score = 0;
  }
  SelectFrameFolder();
  game_.variables.ApplyFrameVariables(game_.state.frameFolder);
  const engine::FrameDialog dialog = engine::ReadFrameDialog(game_.files, game_.state.frameFolder, FrameCount());

  TextColour = dialog.textColour;
  HighlightColour = dialog.highlightColour;
  for (platform::Label* answer : AnswerLabels()) answer->SetColour(HighlightColour);
  for (platform::Label* label : {&Label1, &Label11, &Label12, &Label13, &Label14}) label->SetFontColour(TextColour);
  ObjectTarget = -1;
  AnswerTarget = dialog.answerTargets;
  MessageTarget = dialog.messageTarget;

  FrameSoundStep(mode);
  ShowPictures(dialog);
  menu.StopMenuSound(3);
  LayOutTexts(dialog);

  Label3.SetFontColour(dialog.backgroundTextColour);
  SetColour(dialog.windowColour);
  fon.SetBackgroundColour(dialog.windowColour);
  Image2.SetBackgroundColour(dialog.windowColour);
  if (mode != ShowMode::smResume) game_.state.score = engine::ScoreAfter(game_.state.score, dialog.scoreAction);
  ShowScore();
  ObjectPass();

  if (!IsShown()) Show();
  if (menu.IsShown()) menu.Hide();
}

void TForm1::SelectFrameFolder() {
  const int index = ep.ItemIndex();
  if (index < 0 || index >= FrameCount())
    throw platform::Error("List index out of bounds (" + std::to_string(index) + ")");
  game_.state.frameFolder = Win1251(u8"Кадры\\") + engine::StripTabs(ep.Items()[static_cast<size_t>(index)]);
}

void TForm1::FrameSoundStep(ShowMode mode) {
  const std::string& folder = game_.state.frameFolder;
  if (mode == ShowMode::smResume) {
    game_.sounds.Stop(sound::Slot::FrameMusic);
    PlayFrameMusic(game_.files.Find(Place::WorkingDir, game_.state.musicPath));
  } else {
    const std::string music = folder + Win1251(u8"\\фон.mp3");
    const platform::HostFile musicFile = game_.files.Find(Place::WorkingDir, music);
    if (engine::FileSizeOf(musicFile) > 0) {
      game_.sounds.Stop(sound::Slot::FrameMusic);
      PlayFrameMusic(musicFile);
      game_.state.musicPath = music;
    }
  }
  game_.sounds.Stop(sound::Slot::FrameSound);
  PlayFrameSound(game_.files.Find(Place::WorkingDir, folder + Win1251(u8"\\звук.mp3")));
}

void TForm1::ShowPictures(const engine::FrameDialog& dialog) {
  const std::string& folder = game_.state.frameFolder;
  if (dialog.showBackground) {
    fon.LoadPictureFile(game_.files.Find(Place::WorkingDir, folder + Win1251(u8"\\фон.jpg")));
  } else {
    fon.Blank();
  }
  if (dialog.showDialog) {
    Image2.LoadPictureFile(game_.files.Find(Place::WorkingDir, folder + Win1251(u8"\\диалог.jpg")));
    Image2.SetVisible(true);
  } else {
    Image2.SetVisible(false);
  }
  fon.RepaintNow();
  Image2.RepaintNow();
}

void TForm1::LayOutTexts(const engine::FrameDialog& dialog) {
  BackgroundText = dialog.backgroundText;
  MessageText = dialog.messageText;
  AnswerText = dialog.answerTexts;
  auto& variables = game_.variables;
  Label3.SetCaption("");
  BackgroundText = variables.SubstituteVariables(BackgroundText);
  Lay(Label3, engine::LayoutBlockText(BackgroundText, 80, 20));
  Label1.SetCaption("");
  MessageText = variables.SubstituteVariables(MessageText);
  Lay(Label1, engine::LayoutBlockText(MessageText, 100, 16));
  const auto answers = AnswerLabels();
  for (size_t i = 0; i < answers.size(); ++i) {
    // Answers 1 and 2 are narrow when the answer beside them has text as
    // read, before its placeholders are filled in.
    const int chunk = i < 2 ? engine::AnswerChunkLength(AnswerText[i + 2]) : 40;
    answers[i]->SetCaption("");
    AnswerText[i] = variables.SubstituteVariables(AnswerText[i]);
    Lay(*answers[i], engine::LayoutAnswerText(AnswerText[i], chunk));
  }
}

void TForm1::ShowScore() {
  const std::string text = engine::ScoreText(game_.state.scoreCaption, game_.state.score);
  Label4.SetCaption(text);
  game_.form2->Label5.SetCaption(text);
}

}  // namespace ui
