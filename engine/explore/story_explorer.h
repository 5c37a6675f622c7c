#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/explore/play_event.h"
#include "engine/headless_session.h"

namespace engine {

// Decodes pictures as the player window does: the error of each file, null
// for one that loads.
using PictureLoader = std::function<std::vector<std::exception_ptr>(const std::vector<platform::HostFile>& files)>;

// One step of a way through a game: the event and the line of the frame it
// was made at (-1 for New game), with the answer's text as the window showed it.
struct PathStep {
  int32_t frame = -1;
  PlayEvent event;
  std::string answerText;  // 1251
};

// What the player showed, at which frame (its line; -1 when none was
// current yet), and the shortest way to it found from New game.
struct FoundError {
  std::string text;  // 1251, as the message box shows it
  int32_t frame = -1;
  std::vector<PathStep> path;
};

// How far the exploration goes. A game whose variables grow as it is played
// (a diary appended to, coins doubled) has no end of states: each frame is
// explored from the first `perFrame` sets of its variables' values that are
// found, the nearest to New game, and no more than `states` in all.
struct ExploreLimits {
  size_t states = 10000;
  size_t perFrame = 16;
};

struct ExploreSummary {
  size_t states = 0;         // the frame and variable states explored
  size_t seen = 0;           // the states reached, explored or not
  size_t events = 0;         // the events made from them
  size_t framesLimited = 0;  // frames reached with more than perFrame states
  bool capped = false;       // the states reached the cap, so some were left unexplored
};

// Plays a game with no window through the same session as the windows, by
// every way a user could go or by a random walk, and keeps what the player
// would have shown on the way.
class StoryExplorer {
 public:
  StoryExplorer(const std::filesystem::path& gameFolder, PictureLoader loader);

  // The program's start; false when there is no frame to play (the start's
  // messages say why).
  bool Start();
  const std::vector<std::string>& StartMessages() const { return startMessages_; }

  // From New game, every possible event of every state, breadth first, and
  // every line of each random list read; a state is a frame with the
  // variables' values and what the window offers. As far as `limits` go.
  ExploreSummary ExploreAll(const ExploreLimits& limits);

  // A walk of `steps` events chosen at random among the possible ones, which
  // the next call continues. A frame with no way on, or kLongestWalk steps
  // since the last New game, starts New game again.
  void StartWalk(uint32_t seed);
  void Walk(int64_t steps);
  int64_t WalkNewGames() const { return walkNewGames_; }
  static constexpr size_t kLongestWalk = 1000;

  // Each distinct error (frame and text) once, in the order found.
  const std::vector<FoundError>& Errors() const { return errors_; }
  // The lines of the frame list never current, in order.
  std::vector<int32_t> UnreachedFrames() const;
  const std::vector<std::string>& FrameNames() { return game_.Session().frames.Names(); }

 private:
  // Makes the event, a random list drawing `forcedLine` when it is not -1;
  // the step as it was made, the line drawn filled in.
  PathStep Make(const PlayEvent& event, int forcedLine);
  // The same, the event alone.
  PlayEvent Play(const PlayEvent& event, int forcedLine);
  // The way played again from its New game for the answers' texts; the
  // session and the window are then put back as they were.
  std::vector<PathStep> Replayed(const std::vector<PathStep>& path);
  std::vector<PlayEvent> Possible();
  // Keeps what the player said after a step that ends `path`, of `length`
  // steps; `path` is asked for only when the error is new or the way shorter.
  void NoteErrors(size_t length, const std::function<std::vector<PathStep>()>& path);
  void NoteReached();
  std::vector<std::exception_ptr> LoadPictures(const std::vector<platform::HostFile>& files);
  bool PictureLoaded(const platform::HostFile& file);
  int Draw(int count);

  HeadlessSession game_;
  PictureLoader loader_;
  // A file reads the same during a run, so each picture is decoded once.
  std::unordered_map<std::string, std::exception_ptr> pictures_;
  std::vector<std::string> startMessages_;
  std::vector<bool> reached_;
  std::vector<FoundError> errors_;
  std::map<std::pair<int32_t, std::string>, size_t> errorAt_;
  int forcedLine_ = -1;
  int drawnCount_ = 0;
  int drawnLine_ = -1;
  std::mt19937 generator_;
  std::vector<PathStep> walkPath_;  // since the walk's last New game, without the answers' texts
  std::vector<PlayEvent> walkEvents_;
  int64_t walkNewGames_ = 0;
};

}  // namespace engine
