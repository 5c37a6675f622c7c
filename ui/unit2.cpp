#include "ui/unit2.h"

#include <SDL.h>

#include <array>
#include <utility>

#include "engine/file_services.h"
#include "engine/frame_dialog.h"
#include "engine/game_names.h"
#include "engine/saved_game.h"
#include "engine/settings.h"
#include "platform/controls/message_box.h"
#include "platform/text/cp1251.h"
#include "ui/menu_button.h"
#include "ui/unit1.h"

namespace ui {
namespace {

using engine::Place;
using platform::Win1251;

platform::Picture& AddButton(platform::Control& parent, int top, std::u8string_view caption) {
  auto& picture = parent.Add<platform::Picture>();
  picture.SetBounds(304, top, 177, 25);
  picture.SetCursor(platform::Cursor::Hand);
  picture.SetAutoSize(true);
  picture.SetPicture(BuiltInButton(Win1251(caption)));
  return picture;
}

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
  const int rounded = twice > 0 ? whole + 1 : whole - 1;
  return whole % 2 == 0 ? whole : rounded;
}

}  // namespace

TForm2::TForm2(Game& game)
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
      game_(game) {
  SetBounds(0, 0, 800, 600);
  SetColour(0);
  Image1.SetBounds(0, 0, 800, 600);
  Image1.SetBackgroundColour(0);
  Label5.SetFont({.face = "MS Sans Serif", .height = -13, .bold = true});
  Label5.SetBounds(8, 8, 0, 0);
  ShowContinue(false);
  OnActivate = [this](platform::Form&) { FormActivate(); };
  OnCloseRequest = [this](platform::Form&) { FormCloseQuery(); };
  OnKeyDown = Image1.OnKeyDown = [this](platform::Control&, int key, bool) { FormKeyDown(key); };
  Label1.OnClick = [this](platform::Control&) { Label1Click(); };
  Label2.OnClick = [this](platform::Control&) { Label2Click(); };
  Label3.OnClick = [this](platform::Control&) { Label3Click(); };
  Label4.OnClick = [this](platform::Control&) { Label4Click(); };
  Label6.OnClick = [this](platform::Control&) { Label6Click(); };
  for (platform::Label* label : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6}) {
    label->OnMouseEnter = [this](platform::Control&) { LMouseEnter(); };
  }
  game.form2 = this;
}

void TForm2::FormCreate() {
  game_.variables.ClearVariables();
  const engine::Settings settings = engine::ReadSettings(game_.files);
  game_.state.scoreCaption = settings.scoreCaption;
  Label5.SetCaption(settings.scoreCaption + " 0");
  Image1.SetBackgroundColour(settings.backgroundColour);
  Label5.SetFontColour(settings.scoreColour);
  Label5.SetVisible(settings.showMenuScore);
  const platform::HostFile background = game_.files.Find(Place::WorkingDir, Win1251(u8"меню\\фон.jpg"));
  if (engine::FileExists(background)) Image1.LoadPictureFile(background);
  LoadButtonPictures();
  const std::array<std::pair<platform::Label*, platform::Picture*>, 5> buttons = {
      {{&Label1, &Image2}, {&Label2, &Image5}, {&Label3, &Image3}, {&Label4, &Image4}, {&Label6, &Image6}}};
  for (auto [label, picture] : buttons) picture->SetLeft(CentredLeft(Image1.Width(), picture->Width()));
  for (auto [label, picture] : buttons)
    label->SetBounds(picture->Left(), label->Top(), picture->Width(), picture->Height());
  SetBounds(Left(), Top(), 800, 600);
}

// A replacement picture that cannot be read stops the creation steps there.
void TForm2::LoadButtonPictures() {
  const std::array<std::pair<platform::Picture*, std::u8string_view>, 5> files = {{
      {&Image2, u8"меню\\новая игра.jpg"},
      {&Image3, u8"меню\\загрузить.jpg"},
      {&Image4, u8"меню\\выход.jpg"},
      {&Image5, u8"меню\\сохранить.jpg"},
      {&Image6, u8"меню\\продолжить.jpg"},
  }};
  for (auto [picture, name] : files) {
    const platform::HostFile file = game_.files.Find(Place::WorkingDir, Win1251(name));
    if (engine::FileExists(file)) picture->LoadPictureFile(file);
  }
}

void TForm2::FormActivate() {
  StopMenuSound(3);
  const auto frameList = game_.files.Find(Place::WorkingDir, engine::kFrameListFile);
  if (engine::FileSizeOf(frameList) < 1 && game_.form1) game_.form1->Close();
}

void TForm2::FormKeyDown(int key) {
  if (key == platform::kKeyEscape && Label6.Visible()) Label6Click();
}

platform::HostFile TForm2::ClickSound(Place place) {
  return game_.files.Find(place, Win1251(u8"звуки\\нажатие меню.mp3"));
}

void TForm2::Label1Click() {
  StopMenuSound(1);
  StopMenuSound(2);
  PlayMenuClick(ClickSound(Place::GameFolder));
  game_.variables.ClearVariables();
  game_.form1->ShowFrame(engine::ShowMode::smNewGame);
}

void TForm2::Label2Click() {
  StopMenuSound(1);
  PlayMenuClick(ClickSound(Place::GameFolder));
  engine::WriteSavedGame(game_.files, game_.form1->ep.ItemIndex(), game_.state);
  platform::ShowMessage(Win1251(u8"Игра успешно сохранена!"));
  StopMenuSound(3);
}

// Load refuses, before anything changes (the menu music plays on), when
// there is no save at all, or when its frame is beyond the frame list (the
// list got shorter since): there is no frame to resume.
void TForm2::Label3Click() {
  if (!engine::SavedGameExists(game_.files)) {
    platform::ShowMessage(Win1251(u8"Сохранённой игры нет."));
    return;
  }
  engine::SavedGame saved = engine::ReadSavedGame(game_.files, game_.state);
  const int frames = game_.form1->FrameCount();
  if (saved.frameIndex >= frames) {
    platform::ShowMessage(Win1251(u8"Сохранённая игра продолжается с кадра ") +
                          std::to_string(int64_t{saved.frameIndex} + 1) + Win1251(u8", а в списке кадров их всего ") +
                          std::to_string(frames) + Win1251(u8". Игра не загружена."));
    return;
  }
  StopMenuSound(1);
  StopMenuSound(2);
  PlayMenuClick(ClickSound(Place::WorkingDir));
  game_.form1->ep.SetItemIndex(std::max(saved.frameIndex, -1));
  game_.state.score = saved.score;
  game_.state.musicPath = std::move(saved.musicPath);
  game_.state.variables = std::move(saved.variables);
  game_.form1->ShowFrame(engine::ShowMode::smResume);
}

void TForm2::Label4Click() {
  StopMenuSound(1);
  PlayMenuClick(ClickSound(Place::GameFolder));
  StopMenuSound(2);
  Close();
}

void TForm2::Label6Click() {
  StopMenuSound(1);
  StopMenuSound(3);
  StopMenuSound(2);
  PlayMenuClick(ClickSound(Place::WorkingDir));
  game_.form1->ShowFrame(engine::ShowMode::smResume);
}

void TForm2::LMouseEnter() {
  StopMenuSound(1);
  PlayMenuHover(game_.files.Find(Place::GameFolder, Win1251(u8"звуки\\выбор меню.mp3")));
}

void TForm2::ShowMenu() {
  if (!placed_) {
    placed_ = true;
    SDL_DisplayMode screen{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &screen) == 0) {
      SetBounds(std::max(0, (screen.w - Width()) / 2), std::max(0, (screen.h - Height()) / 2), Width(), Height());
    }
  }
  Show();
}

void TForm2::ShowContinue(bool shown) {
  Image6.SetVisible(shown);
  Label6.SetVisible(shown);
}

void TForm2::PlayMenuMusic(const platform::HostFile& file) { game_.sounds.Play(sound::Slot::MenuMusic, file); }

void TForm2::PlayMenuHover(const platform::HostFile& file) { game_.sounds.Play(sound::Slot::MenuHover, file); }

void TForm2::PlayMenuClick(const platform::HostFile& file) { game_.sounds.Play(sound::Slot::MenuClick, file); }

void TForm2::PlayDialogHover(const platform::HostFile& file) { game_.sounds.Play(sound::Slot::DialogHover, file); }

void TForm2::PlayDialogClick(const platform::HostFile& file) { game_.sounds.Play(sound::Slot::DialogClick, file); }

void TForm2::StopMenuSound(int kind) {
  if (kind == 1) game_.sounds.Stop(sound::Slot::MenuHover);
  if (kind == 2) game_.sounds.Stop(sound::Slot::MenuMusic);
  if (kind == 3) game_.sounds.Stop(sound::Slot::MenuClick);
}

void TForm2::StopDialogSound(int kind) {
  if (kind == 1) game_.sounds.Stop(sound::Slot::DialogHover);
  if (kind == 2) game_.sounds.Stop(sound::Slot::DialogClick);
}

}  // namespace ui
