#include "windowless_player.h"

namespace bench {
namespace {

const std::filesystem::path& Entered(const TempGame& game) {
  game.Enter();
  return game.root();
}

}  // namespace

WindowlessPlayer::WindowlessPlayer(const TempGame& game) : player_(Entered(game) / "kadry", silent_) {}

void WindowlessPlayer::Present(int index) {
  player_.Session().SelectFrame(index);
  player_.Form1().ShowFrame(engine::ShowMode::smGoto);
}

}  // namespace bench
