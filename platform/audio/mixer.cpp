/*
 * Brings three kinds of thread together: the program's calls change `streams_` under `mutex_`, one
 * worker per stream fills that stream's feed, and the audio thread sums the feeds listed in
 * `live_`. A change of `streams_` reaches the audio thread as a new list swapped in under
 * `liveMutex_`; where both locks are held, `mutex_` is taken first. A stream leaves in two steps:
 * it is cancelled and moved to `freed_`, then joined once its worker has exited.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <system_error>

#include "platform/audio/file_source.h"
#include "platform/audio/open_sound.h"
#include "platform/audio/stream_ahead.h"
#include "platform/audio/stream_feed.h"

namespace platform {

Mixer::Mixer() {
  for (std::vector<float>& sum : sums_) sum.resize(static_cast<size_t>(kMixChunk) * kChannels);
}

Mixer::~Mixer() {
  std::lock_guard lock(mutex_);
  for (auto& [handle, entry] : streams_) {
    // All workers are told to stop before any is joined, so they wind down side by side. Each must
    // be joined, as destroying a running std::thread ends the program.
    entry.feed->Cancel();
    freed_.push_back(std::move(entry));
  }
  for (Entry& entry : freed_) entry.worker.join();
}

uint32_t Mixer::CreateStream(const std::filesystem::path& file, bool loop, int group) {
  std::unique_ptr<FileSource> source = FileSource::Open(file);
  return source ? CreateStream(std::move(source), loop, group) : 0;
}

uint32_t Mixer::CreateStream(std::unique_ptr<ByteSource> source, bool loop, int group) {
  std::unique_ptr<SoundDecoder> decoder = OpenSound(std::move(source));
  if (!decoder) return 0;
  auto feed = std::make_shared<StreamFeed>(kAheadFrames, kChannels);
  // The clamp keeps the group a valid index for MixChunk: 5 becomes 1, and -1 becomes 0.
  Entry entry{feed, {}, false, std::clamp(group, 0, kGroups - 1)};
  try {
    entry.worker = std::thread([decoder = std::move(decoder), feed, loop]() mutable {
      DecodeStreamAhead(*decoder, loop, {kRate, kChannels}, *feed);
      // The decoder goes before the exit is announced, so that a join after HasExited does not
      // wait for it to be destroyed.
      decoder.reset();
      feed->Exited();
    });
  } catch (const std::system_error&) {
    return 0;  // as the audio library, which fails quietly when it has no thread
  }
  // Locked only now, so that a slow read of the header holds up no other call.
  std::lock_guard lock(mutex_);
  FreeFinished();
  // Counted up before use: the first handle is 1, as 0 stands for failure.
  const uint32_t handle = ++lastHandle_;
  streams_.emplace(handle, std::move(entry));
  PublishLive();
  return handle;
}

// The caller holds `mutex_`.
std::shared_ptr<StreamFeed> Mixer::Find(uint32_t stream) {
  auto it = streams_.find(stream);
  return it == streams_.end() ? nullptr : it->second.feed;
}

void Mixer::Play(uint32_t stream) {
  std::lock_guard lock(mutex_);
  if (auto feed = Find(stream)) feed->SetPlaying(true);
}

void Mixer::Stop(uint32_t stream) {
  std::lock_guard lock(mutex_);
  if (auto feed = Find(stream)) feed->SetPlaying(false);
  // A stream forgotten earlier is freed by this very stop.
  FreeFinished();
}

void Mixer::Forget(uint32_t stream) {
  std::lock_guard lock(mutex_);
  if (auto it = streams_.find(stream); it != streams_.end()) it->second.forgotten = true;
  FreeFinished();
}

// A freed stream's worker may be in the middle of a slow read: it is told
// to stop and joined later, once it has, so that no call here waits for it.
void Mixer::FreeFinished() {
  // The caller holds `mutex_`.
  const size_t before = streams_.size();
  for (auto it = streams_.begin(); it != streams_.end();) {
    if (it->second.forgotten && !it->second.feed->IsPlaying()) {
      it->second.feed->Cancel();
      freed_.push_back(std::move(it->second));
      it = streams_.erase(it);
    } else {
      ++it;
    }
  }
  if (streams_.size() != before) PublishLive();
  JoinExitedWorkers();
}

void Mixer::PublishLive() {
  // Built before the lock is taken, so the audio thread waits for no more than the swap.
  std::vector<LiveStream> live;
  live.reserve(streams_.size());
  for (const auto& [handle, entry] : streams_) live.push_back({entry.feed, entry.group});
  {
    std::lock_guard lock(liveMutex_);
    live_.swap(live);
  }
  // The old list, and any feed only it held, is let go here, off the audio
  // thread.
}

void Mixer::JoinExitedWorkers() {
  std::erase_if(freed_, [](Entry& entry) {
    if (!entry.feed->HasExited()) return false;
    entry.worker.join();
    return true;
  });
}

void Mixer::SetGroupGain(int group, float gain) {
  if (group < 0 || group >= kGroups) return;
  // Relaxed order is enough: the gain is a value on its own and announces no other data.
  gains_[static_cast<size_t>(group)].store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Mixer::Mix(float* out, int frames) {
  for (int done = 0; done < frames;) {
    // 10000 frames are mixed as 4096, 4096 and 1808, since the sums have room for kMixChunk
    // frames.
    const int chunk = std::min(frames - done, kMixChunk);
    MixChunk(out + static_cast<ptrdiff_t>(done) * kChannels, chunk);
    done += chunk;
  }
}

void Mixer::MixChunk(float* out, int frames) {
  const auto samples = static_cast<ptrdiff_t>(frames) * kChannels;
  for (std::vector<float>& sum : sums_) std::fill(sum.begin(), sum.begin() + samples, 0.0f);
  {
    std::lock_guard lock(liveMutex_);
    for (const LiveStream& stream : live_)
      stream.feed->MixInto(sums_[static_cast<size_t>(stream.group)].data(), frames);
  }
  // Cleared because AddGroup adds to it. The clamp comes after both groups, so they meet at full
  // range first.
  std::fill(out, out + samples, 0.0f);
  for (int group = 0; group < kGroups; ++group) AddGroup(group, out, frames);
  std::for_each(out, out + samples, [](float& sample) { sample = std::clamp(sample, -1.0f, 1.0f); });
}

void Mixer::AddGroup(int group, float* out, int frames) {
  const auto at = static_cast<size_t>(group);
  const float from = mixedGains_[at];
  const float to = gains_[at].load(std::memory_order_relaxed);
  // Stored at once, so the glide ends with this chunk and the next starts from the new gain.
  mixedGains_[at] = to;
  const float* sum = sums_[at].data();
  const float step = (to - from) / static_cast<float>(frames);
  for (ptrdiff_t frame = 0; frame < frames; ++frame) {
    // Counting from 1 makes the last frame land on the new gain: from 1 to 0 over 4 frames gives
    // 0.75, 0.5, 0.25, 0.
    const float gain = from == to ? to : from + step * static_cast<float>(frame + 1);
    for (ptrdiff_t channel = 0; channel < kChannels; ++channel) {
      out[frame * kChannels + channel] += sum[frame * kChannels + channel] * gain;
    }
  }
}

size_t Mixer::StreamCount() {
  std::lock_guard lock(mutex_);
  // Frees first, so forgotten streams that have ended are not counted.
  FreeFinished();
  return streams_.size();
}

bool Mixer::IsPlaying(uint32_t stream) {
  std::lock_guard lock(mutex_);
  auto feed = Find(stream);
  return feed && feed->IsPlaying();
}

void Mixer::WaitUntilBuffered() {
  std::vector<std::shared_ptr<StreamFeed>> feeds;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [handle, entry] : streams_) feeds.push_back(entry.feed);
  }
  // Waits without `mutex_`, so other calls go on; the shared pointers keep the feeds alive even if
  // their streams are freed meanwhile.
  for (const auto& feed : feeds) feed->WaitUntilBuffered();
}

}  // namespace platform
