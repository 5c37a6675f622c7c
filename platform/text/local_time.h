#pragma once

#include <ctime>
#include <string>

namespace platform {

// `when` in the local time, by strftime's `format` ("%d.%m.%Y"); what the
// player shows of a date and names its own files by.
std::string LocalTimeText(std::time_t when, const char* format);

// The time in the names of the player's own files: "2026-12-20 14-03-07"
// sorts as the times do and holds no character that a file manager or
// Windows refuses.
inline constexpr char kFileNameTime[] = "%Y-%m-%d %H-%M-%S";

}  // namespace platform
