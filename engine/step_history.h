#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/game_state.h"

namespace engine {

// A game state in one string: a hundred steps kept as whole states would
// hold some twenty thousand strings, most of them empty or the same.
std::string PackState(const GameState& state);
GameState UnpackState(const std::string& packed);

// A frame as the player was shown it: the state it was presented from,
// packed, so that presenting it again from there gives it exactly as it
// was, and what the story so far tells of it.
struct Step {
  std::shared_ptr<const std::string> before;
  int frameIndex = -1;  // the frame list's line the presentation started at
  ShowMode mode = ShowMode::smGoto;
  // The frame music sounding as the presentation began (1251; empty: none),
  // which plays on where the frame brings no music of its own.
  std::string musicBefore;
  std::string message;  // 1251, as shown, its variables filled in
  std::string answer;   // the answer chosen on it, as shown; empty when none was
};

// The frames shown since the game began or was loaded, the one on screen
// last, so that the player can go back over them and re-read them.
class StepHistory {
 public:
  // How far back the player can go; older frames are forgotten.
  static constexpr size_t kStepsBack = 100;

  void Clear() { steps_.clear(); }
  // A state the same as the last step's is kept once for both.
  void Add(Step step);
  // A presentation failed part-way: what is on screen is no step, and going
  // back returns to the last frame shown whole.
  void Failed() { failed_ = true; }
  // The frame on screen, the last step, was shown again whole with this
  // message (its author changed it).
  void Reshown(const std::string& message1251);
  // The answer chosen on the frame on screen.
  void AnswerChosen(const std::string& text1251);
  bool CanGoBack() const { return failed_ ? !steps_.empty() : steps_.size() > 1; }
  // Forgets the frame on screen; the frame shown before it becomes the last,
  // its answer forgotten too, since it is to be chosen again.
  const Step& Back();
  // The frame gone back to failed to show: it is no step any more, and
  // going back again reaches the frame before it.
  void BackFailed();
  const std::deque<Step>& Steps() const { return steps_; }

 private:
  std::deque<Step> steps_;
  bool failed_ = false;
};

}  // namespace engine
