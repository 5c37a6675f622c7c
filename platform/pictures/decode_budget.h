#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace platform {

// Memory shared by pictures decoded side by side. A picture takes its share
// before it decodes and gives it back when done; one whose share does not
// fit beside the shares held waits until it does, or until it is the only
// one: a picture larger than the whole budget decodes alone.
class DecodeBudget {
 public:
  explicit DecodeBudget(size_t bytes) : bytes_(bytes) {}
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // A share held until it goes.
  class Share {
   public:
    Share(DecodeBudget& budget, size_t bytes);
    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

   private:
    DecodeBudget& budget_;
    size_t bytes_;
  };

  // The most that was ever held at once.
  size_t Peak() const;

 private:
  size_t bytes_;
  size_t held_ = 0;
  size_t peak_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
};

}  // namespace platform
