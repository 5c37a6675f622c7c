#pragma once

#include <filesystem>
#include <memory>
#include <vector>

typedef struct mpg123_handle_struct mpg123_handle;
struct _SDL_AudioStream;

namespace platform {

// One MP3 file decoding while it plays: MPEG frames are decoded as the mixer
// asks for samples, and converted to the mixer's rate and channels.
class DecodedStream {
 public:
  // Null when the file cannot be opened or its audio cannot be decoded.
  static std::unique_ptr<DecodedStream> Open(const std::filesystem::path& file, bool loop, int rate, int channels);
  ~DecodedStream();
  DecodedStream(const DecodedStream&) = delete;
  DecodedStream& operator=(const DecodedStream&) = delete;

  // Adds up to `frames` frames of the stream to `out`; returns how many it
  // had. A looping stream always has them; another has fewer at its end.
  int AddTo(float* out, int frames);

 private:
  DecodedStream(mpg123_handle* decoder, _SDL_AudioStream* converter, bool loop, int channels);
  bool DecodeMore();

  mpg123_handle* decoder_;
  _SDL_AudioStream* converter_;
  bool loop_;
  int channels_;
  bool ended_ = false;
  std::vector<float> buffer_;
};

}  // namespace platform
