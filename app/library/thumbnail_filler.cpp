/*
 * Runs one worker thread that makes thumbnails and passes them to the event loop through done_ and
 * an eventfd. The mutex guards the list, the position in it and the finished pictures; it is
 * released while a thumbnail is made and while made_ is called.
 */
#include "app/library/thumbnail_filler.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace app {

ThumbnailFiller::ThumbnailFiller(Thumbnails thumbnails, Made made)
    : thumbnails_(std::move(thumbnails)), made_(std::move(made)), wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wake_.get() < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  events_ = std::make_unique<platform::ReadableEvents>(wake_.get(), [this] { HandOn(); });
  // The thread starts last, when all that Work uses exists.
  thread_ = std::thread([this] { Work(); });
}

ThumbnailFiller::~ThumbnailFiller() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  // Work finishes the thumbnail in hand before it sees stopping_, so this may wait for it.
  thread_.join();
  events_.reset();
}

void ThumbnailFiller::Fill(std::vector<std::filesystem::path> folders) {
  {
    const std::lock_guard lock(mutex_);
    folders_ = std::move(folders);
    next_ = 0;
    // next_ starts again at 0 for each list, so this number is what tells Work that its result
    // belongs to an earlier one.
    ++list_;
    done_.clear();
  }
  changed_.notify_all();
}

bool ThumbnailFiller::Busy() {
  const std::lock_guard lock(mutex_);
  return next_ < folders_.size() || !done_.empty();
}

void ThumbnailFiller::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || next_ < folders_.size(); });
    if (stopping_) return;
    const size_t game = next_;
    const std::filesystem::path folder = folders_[game];
    const uint64_t list = list_;
    lock.unlock();
    platform::SharedBitmap thumbnail;
    try {
      if (!folder.empty()) thumbnail = thumbnails_.Of(folder);
    } catch (...) {
      // A game whose thumbnail cannot be made shows none.
    }
    lock.lock();
    if (list != list_) continue;
    // next_ advances only now, which keeps Busy true while the thumbnail is being made.
    ++next_;
    if (!thumbnail) continue;
    done_.emplace_back(game, std::move(thumbnail));
    const uint64_t one = 1;
    // The loop is woken at most once for what piled up: a full counter
    // (it is not) or a loop that already knows changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(wake_.get(), &one, sizeof one);
  }
}

void ThumbnailFiller::HandOn() {
  uint64_t count = 0;
  // Reading sets the counter back to zero, or the descriptor would stay readable. It comes before
  // the swap, so a picture added after the swap wakes the loop again.
  [[maybe_unused]] const ssize_t read = ::read(wake_.get(), &count, sizeof count);
  std::vector<std::pair<size_t, platform::SharedBitmap>> done;
  {
    const std::lock_guard lock(mutex_);
    done.swap(done_);
  }
  for (auto& [game, thumbnail] : done) made_(game, std::move(thumbnail));
}

}  // namespace app
