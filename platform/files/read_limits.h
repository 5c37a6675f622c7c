#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The most the player reads of each kind of file. Real games hold pictures
// of a few hundred kilobytes and texts of a few kilobytes; the limits leave
// room a hundred times over, yet no file can take the memory of the machine.
struct SizeLimit {
  uint64_t bytes;
  const char* size;  // as messages say it
  const char* kind;  // "the most the player reads of <kind>"
};

inline constexpr SizeLimit kPictureLimit{64ull << 20, "64 MiB", "a picture"};
inline constexpr SizeLimit kTextLimit{16ull << 20, "16 MiB", "a profile file or a list"};
// A system's font collections reach tens of megabytes.
inline constexpr SizeLimit kFontLimit{256ull << 20, "256 MiB", "a font"};
// The player's own files, which it wrote itself and which stay small.
inline constexpr SizeLimit kFoundFacesLimit{1ull << 20, "1 MiB", "the found faces"};
inline constexpr SizeLimit kSettingsLimit{64ull << 10, "64 KiB", "the player's settings"};
inline constexpr SizeLimit kArchiveStampLimit{64ull << 10, "64 KiB", "an unpacked archive's stamp"};

// The lines of a list: a game of a thousand frames is a big one, and the
// frame list is the longest list a game has.
inline constexpr size_t kListLines = 1'000'000;
inline constexpr const char* kListLinesText = "1,000,000";

}  // namespace platform
