/*
 * Turns a key into a target index by arithmetic alone, with no state and no clamping.
 */
#include "platform/controls/moved_mark.h"

#include "platform/controls/control.h"

namespace platform {

std::optional<int> MovedMark(int key, int marked, int count, int columns, int page) {
  switch (key) {
    case kKeyLeft:
      return marked - 1;
    case kKeyRight:
      return marked + 1;
    case kKeyUp:
      return marked - columns;
    case kKeyDown:
      // `columns` must not be 0. With 10 items in 4 columns, 5 moves to 9, 7 to 11 (past the last
      // item), and 8 stays.
      return marked / columns < (count - 1) / columns ? marked + columns : marked;
    case kKeyPageUp:
      return marked - page;
    case kKeyPageDown:
      return marked + page;
    case kKeyHome:
      return 0;
    case kKeyEnd:
      return count - 1;
    default:
      return std::nullopt;
  }
}

}  // namespace platform
