#include "platform/audio/stream_ahead.h"

#include <algorithm>
#include <vector>

#include "platform/audio/rate_converter.h"

namespace platform {
namespace {

constexpr int kChunkFrames = 2048;

}  // namespace

void DecodeStreamAhead(SoundDecoder& decoder, bool loop, SoundFormat output, StreamFeed& feed) {
  RateConverter converter(output);
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(output.channels));
  bool decoded = false;
  // A file that gives no audio from its start would make a looping stream
  // rewind for ever: it ends instead.
  bool rewoundSinceAudio = false;
  while (feed.WaitForRoom()) {
    const int converted = converter.Get(chunk.data(), std::min(kChunkFrames, feed.Ring().Free()));
    if (converted > 0) {
      feed.Ring().Write(chunk.data(), converted);
      feed.Produced();
      continue;
    }
    if (decoded) break;
    const std::span<const float> samples = decoder.Decode();
    if (!samples.empty() && converter.Put(samples, decoder.Format())) {
      rewoundSinceAudio = false;
    } else if (samples.empty() && loop && !rewoundSinceAudio && decoder.Rewind()) {
      rewoundSinceAudio = true;
    } else {
      converter.Flush();
      decoded = true;
    }
  }
  feed.Finish();
}

}  // namespace platform
