/*
 * Lets libsndfile pull its bytes from a ByteSource through a table of callbacks, with the source
 * itself as their user pointer. OpenFile sets the handle and format, Decode then reads blocks of
 * floats and trims them to the given length, and Rewind closes the handle and goes through
 * OpenFile again. The source must therefore outlive the handle.
 */
#include "platform/audio/sndfile_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

// About this many frames are decoded a call.
constexpr sf_count_t kFramesPerCall = 4096;

ByteSource& SourceOf(void* user) { return *static_cast<ByteSource*>(user); }

// Measured by seeking to the end, then back to where reading stood; if either seek fails the
// length is -1.
sf_count_t Length(void* user) {
  ByteSource& source = SourceOf(user);
  const int64_t at = source.Tell();
  if (!source.Seek(0, SEEK_END)) return -1;
  const int64_t length = source.Tell();
  return source.Seek(at, SEEK_SET) ? length : -1;
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  ByteSource& source = SourceOf(user);
  return source.Seek(offset, whence) ? source.Tell() : -1;
}

sf_count_t Read(void* out, sf_count_t bytes, void* user) {
  return static_cast<sf_count_t>(SourceOf(user).Read(out, static_cast<size_t>(bytes)));
}

// The files are opened for reading only, so this just fills the table's slot.
sf_count_t Write(const void* /*bytes*/, sf_count_t /*count*/, void* /*user*/) { return 0; }

sf_count_t Tell(void* user) { return SourceOf(user).Tell(); }

SF_VIRTUAL_IO kSourceIo = {Length, Seek, Read, Write, Tell};

}  // namespace

std::unique_ptr<SndfileDecoder> SndfileDecoder::Open(std::unique_ptr<ByteSource> source, int64_t frames) {
  std::unique_ptr<SndfileDecoder> decoder(new SndfileDecoder(std::move(source), frames));
  if (!decoder->OpenFile()) return nullptr;
  return decoder;
}

bool SndfileDecoder::OpenFile() {
  SF_INFO info{};
  file_ = sf_open_virtual(&kSourceIo, SFM_READ, &info, source_.get());
  // A handle with an unusable format stays in file_, and the destructor closes it.
  if (!file_ || info.channels < 1 || info.samplerate < 1) return false;
  format_ = {info.samplerate, info.channels};
  return true;
}

SndfileDecoder::~SndfileDecoder() {
  if (file_) sf_close(file_);
}

std::span<const float> SndfileDecoder::Decode() {
  const auto channels = static_cast<size_t>(format_.channels);
  samples_.resize(static_cast<size_t>(kFramesPerCall) * channels);
  sf_count_t frames = sf_readf_float(file_, samples_.data(), kFramesPerCall);
  // With frames_ at 10000, two full calls give 8192 and the third is cut from 4096 to 1808; later
  // ones give none. A negative frames_ sets no limit.
  if (frames_ >= 0) frames = std::clamp<sf_count_t>(frames_ - framesGiven_, 0, frames);
  frames = std::max<sf_count_t>(frames, 0);
  framesGiven_ += frames;
  return std::span<const float>(samples_).first(static_cast<size_t>(frames) * channels);
}

// libsndfile cannot seek in every encoding (GSM 6.10 among them): the file
// is opened again from its start.
bool SndfileDecoder::Rewind() {
  sf_close(file_);
  // Cleared at once: if the seek fails, OpenFile never runs and the destructor would close the old
  // handle twice.
  file_ = nullptr;
  framesGiven_ = 0;
  const SoundFormat before = format_;
  return source_->Seek(0, SEEK_SET) && OpenFile() && format_ == before;
}

}  // namespace platform
