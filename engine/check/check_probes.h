#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/check/check_report.h"
#include "engine/text_layout.h"
#include "platform/files/host_file.h"

namespace engine {

// Why a picture or a sound does not work as the author meant, and how much
// that matters.
struct ProbeFault {
  CheckLevel level = CheckLevel::Error;
  std::string reason;  // 1251
};

// What the checker asks of the readers the windows and the mixer use, which
// the engine does not link: the checker must judge a file exactly as the
// player will. Frames are checked on several threads at once, so each call
// may come from any of them while others run.
class CheckProbes {
 public:
  virtual ~CheckProbes() = default;
  // None when the picture file shows as it should; an error that keeps it
  // from showing comes alone.
  virtual std::vector<ProbeFault> PictureFaults(const platform::HostFile& file) = 0;
  // Whether the mixer makes a stream of the file.
  virtual bool SoundPlays(const platform::HostFile& file) = 0;
  // By how many pixels one line of a frame's text, drawn in its label's
  // font, is wider than the label's place (0 or less: it fits). A left
  // answer has less room when the answer beside it has text.
  virtual int TextOverflow(FrameText text, std::string_view line1251, bool besideHasText) = 0;
};

}  // namespace engine
