#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_files.h"
#include "platform/files/profile_text.h"

namespace engine {

// The names in a frame's "диалог.ini", in 1251: the player reads the file
// by them and the game check finds its lines by them.
struct DialogNames {
  std::string file;  // "\диалог.ini", after the frame folder
  std::string actions, background, colour, dialog, score, show, text;
  std::array<std::string, 4> answers;
};
const DialogNames& DialogIni();

// Everything a frame's "диалог.ini" says, with the defaults of the keys that
// are missing or do not read as numbers. Targets outside the frame list are
// already -1.
struct FrameDialog {
  int32_t textColour = 0;
  int32_t highlightColour = -16777188;  // the gradient of an inactive caption
  std::array<int32_t, 4> answerTargets{-1, -1, -1, -1};
  int32_t messageTarget = -1;
  bool showBackground = true;
  bool showDialog = true;
  std::string backgroundText;
  std::string messageText;
  std::array<std::string, 4> answerTexts;
  int32_t backgroundTextColour = -16777211;  // the window colour
  int32_t windowColour = 0;
  int32_t scoreAction = 1;
};

// Reads `frameFolder` + "\диалог.ini" through the working directory.
FrameDialog ReadFrameDialog(GameFiles& files, std::string_view frameFolder, int frameCount);
// The same, from the file's text already read.
FrameDialog ReadFrameDialog(const platform::ProfileText& ini, int frameCount);

// A target is a frame index only when it names a line of the frame list.
int32_t TargetInRange(int32_t target, int frameCount);

// The score after a frame's score action: 0 adds one, 2 takes one away, any
// other value leaves it.
int32_t ScoreAfter(int32_t score, int32_t scoreAction);

// "Очки: 5": the caption, a blank and the score.
std::string ScoreText(const std::string& caption, int32_t score);

}  // namespace engine
