// What presenting a frame costs: against decoding its two pictures alone, and
// at the end of a long frame list against its start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"
#include "windowless_player.h"

namespace {

using platform::Win1251;

// The report titles in main spell out 10,000 and 9,999, so a change here needs a change there.
constexpr int kFrames = 10000;
constexpr int kVariables = 20;

// A typical frame: both pictures, six texts with placeholders, and an action
// on each of the game's variables.
void WriteFrame(const std::filesystem::path& folder) {
  bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(800, 600));
  bench::WriteFile(folder / "диалог.jpg", bench::PhotoJpeg(800, 121));
  std::string actions;
  for (int i = 0; i < kVariables; ++i) {
    // The section names have to match the names Game lists, v0 to v19. For i = 3 the entry is [v3]
    // with value 3 and action 2.
    actions.append("[v").append(std::to_string(i)).append("]\r\n");
    actions.append(Win1251(u8"значение=")).append(std::to_string(i)).append("\r\n");
    actions.append(Win1251(u8"действие=2\r\n"));
  }
  bench::WriteFile(folder / "переменные.ini", actions);
  // The placeholders name v1 to v4, which exist as long as kVariables is at least 5. The text goes
  // twice into the background's text, twice into the dialogue's and once into each of the first
  // two answers.
  const std::string text = Win1251(u8"У вас ?v1? монет и ?v2? ключей; до башни ?v3? шагов, а до реки — ?v4?.");
  std::string dialog = Win1251(u8"[цвет]\r\nтекст=16777215\r\nвыделение=65535\r\n");
  dialog.append(Win1251(u8"[действия]\r\nответ1=1\r\nответ2=2\r\nочки=0\r\n"));
  dialog.append(Win1251(u8"[фон]\r\nтекст=")).append(text).append(text).append("\r\n");
  dialog.append(Win1251(u8"[диалог]\r\nдиалог=")).append(text).append(text).append("\r\n");
  dialog.append(Win1251(u8"ответ1=")).append(text).append("\r\n");
  dialog.append(Win1251(u8"ответ2=")).append(text).append("\r\n");
  dialog.append(Win1251(u8"ответ3=Да\r\nответ4=Нет\r\n"));
  bench::WriteFile(folder / "диалог.ini", dialog);
}

// Writes the whole game to disk when constructed. Members are destroyed in reverse order, so the
// player goes before the temp it was built from.
struct Game {
  bench::TempGame temp{"kadry-frames"};
  const std::filesystem::path root = temp.root();
  std::unique_ptr<bench::WindowlessPlayer> player;

  Game() {
    std::string frameList;
    // The list has every frame, but folders are written below for the first and the last alone, so
    // the benchmarks present no other index.
    for (int i = 0; i < kFrames; ++i) frameList.append(Win1251(u8"Кадр ")).append(std::to_string(i)).append("\r\n");
    bench::WriteFile(root / "Кадры.txt", frameList);
    std::string names;
    for (int i = 0; i < kVariables; ++i) names.append("v").append(std::to_string(i)).append("\r\n");
    bench::WriteFile(root / "Переменные.txt", names);
    WriteFrame(root / "Кадры" / "Кадр 0");
    WriteFrame(root / "Кадры" / ("Кадр " + std::to_string(kFrames - 1)));
    // Comes last, so that whatever the player reads of the game is already on disk.
    player = std::make_unique<bench::WindowlessPlayer>(temp);
  }
  void Present(int index) { player->Present(index); }
};

// The benchmarks share one game, built at the first call, so its files are written once a process.
Game& TheGame() {
  static Game game;
  return game;
}

void BM_DecodeTwoPictures(benchmark::State& state) {
  // Taken before the loop, which keeps building the game and joining this path out of the measured
  // time.
  const auto folder = TheGame().root / "Кадры" / "Кадр 0";
  for (auto _ : state) {
    // Nothing uses the decoded picture, and without DoNotOptimize the compiler might drop work it
    // can prove unused.
    benchmark::DoNotOptimize(platform::LoadPictureFile({folder / "фон.jpg", "фон.jpg"}));
    benchmark::DoNotOptimize(platform::LoadPictureFile({folder / "диалог.jpg", "диалог.jpg"}));
  }
}
BENCHMARK(BM_DecodeTwoPictures)->Unit(benchmark::kMicrosecond);

void BM_PresentFirstFrame(benchmark::State& state) {
  for (auto _ : state) TheGame().Present(0);
}
BENCHMARK(BM_PresentFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentLastFrame(benchmark::State& state) {
  for (auto _ : state) TheGame().Present(kFrames - 1);
}
BENCHMARK(BM_PresentLastFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The names must equal the benchmark functions' names: a name with no time yields no ratio, and
  // its line is not printed. Both sides of a ratio also need the same time unit, since the times
  // are divided as reported.
  return bench::RunAndReportRatios(argc, argv,
                                   {
                                       {"presenting a typical frame / decoding its two pictures",
                                        "BM_PresentFirstFrame", "BM_DecodeTwoPictures", 1.3},
                                       {"presenting frame 9,999 / presenting frame 0 (10,000 frames)",
                                        "BM_PresentLastFrame", "BM_PresentFirstFrame", 1.1},
                                   });
}
