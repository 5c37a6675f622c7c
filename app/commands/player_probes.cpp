#include "app/commands/player_probes.h"

#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/fonts/caption.h"
#include "platform/pictures/exif_orientation.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_signature.h"
#include "ui/frame_text_places.h"

namespace app {
namespace {

using engine::CheckLevel;
using engine::ProbeFault;

// Enough for the texts of a large game; past it the widths are measured anew.
constexpr size_t kMostWidths = 65536;

}  // namespace

// Besides what keeps a picture from showing: inks instead of colours (the
// player shows such a picture, while many other programs, the game's own
// Windows player among them perhaps, do not), an orientation the camera
// asked for and the player does not follow, and data that ends too soon.
std::vector<ProbeFault> PlayerProbes::PictureFaults(const platform::HostFile& file) {
  std::vector<ProbeFault> faults;
  try {
    const std::string bytes = platform::ReadFileBytes(file, platform::kPictureLimit);
    if (!platform::StartsAsJpeg(bytes)) return {{CheckLevel::Error, platform::NotJpegReason(bytes)}};
    platform::JpegTold told;
    platform::DecodeJpeg(bytes, file.name, nullptr, &told);
    if (told.inks) {
      faults.push_back(
          {CheckLevel::Warning, "is a CMYK or YCCK picture: this player shows it, many other programs show it wrong"});
    }
    if (const int orientation = platform::ExifOrientation(bytes); orientation != 1) {
      faults.push_back({CheckLevel::Note, std::string("asks to be shown ") + platform::OrientationMeaning(orientation) +
                                              " (EXIF orientation " + std::to_string(orientation) +
                                              "): the player shows it as stored, not turned"});
    }
    if (told.endedEarly) {
      faults.push_back({CheckLevel::Note, "ends before its last row: the player shows grey rows below what decodes"});
    }
  } catch (const platform::Error& error) {
    return {{CheckLevel::Error, error.what()}};
  }
  return faults;
}

bool PlayerProbes::SoundPlays(const platform::HostFile& file) {
  const std::lock_guard lock(mutex_);
  const uint32_t stream = mixer_.CreateStream(file.path, false);
  if (stream == 0) return false;
  mixer_.Forget(stream);
  return true;
}

int PlayerProbes::TextOverflow(engine::FrameText text, std::string_view line1251, bool besideHasText) {
  const std::lock_guard lock(mutex_);
  std::unordered_map<std::string, int>& widths = widths_.at(static_cast<size_t>(text));
  if (widths.size() >= kMostWidths) widths.clear();
  const auto [known, added] = widths.try_emplace(std::string(line1251));
  if (added) known->second = platform::LayOutCaption(platform::OpenFont(ui::PlaceOf(text).font), line1251).width;
  return known->second - ui::RoomOf(text, besideHasText);
}

}  // namespace app
