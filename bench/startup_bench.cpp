// Start-up: from starting the player on the demo to its menu on the screen,
// against starting a bare SDL program that shows a window of one colour;
// a 200-frame game started from its zip once it was unpacked, against the
// same game started from its folder; and the library with 200 games on the
// screen, against the demo's menu. Each start is a process of its own; the
// starts of the five take turns.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/library/archived_games.h"
#include "fixtures.h"
#include "platform/text/cp1251.h"

namespace {

constexpr int kStarts = 15;
// The player loads a text renderer, a picture decoder and the font
// configuration that a bare window does not, and lays out its menu.
constexpr double kLimit = 1.35;
// The unpacked copy is found by the archive's path, size and time, which
// costs a few small reads before the same start as the folder's.
constexpr double kArchiveLimit = 1.2;
constexpr int kFrames = 200;
// The library lists its games at once and leaves their pictures to a
// thread of their own: what it adds to a start is a look into each folder.
constexpr double kLibraryLimit = 1.5;
constexpr int kLibraryGames = 200;

// 200 games in ~/Games of `home`, each a frame list and a menu picture.
void WriteLibrary(const std::filesystem::path& home) {
  for (int i = 0; i < kLibraryGames; ++i) {
    const std::filesystem::path game = home / "Games" / ("Игра " + std::to_string(i));
    bench::WriteFile(game / "Кадры.txt", platform::Win1251(u8"Начало\r\n"));
    bench::WriteFile(game / "меню" / "фон.jpg", bench::PhotoJpeg(800, 600, i));
  }
}

// A game of 200 frames, each with a picture and a dialogue, and a menu
// picture; in `root`, and zipped into `zip` under a folder of its name.
void WriteGame(const std::filesystem::path& root, const std::filesystem::path& zip) {
  const std::filesystem::path game = root / "Маяк";
  std::string list;
  for (int i = 0; i < kFrames; ++i) list.append(bench::FrameName(i)).append("\r\n");
  bench::WriteFile(game / "Кадры.txt", list);
  bench::WriteFile(game / "меню" / "фон.jpg", bench::PhotoJpeg(800, 600));
  for (int i = 0; i < kFrames; ++i) {
    const std::filesystem::path folder = game / "Кадры" / bench::FrameName(i);
    bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(800, 600, i));
    std::string dialog = platform::Win1251(u8"[диалог]\r\nдиалог=Кадр ").append(std::to_string(i));
    dialog.append(platform::Win1251(u8"\r\nответ1=Дальше\r\n[действия]\r\nответ1="));
    bench::WriteFile(folder / "диалог.ini", dialog.append(std::to_string((i + 1) % kFrames)).append("\r\n"));
  }
  bench::ZipFolder(root, zip);
}

// Milliseconds from the fork to the byte the program writes once its
// window is on screen; a negative number when it never came.
// With `home`, the program starts there with no game, as from a desktop
// menu, the user's folders under it.
double StartToShown(const char* program, const char* game, const char* home = nullptr) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const std::string fd = std::to_string(pipeEnds[1]);
    setenv("KADRY_SHOWN_FD", fd.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (home) {
      unsetenv("XDG_CONFIG_HOME");
      unsetenv("XDG_CACHE_HOME");
      if (setenv("HOME", home, 1) != 0 || chdir(home) != 0) _exit(127);
    }
    execl(program, program, game, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  char byte = 0;
  const bool shown = read(pipeEnds[0], &byte, 1) == 1;
  const auto end = std::chrono::steady_clock::now();
  close(pipeEnds[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // The display server tidies up after the program it lost while the next
  // one would start: each start begins on a quiet machine.
  usleep(100'000);
  return shown ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool AllShown(const std::vector<std::vector<double>>& starts) {
  return std::all_of(starts.begin(), starts.end(), [](const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end()) >= 0;
  });
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::printf("START  no display: the start-up figure needs one (make bench starts Xvfb)\n");
    return 0;
  }
  // The copy goes under a data folder of the benchmark's own.
  const bench::TempGame temp("kadry-startup");
  const std::filesystem::path zip = temp.root() / "Маяк.zip";
  WriteGame(temp.root() / "folder", zip);
  setenv("XDG_DATA_HOME", (temp.root() / "data").c_str(), 1);
  const std::string folder = (temp.root() / "folder" / "Маяк").string();
  // Unpacked as the first start would unpack it: the starts measured play
  // the copy.
  app::OpenArchivedGame(zip);
  const std::string home = (temp.root() / "home").string();
  WriteLibrary(home);
  std::vector<double> library;
  std::vector<double> player;
  std::vector<double> bare;
  std::vector<double> fromFolder;
  std::vector<double> fromZip;
  for (int i = 0; i < kStarts; ++i) {
    player.push_back(StartToShown(KADRY_PROGRAM, KADRY_DEMO_DIR));
    bare.push_back(StartToShown(KADRY_BARE_WINDOW, nullptr));
    fromFolder.push_back(StartToShown(KADRY_PROGRAM, folder.c_str()));
    fromZip.push_back(StartToShown(KADRY_PROGRAM, zip.c_str()));
    library.push_back(StartToShown(KADRY_PROGRAM, nullptr, home.c_str()));
  }
  if (!AllShown({player, bare, fromFolder, fromZip, library})) {
    std::printf("START  a program did not show its window\n");
    return 1;
  }
  const double ours = Median(player);
  const double floor = Median(bare);
  // No program that opens a window through SDL starts faster than the bare
  // one, which on a slow machine alone takes longer than a fixed figure
  // could allow: the player is measured against it.
  std::printf("TIME  %-60s %6.1f ms  (a bare SDL window: %.1f ms)\n",
              "from starting the player on the demo to its menu on screen", ours, floor);
  std::printf("RATIO %-60s %6.2fx  (at most %.2fx) %s\n", "that start-up / a bare SDL window shown", ours / floor,
              kLimit, ours / floor <= kLimit ? "ok" : "OVER");
  const double archived = Median(fromZip);
  const double plain = Median(fromFolder);
  std::printf("TIME  %-60s %6.1f ms  (the game as a folder: %.1f ms)\n",
              "from kadry GAME.zip of a 200-frame game, the second time, to its menu on screen", archived, plain);
  std::printf("RATIO %-60s %6.2fx  (at most %.2fx) %s\n",
              "kadry GAME.zip of a 200-frame game to its menu, the second time / the same game as a folder",
              archived / plain, kArchiveLimit, archived / plain <= kArchiveLimit ? "ok" : "OVER");
  const double listed = Median(library);
  std::printf("TIME  %-60s %6.1f ms  (the demo's menu: %.1f ms)\n",
              "from starting the player with no game to its library of 200 games on screen", listed, ours);
  std::printf("RATIO %-60s %6.2fx  (at most %.2fx) %s\n",
              "the library with 200 games on screen / the game menu's start-up", listed / ours, kLibraryLimit,
              listed / ours <= kLibraryLimit ? "ok" : "OVER");
  return 0;
}
