// Start-up: from starting the player on the demo to its menu on the screen,
// against starting a bare SDL program that shows a window of one colour.
// Each start is a process of its own; the starts of the two take turns.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kStarts = 15;
// The player loads a text renderer, a picture decoder and the font
// configuration that a bare window does not, and lays out its menu.
constexpr double kLimit = 1.35;

// Milliseconds from the fork to the byte the program writes once its
// window is on screen; a negative number when it never came.
double StartToShown(const char* program, const char* game) {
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

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::printf("START  no display: the start-up figure needs one (make bench starts Xvfb)\n");
    return 0;
  }
  std::vector<double> player;
  std::vector<double> bare;
  for (int i = 0; i < kStarts; ++i) {
    player.push_back(StartToShown(KADRY_PROGRAM, KADRY_DEMO_DIR));
    bare.push_back(StartToShown(KADRY_BARE_WINDOW, nullptr));
  }
  if (*std::min_element(player.begin(), player.end()) < 0 || *std::min_element(bare.begin(), bare.end()) < 0) {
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
  return 0;
}
