#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/decode_ahead.h"
#include "engine/frame_dialog.h"
#include "engine/game_session.h"

namespace engine {

// Presents the session's current frame through its views. The steps run in a
// fixed order, and an error in one ends the presentation there: what the
// earlier steps did stays in effect, the later ones do not happen.
class FramePresenter {
 public:
  explicit FramePresenter(GameSession& session) : session_(session), player_(session.Player()), menu_(session.Menu()) {}

  // Presents the frame again from the state it was first presented from:
  // the same steps, and where the frame lets the music play on, the music
  // that sounded then (`musicBefore`, 1251; empty: none) starts again from
  // its beginning, or the music stops.
  void PresentAgain(ShowMode mode, std::string musicBefore);

  void Present(ShowMode mode);

  // The music at this path (as the game state names it; empty: none) plays
  // now and goes on, not started again, when the frame would start it.
  void KeepMusic(std::string playing) { keepMusic_ = std::move(playing); }

 private:
  // Stops the frame music and starts the music at `path` (empty: none),
  // unless that is the music kept playing.
  void StartMusic(const std::string& path, const platform::HostFile& file);
  void TakeDialogue(const FrameDialog& dialog);
  void FrameSoundStep(ShowMode mode);
  void ShowPictures(const FrameDialog& dialog);
  void LayOutTexts(const FrameDialog& dialog);
  void LayOut(FrameText text, std::string& value, const std::string& asRead, const std::string& besideAsRead);
  void ShowScore();
  // Releases the previous frame's scene objects and creates the current
  // frame's in their stacking order; the objects created.
  std::vector<std::pair<ObjectKind, int>> ObjectPass();
  AheadPlan PlanAhead(const FrameDialog& dialog, std::vector<std::pair<ObjectKind, int>> objects);
  platform::HostFile InFrameFolder(const std::string& name);

  GameSession& session_;
  PlayerView& player_;
  MenuView& menu_;
  std::optional<std::string> musicBefore_;
  std::optional<std::string> keepMusic_;
};

}  // namespace engine
