// What a click costs the player: from a click on an answer to the new frame
// on the screen, against presenting the same frame without any window.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/player.h"
#include "fixtures.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/stage.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"
#include "windowless_player.h"

namespace {

using platform::Win1251;

// Two frames whose first answers lead to each other; their texts differ, as
// a game's do, so every click draws new captions. At one place both frames
// show the same pictures (a conversation goes on); at two places each frame
// has pictures of its own, and a click changes every pixel.
struct Game {
  bench::TempGame temp{"kadry-play"};
  const std::filesystem::path root = temp.root();
  sound::SilentOutput silent;

  explicit Game(bool twoPlaces) {
    bench::WriteFile(root / "Кадры.txt", Win1251(u8"Первый\r\nВторой\r\n"));
    bench::WriteFile(root / "Переменные.txt", "");
    int target = 1;
    for (const char* name : {"Первый", "Второй"}) {
      const auto folder = root / "Кадры" / name;
      const int variant = twoPlaces ? target : 0;
      bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(800, 600, variant));
      bench::WriteFile(folder / "диалог.jpg", bench::PhotoJpeg(800, 121, variant));
      const std::string frame = Win1251(reinterpret_cast<const char8_t*>(name));
      std::string dialog = Win1251(u8"[фон]\r\nтекст=Вы на месте: ").append(frame);
      dialog.append(Win1251(u8"\r\n[диалог]\r\nдиалог=Кадр «")).append(frame).append(Win1251(u8"». Куда теперь?"));
      dialog.append(Win1251(u8"\r\nответ1=Дальше от места ")).append(frame);
      dialog.append(Win1251(u8"\r\nответ2=Назад\r\n"));
      dialog.append(Win1251(u8"[действия]\r\nответ1=")).append(std::to_string(target--)).append("\r\n");
      bench::WriteFile(folder / "диалог.ini", dialog);
    }
    temp.Enter();
  }
};

Game& TheGame() {
  static Game game(false);
  return game;
}

Game& TwoPlaces() {
  static Game game(true);
  return game;
}

// Presenting frame after frame with no window: what the engine alone costs.
// It runs before the display is opened, so nothing is drawn.
void BM_PresentWithoutWindow(benchmark::State& state) {
  bench::WindowlessPlayer player(TheGame().temp);
  int frame = 0;
  for (auto _ : state) player.Present(frame ^= 1);
}
BENCHMARK(BM_PresentWithoutWindow)->Unit(benchmark::kMicrosecond);

// A press and release on answer 1, handled as the event loop hands them
// over, until the new frame's last pixel is on the screen: in the 800x600
// window, or filling the screen (1920x1080 under `make bench`).
void ClickToScreen(benchmark::State& state, Game& game, bool fullScreen) {
  if (!platform::StartVideo()) {
    state.SkipWithError("no display");
    return;
  }
  platform::ChooseDisplay({fullScreen, 1.0});
  game.temp.Enter();
  // Every click decodes its pictures, as the presentation without a window
  // does: the two frames would otherwise stay in the picture cache, and
  // ahead_bench measures a click whose pictures were decoded ahead.
  app::Player player(game.root, false, game.silent, 0);
  player.Form2().Label1Click();
  platform::PaintChangedForms();
  ui::TForm1& form = player.Form1();
  for (auto _ : state) {
    const SDL_Point at = form.Label11.FormPosition();
    form.MouseDown(at.x + 2, at.y + 2, platform::MouseButton::Left);
    form.MouseUp(at.x + 2, at.y + 2, platform::MouseButton::Left);
    platform::PaintChangedForms();
  }
  if (fullScreen) {
    SDL_Rect screen{};
    SDL_GetDisplayBounds(0, &screen);
    state.SetLabel(std::to_string(screen.w) + "x" + std::to_string(screen.h));
  }
}

void BM_ClickToScreen(benchmark::State& state) { ClickToScreen(state, TheGame(), false); }
BENCHMARK(BM_ClickToScreen)->Unit(benchmark::kMicrosecond);

void BM_ClickToFullScreen(benchmark::State& state) { ClickToScreen(state, TheGame(), true); }
BENCHMARK(BM_ClickToFullScreen)->Unit(benchmark::kMicrosecond);

void BM_NewPlaceToScreen(benchmark::State& state) { ClickToScreen(state, TwoPlaces(), false); }
BENCHMARK(BM_NewPlaceToScreen)->Unit(benchmark::kMicrosecond);

void BM_NewPlaceToFullScreen(benchmark::State& state) { ClickToScreen(state, TwoPlaces(), true); }
BENCHMARK(BM_NewPlaceToFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReportRatios(
      argc, argv,
      {{"from a click on an answer to the new frame on screen / presenting it without a "
        "window",
        "BM_ClickToScreen", "BM_PresentWithoutWindow", 1.5},
       {"from a click to the new frame on screen: full screen at 1920x1080 / the 800x600 "
        "window, the same pictures",
        "BM_ClickToFullScreen", "BM_ClickToScreen", 1.5},
       // A full screen writes, and the X server copies, 3.2 times the
       // pixels of the window; on a 2-core machine that memory traffic
       // alone costs about 1.45 times the window's click.
       {"the same, every picture new", "BM_NewPlaceToFullScreen", "BM_NewPlaceToScreen", 2.0}},
      /*processes=*/3);
}
