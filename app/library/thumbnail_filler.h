#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "app/library/thumbnails.h"
#include "platform/desktop/readable_events.h"
#include "platform/files/unique_fd.h"

namespace app {

// Makes the thumbnails of a list of games on a thread of its own, in the
// list's order, and hands each to `made` on the event loop's thread as it
// comes: the library shows its list at once and the pictures fill in.
class ThumbnailFiller {
 public:
  using Made = std::function<void(size_t game, platform::SharedBitmap thumbnail)>;
  ThumbnailFiller(Thumbnails thumbnails, Made made);
  ~ThumbnailFiller();
  ThumbnailFiller(const ThumbnailFiller&) = delete;
  ThumbnailFiller& operator=(const ThumbnailFiller&) = delete;

  // The games' folders (empty for a game with nothing to show yet); the
  // work for an earlier list is dropped, and what it made is not handed on.
  void Fill(std::vector<std::filesystem::path> folders);
  // True while thumbnails of the last list are still to come.
  bool Busy();

 private:
  void Work();
  void HandOn();

  Thumbnails thumbnails_;
  Made made_;
  platform::UniqueFd wake_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::filesystem::path> folders_;
  size_t next_ = 0;
  uint64_t list_ = 0;
  std::vector<std::pair<size_t, platform::SharedBitmap>> done_;
  bool stopping_ = false;
  std::thread thread_;
  std::unique_ptr<platform::ReadableEvents> events_;
};

}  // namespace app
