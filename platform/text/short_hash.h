#pragma once

#include <string>
#include <string_view>

namespace platform {

// Eight hex digits that stand for the text (FNV-1a, its 64 bits folded to
// 32): the same in every run and version, so that a name made with them
// for a path (two games' folders of the same name kept apart) is found
// again.
std::string ShortHash(std::string_view text);

}  // namespace platform
