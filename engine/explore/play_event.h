#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_session.h"
#include "engine/headless_session.h"
#include "engine/scene_objects.h"
#include "platform/files/host_file.h"

namespace engine {

// What a user does to move a game on.
enum class EventKind : uint8_t { NewGame, Answer, Message, Object };

struct PlayEvent {
  EventKind kind = EventKind::NewGame;
  ObjectKind objectKind = ObjectKind::Image;  // of an object
  int number = 0;                             // the answer from 0, or the object's number
  int listLine = -1;                          // the random list's line drawn, from 0; -1 when none was

  bool operator==(const PlayEvent&) const = default;
};

// What the window shows that its events depend on. A presentation that fails
// part-way leaves the rest of the previous frame on screen, so a step taken
// again from a snapshot of the session starts from this too.
struct ShownView {
  std::array<std::string, 6> texts;
  std::vector<SceneObject> objects;
  bool dialoguePanelShown = true;
  bool playerShown = false;
  bool menuShown = false;
};
ShownView Shown(const RecordingView& view);
void Show(RecordingView& view, const ShownView& shown);

// Whether the picture of a graphic object was read: one that was not is never
// shown, so it cannot be pressed.
using PictureShown = std::function<bool(const platform::HostFile& picture)>;

// The events the windows take now that lead on, in the order of the window:
// the message, the answers with text, the scene objects. Nothing while the
// player window is not on screen (a New game that failed before showing it
// leaves the menu up), nor answers and message while the dialogue panel is
// hidden, as they lie on it.
std::vector<PlayEvent> PossibleEvents(GameSession& session, const RecordingView& view,
                                      const PictureShown& pictureShown);

// Makes the event as the windows hand it over. New game is chosen in the
// menu, which Escape brings up from a game in play.
void MakeEvent(GameSession& session, const PlayEvent& event);

}  // namespace engine
