#include "windowless_player.h"

#include "platform/errors/error.h"
#include "platform/pictures/picture_batch.h"

namespace bench {

void DecodeAsTheWindows(engine::HeadlessSession& session) {
  session.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
    std::vector<std::exception_ptr> errors;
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

}  // namespace bench
