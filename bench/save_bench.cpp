// What saving the game costs: the whole "игра.ini" written as one safe step,
// against writing the same bytes to a file and flushing them to disk, which
// any save that survives a crash has to do.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "engine/saved_game.h"
#include "fixtures.h"
#include "platform/files/file_bytes.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"

namespace {

using platform::Win1251;

// A game in the middle of play: every variable holds a value, and the save
// file already holds an older save.
struct Game {
  bench::TempGame temp{"kadry-save"};
  engine::GameFiles files{temp.root()};
  engine::GameState state;

  Game() {
    state.score = 1234;
    state.musicPath = Win1251(u8"Кадры\\Лес\\фон.mp3");
    for (size_t i = 0; i < state.variables.size(); ++i) state.variables[i] = std::to_string(i * 7919);
    temp.Enter();
    engine::WriteSavedGame(files, 41, state);
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

void BM_SaveGame(benchmark::State& state) {
  Game& game = TheGame();
  int frame = 0;
  for (auto _ : state) engine::WriteSavedGame(game.files, frame++ % 50, game.state);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_WriteSameBytes(benchmark::State& state) {
  Game& game = TheGame();
  const std::string bytes = platform::ReadFileBytes({game.temp.root() / "игра.ini", "saved"}, platform::kTextLimit);
  const std::string copy = (game.temp.root() / "copy.ini").native();
  for (auto _ : state) {
    const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
  }
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReportRatios(argc, argv,
                                   {{"saving the game / writing the same bytes to a file and flushing them",
                                     "BM_SaveGame", "BM_WriteSameBytes", 3.0}},
                                   /*processes=*/3);
}
