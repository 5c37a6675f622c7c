// Going back: a step back presents its frame against a step forward to the
// same frame, and what a hundred steps kept to go back over cost in memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/game_session.h"
#include "engine/headless_session.h"
#include "fixtures.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"
#include "windowless_player.h"

namespace {

using platform::Win1251;

constexpr int kFrames = 3;
constexpr int kVariables = 100;

// Three frames in a ring, each leading on by its message: typical pictures,
// a long message, and an action on every one of a hundred variables, so
// that each step keeps a full state.
struct Game {
  bench::TempGame temp{"kadry-back"};

  Game() {
    const std::filesystem::path root = temp.root();
    std::string frames;
    std::string names;
    for (int i = 0; i < kVariables; ++i) names.append("v").append(std::to_string(i)).append("\r\n");
    bench::WriteFile(root / "Переменные.txt", names);
    for (int frame = 0; frame < kFrames; ++frame) {
      std::string name = "f";
      name.append(std::to_string(frame));
      frames.append(name).append("\r\n");
      const std::filesystem::path folder = root / "Кадры" / name;
      bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(800, 600, frame));
      bench::WriteFile(folder / "диалог.jpg", bench::PhotoJpeg(800, 121, frame));
      std::string actions;
      for (int i = 0; i < kVariables; ++i) {
        actions.append("[v").append(std::to_string(i)).append("]\r\n");
        actions.append(Win1251(u8"значение=Запись о пройденном пути номер ")).append(std::to_string(i)).append("\r\n");
        actions.append(Win1251(u8"действие=6\r\n"));
      }
      bench::WriteFile(folder / "переменные.ini", actions);
      std::string dialog = Win1251(u8"[диалог]\r\nдиалог=");
      for (int i = 0; i < 6; ++i) dialog.append(Win1251(u8"Долгий рассказ о дороге: ?v1?, ?v2?. "));
      dialog.append(Win1251(u8"\r\nответ1=Дальше\r\n[действия]\r\nдиалог="))
          .append(std::to_string((frame + 1) % kFrames))
          .append("\r\n");
      bench::WriteFile(folder / "диалог.ini", dialog);
    }
    bench::WriteFile(root / "Кадры.txt", frames);
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

// The game played without a window, its pictures decoded as the windows
// decode them; after New game, at frame 1.
struct Playing : bench::HeadlessPlay {
  Playing() : HeadlessPlay(TheGame().temp) {
    Do([](engine::GameSession& s) { s.MessageClick(); });
  }
};

// From frame 0 on to frame 1; between the runs, back to frame 0.
void BM_StepForward(benchmark::State& state) {
  Playing playing;
  for (auto _ : state) {
    state.PauseTiming();
    playing.Do([](engine::GameSession& s) { s.GoBack(); });
    state.ResumeTiming();
    playing.Do([](engine::GameSession& s) { s.MessageClick(); });
  }
}
BENCHMARK(BM_StepForward)->Unit(benchmark::kMicrosecond);

// From frame 2 back to frame 1; between the runs, on to frame 2.
void BM_StepBack(benchmark::State& state) {
  Playing playing;
  for (auto _ : state) {
    state.PauseTiming();
    playing.Do([](engine::GameSession& s) { s.MessageClick(); });
    state.ResumeTiming();
    playing.Do([](engine::GameSession& s) { s.GoBack(); });
  }
}
BENCHMARK(BM_StepBack)->Unit(benchmark::kMicrosecond);

// The bytes the steps hold: what the heap gives back when they are let go,
// after far more steps than are kept.
size_t HistoryBytes() {
  Playing playing;
  for (int i = 0; i < 3 * static_cast<int>(engine::StepHistory::kStepsBack); ++i) {
    playing.Do([](engine::GameSession& s) { s.MessageClick(); });
  }
  const size_t held = mallinfo2().uordblks;
  playing.headless.Session().steps.Clear();
  return held - mallinfo2().uordblks;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    TheGame().temp.Enter();
    const int status = bench::RunAndReportRatios(
        argc, argv, {{"going back a step / going forward to the same frame", "BM_StepBack", "BM_StepForward", 1.2}});
    const double kib = static_cast<double>(HistoryBytes()) / 1024;
    std::printf("MEMORY %-59s %6.0f KiB  (at most 1024 KiB) %s\n", "the last 100 steps, kept to go back over", kib,
                kib <= 1024 ? "ok" : "OVER");
    return status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "back_bench: %s\n", error.what());
    return 1;
  }
}
