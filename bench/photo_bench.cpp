// A camera photo as a background: a click to a frame whose background is a
// 4000x3000 JPEG costs what a click to an 800x600 one does, for only the
// corner the window shows is decoded, ahead of the click as at it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "app/player.h"
#include "engine/decode_ahead.h"
#include "fixtures.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/stage.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"
#include "sound/sound_slots.h"

namespace {

using platform::Win1251;

constexpr int kFrames = 6;

// A ring of frames, each with a background of its own of the size given:
// the first answer leads to the next frame.
struct RingGame {
  bench::TempGame temp;

  RingGame(const char* prefix, int width, int height) : temp(prefix) {
    std::string list;
    for (int i = 0; i < kFrames; ++i) list.append(bench::FrameName(i)).append("\r\n");
    bench::WriteFile(temp.root() / "Кадры.txt", list);
    bench::WriteFile(temp.root() / "Переменные.txt", "");
    for (int i = 0; i < kFrames; ++i) {
      const auto folder = temp.root() / "Кадры" / bench::FrameName(i);
      bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(width, height, i));
      bench::WriteFile(folder / "диалог.jpg", bench::PhotoJpeg(800, 121, i));
      std::string dialog = Win1251(u8"[диалог]\r\nдиалог=Дальше?\r\nответ1=Дальше\r\n[действия]\r\nответ1=");
      bench::WriteFile(folder / "диалог.ini", dialog.append(std::to_string((i + 1) % kFrames)).append("\r\n"));
    }
  }
};

// From a click on the first answer to the next frame on screen, the helper
// done with its pictures while the user read, as a player of the game meets it.
void ClickAround(benchmark::State& state, const RingGame& game) {
  if (!platform::StartVideo()) {
    state.SkipWithError("no display");
    return;
  }
  game.temp.Enter();
  sound::SilentOutput silent;
  app::Player player(game.temp.root(), false, silent, app::kPictureCacheBytes);
  player.Form2().Label1Click();
  platform::PaintChangedForms();
  for (auto _ : state) {
    state.PauseTiming();
    platform::ReleaseIdleWork();
    player.Session().ahead->WaitIdle();
    state.ResumeTiming();
    ui::TForm1& form = player.Form1();
    const SDL_Point at = form.Label11.FormPosition();
    form.MouseDown(at.x + 2, at.y + 2, platform::MouseButton::Left);
    form.MouseUp(at.x + 2, at.y + 2, platform::MouseButton::Left);
    platform::PaintChangedForms();
  }
}

void BM_ClickToPhotoBackground(benchmark::State& state) {
  static const RingGame game("kadry-photos", 4000, 3000);
  ClickAround(state, game);
}
BENCHMARK(BM_ClickToPhotoBackground)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

void BM_ClickToWindowSizedBackground(benchmark::State& state) {
  static const RingGame game("kadry-windowed", 800, 600);
  ClickAround(state, game);
}
BENCHMARK(BM_ClickToWindowSizedBackground)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReportRatios(argc, argv,
                                   {{"a click to a frame whose background is a 4000x3000 photo / to one of 800x600",
                                     "BM_ClickToPhotoBackground", "BM_ClickToWindowSizedBackground", 1.5}},
                                   /*processes=*/5);
}
