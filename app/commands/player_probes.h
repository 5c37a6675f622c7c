#pragma once

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/check/check_probes.h"
#include "platform/audio/mixer.h"

namespace app {

// The checker's pictures and sounds judged by the very readers the windows
// and the sound slots use: the JPEG decoder and the mixer. Pictures decode
// side by side; the mixer and the fonts serve one caller at a time.
class PlayerProbes : public engine::CheckProbes {
 public:
  std::vector<engine::ProbeFault> PictureFaults(const platform::HostFile& file) override;
  bool SoundPlays(const platform::HostFile& file) override;
  int TextOverflow(engine::FrameText text, std::string_view line1251, bool besideHasText) override;

 private:
  std::mutex mutex_;  // over the mixer, the fonts and the widths
  platform::Mixer mixer_;
  // Widths measured, by place and text: answers such as "Дальше" recur on
  // many frames.
  std::array<std::unordered_map<std::string, int>, engine::kFrameTextCount> widths_;
};

}  // namespace app
