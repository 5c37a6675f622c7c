#include "platform/audio/byte_window.h"

#include <algorithm>
#include <cstdio>

namespace platform {

size_t ByteWindow::Read(void* out, size_t bytes) {
  const int64_t left = std::max<int64_t>(length_ - Tell(), 0);
  return source_->Read(out, static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(bytes), left)));
}

// The end of a window of unknown length is the end of the source.
bool ByteWindow::Seek(int64_t offset, int whence) {
  if (whence == SEEK_END && length_ == INT64_MAX) return source_->Seek(offset, SEEK_END) && Tell() >= 0;
  const int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell() : length_;
  const int64_t to = from + offset;
  if (to < 0) return false;
  return source_->Seek(start_ + to, SEEK_SET);
}

}  // namespace platform
