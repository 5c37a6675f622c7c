/*
 * Sets up what the windows share and passes working lists to the player window.
 */
#include "ui/game.h"

#include "ui/unit1.h"

namespace ui {

Game::Game(engine::GameFiles& gameFiles, sound::AudioOutput& audio, char decimalSeparator)
    : files(gameFiles),
      audio(audio),
      variables(gameFiles, state.variables, decimalSeparator,
                [this](const std::vector<std::string>& lines) { ShowWorkingList(lines); }),
      sounds(audio) {}

void Game::ShowWorkingList(const std::vector<std::string>& lines) {
  // form1 starts null; a list read while it is null is shown nowhere.
  if (form1) form1->r.SetItems(lines);
}

}  // namespace ui
