#pragma once

#include <memory>

#include "platform/audio/byte_source.h"
#include "platform/audio/sound_decoder.h"

namespace platform {

// A decoder of the WAV file the source holds, by the encoding its header
// names: the sample codecs of WaveDecoder, MPEG audio in its data chunk
// (as Windows' tools wrapped an MP3), GSM 6.10 through libsndfile. Null for
// a damaged header or an encoding none of them knows.
std::unique_ptr<SoundDecoder> OpenWave(std::unique_ptr<ByteSource> source);

}  // namespace platform
