#pragma once

#include "engine/check_probes.h"
#include "platform/audio/mixer.h"

namespace app {

// The checker's pictures and sounds judged by the very readers the windows
// and the sound slots use: the JPEG decoder and the mixer.
class PlayerProbes : public engine::CheckProbes {
 public:
  std::optional<engine::ProbeFault> PictureFault(const platform::HostFile& file) override;
  bool SoundPlays(const platform::HostFile& file) override;
  int TextOverflow(engine::FrameText text, std::string_view line1251, bool besideHasText) override;

 private:
  platform::Mixer mixer_;
};

}  // namespace app
