/*
 * Builds the game menu's window and turns keys and mouse clicks on it into calls on the game
 * session. The constructor lays out built-in button pictures with click areas over them and
 * attaches the window to the session, while FormCreate later swaps in picture files found in the
 * working folder and re-centres the buttons. Mouse clicks and the Return key end in the same click
 * handlers. The session drives the window back through the view methods, which set the score, show
 * or hide Continue and pass sound requests on to the sound board.
 */
#include "ui/unit2.h"

#include <array>
#include <utility>

#include "engine/file_services.h"
#include "engine/game_words.h"
#include "platform/desktop/stage.h"
#include "platform/text/cp1251.h"
#include "ui/menu_button.h"

namespace ui {
namespace {

using engine::Place;
using platform::Win1251;

platform::Picture& AddButton(platform::Control& parent, int top, std::u8string_view caption) {
  auto& picture = parent.Add<platform::Picture>();
  picture.SetBounds(304, top, 177, 25);
  picture.SetCursor(platform::Cursor::Hand);
  // A replacement picture may have another size; FormCreate relies on the control taking that size
  // when it centres the button.
  picture.SetAutoSize(true);
  picture.SetPicture(BuiltInButton(Win1251(caption)));
  return picture;
}

// Copies the picture's bounds as they are now, so the picture must be placed first, and the area
// must be set again once the picture moves or changes size.
platform::Label& AddClickArea(platform::Control& parent, const platform::Picture& over) {
  auto& label = parent.Add<platform::Label>();
  label.SetAutoSize(false);
  label.SetBounds(over.Left(), over.Top(), over.Width(), over.Height());
  label.SetCursor(platform::Cursor::Hand);
  return label;
}

// Half the view's width minus half the picture's, an exact half going to the
// even neighbour.
int CentredLeft(int viewWidth, int pictureWidth) {
  const int twice = viewWidth - pictureWidth;
  const int whole = twice / 2;
  if (twice % 2 == 0) return whole;
  // Division truncates towards zero, so the other neighbour lies one step further from zero.
  // Widths 800 and 177 give 623, halves 311 and 312, and the result is 312; 800 and 175 give 625,
  // halves 312 and 313, and again 312. For a picture wider than the view, -3 gives -1 and -2, and
  // the result is -2.
  const int rounded = twice > 0 ? whole + 1 : whole - 1;
  return whole % 2 == 0 ? whole : rounded;
}

platform::Label& AddMarker(platform::Control& parent) {
  auto& marker = parent.Add<platform::Label>();
  marker.SetFont({.face = platform::kDefaultFace, .height = -16, .bold = true});
  marker.SetCaption(" \xBB ");
  marker.SetTransparent(false);
  marker.SetColour(0x800000);
  marker.SetFontColour(0xFFFFFF);
  marker.SetVisible(false);
  return marker;
}

}  // namespace

TForm2::TForm2(engine::GameSession& session, sound::SoundBoard& sounds, SettingsDoor& settings)
    : platform::Form(Win1251(u8"Меню игры")),
      Image1(Add<platform::ImageView>()),
      Image2(AddButton(Image1, 424, u8"Новая игра")),
      Image5(AddButton(Image1, 464, u8"Сохранить")),
      Image3(AddButton(Image1, 504, u8"Загрузить")),
      Image4(AddButton(Image1, 544, u8"Выход")),
      Label1(AddClickArea(Image1, Image2)),
      Label2(AddClickArea(Image1, Image5)),
      Label3(AddClickArea(Image1, Image3)),
      Label4(AddClickArea(Image1, Image4)),
      Label5(Image1.Add<platform::Label>()),
      Image6(AddButton(Image1, 384, u8"Продолжить")),
      Label6(AddClickArea(Image1, Image6)),
      marker(AddMarker(Image1)),
      session_(session),
      sounds_(sounds),
      saves_(*this, session),
      settings_(*this, settings),
      line_(*this),
      shots_(*this, line_, session.files.GameFolder()) {
  // Members are built in the order the header declares them: Image1 before the controls it holds,
  // pictures before the areas that copy their bounds, and line_ before shots_, which takes it.
  platform::JoinStage(*this);
  SetBounds(0, 0, 800, 600);
  SetColour(0);
  Image1.SetBounds(0, 0, 800, 600);
  Image1.SetScrollBars(true);
  Image1.SetBackgroundColour(0);
  Label5.SetFont({.face = platform::kDefaultFace, .height = -13, .bold = true});
  Label5.SetBounds(8, 8, 0, 0);
  ShowContinue(false);
  OnActivate = [this](platform::Form&) { FormActivate(); };
  OnCloseRequest = [this](platform::Form&) { FormCloseQuery(); };
  // One handler serves both the form and the scrolling view, so a key acts alike whichever of them
  // receives it.
  OnKeyDown = Image1.OnKeyDown = [this](platform::Control&, int key, bool shift) { FormKeyDown(key, shift); };
  Label1.OnClick = [this](platform::Control&) { Label1Click(); };
  Label2.OnClick = [this](platform::Control&) { Label2Click(); };
  Label3.OnClick = [this](platform::Control&) { Label3Click(); };
  Label4.OnClick = [this](platform::Control&) { Label4Click(); };
  Label6.OnClick = [this](platform::Control&) { Label6Click(); };
  for (platform::Label* label : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6}) {
    label->OnMouseEnter = [this](platform::Control&) { LMouseEnter(); };
  }
  // Comes last, when the controls and handlers the session may reach are in place.
  session.AttachMenu(*this);
}

void TForm2::FormCreate() {
  session_.MenuCreate();
  const platform::HostFile background = session_.files.Find(Place::WorkingDir, engine::kMenuBackgroundFile);
  if (engine::FileExists(background)) Image1.LoadPictureFile(background);
  LoadButtonPictures();
  const std::array<std::pair<platform::Label*, platform::Picture*>, 5> buttons = {
      {{&Label1, &Image2}, {&Label2, &Image5}, {&Label3, &Image3}, {&Label4, &Image4}, {&Label6, &Image6}}};
  // Runs after the files are loaded, since the widths may have changed from the built-in 177.
  for (auto [label, picture] : buttons) picture->SetLeft(CentredLeft(Image1.Width(), picture->Width()));
  // Areas follow their pictures' new left edge and size but keep their own top, which no step here
  // changes.
  for (auto [label, picture] : buttons)
    label->SetBounds(picture->Left(), label->Top(), picture->Width(), picture->Height());
  SetBounds(Left(), Top(), 800, 600);
}

void TForm2::ApplySettings(const engine::Settings& settings) {
  // The zero stands only until ShowScore replaces the whole caption.
  Label5.SetCaption(settings.scoreCaption + " 0");
  Image1.SetBackgroundColour(settings.backgroundColour);
  Label5.SetFontColour(settings.scoreColour);
  Label5.SetVisible(settings.showMenuScore);
}

// A replacement picture that cannot be read stops the creation steps there.
void TForm2::LoadButtonPictures() {
  const std::array<std::pair<platform::Picture*, const std::string*>, 5> files = {{
      {&Image2, &engine::kMenuNewGameFile},
      {&Image3, &engine::kMenuLoadFile},
      {&Image4, &engine::kMenuExitFile},
      {&Image5, &engine::kMenuSaveFile},
      {&Image6, &engine::kMenuContinueFile},
  }};
  for (auto [picture, name] : files) {
    const platform::HostFile file = session_.files.Find(Place::WorkingDir, *name);
    // Without a file the button keeps its built-in picture.
    if (engine::FileExists(file)) picture->LoadPictureFile(file);
  }
}

void TForm2::FormKeyDown(int key, bool shift) {
  // The panels get the key first, and one that takes it keeps it from the menu's own shortcuts;
  // the settings panel is asked only if the saves panel declined.
  if (saves_.KeyDown(key) || settings_.KeyDown(key)) return;
  if (key == platform::kKeyF2) {
    settings_.Show(Width(), Height());
  } else if (key == 'M') {
    settings_.SwitchMute(line_);
  } else if (key == platform::kKeyF5) {
    session_.SaveToSlot();
  } else if (key == platform::kKeyF6) {
    saves_.Show({0, 0, Width(), Height()});
  } else if (key == platform::kKeyF9) {
    session_.LoadNewestSlot();
  } else if (key == platform::kKeyEscape && Label6.Visible()) {
    Label6Click();
  } else if (key == platform::kKeyUp || key == platform::kKeyDown || key == platform::kKeyTab) {
    MoveMark(key == platform::kKeyUp || (key == platform::kKeyTab && shift) ? -1 : 1);
  } else if (key == platform::kKeyReturn) {
    PressMarked();
  } else if (key == platform::kKeyF12) {
    shots_.Take();
  }
}

std::array<std::pair<platform::Label*, platform::Picture*>, 5> TForm2::ButtonsDown() {
  // marked_ holds an index into this order, and ShowContinue counts on Continue being entry 0.
  return {{{&Label6, &Image6}, {&Label1, &Image2}, {&Label2, &Image5}, {&Label3, &Image3}, {&Label4, &Image4}}};
}

void TForm2::MoveMark(int step) {
  const auto buttons = ButtonsDown();
  const int count = static_cast<int>(buttons.size());
  const bool markShown = marked_ && buttons[*marked_].first->Visible();
  // With no visible mark the search starts just outside the list: from -1 a step down tries entry
  // 0 first, from 5 a step up tries entry 4.
  const int from = markShown ? static_cast<int>(*marked_) : (step > 0 ? -1 : count);
  for (int i = 1; i <= count; ++i) {
    // Adding count before the second remainder keeps the index from going negative: up from entry
    // 0 gives -1, then 4, so the mark wraps to the last button.
    const auto next = static_cast<size_t>(((from + step * i) % count + count) % count);
    const auto [area, picture] = buttons[next];
    if (!area->Visible()) continue;
    marked_ = next;
    marker.SetLeft(picture->Left() - marker.Width() - 4);
    marker.SetTop(picture->Top() + (picture->Height() - marker.Height()) / 2);
    marker.SetVisible(true);
    session_.MenuHovered();
    return;
  }
}

void TForm2::PressMarked() {
  if (!marked_) return;
  platform::Label& area = *ButtonsDown()[*marked_].first;
  // The marked button may have been hidden since, so its visibility is checked again before its
  // click handler runs.
  if (area.Visible() && area.OnClick) area.OnClick(area);
}

// The stage centres the menu on the screen the first time it shows.
void TForm2::ShowMenu() { Show(); }

void TForm2::ShowContinue(bool shown) {
  Image6.SetVisible(shown);
  Label6.SetVisible(shown);
  // A mark left on Continue would point at a hidden button; an empty marked_ does not equal 0, so
  // other states stay untouched.
  if (!shown && marked_ == 0) {
    marked_.reset();
    marker.SetVisible(false);
  }
}

// The kinds are numbered alike in the engine and on the sound board.
void TForm2::StopMenuSound(engine::MenuSound kind) { sounds_.StopMenuSound(static_cast<sound::MenuSound>(kind)); }

void TForm2::StopDialogSound(engine::DialogSound kind) {
  sounds_.StopDialogSound(static_cast<sound::DialogSound>(kind));
}

}  // namespace ui
