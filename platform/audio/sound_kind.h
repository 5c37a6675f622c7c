#pragma once

#include <cstddef>
#include <span>

namespace platform {

// What a sound file holds, told by its first bytes; games name WAV and Ogg
// files ".mp3", so the name tells nothing.
enum class SoundKind { kUnknown, kMpeg, kWave, kVorbis, kRefused };

// Enough bytes to tell a WAV or Ogg file by its container.
constexpr size_t kContainerSignatureBytes = 12;
// The bytes of an MPEG audio frame header.
constexpr size_t kMpegHeaderBytes = 4;

// The kind told by the container signature alone: WAV or Ogg; refused for
// the containers of kinds the games' platform had no codec for (FLAC, MIDI,
// AIFF, MP4 and WMA audio), which must not be searched for an MPEG frame
// header their data may hold by chance; else unknown.
SoundKind ContainerKind(std::span<const unsigned char> head);
// Whether the bytes start with an ID3 tag or hold an MPEG audio frame
// header (MP1, MP2 or MP3); the decoder checks the frames that follow.
bool LooksLikeMpeg(std::span<const unsigned char> head);
// Whether the bytes hold an MPEG audio frame header anywhere.
bool HoldsMpegHeader(std::span<const unsigned char> bytes);

}  // namespace platform
