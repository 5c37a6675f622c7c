#include "app/game_watch.h"

#include <exception>
#include <string>

#include "platform/desktop/message_box.h"

namespace app {
namespace {

void Tell(std::ostream& err, const std::string& why) {
  err << "kadry: live reload: " << why << "; the game plays on\n";
}

}  // namespace

GameWatch::GameWatch(engine::GameSession& session, std::ostream& err)
    : watch_([&err](const std::string& why) { Tell(err, why); }), live_(session, watch_) {
  if (watch_.Descriptor() < 0) return;
  try {
    events_ = std::make_unique<platform::ReadableEvents>(watch_.Descriptor(), [this] { Changed(); });
  } catch (const std::exception& e) {
    Tell(err, e.what());
  }
}

// A message box open tells what was wrong with the frame as it was: it is
// closed, and the frame is presented again by the loop the box's own loop
// returns to, so that a frame still broken opens one box, not one inside
// another.
void GameWatch::Changed() {
  if (!live_.Gather()) return;
  if (platform::MessageBoxShown()) {
    platform::CloseMessageBoxes();
    events_->CallAgain();
    return;
  }
  live_.Reload();
}

}  // namespace app
