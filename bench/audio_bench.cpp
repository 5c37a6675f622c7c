// What sound costs: starting a long song against a short sound of each
// kind, the processor time of mixing three streams as they play, and the
// longest mix while a stream's file is slower than it plays.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>
#include <vector>

#include "long_sounds.h"
#include "platform/audio/file_source.h"
#include "platform/audio/mixer.h"
#include "ratio_report.h"

namespace {

using platform::Mixer;

const std::filesystem::path kTone = std::filesystem::path(KADRY_TEST_DATA) / "tone-440-stereo.mp3";

void StartAndStop(benchmark::State& state, const std::filesystem::path& song) {
  Mixer mixer;
  for (auto _ : state) {
    const uint32_t stream = mixer.CreateStream(song, true);
    if (stream == 0) state.SkipWithError("the sound did not open");
    mixer.Play(stream);
    mixer.Stop(stream);
    mixer.Forget(stream);
  }
}

void BM_StartTwoSecondSound(benchmark::State& state) {
  static const auto song = bench::LongMp3(2);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTwoSecondSound)->Unit(benchmark::kMicrosecond);

void BM_StartTenMinuteSong(benchmark::State& state) {
  static const auto song = bench::LongMp3(600);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTenMinuteSong)->Unit(benchmark::kMicrosecond);

void BM_StartTwoSecondWave(benchmark::State& state) {
  static const auto song = bench::LongWave(2);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTwoSecondWave)->Unit(benchmark::kMicrosecond);

void BM_StartTenMinuteWave(benchmark::State& state) {
  static const auto song = bench::LongWave(600);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTenMinuteWave)->Unit(benchmark::kMicrosecond);

void BM_StartTwoSecondALawWave(benchmark::State& state) {
  static const auto song = bench::LongWave(2, bench::WaveKind::ALaw);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTwoSecondALawWave)->Unit(benchmark::kMicrosecond);

void BM_StartTenMinuteALawWave(benchmark::State& state) {
  static const auto song = bench::LongWave(600, bench::WaveKind::ALaw);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTenMinuteALawWave)->Unit(benchmark::kMicrosecond);

void BM_StartTwoSecondGsmWave(benchmark::State& state) {
  static const auto song = bench::LongWave(2, bench::WaveKind::Gsm);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTwoSecondGsmWave)->Unit(benchmark::kMicrosecond);

void BM_StartTenMinuteGsmWave(benchmark::State& state) {
  static const auto song = bench::LongWave(600, bench::WaveKind::Gsm);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTenMinuteGsmWave)->Unit(benchmark::kMicrosecond);

void BM_StartTwoSecondVorbis(benchmark::State& state) {
  static const auto song = bench::LongVorbis(2);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTwoSecondVorbis)->Unit(benchmark::kMicrosecond);

void BM_StartTenMinuteVorbis(benchmark::State& state) {
  static const auto song = bench::LongVorbis(600);
  StartAndStop(state, song);
}
BENCHMARK(BM_StartTenMinuteVorbis)->Unit(benchmark::kMicrosecond);

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

constexpr int kChunk = 1024;  // frames SDL asks for a call

// The share of one core that mixing takes while three streams play: the
// processor time of mixing ten seconds of sound over those ten seconds.
// The workers decode ahead before each call, as they do while a device
// plays; their time is theirs, not the audio thread's.
void ReportMixingLoad() {
  Mixer mixer;
  for (int i = 0; i < 3; ++i) mixer.Play(mixer.CreateStream(kTone, true));
  constexpr int kSeconds = 10;
  std::vector<float> buffer(static_cast<size_t>(kChunk) * Mixer::kChannels);
  double mixing = 0;
  for (int frames = 0; frames < kSeconds * Mixer::kRate; frames += kChunk) {
    mixer.WaitUntilBuffered();
    const double start = ThreadSeconds();
    mixer.Mix(buffer.data(), kChunk);
    mixing += ThreadSeconds() - start;
  }
  const double share = mixing / kSeconds;
  std::printf("AUDIO  mixing three live streams takes %.2f %% of one core (at most 2 %%) %s\n", share * 100,
              share <= 0.02 ? "ok" : "OVER");
}

// A file that gives its bytes slower than they play, as a busy or sleeping
// disk does.
class SlowFile : public platform::ByteSource {
 public:
  explicit SlowFile(const std::filesystem::path& file) : file_(platform::FileSource::Open(file)) {}
  size_t Read(void* out, size_t bytes) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return file_->Read(out, bytes);
  }
  bool Seek(int64_t offset, int whence) override { return file_->Seek(offset, whence); }
  int64_t Tell() override { return file_->Tell(); }

 private:
  std::unique_ptr<platform::FileSource> file_;
};

// SDL asks for the highest priority for its audio thread; so does this
// one, so that the figure is the mixer's and not the wait for a processor
// on a busy machine. False when the system refuses.
bool AsAudioThread() {
  sched_param priority{};
  priority.sched_priority = sched_get_priority_min(SCHED_FIFO);
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
}

// The longest single Mix call, paced as a device paces it, while one
// stream's file cannot keep up and two others play from ordinary files.
void ReportMixWithSlowFile() {
  const bool realTime = AsAudioThread();
  Mixer mixer;
  const auto wave = bench::LongWave(10);
  mixer.Play(mixer.CreateStream(std::make_unique<SlowFile>(wave), false));
  for (int i = 0; i < 2; ++i) mixer.Play(mixer.CreateStream(kTone, true));
  std::vector<float> buffer(static_cast<size_t>(kChunk) * Mixer::kChannels);
  const auto period = std::chrono::microseconds(1'000'000LL * kChunk / Mixer::kRate);
  auto next = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration longest{};
  for (int call = 0; call < 3 * Mixer::kRate / kChunk; ++call) {
    std::this_thread::sleep_until(next += period);
    const auto start = std::chrono::steady_clock::now();
    mixer.Mix(buffer.data(), kChunk);
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
  }
  const double milliseconds = std::chrono::duration<double, std::milli>(longest).count();
  std::printf("AUDIO  the longest mix while a file is slower than it plays takes %.3f ms (at most 1 ms) %s%s\n",
              milliseconds, milliseconds < 1 ? "ok" : "OVER",
              realTime ? "" : " (the system refused a real-time priority: the figure holds waits for a processor)");
}

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Sounds that are held and not playing, as a game's slots hold them between
// frames: once their workers have decoded ahead, they sleep until a sound
// is played or freed.
void ReportIdleStreams() {
  Mixer mixer;
  for (int i = 0; i < 3; ++i) mixer.CreateStream(kTone, true);
  mixer.WaitUntilBuffered();
  constexpr double kSeconds = 2;
  const double start = ProcessSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
  const double spent = ProcessSeconds() - start;
  std::printf("IDLE   processor seconds of three held, silent streams in %.0f idle seconds: %.4f (at most 0.001) %s\n",
              kSeconds, spent, spent <= 0.001 ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  const int result = bench::RunAndReportRatios(argc, argv,
                                               {{"creating and starting a 10-minute MP3 / a 2-second MP3",
                                                 "BM_StartTenMinuteSong", "BM_StartTwoSecondSound", 1.5},
                                                {"creating and starting a 10-minute WAV / a 2-second WAV",
                                                 "BM_StartTenMinuteWave", "BM_StartTwoSecondWave", 1.5},
                                                {"creating and starting a 10-minute A-law WAV / a 2-second one",
                                                 "BM_StartTenMinuteALawWave", "BM_StartTwoSecondALawWave", 1.5},
                                                {"creating and starting a 10-minute GSM 6.10 WAV / a 2-second one",
                                                 "BM_StartTenMinuteGsmWave", "BM_StartTwoSecondGsmWave", 1.5},
                                                {"creating and starting a 10-minute Ogg / a 2-second Ogg",
                                                 "BM_StartTenMinuteVorbis", "BM_StartTwoSecondVorbis", 1.5}});
  ReportMixingLoad();
  ReportMixWithSlowFile();
  ReportIdleStreams();
  bench::RemoveLongSounds();
  return result;
}
