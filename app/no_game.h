#pragma once

namespace app {

// The installed player started with no game named and none in the working
// directory: a box of the player's own says how to open a game, and the
// standard error says the same for a terminal.
void TellHowToOpenAGame();

}  // namespace app
