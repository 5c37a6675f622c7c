/*
 * Judges a game's pictures, sounds and text widths with the player's own decoder, mixer and
 * caption layout, so that the checker agrees with what the player does. PictureFault works on
 * locals alone and takes no lock; SoundPlays and TextOverflow share one mutex, which guards the
 * mixer and the table of measured widths.
 */
#include "app/check_probes.h"

#include "platform/controls/caption.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/pictures/jpeg_reader.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_signature.h"
#include "ui/frame_text_places.h"

namespace app {
namespace {

using engine::CheckLevel;
using engine::ProbeFault;

// Enough for the texts of a large game; past it the widths are measured anew.
constexpr size_t kMostWidths = 65536;

// Inks instead of colours: the player shows such a picture, while many
// other programs, the game's own Windows player among them perhaps, do not.
bool HoldsInks(const std::string& bytes) {
  platform::JpegReader reader;
  // The pixel kind is asked for after a header was read, so a failed read counts as no inks.
  const bool read =
      reader.Ready() && reader.ReadHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  const bool inks = read && reader.PixelKind() != platform::JpegReader::Pixels::Bgrx;
  reader.Finish();
  return inks;
}

}  // namespace

std::optional<ProbeFault> PlayerProbes::PictureFault(const platform::HostFile& file) {
  try {
    const std::string bytes = platform::ReadFileBytes(file, platform::kPictureLimit);
    // The signature is tested first, so that a file of another kind gets its own reason rather
    // than a decoder's error.
    if (!platform::StartsAsJpeg(bytes)) return ProbeFault{CheckLevel::Error, platform::NotJpegReason(bytes)};
    platform::DecodeJpeg(bytes, file.name);
    if (HoldsInks(bytes)) {
      return ProbeFault{CheckLevel::Warning,
                        "is a CMYK or YCCK picture: this player shows it, many other programs show it wrong"};
    }
  } catch (const platform::Error& error) {
    return ProbeFault{CheckLevel::Error, error.what()};
  }
  return std::nullopt;
}

bool PlayerProbes::SoundPlays(const platform::HostFile& file) {
  const std::lock_guard lock(mutex_);
  const uint32_t stream = mixer_.CreateStream(file.path, false);
  if (stream == 0) return false;
  // The stream was opened just to see whether it can be; it is given back at once.
  mixer_.Forget(stream);
  return true;
}

int PlayerProbes::TextOverflow(engine::FrameText text, std::string_view line1251, bool besideHasText) {
  const std::lock_guard lock(mutex_);
  std::unordered_map<std::string, int>& widths = widths_.at(static_cast<size_t>(text));
  if (widths.size() >= kMostWidths) widths.clear();
  // The layout runs once for a new text; a known one reuses its width. A positive result is too
  // wide: 130 in a room of 120 gives 10, and 0 or less fits.
  const auto [known, added] = widths.try_emplace(std::string(line1251));
  if (added) known->second = platform::LayOutCaption(platform::OpenFont(ui::PlaceOf(text).font), line1251).width;
  return known->second - ui::RoomOf(text, besideHasText);
}

}  // namespace app
