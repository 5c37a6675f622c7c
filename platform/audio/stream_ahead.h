#pragma once

#include "platform/audio/sound_decoder.h"
#include "platform/audio/stream_feed.h"

namespace platform {

// The work of a stream's worker thread: decodes the sound, converted to
// `output`, into the feed's ring whenever it has room, until the sound ends
// (a looping one starts again at its first sample instead) or the stream is
// freed. Only this thread touches the file and the decoder.
void DecodeStreamAhead(SoundDecoder& decoder, bool loop, SoundFormat output, StreamFeed& feed);

}  // namespace platform
