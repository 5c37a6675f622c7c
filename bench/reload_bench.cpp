// Live reload: from a change of a file that the frame on screen read to the
// frame presented again, through the watch, the event loop and the engine,
// against presenting the same frame from a click in a player that watches
// nothing; and what watching costs a click.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_watch.h"
#include "engine/headless_session.h"
#include "fixtures.h"
#include "platform/desktop/event_loop.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"
#include "windowless_player.h"

namespace {

using platform::Win1251;

constexpr int kVariables = 20;

// A typical frame, as the frame benchmark has it: both pictures, texts with
// placeholders, an action on each of the game's variables; its message
// leads to the next frame.
std::string Dialogue(const std::string& message, int next) {
  std::string dialog = Win1251(u8"[цвет]\r\nтекст=16777215\r\nвыделение=65535\r\n[действия]\r\nочки=0\r\nдиалог=");
  dialog.append(std::to_string(next)).append(Win1251(u8"\r\n[фон]\r\nтекст=")).append(message);
  dialog.append(Win1251(u8"\r\n[диалог]\r\nдиалог=")).append(message).append(message);
  return dialog.append(Win1251(u8"\r\nответ1=Да\r\nответ2=Нет\r\n"));
}

const std::string& Message(int variant) {
  static const std::string kMessages[] = {
      Win1251(u8"У вас ?v1? монет и ?v2? ключей; до башни ?v3? шагов, а до реки — ?v4?."),
      Win1251(u8"Теперь у вас ?v1? монет и ?v2? ключей; до башни ?v3? шагов, до реки — ?v4?.")};
  return kMessages[variant % 2];
}

std::filesystem::path Frame(const std::filesystem::path& root, int frame) {
  return root / "Кадры" / (Win1251(u8"Кадр ") + std::to_string(frame));
}

struct Game {
  bench::TempGame temp{"kadry-reload"};

  Game() {
    const std::filesystem::path root = temp.root();
    bench::WriteFile(root / "Кадры.txt", Win1251(u8"Кадр 0\r\nКадр 1\r\n"));
    std::string names;
    std::string actions;
    for (int i = 0; i < kVariables; ++i) {
      names.append("v").append(std::to_string(i)).append("\r\n");
      actions.append("[v").append(std::to_string(i)).append(Win1251(u8"]\r\nзначение=")).append(std::to_string(i));
      actions.append(Win1251(u8"\r\nдействие=2\r\n"));
    }
    bench::WriteFile(root / "Переменные.txt", names);
    for (int frame = 0; frame < 2; ++frame) {
      bench::WriteFile(Frame(root, frame) / "фон.jpg", bench::PhotoJpeg(800, 600, frame));
      bench::WriteFile(Frame(root, frame) / "диалог.jpg", bench::PhotoJpeg(800, 121, frame));
      bench::WriteFile(Frame(root, frame) / "переменные.ini", actions);
      bench::WriteFile(Frame(root, frame) / "диалог.ini", Dialogue(Message(0), 1 - frame));
    }
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

// The game played without a window, its pictures decoded as the windows
// decode them; after New game, at frame 0.
struct Playing : bench::HeadlessPlay {
  Playing() : HeadlessPlay(TheGame().temp) {}
};

// From frame 0 on to frame 1 by its message; between the runs, back.
void ClickOnToFrame1(benchmark::State& state, Playing& playing) {
  for (auto _ : state) {
    playing.Do([](engine::GameSession& s) { s.MessageClick(); });
    state.PauseTiming();
    playing.Do([](engine::GameSession& s) { s.GoBack(); });
    state.ResumeTiming();
  }
}

void BM_ClickWithoutWatch(benchmark::State& state) {
  Playing playing;
  ClickOnToFrame1(state, playing);
}
BENCHMARK(BM_ClickWithoutWatch)->Unit(benchmark::kMicrosecond);

void BM_ClickWhileWatching(benchmark::State& state) {
  Playing playing;
  const app::GameWatch watch(playing.headless.Session(), std::cerr);
  ClickOnToFrame1(state, playing);
}
BENCHMARK(BM_ClickWhileWatching)->Unit(benchmark::kMicrosecond);

// On frame 1, its dialogue written anew in place between the runs; each run
// lasts from the write's end until the frame has been presented again.
void BM_ChangeToFramePresented(benchmark::State& state) {
  Playing playing;
  const app::GameWatch watch(playing.headless.Session(), std::cerr);
  playing.Do([](engine::GameSession& s) { s.MessageClick(); });
  const std::filesystem::path dialogue = Frame(TheGame().temp.root(), 1) / "диалог.ini";
  const std::vector<std::string>& calls = playing.headless.view.calls;
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    playing.headless.view.calls.clear();
    bench::WriteFile(dialogue, Dialogue(Message(++variant), 0));
    state.ResumeTiming();
    platform::RunEventLoop([&calls] { return !calls.empty() && calls.back().starts_with("create objects"); });
  }
  if (!playing.headless.messages.empty()) state.SkipWithError(playing.headless.messages.back().c_str());
}
BENCHMARK(BM_ChangeToFramePresented)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  try {
    TheGame().temp.Enter();
    if (!platform::StartVideo()) throw std::runtime_error(std::string("no display: ") + platform::VideoError());
    // A click costs what it costs in one process and a tenth more or less
    // in the next (see RunAndReportRatios): the few hundredths that
    // watching adds (two inotify calls a frame) show only in a median of
    // processes, which still wanders by a tenth: its limit leaves room for
    // that wandering, not for a cost of its own.
    return bench::RunAndReportRatios(
        argc, argv,
        {{"a file changed to its frame presented again / a click to the frame", "BM_ChangeToFramePresented",
          "BM_ClickWithoutWatch", 2.0},
         {"a click while the game is watched / a click without", "BM_ClickWhileWatching", "BM_ClickWithoutWatch", 1.2}},
        /*processes=*/5);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reload_bench: %s\n", error.what());
    return 1;
  }
}
