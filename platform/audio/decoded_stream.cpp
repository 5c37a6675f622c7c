/*
 * Decodes an MPEG file by pull: AddTo drains an SDL converter and, when that is empty, has
 * DecodeMore push another decoded frame into it, until there are enough samples or the stream
 * ends. The file's rate and channels are read once at opening and fix what the converter takes in.
 * After the end the converter is only drained.
 */
#include "platform/audio/decoded_stream.h"

#include <SDL_audio.h>
#include <mpg123.h>

#include <cstdio>

namespace platform {
namespace {

// mpg123 decodes into 32-bit floats at the file's own rate and channels;
// every rate it knows is allowed.
bool AllowFloatOutput(mpg123_handle* decoder) {
  if (mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0) != MPG123_OK) return false;
  // The list is emptied first so that float is the one encoding left: the converter reads the
  // decoded bytes as floats.
  mpg123_format_none(decoder);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) {
    mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  }
  return true;
}

}  // namespace

std::unique_ptr<DecodedStream> DecodedStream::Open(const std::filesystem::path& file, bool loop, int rate,
                                                   int channels) {
  int error = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (!decoder) return nullptr;
  long fileRate = 0;
  int fileChannels = 0;
  int encoding = 0;
  // mpg123 must find the first frame to tell the format, so a file without MPEG audio fails here
  // and not while it plays.
  if (!AllowFloatOutput(decoder) || mpg123_open(decoder, file.c_str()) != MPG123_OK ||
      mpg123_getformat(decoder, &fileRate, &fileChannels, &encoding) != MPG123_OK || fileChannels < 1) {
    mpg123_delete(decoder);
    return nullptr;
  }
  SDL_AudioStream* converter =
      SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(fileChannels), static_cast<int>(fileRate), AUDIO_F32SYS,
                         static_cast<Uint8>(channels), rate);
  if (!converter) {
    mpg123_delete(decoder);
    return nullptr;
  }
  // From here the stream owns both handles; until now each failure had to free them by hand.
  return std::unique_ptr<DecodedStream>(new DecodedStream(decoder, converter, loop, channels));
}

DecodedStream::DecodedStream(mpg123_handle* decoder, SDL_AudioStream* converter, bool loop, int channels)
    : decoder_(decoder), converter_(converter), loop_(loop), channels_(channels) {}

DecodedStream::~DecodedStream() {
  SDL_FreeAudioStream(converter_);
  mpg123_delete(decoder_);
}

bool DecodedStream::DecodeMore() {
  // A file that gives no audio from its start would make a looping stream
  // seek for ever: it ends instead.
  for (bool seeked = false;;) {
    off_t frame = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    const int result = mpg123_decode_frame(decoder_, &frame, &audio, &bytes);
    if (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
      // A notice of a new format may come without samples, which is not the end.
      if (bytes == 0) continue;
      return SDL_AudioStreamPut(converter_, audio, static_cast<int>(bytes)) == 0;
    }
    // The end and a decoding error are treated alike. `seeked` starts afresh with each call, so a
    // loop may go round any number of times as long as each round gives audio.
    if (!loop_ || seeked || mpg123_seek(decoder_, 0, SEEK_SET) < 0) return false;
    seeked = true;
  }
}

int DecodedStream::AddTo(float* out, int frames) {
  const int wanted = frames * channels_;
  buffer_.resize(static_cast<size_t>(wanted));
  int got = 0;
  while (got < wanted) {
    if (SDL_AudioStreamAvailable(converter_) > 0) {
      // The converter counts in bytes, four to a float: 512 stereo frames are 1024 samples, or
      // 4096 bytes.
      const int bytes = SDL_AudioStreamGet(converter_, buffer_.data() + got, (wanted - got) * 4);
      if (bytes <= 0) break;
      got += bytes / 4;
    } else if (ended_) {
      break;
    } else if (!DecodeMore()) {
      // The converter holds back samples while it resamples; the flush releases them, and the next
      // turns of the loop fetch them before `ended_` stops it.
      SDL_AudioStreamFlush(converter_);
      ended_ = true;
    }
  }
  for (int i = 0; i < got; ++i) out[i] += buffer_[static_cast<size_t>(i)];
  return got / channels_;
}

}  // namespace platform
