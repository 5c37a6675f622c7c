// The player's own saves: F5 (a slot with the picture of its frame) against
// the game's own Save of the same state, and the saves panel with 100 slots
// on the screen against a new frame on the screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/player.h"
#include "engine/save_slots.h"
#include "engine/saved_game.h"
#include "fixtures.h"
#include "platform/desktop/event_loop.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"
#include "sound/sound_slots.h"

namespace {

using platform::Win1251;

constexpr int kSlots = 100;

// Two frames with photographs, every variable holding a value, a hundred
// slots saved before; the data folder the benchmark's own.
struct Game {
  bench::TempGame temp{"kadry-slots"};
  const std::filesystem::path root = temp.root();
  sound::SilentOutput silent;

  Game() {
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    bench::WriteFile(root / "Кадры.txt", Win1251(u8"Первый\r\nВторой\r\n"));
    bench::WriteFile(root / "Переменные.txt", "");
    for (const char* name : {"Первый", "Второй"}) {
      const auto folder = root / "Кадры" / name;
      bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(800, 600, name[1]));
      bench::WriteFile(folder / "диалог.jpg", bench::PhotoJpeg(800, 121, name[1]));
      bench::WriteFile(folder / "диалог.ini", Win1251(u8"[диалог]\r\nдиалог=Куда теперь?\r\nответ1=Дальше\r\n"
                                                      u8"[действия]\r\nответ1=1\r\n"));
    }
    temp.Enter();
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

// The player with the game begun, its windows made; shown when `shown`.
struct Playing {
  explicit Playing(bool shown) : player(TheGame().root, false, TheGame().silent, 0) {
    player.Form2().Label1Click();
    for (size_t i = 0; i < player.Session().state.variables.size(); ++i) {
      player.Session().state.variables[i] = std::to_string(i * 7919);
    }
    if (shown) platform::PaintChangedForms();
  }
  app::Player player;
};

void BM_GameSave(benchmark::State& state) {
  Playing playing(false);
  engine::GameSession& session = playing.player.Session();
  for (auto _ : state) engine::WriteSavedGame(session.files, session.frames.Index(), session.state);
}
BENCHMARK(BM_GameSave)->Unit(benchmark::kMicrosecond);

// Among the 100 slots a player keeps: each slot saved is removed again
// before the next, out of the timing, so that the folder stays as large.
void BM_SaveToSlot(benchmark::State& state) {
  Playing playing(false);
  engine::GameSession& session = playing.player.Session();
  while (engine::ListSlots(session.files.GameFolder()).size() < kSlots) session.SaveToSlot();
  for (auto _ : state) {
    const std::optional<engine::SaveSlot> slot = session.SaveToSlot();
    state.PauseTiming();
    if (slot) engine::RemoveSlot(*slot);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveToSlot)->Unit(benchmark::kMicrosecond);

// From F6 to the panel's last pixel on the screen, with 100 slots listed.
void BM_SavesPanel(benchmark::State& state) {
  if (!platform::StartVideo()) {
    state.SkipWithError("no display");
    return;
  }
  Playing playing(true);
  engine::GameSession& session = playing.player.Session();
  while (engine::ListSlots(session.files.GameFolder()).size() < kSlots) session.SaveToSlot();
  while (engine::ListSlots(session.files.GameFolder()).size() > kSlots) {
    engine::RemoveSlot(engine::ListSlots(session.files.GameFolder()).back());
  }
  ui::TForm1& form = playing.player.Form1();
  for (auto _ : state) {
    form.FormKeyDown(platform::kKeyF6, false);
    platform::PaintChangedForms();
    state.PauseTiming();
    form.FormKeyDown(platform::kKeyEscape, false);
    platform::PaintChangedForms();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SavesPanel)->Unit(benchmark::kMicrosecond);

// A click on the answer to the new frame on the screen: what the panel is
// weighed against, a window's worth of pictures and texts.
void BM_ClickToFrame(benchmark::State& state) {
  if (!platform::StartVideo()) {
    state.SkipWithError("no display");
    return;
  }
  Playing playing(true);
  ui::TForm1& form = playing.player.Form1();
  for (auto _ : state) {
    const SDL_Point at = form.Label11.FormPosition();
    form.MouseDown(at.x + 2, at.y + 2, platform::MouseButton::Left);
    form.MouseUp(at.x + 2, at.y + 2, platform::MouseButton::Left);
    platform::PaintChangedForms();
  }
}
BENCHMARK(BM_ClickToFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  const int status = bench::RunAndReportRatios(
      argc, argv,
      {{"F5, a slot with the picture of its frame / the game's own Save", "BM_SaveToSlot", "BM_GameSave", 3.0},
       {"the saves panel with 100 slots on screen / a click to a new frame on screen", "BM_SavesPanel",
        "BM_ClickToFrame", 3.0}});
  return status;
}
