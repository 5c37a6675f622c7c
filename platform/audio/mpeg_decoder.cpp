#include "platform/audio/mpeg_decoder.h"

#include <mpg123.h>

#include <cstdio>

namespace platform {
namespace {

mpg123_ssize_t ReadSource(void* source, void* out, size_t bytes) {
  return static_cast<mpg123_ssize_t>(static_cast<ByteSource*>(source)->Read(out, bytes));
}

off_t SeekSource(void* source, off_t offset, int whence) {
  auto* bytes = static_cast<ByteSource*>(source);
  return bytes->Seek(offset, whence) ? static_cast<off_t>(bytes->Tell()) : -1;
}

// mpg123 decodes into 32-bit floats at the file's own rate and channels;
// every rate it knows is allowed.
bool Configure(mpg123_handle* decoder) {
  if (mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0) != MPG123_OK) return false;
  // The first frame is looked for past any junk, as far as the file goes.
  if (mpg123_param(decoder, MPG123_RESYNC_LIMIT, -1, 0) != MPG123_OK) return false;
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

std::unique_ptr<MpegDecoder> MpegDecoder::Open(std::unique_ptr<ByteSource> source) {
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle) return nullptr;
  std::unique_ptr<MpegDecoder> decoder(new MpegDecoder(std::move(source), handle));
  if (!Configure(handle) || mpg123_replace_reader_handle(handle, ReadSource, SeekSource, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle, decoder->source_.get()) != MPG123_OK || !decoder->ReadFormat()) {
    return nullptr;
  }
  return decoder;
}

MpegDecoder::~MpegDecoder() { mpg123_delete(decoder_); }

bool MpegDecoder::ReadFormat() {
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || channels < 1) return false;
  format_ = {static_cast<int>(rate), channels};
  return true;
}

std::span<const float> MpegDecoder::Decode() {
  for (;;) {
    off_t frame = 0;
    unsigned char* audio = nullptr;
    size_t bytes = 0;
    const int result = mpg123_decode_frame(decoder_, &frame, &audio, &bytes);
    // A new format comes with no samples; the frames after it are in it.
    if (result == MPG123_NEW_FORMAT) {
      if (!ReadFormat()) return {};
      continue;
    }
    if (result != MPG123_OK) return {};
    if (bytes > 0) return {reinterpret_cast<const float*>(audio), bytes / sizeof(float)};
  }
}

bool MpegDecoder::Rewind() { return mpg123_seek(decoder_, 0, SEEK_SET) >= 0; }

}  // namespace platform
