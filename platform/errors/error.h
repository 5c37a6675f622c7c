#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure that ends the event being handled. The message is Windows-1251
// text, like every text of a game, so a file name from the game shows as the
// game wrote it; it becomes UTF-8 only when a message box shows it.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message1251) : std::runtime_error(message1251) {}
};

}  // namespace platform
