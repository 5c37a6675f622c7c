#pragma once

#include <string>
#include <vector>

namespace engine {

// How the player can go from one frame to another.
enum class WayKind { Answer, Message, Object, RandomList };

// One way from a frame to a frame. The label is what the player sees or
// does: an answer's text, "message", "image 2"; for a random list, the name
// of the list (1251).
struct StoryWay {
  int from = 0;
  int to = 0;
  WayKind kind = WayKind::Answer;
  std::string label;
};

// A frame of the story as the game checker read it (texts in 1251).
struct StoryFrame {
  std::string name;     // the frame list's line, its tabs removed
  std::string message;  // the message as written, before substitution
  bool exists = true;   // its folder is there
  bool reached = false;
};

// The game as a graph: every frame of the frame list, in its order (the
// first is where a new game starts), and every way on from each.
struct StoryGraph {
  std::vector<StoryFrame> frames;
  std::vector<StoryWay> ways;
};

}  // namespace engine
