// What `kadry check` costs on a large game, against reading every file it
// reads and listing every folder it lists: the checker must stay a small
// step above the reading it cannot avoid. It lists each frame folder to find
// the files nothing reads and the names that match only without regard to
// letter case, and on ext4 listing a small folder costs about as much as
// reading a small file.
//
// And what it costs on a frame list of a million lines that name the demo's
// frames over and over, against reading that list and the frames' files
// once: a frame is checked once however many lines name it, and what each
// line costs beyond its reading must stay small.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/player_probes.h"
#include "engine/check/game_check.h"
#include "fixtures.h"
#include "platform/files/file_bytes.h"
#include "platform/files/folder_entries.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"
#include "ratio_report.h"

namespace {

namespace fs = std::filesystem;
using platform::Win1251;

constexpr int kFrames = 10000;
constexpr double kMostSeconds = 2.0;

std::string DialogFile(int frame) {
  const std::string next = std::to_string((frame + 1) % kFrames);
  return Win1251(u8"[фон]\r\nтекст=Кадр ") + std::to_string(frame) +
         Win1251(
             u8", где стоит маяк\r\n[диалог]\r\nдиалог=Вы на месте ?монеты?.\r\nответ1=Дальше\r\n"
             u8"ответ2=Назад\r\n[действия]\r\nответ1=") +
         next + Win1251(u8"\r\nответ2=") + std::to_string(frame == 0 ? 0 : frame - 1) + "\r\n";
}

// A game of kFrames frames, each with its dialogue, its two pictures (small
// ones: the checker decodes every one) and every tenth with a variable action.
struct Game {
  bench::TempGame temp{"kadry-check-bench"};
  const fs::path root = temp.root();
  std::vector<fs::path> files;    // every file the checker reads
  std::vector<fs::path> folders;  // every folder it lists

  Game() {
    const std::string picture = bench::PhotoJpeg(16, 16);
    std::string list;
    for (int i = 0; i < kFrames; ++i) list += Win1251(u8"Кадр ") + std::to_string(i) + "\r\n";
    Add("Кадры.txt", list);
    Add("Переменные.txt", Win1251(u8"монеты\r\n"));
    folders = {root, root / "Кадры"};
    for (int i = 0; i < kFrames; ++i) {
      const std::string folder = "Кадры/Кадр " + std::to_string(i) + "/";
      folders.push_back(root / folder);
      Add(folder + "диалог.ini", DialogFile(i));
      Add(folder + "фон.jpg", picture);
      Add(folder + "диалог.jpg", picture);
      if (i % 10 == 0) Add(folder + "переменные.ini", Win1251(u8"[монеты]\r\nдействие=2\r\nзначение=1\r\n"));
    }
    temp.Enter();
  }

  void Add(const std::string& name, const std::string& bytes) {
    bench::WriteFile(root / name, bytes);
    files.push_back(root / name);
  }
};

Game& TheGame() {
  static Game game;
  return game;
}

constexpr size_t kLongListLines = 1'000'000;

// The demo, its frame list repeated to kLongListLines lines.
struct LongList {
  bench::TempGame temp{"kadry-check-bench-long"};
  const fs::path root = temp.root();
  std::vector<fs::path> frameFiles;  // every file of the demo's frame folders

  LongList() {
    fs::copy(KADRY_DEMO_DIR, root, fs::copy_options::recursive);
    const std::vector<std::string> names =
        platform::ReadTextList({fs::path(KADRY_DEMO_DIR) / "Кадры.txt", "Кадры.txt"});
    std::string list;
    for (size_t line = 0; line < kLongListLines; ++line) list.append(names[line % names.size()]).append("\r\n");
    bench::WriteFile(root / "Кадры.txt", list);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "Кадры")) {
      if (entry.is_regular_file()) frameFiles.push_back(entry.path());
    }
    temp.Enter();
  }
};

LongList& TheLongList() {
  static LongList game;
  return game;
}

void BM_CheckGame(benchmark::State& state) {
  app::PlayerProbes probes;
  for (auto _ : state) benchmark::DoNotOptimize(engine::CheckGame(TheGame().root, probes));
}
BENCHMARK(BM_CheckGame)->Unit(benchmark::kMillisecond);

void BM_ReadEveryFile(benchmark::State& state) {
  for (auto _ : state) {
    for (const fs::path& path : TheGame().files) {
      benchmark::DoNotOptimize(platform::ReadFileBytes({path, ""}, platform::kTextLimit));
    }
    for (const fs::path& path : TheGame().folders) {
      size_t entries = 0;
      platform::ForEachFolderEntry(path.native(), [&entries](std::string_view, platform::EntryKind) { ++entries; });
      benchmark::DoNotOptimize(entries);
    }
  }
}
BENCHMARK(BM_ReadEveryFile)->Unit(benchmark::kMillisecond);

void BM_CheckLongList(benchmark::State& state) {
  app::PlayerProbes probes;
  for (auto _ : state) benchmark::DoNotOptimize(engine::CheckGame(TheLongList().root, probes));
}
BENCHMARK(BM_CheckLongList)->Unit(benchmark::kMillisecond);

void BM_ReadLongList(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::ReadTextList({TheLongList().root / "Кадры.txt", "Кадры.txt"}));
    for (const fs::path& path : TheLongList().frameFiles) {
      benchmark::DoNotOptimize(platform::ReadFileBytes({path, ""}, platform::kPictureLimit));
    }
  }
}
BENCHMARK(BM_ReadLongList)->Unit(benchmark::kMillisecond);

// One whole check, as an author waits for it.
void ReportWholeCheck() {
  app::PlayerProbes probes;
  const auto start = std::chrono::steady_clock::now();
  const engine::CheckReport report = engine::CheckGame(TheGame().root, probes);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("TIME  %-60s %6.2fs  (at most %.1fs) %s; %zu findings\n", "kadry check of a 10,000-frame game", seconds,
              kMostSeconds, seconds <= kMostSeconds ? "ok" : "OVER", report.Findings().size());
}

}  // namespace

int main(int argc, char** argv) {
  // Written first, so that the whole check below reads a game that had the
  // measuring processes' time to reach the disk, not one just written.
  TheGame();
  TheLongList();
  const int status =
      bench::RunAndReportRatios(argc, argv,
                                {{"checking a 10,000-frame game / reading every file and folder it reads",
                                  "BM_CheckGame", "BM_ReadEveryFile", 1.5},
                                 {"checking a 1,000,000-line frame list of 24 frames / reading it and them",
                                  "BM_CheckLongList", "BM_ReadLongList", 3.0}},
                                /*processes=*/9);
  ReportWholeCheck();
  return status;
}
