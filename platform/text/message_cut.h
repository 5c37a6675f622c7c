#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The most characters of a name or a text that a message quotes: a line of
// a frame list or a value in a profile file may run to megabytes, and a
// message that repeats it whole says nothing more.
inline constexpr size_t kMessageTextMost = 200;

// A 1251 name or text as a message quotes it: as it is when it is short
// enough, else cut to kMessageTextMost characters of which the last is "…"
// (0x85 in 1251).
std::string CutForMessage(std::string_view text1251);
// The same for a text in UTF-8 (a name given on the command line): as it is
// when its 1251 form is short enough, else that form cut.
std::string CutUtf8ForMessage(std::string_view utf8);
// A 1251 name cut and between double quotes, as messages quote names.
std::string QuotedForMessage(std::string_view text1251);

}  // namespace platform
