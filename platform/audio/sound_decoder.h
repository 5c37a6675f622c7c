#pragma once

#include <span>

namespace platform {

struct SoundFormat {
  int rate = 0;
  int channels = 0;
  bool operator==(const SoundFormat&) const = default;
};

// One kind of sound file, decoded a piece at a time. A decoder is used by
// one thread at a time.
class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;

  // The format of the samples that the last Decode gave; before the first,
  // the format the file starts with.
  virtual SoundFormat Format() const = 0;
  // The next samples, interleaved floats in Format(), valid until the next
  // call; empty at the end of the sound or where the data cannot be decoded
  // any further.
  virtual std::span<const float> Decode() = 0;
  // Back to the first sample; false when the source cannot go back.
  virtual bool Rewind() = 0;
};

}  // namespace platform
