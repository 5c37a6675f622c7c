#pragma once

#include <SDL_rect.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Cuts a message (1251 text) into lines no wider than `maxWidth`, as
// `widthOf` measures them: at blanks where it can, inside a word too long for
// a line of its own, and wherever the text has a line break. Every line holds
// at least one character, so nothing is lost however narrow the lines.
std::vector<std::string> WrapMessage(std::string_view text1251, int maxWidth,
                                     const std::function<int(std::string_view)>& widthOf);

// A box of `width` x `height` centred over `over` and kept inside `screen`
// as far as it fits there.
SDL_Rect CentreOver(const SDL_Rect& over, int width, int height, const SDL_Rect& screen);

}  // namespace platform
