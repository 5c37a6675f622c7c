#include "ui/unit2.h"

#include <SDL.h>

#include "engine/file_services.h"
#include "engine/frame_dialog.h"
#include "engine/game_names.h"
#include "engine/settings.h"
#include "platform/text/cp1251.h"
#include "ui/unit1.h"

namespace ui {

using platform::Win1251;

TForm2::TForm2(Game& game)
    : platform::Form(Win1251(u8"Меню игры")),
      Image1(Add<platform::ImageView>()),
      Label5(Image1.Add<platform::Label>()),
      game_(game) {
  SetBounds(0, 0, 800, 600);
  SetColour(0);
  Image1.SetBounds(0, 0, 800, 600);
  Image1.SetBackgroundColour(0);
  Label5.SetFont({.face = "MS Sans Serif", .height = -13, .bold = true});
  Label5.SetBounds(8, 8, 0, 0);
  OnActivate = [this](platform::Form&) { FormActivate(); };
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
  const platform::HostFile background = game_.files.Find(engine::Place::WorkingDir, Win1251(u8"меню\\фон.jpg"));
  if (engine::FileExists(background)) Image1.LoadPictureFile(background);
  SetBounds(Left(), Top(), 800, 600);
}

void TForm2::FormActivate() {
  StopMenuSound(3);
  const auto frameList = game_.files.Find(engine::Place::WorkingDir, engine::kFrameListFile);
  if (engine::FileSizeOf(frameList) < 1 && game_.form1) game_.form1->Close();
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
