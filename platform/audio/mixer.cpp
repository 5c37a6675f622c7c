#include "platform/audio/mixer.h"

#include <algorithm>
#include <system_error>

#include "platform/audio/file_source.h"
#include "platform/audio/open_sound.h"
#include "platform/audio/stream_ahead.h"
#include "platform/audio/stream_feed.h"

namespace platform {

Mixer::Mixer() = default;

Mixer::~Mixer() {
  std::lock_guard lock(mutex_);
  for (auto& [handle, entry] : streams_) {
    entry.feed->Cancel();
    freed_.push_back(std::move(entry));
  }
  for (Entry& entry : freed_) entry.worker.join();
}

uint32_t Mixer::CreateStream(const std::filesystem::path& file, bool loop) {
  std::unique_ptr<FileSource> source = FileSource::Open(file);
  return source ? CreateStream(std::move(source), loop) : 0;
}

uint32_t Mixer::CreateStream(std::unique_ptr<ByteSource> source, bool loop) {
  std::unique_ptr<SoundDecoder> decoder = OpenSound(std::move(source));
  if (!decoder) return 0;
  auto feed = std::make_shared<StreamFeed>(kAheadFrames, kChannels);
  Entry entry{feed, {}, false};
  try {
    entry.worker = std::thread([decoder = std::move(decoder), feed, loop]() mutable {
      DecodeStreamAhead(*decoder, loop, {kRate, kChannels}, *feed);
      decoder.reset();
      feed->Exited();
    });
  } catch (const std::system_error&) {
    return 0;  // as the audio library, which fails quietly when it has no thread
  }
  std::lock_guard lock(mutex_);
  FreeFinished();
  const uint32_t handle = ++lastHandle_;
  streams_.emplace(handle, std::move(entry));
  PublishLive();
  return handle;
}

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
  std::vector<std::shared_ptr<StreamFeed>> live;
  live.reserve(streams_.size());
  for (const auto& [handle, entry] : streams_) live.push_back(entry.feed);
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

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
  {
    std::lock_guard lock(liveMutex_);
    for (const auto& feed : live_) feed->MixInto(out, frames);
  }
  std::for_each(out, out + static_cast<ptrdiff_t>(frames) * kChannels,
                [](float& sample) { sample = std::clamp(sample, -1.0f, 1.0f); });
}

size_t Mixer::StreamCount() {
  std::lock_guard lock(mutex_);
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
  for (const auto& feed : feeds) feed->WaitUntilBuffered();
}

}  // namespace platform
