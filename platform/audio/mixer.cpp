#include "platform/audio/mixer.h"

#include <mpg123.h>

#include <algorithm>

#include "platform/audio/decoded_stream.h"

namespace platform {

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

uint32_t Mixer::CreateStream(const std::filesystem::path& file, bool loop) {
  // Opening and reading the first frame happen here, outside the lock, so the
  // audio thread never waits for a disk.
  std::unique_ptr<DecodedStream> stream = DecodedStream::Open(file, loop, kRate, kChannels);
  if (!stream) return 0;
  std::lock_guard lock(mutex_);
  FreeFinished();
  const uint32_t handle = ++lastHandle_;
  streams_[handle].stream = std::move(stream);
  return handle;
}

void Mixer::Play(uint32_t stream) {
  std::lock_guard lock(mutex_);
  if (auto it = streams_.find(stream); it != streams_.end()) it->second.playing = true;
}

void Mixer::Stop(uint32_t stream) {
  std::lock_guard lock(mutex_);
  if (auto it = streams_.find(stream); it != streams_.end()) it->second.playing = false;
  FreeFinished();
}

void Mixer::Forget(uint32_t stream) {
  std::lock_guard lock(mutex_);
  if (auto it = streams_.find(stream); it != streams_.end()) it->second.forgotten = true;
  FreeFinished();
}

void Mixer::FreeFinished() {
  std::erase_if(streams_, [](const auto& entry) { return entry.second.forgotten && !entry.second.playing; });
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& [handle, entry] : streams_) {
    if (entry.playing && entry.stream->AddTo(out, frames) < frames) entry.playing = false;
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
  auto it = streams_.find(stream);
  return it != streams_.end() && it->second.playing;
}

}  // namespace platform
