/*
 * Tells kinds of sound apart by comparing signature bytes at fixed offsets, or by trying each
 * offset for a plausible MPEG frame header. It works only on the bytes passed in, and input too
 * short for a signature or header simply does not match.
 */
#include "platform/audio/sound_kind.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

bool StartsWith(std::span<const unsigned char> bytes, size_t at, std::string_view text) {
  return bytes.size() >= at + text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + static_cast<ptrdiff_t>(at),
                    [](char a, unsigned char b) { return a == static_cast<char>(b); });
}

// Frame sync, then a known version, layer, bit rate and sample rate.
bool IsFrameHeader(const unsigned char* header) {
  // The bytes FF FB 90 give version 3, layer 1, bit rate 9 and sample rate 0, and pass. The values
  // turned down below are the ones MPEG reserves or forbids.
  const int version = (header[1] >> 3) & 3;
  const int layer = (header[1] >> 1) & 3;
  const int bitRate = header[2] >> 4;
  const int sampleRate = (header[2] >> 2) & 3;
  return header[0] == 0xFF && (header[1] & 0xE0) == 0xE0 && version != 1 && layer != 0 && bitRate != 15 &&
         sampleRate != 3;
}

}  // namespace

SoundKind ContainerKind(std::span<const unsigned char> head) {
  if (StartsWith(head, 0, "RIFF") && StartsWith(head, 8, "WAVE")) return SoundKind::kWave;
  if (StartsWith(head, 0, "OggS")) return SoundKind::kVorbis;
  // RIFF is refused only after the WAVE test above, so this catches RIFF files of other forms.
  for (const std::string_view refused : {"fLaC", "MThd", "FORM", "RIFF", "\x30\x26\xB2\x75"}) {
    if (StartsWith(head, 0, refused)) return SoundKind::kRefused;
  }
  // An MP4 file starts with a four-byte box size, so its signature stands at offset 4.
  if (StartsWith(head, 4, "ftyp")) return SoundKind::kRefused;
  return SoundKind::kUnknown;
}

bool LooksLikeMpeg(std::span<const unsigned char> head) { return StartsWith(head, 0, "ID3") || HoldsMpegHeader(head); }

bool HoldsMpegHeader(std::span<const unsigned char> bytes) {
  for (size_t i = 0; i + kMpegHeaderBytes <= bytes.size(); ++i) {
    if (IsFrameHeader(bytes.data() + i)) return true;
  }
  return false;
}

}  // namespace platform
