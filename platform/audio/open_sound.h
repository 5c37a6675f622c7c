#pragma once

#include <memory>

#include "platform/audio/byte_source.h"
#include "platform/audio/sound_decoder.h"

namespace platform {

// The decoder for whatever kind of sound the source holds, told by its
// content; null when it holds no sound that can be played. Reads only the
// start of the source.
std::unique_ptr<SoundDecoder> OpenSound(std::unique_ptr<ByteSource> source);

}  // namespace platform
