#pragma once

#include <optional>

namespace platform {

// Where a key moves the mark over `count` items laid `columns` to a row, a
// page of `page` items: the arrows (Left and Right by one, Up and Down by a
// row, Down only into a row there is), the page keys, Home and End. The
// place may lie outside the items, for the caller to bring into them;
// nothing for any other key.
std::optional<int> MovedMark(int key, int marked, int count, int columns, int page);

}  // namespace platform
