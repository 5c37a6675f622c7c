#pragma once

#include <cstddef>
#include <span>

namespace platform {

// What a sound file holds, told by its first bytes; games name WAV and Ogg
// files ".mp3", so the name tells nothing.
enum class SoundKind { kUnknown, kMpeg, kWave, kVorbis };

// Enough bytes to tell a WAV or Ogg file by its container.
constexpr size_t kContainerSignatureBytes = 12;
// How far into a file without a container an MPEG frame is looked for.
constexpr size_t kMpegSearchBytes = 4096;

// The kind told by the container signature alone: WAV or Ogg, else unknown.
SoundKind ContainerKind(std::span<const unsigned char> head);
// Whether the bytes start with an ID3 tag or hold an MPEG audio frame
// header (MP1, MP2 or MP3); the decoder checks the frames that follow.
bool LooksLikeMpeg(std::span<const unsigned char> head);

}  // namespace platform
