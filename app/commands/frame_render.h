#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/player.h"
#include "platform/desktop/message_box.h"
#include "sound/sound_slots.h"

namespace app {

// What a frame is presented with: the variables' values (names and values
// in UTF-8) and the score, as if the game had arrived at the frame with
// them; the frame's own actions apply on top, as in play.
struct FrameInputs {
  std::vector<std::pair<std::string, std::string>> variables;
  std::optional<int32_t> score;
};

// Presents frames of the game in the working directory with the real
// windows and no display, silently, and writes the player window's pixels
// to PNG files: what a player would see, for authors' pages and for
// checking a frame without playing up to it.
class FrameRenderer {
 public:
  explicit FrameRenderer(const std::filesystem::path& gameFolder);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  int FrameCount() { return player_.Session().frames.Count(); }
  // The frame's name in UTF-8 (its tabs removed), for file names.
  std::string FrameName(int line);
  // The line of the frame named `frame` (UTF-8, letter case aside), or, when
  // no frame has that name, the line given as a number from 0, as targets
  // count; nothing when neither names a frame.
  std::optional<int> FindFrame(std::string_view frame);
  // What the player would have shown while it started (UTF-8): a frame list
  // it cannot read, say.
  const std::vector<std::string>& StartMessages() const { return startMessages_; }
  // Presents the frame at `line`. Returns the errors and messages the player
  // would show (UTF-8), empty when there were none.
  std::vector<std::string> Render(int line, const FrameInputs& inputs);
  // Writes the window as it shows the frame presented last, whatever the
  // player said, to `png`. Throws Error naming the file when it cannot.
  void Write(const std::filesystem::path& png);

 private:
  sound::SilentOutput silent_;
  std::vector<std::string> said_;
  std::vector<std::string> startMessages_;
  platform::MessageHandler previousHandler_;
  Player player_;
};

}  // namespace app
