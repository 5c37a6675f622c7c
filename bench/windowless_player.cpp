/*
 * Runs a benchmark's game through the engine's headless session, either by frame index or by
 * events. The picture hook has to be set before Start, so that whatever the start shows is decoded
 * too.
 */
#include "windowless_player.h"

#include <stdexcept>
#include <string>

#include "platform/errors/error.h"
#include "platform/pictures/picture_batch.h"

namespace bench {

void DecodeAsTheWindows(engine::HeadlessSession& session) {
  session.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
    std::vector<std::exception_ptr> errors;
    // Only the errors go back to the engine, one for each loaded picture and in that order; the
    // decoded pictures are dropped here.
    for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
    return errors;
  };
}

WindowlessPlayer::WindowlessPlayer(const TempGame& game) : session_(game.root()) {
  DecodeAsTheWindows(session_);
  session_.Start();
}

// A frame that fails throws, which ends the benchmark: it would measure nothing.
void WindowlessPlayer::Present(int index) {
  engine::GameSession& session = session_.Session();
  session.SelectFrame(index);
  session.ShowFrame(engine::ShowMode::smGoto);
  // The views keep nothing between frames but the calls they recorded.
  session_.view.calls.clear();
}

HeadlessPlay::HeadlessPlay(const TempGame& game) : headless(game.root()) {
  DecodeAsTheWindows(headless);
  headless.Start();
  Do([](engine::GameSession& s) { s.NewGame(); });
}

void HeadlessPlay::Do(const std::function<void(engine::GameSession&)>& event) {
  // Cleared before the event, not after it, so that the calls of the last event can still be read.
  headless.view.calls.clear();
  if (!headless.Do(event)) {
    throw std::runtime_error("the benchmark's game failed: " +
                             (headless.messages.empty() ? std::string() : headless.messages.back()));
  }
}

}  // namespace bench
