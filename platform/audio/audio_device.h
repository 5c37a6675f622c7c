#pragma once

#include <cstdint>

#include "platform/audio/mixer.h"

namespace platform {

// The system's default audio output, fed by a mixer on SDL's audio thread.
class AudioDevice {
 public:
  explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the output at the mixer's rate and starts it; false when there is
  // no output to open. Opening twice does nothing more.
  bool Open();
  bool IsOpen() const { return device_ != 0; }

 private:
  Mixer& mixer_;
  uint32_t device_ = 0;
};

}  // namespace platform
