#pragma once

#include <string>
#include <vector>

#include "engine/game_files.h"
#include "engine/game_state.h"
#include "engine/random_list.h"
#include "engine/variables.h"
#include "sound/sound_slots.h"

namespace ui {

class TForm1;
class TForm2;

// What both windows share: the game's files, the state of play, the
// variables over it, the sound slots, and each other.
struct Game {
  Game(engine::GameFiles& gameFiles, sound::AudioOutput& audio, char decimalSeparator);

  // A text list read as working storage shows in the player window's list
  // `r`, which debug mode shows.
  void ShowWorkingList(const std::vector<std::string>& lines);

  engine::GameFiles& files;
  sound::AudioOutput& audio;
  engine::GameState state;
  engine::Variables variables;
  sound::SoundSlots sounds;
  engine::DrawNumber draw = engine::DrawFromClock;
  TForm1* form1 = nullptr;
  TForm2* form2 = nullptr;
};

}  // namespace ui
