#include "sound/mixer_output.h"

namespace sound {

void MixerOutput::OpenDevice() { device_.Open(); }

StreamHandle MixerOutput::CreateStream(const platform::HostFile& file, bool loop) {
  return device_.IsOpen() && !file.absent ? mixer_.CreateStream(file.path, loop) : 0;
}

}  // namespace sound
