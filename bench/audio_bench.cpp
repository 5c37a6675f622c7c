// What sound costs: starting a long song against a short click, and the
// processor time of mixing three streams as they play.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "ratio_report.h"

namespace {

const std::filesystem::path kTone = std::filesystem::path(KADRY_TEST_DATA) / "tone-440-stereo.mp3";

// An MP3 of about `seconds`, made of copies of the half-second test tone:
// MPEG audio is a plain sequence of frames, so copies one after the other
// play one after the other.
std::filesystem::path SongPath(double seconds) {
  return std::filesystem::temp_directory_path() / ("kadry-song-" + std::to_string(static_cast<int>(seconds)) + ".mp3");
}

std::filesystem::path Song(double seconds) {
  std::ifstream in(kTone, std::ios::binary);
  const std::string tone((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto path = SongPath(seconds);
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < static_cast<int>(seconds / 0.5); ++i) out << tone;
  return path;
}

void StartAndStop(benchmark::State& state, const std::filesystem::path& song) {
  platform::Mixer mixer;
  for (auto _ : state) {
    const uint32_t stream = mixer.CreateStream(song, true);
    mixer.Play(stream);
    mixer.Stop(stream);
    mixer.Forget(stream);
  }
}

void BM_StartTwoSecondSound(benchmark::State& state) {
  static const auto song = Song(2);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTwoSecondSound)->Unit(benchmark::kMicrosecond);

void BM_StartTenMinuteSong(benchmark::State& state) {
  static const auto song = Song(600);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTenMinuteSong)->Unit(benchmark::kMicrosecond);

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The share of one core that mixing takes while three streams play: the
// processor time of mixing ten seconds of sound over those ten seconds.
void ReportMixingLoad() {
  platform::Mixer mixer;
  for (int i = 0; i < 3; ++i) mixer.Play(mixer.CreateStream(kTone, true));
  constexpr int kSeconds = 10;
  constexpr int kChunk = 1024;
  std::vector<float> buffer(static_cast<size_t>(kChunk) * platform::Mixer::kChannels);
  const double start = ThreadSeconds();
  for (int frames = 0; frames < kSeconds * platform::Mixer::kRate; frames += kChunk) mixer.Mix(buffer.data(), kChunk);
  const double share = (ThreadSeconds() - start) / kSeconds;
  std::printf("AUDIO  mixing three live streams takes %.2f %% of one core (at most 2 %%) %s\n", share * 100,
              share <= 0.02 ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  const int result = bench::RunAndReportRatios(argc, argv,
                                               {{"creating and starting a 10-minute MP3 / a 2-second MP3",
                                                 "BM_StartTenMinuteSong", "BM_StartTwoSecondSound", 1.5}});
  ReportMixingLoad();
  for (double seconds : {2.0, 600.0}) std::filesystem::remove(SongPath(seconds));
  return result;
}
