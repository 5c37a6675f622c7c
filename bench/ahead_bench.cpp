// Decoding ahead: a click on a frame whose pictures were decoded while the
// user read costs what copying its two pictures to the window costs; over a
// whole game it costs no more processor time than decoding at the click,
// little more memory, and nothing while the player waits.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/player.h"
#include "engine/decode_ahead.h"
#include "fixtures.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/stage.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/cp1251.h"
#include "platform/threads/idle_worker.h"
#include "ratio_report.h"

namespace {

using platform::Win1251;

constexpr int kFrames = 200;

// A linear game of 200 frames, each with pictures of its own: the message
// and the first answer lead to the next frame, the last back to the first.
// Written once by the benchmark; the processes of the walks play the same
// copy (named in kGameVariable), so that their processor time is the walk's.
constexpr const char* kGameVariable = "KADRY_AHEAD_GAME";

struct LinearGame {
  std::optional<bench::TempGame> temp;
  std::filesystem::path root;
  sound::SilentOutput silent;

  LinearGame() {
    if (const char* written = std::getenv(kGameVariable)) {
      root = written;
      return;
    }
    root = temp.emplace("kadry-ahead").root();
    setenv(kGameVariable, root.c_str(), 1);
    std::string list;
    for (int i = 0; i < kFrames; ++i) list.append("f").append(std::to_string(i)).append("\r\n");
    bench::WriteFile(root / "Кадры.txt", list);
    bench::WriteFile(root / "Переменные.txt", "");
    for (int i = 0; i < kFrames; ++i) {
      const auto folder = root / "Кадры" / bench::FrameName(i);
      bench::WriteFile(folder / "фон.jpg", bench::PhotoJpeg(800, 600, i));
      bench::WriteFile(folder / "диалог.jpg", bench::PhotoJpeg(800, 121, i));
      std::string dialog = Win1251(u8"[фон]\r\nтекст=Место ").append(std::to_string(i));
      dialog.append(Win1251(u8"\r\n[диалог]\r\nдиалог=Кадр ")).append(std::to_string(i));
      dialog.append(Win1251(u8". Что дальше?\r\nответ1=Дальше\r\n[действия]\r\nответ1="));
      dialog.append(std::to_string((i + 1) % kFrames)).append("\r\n");
      bench::WriteFile(folder / "диалог.ini", dialog);
    }
    Enter();
  }
  void Enter() const { std::filesystem::current_path(root); }
};

LinearGame& TheGame() {
  static LinearGame game;
  return game;
}

// The player over the game, its first frame on screen.
struct Playing {
  explicit Playing(size_t cacheBytes) : player(TheGame().root, false, TheGame().silent, cacheBytes) {
    player.Form2().Label1Click();
    platform::PaintChangedForms();
  }
  void Click() {
    ui::TForm1& form = player.Form1();
    const SDL_Point at = form.Label11.FormPosition();
    form.MouseDown(at.x + 2, at.y + 2, platform::MouseButton::Left);
    form.MouseUp(at.x + 2, at.y + 2, platform::MouseButton::Left);
    platform::PaintChangedForms();
  }
  // The frame is on screen: the event loop lets the helper start.
  static void Shown() { platform::ReleaseIdleWork(); }
  void WaitForHelper() {
    if (engine::DecodeAhead* ahead = player.Session().ahead) ahead->WaitIdle();
  }
  app::Player player;
};

bool StartDisplay(benchmark::State& state) {
  if (platform::StartVideo()) return true;
  state.SkipWithError("no display");
  return false;
}

// From a click to the new frame on screen, the helper done with its
// pictures while the user read.
void BM_ClickDecodedAhead(benchmark::State& state) {
  if (!StartDisplay(state)) return;
  TheGame().Enter();
  Playing playing(app::kPictureCacheBytes);
  for (auto _ : state) {
    state.PauseTiming();
    playing.WaitForHelper();
    state.ResumeTiming();
    playing.Click();
  }
}
// Each click waits for the helper's decoding, unmeasured: a short measured
// time per repetition keeps the run of several processes short.
BENCHMARK(BM_ClickDecodedAhead)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

using FramePictures = std::array<platform::SharedBitmap, 2>;

FramePictures DecodeFramePictures(int frame) {
  std::string folder = Win1251(u8"Кадры\\");
  folder.append(bench::FrameName(frame)).append("\\");
  const auto load = [&](const char8_t* name) {
    const std::string game = folder + Win1251(name);
    return platform::LoadPictureFile({TheGame().root / "Кадры" / bench::FrameName(frame) /
                                          std::filesystem::path(reinterpret_cast<const char*>(name)),
                                      game});
  };
  return {load(u8"фон.jpg"), load(u8"диалог.jpg")};
}

void ShowPictures(Playing& playing, const FramePictures& pictures) {
  playing.player.Form1().fon.SetPicture(pictures[0]);
  playing.player.Form1().Image2.SetPicture(pictures[1]);
  platform::PaintChangedForms();
}

// The floor: the two pictures of the next frame, decoded by a worker of the
// helper's kind while the player waited, put into the window's controls and
// copied to the screen. A click comes after such a wait, and so does this
// copy: the pictures fresh from another thread, the player's thread and the
// display server woken from sleep. The pictures of the frame before are let
// go outside the measured time, as the helper's cache lets them go.
void BM_CopyTwoPictures(benchmark::State& state) {
  if (!StartDisplay(state)) return;
  TheGame().Enter();
  Playing playing(0);
  platform::IdleWorker worker;
  FramePictures next, shown, before;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before = {};  // the pictures of the frame before last, which no control shows now
    frame = (frame + 1) % kFrames;
    worker.Post([&next, frame](const std::function<bool()>& /*dropped*/) { next = DecodeFramePictures(frame); });
    worker.WaitIdle();
    state.ResumeTiming();
    ShowPictures(playing, next);
    before = std::exchange(shown, std::exchange(next, {}));
  }
}
BENCHMARK(BM_CopyTwoPictures)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

// The same copies one after the other, of pictures decoded long before:
// nothing happens between two copies, which no click meets. Told for
// comparison with the floor above.
constexpr int kBusyFrames = 24;

void BM_CopyInABusyLoop(benchmark::State& state) {
  if (!StartDisplay(state)) return;
  TheGame().Enter();
  Playing playing(0);
  std::vector<FramePictures> pictures(kBusyFrames);
  for (int i = 0; i < kBusyFrames; ++i) pictures[static_cast<size_t>(i)] = DecodeFramePictures(i);
  size_t next = 0;
  for (auto _ : state) {
    next = (next + 1) % pictures.size();
    ShowPictures(playing, pictures[next]);
  }
}
BENCHMARK(BM_CopyInABusyLoop)->Unit(benchmark::kMicrosecond)->MinTime(0.1);

// One whole walk through the game, in a process of its own so that its
// processor time and its peak memory are its own. Between two clicks the
// user reads, and the player sleeps, as long with the helper as without:
// the helper does its work meanwhile, as it does for a real reader.
constexpr std::chrono::milliseconds kReading{10};

struct Walk {
  double seconds = 0;
  long peakKiB = 0;
};

int ChildWalk(bool ahead) {
  if (!platform::StartVideo()) return 1;
  TheGame().Enter();
  Playing playing(ahead ? app::kPictureCacheBytes : 0);
  for (int i = 0; i < kFrames; ++i) {
    std::this_thread::sleep_for(kReading);
    playing.WaitForHelper();  // a slow machine's helper may not be done
    playing.Click();
    Playing::Shown();
  }
  playing.WaitForHelper();
  return 0;
}

Walk RunWalk(const char* program, bool ahead, int processor) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    sched_setaffinity(0, sizeof one, &one);
    execl(program, program, ahead ? "--walk=ahead" : "--walk=plain", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

// The processors this benchmark may run on.
std::vector<int> Processors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  std::vector<int> processors;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &allowed)) processors.push_back(cpu);
    }
  }
  if (processors.empty()) processors.push_back(0);
  return processors;
}

// The two walks of a pair run one after the other on the same processor,
// each the whole walk with its helper: the processors of a shared virtual
// machine differ in speed (here by up to a fifth, from minute to minute),
// and a helper on the faster or the slower one would make the figure the
// processors' and not the player's. The pairs take the processors in turn,
// and each kind goes first in half of them; each figure is the median of
// the pairs' ratios, which a machine that gets busier or quieter over the
// minutes moves less than the ratio of the two kinds' medians.
constexpr int kWalkPairs = 16;

void ReportWalks(const char* program) {
  if (!std::getenv("DISPLAY")) {
    std::printf("WALK   no display: the walk figures need one (make bench starts Xvfb)\n");
    return;
  }
  TheGame();  // written once, before the children
  std::vector<double> cpu, memory, aheadSeconds, plainSeconds, aheadPeak, plainPeak;
  const std::vector<int> processors = Processors();
  for (int pair = 0; pair < kWalkPairs; ++pair) {
    const int processor = processors[static_cast<size_t>(pair) % processors.size()];
    const bool aheadFirst = (pair / 2) % 2 == 0;
    const Walk first = RunWalk(program, aheadFirst, processor);
    const Walk second = RunWalk(program, !aheadFirst, processor);
    const Walk& ahead = aheadFirst ? first : second;
    const Walk& plain = aheadFirst ? second : first;
    cpu.push_back(ahead.seconds / plain.seconds);
    memory.push_back(static_cast<double>(ahead.peakKiB) / static_cast<double>(plain.peakKiB));
    aheadSeconds.push_back(ahead.seconds);
    plainSeconds.push_back(plain.seconds);
    aheadPeak.push_back(static_cast<double>(ahead.peakKiB));
    plainPeak.push_back(static_cast<double>(plain.peakKiB));
  }
  const auto range = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f to %.2f", values.front(), values.back());
    return std::string(text);
  };
  const double cpuRatio = bench::Median(cpu);
  const double memoryRatio = bench::Median(memory);
  std::printf("RATIO %-60s %6.2fx  (at most 1.05x) %s; %.2f s / %.2f s; pairs %s\n",
              "processor time of a 200-frame walk: decoding ahead / at the click", cpuRatio,
              cpuRatio <= 1.05 ? "ok" : "OVER", bench::Median(aheadSeconds), bench::Median(plainSeconds),
              range(cpu).c_str());
  std::printf("RATIO %-60s %6.2fx  (at most 1.5x) %s; %.1f MiB / %.1f MiB; pairs %s\n",
              "peak memory of that walk: decoding ahead / at the click", memoryRatio,
              memoryRatio <= 1.5 ? "ok" : "OVER", bench::Median(aheadPeak) / 1024, bench::Median(plainPeak) / 1024,
              range(memory).c_str());
}

// Processor seconds of a process of its own, from its /proc entry.
double ProcessorSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::vector<std::string> fields;
  std::string field;
  for (const char c : text.substr(text.rfind(')') + 2)) {
    if (c == ' ') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // Fields 14 and 15 of the entry: user and system time.
  return (std::stod(fields.at(11)) + std::stod(fields.at(12))) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int ChildIdle() {
  if (!platform::StartVideo()) return 1;
  TheGame().Enter();
  Playing playing(app::kPictureCacheBytes);
  playing.Click();
  playing.WaitForHelper();
  platform::RunEventLoop([] { return false; });
  return 0;
}

// Ten seconds of a player waiting for the user after the helper is done,
// with no sound playing.
void ReportIdle(const char* program) {
  if (!std::getenv("DISPLAY")) return;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, "--walk=idle", static_cast<char*>(nullptr));
    _exit(127);
  }
  sleep(2);  // the window opens, the frame shows, the helper decodes
  const double before = ProcessorSecondsOf(child);
  sleep(10);
  const double idle = ProcessorSecondsOf(child) - before;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  std::printf("IDLE   processor seconds of the player in 10 idle seconds after decoding ahead: %.3f (must be 0) %s\n",
              idle, idle == 0 ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--walk=ahead") return ChildWalk(true);
  if (argc == 2 && std::string(argv[1]) == "--walk=plain") return ChildWalk(false);
  if (argc == 2 && std::string(argv[1]) == "--walk=idle") return ChildIdle();
  // The walks take a minute; a run that picks benchmarks is about them.
  const bool picked = std::any_of(argv + 1, argv + argc, [](const char* argument) {
    return std::string_view(argument).starts_with("--benchmark_filter");
  });
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  if (!picked) {
    ReportWalks(program.c_str());
    ReportIdle(program.c_str());
  }
  return bench::RunAndReportRatios(argc, argv,
                                   {{"from a click to the new frame on screen, decoded ahead / copying its two "
                                     "pictures, decoded ahead, to the window",
                                     "BM_ClickDecodedAhead", "BM_CopyTwoPictures", 1.5}},
                                   /*processes=*/9);
}
