// What finding and reading a frame's files costs, against the bare system
// calls that any player must make.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/files/file_bytes.h"
#include "platform/files/name_resolver.h"
#include "platform/files/profile_file.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"

namespace {

using platform::Win1251;

constexpr int kFrames = 10000;
// Shares no factor with kFrames, so stepping by it modulo 10,000 (0, 7919, 5838, 3757 …) reaches
// every frame once before any repeats.
constexpr int kStride = 7919;  // visits the frames out of order, as a game does

struct Key {
  std::string section;
  std::string key;
};

// The keys of a typical frame file, as presenting a frame reads them.
const std::vector<Key>& DialogKeys() {
  // Built once, on the first call. TheGame() makes that call while it writes the files, so the
  // conversions to 1251 stay out of the timed loops.
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    auto add = [&k](std::u8string_view section, std::initializer_list<std::u8string_view> names) {
      // Keys of one section must stay next to each other here, because DialogFile opens a section
      // whenever the name changes.
      for (auto name : names) k.push_back({Win1251(section), Win1251(name)});
    };
    add(u8"цвет", {u8"текст", u8"выделение", u8"текст фона", u8"цвет фона"});
    add(u8"действия", {u8"ответ1", u8"ответ2", u8"ответ3", u8"ответ4", u8"диалог", u8"очки"});
    add(u8"фон", {u8"показывать", u8"текст", u8"заметка"});
    add(u8"диалог", {u8"показывать", u8"диалог", u8"ответ1", u8"ответ2", u8"ответ3", u8"ответ4", u8"заметка"});
    return k;
  }();
  return keys;
}

std::string DialogFile(int frame) {
  std::string text;
  std::string section;
  for (const Key& k : DialogKeys()) {
    // The assignment inside the expression remembers the section just opened. It starts empty, so
    // the first key gets a header too, and the 20 keys come out under four headers.
    if (k.section != section) text += "[" + (section = k.section) + "]\r\n";
    text += k.key + "=" + std::to_string(frame % 50) + Win1251(u8" — текст кадра, достаточно длинный") + "\r\n";
  }
  return text;
}

// A game of kFrames frame folders in a temporary folder, made the working
// directory, as when the player starts from its game's folder.
struct Game {
  // Declared before root, which is initialised from it.
  bench::TempGame temp{"kadry-bench"};
  const std::filesystem::path root = temp.root();
  std::vector<std::string> names;      // 1251, as the game names them
  std::vector<std::string> hostPaths;  // exact host paths, as a baseline needs them

  Game() {
    for (int i = 0; i < kFrames; ++i) {
      const std::string folder = "Кадры/Кадр " + std::to_string(i);
      std::filesystem::create_directories(root / folder);
      std::ofstream(root / folder / "диалог.ini", std::ios::binary) << DialogFile(i);
      // Differs from the name on disk in letter case and in its backslashes, so the resolver has
      // to match it rather than pass it through.
      names.push_back(Win1251(u8"кадры\\кадр ") + std::to_string(i) + Win1251(u8"\\ДИАЛОГ.ini"));
      // Relative to the game's root, so it opens only once Enter has changed the working
      // directory.
      hostPaths.push_back(folder + "/диалог.ini");
    }
    // Comes last: adding a file to a folder renews the folder's time, which would undo the ageing
    // done here.
    temp.Enter();
  }
};

// The first caller pays for writing 10,000 folders, so each benchmark calls this ahead of its
// timed loop.
Game& TheGame() {
  static Game game;
  return game;
}

void BM_StatExactPath(benchmark::State& state) {
  const Game& game = TheGame();
  int i = 0;
  for (auto _ : state) {
    struct stat info {};
    benchmark::DoNotOptimize(::stat(game.hostPaths[i].c_str(), &info));
    i = (i + kStride) % kFrames;
  }
}
BENCHMARK(BM_StatExactPath);

void BM_ResolveCached(benchmark::State& state) {
  const Game& game = TheGame();
  platform::NameResolver resolver;
  // One untimed pass over every name, so that the loop below measures repeated lookups with the
  // same resolver.
  for (const std::string& name : game.names) resolver.Resolve(".", name);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(resolver.Resolve(".", game.names[i]));
    i = (i + kStride) % kFrames;
  }
}
BENCHMARK(BM_ResolveCached);

void BM_ReadDialogBytes(benchmark::State& state) {
  // The same frame as in BM_ReadDialogProfile, so their ratio compares work on identical bytes.
  const platform::HostFile file{TheGame().hostPaths[1234], "dialog"};
  for (auto _ : state) benchmark::DoNotOptimize(platform::ReadFileBytes(file, platform::kTextLimit));
}
BENCHMARK(BM_ReadDialogBytes);

void BM_ReadDialogProfile(benchmark::State& state) {
  const platform::HostFile file{TheGame().hostPaths[1234], "dialog"};
  for (auto _ : state) {
    // Made anew in each iteration, so the time covers opening the file as well as the 20 lookups.
    const platform::ProfileFile ini(file);
    for (const Key& k : DialogKeys()) benchmark::DoNotOptimize(ini.ReadString(k.section, k.key, ""));
  }
}
BENCHMARK(BM_ReadDialogProfile);

}  // namespace

int main(int argc, char** argv) {
  // The quoted names must match the registered functions, the measured one first and its baseline
  // second.
  return bench::RunAndReportRatios(argc, argv,
                                   {
                                       {"cached lookup in 10,000 frame folders / stat() of the exact path",
                                        "BM_ResolveCached", "BM_StatExactPath", 3.0},
                                       {"reading a 20-key frame file and its values / reading its bytes",
                                        "BM_ReadDialogProfile", "BM_ReadDialogBytes", 3.0},
                                   });
}
