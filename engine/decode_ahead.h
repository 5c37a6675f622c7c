#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_files.h"
#include "engine/scene_objects.h"
#include "platform/threads/idle_worker.h"

namespace engine {

// Which of the player window's views shows a picture: what of it the view
// shows decides what is decoded of it.
enum class PictureRole { Background, DialoguePanel, Object };

// A picture a frame would show, and where: the view of its role, and for a
// graphic object the rectangle it is stretched to.
struct AheadPicture {
  platform::HostFile file;
  PictureRole role = PictureRole::Background;
  ObjectRect rect;
};

// What the frame on screen can lead to, as the session knows it when the
// frame is shown: the rest (the objects' targets, what a random list may
// pick) is read on the helper thread.
struct AheadPlan {
  std::shared_ptr<const std::vector<std::string>> frames;
  int current = -1;
  std::string frameFolder;
  // Targets in the frame list, or -1 for an event that picks by its random
  // list (else, for the message, the next frame, -1 after the last).
  int32_t messageTarget = -1;
  int32_t nextFrame = -1;
  std::array<int32_t, 4> answerTargets{-1, -1, -1, -1};
  // The objects on screen, whose targets their files tell.
  std::vector<std::pair<ObjectKind, int>> objects;
  ObjectDepth depth;
};

// Decodes, on a thread that runs only when the processors are idle, the
// pictures of the frames that the frame on screen can lead to, into the
// picture cache: the click that follows then finds them ready. Nothing of
// it shows: a picture that fails here fails again, with its message, when
// the frame that needs it is presented.
class DecodeAhead {
 public:
  // Decodes a picture into the picture cache, as the view of its role
  // would, and tells the bytes it holds there; throws as the presentation's
  // own load would.
  using Decode = std::function<size_t(const AheadPicture& picture)>;

  // The helper reads the game's files through its own resolver (one serves
  // one thread), which shares its listings with that of `files`. The
  // pictures decoded for one frame stop at `aheadBytes`.
  DecodeAhead(GameFiles& files, Decode decode, size_t aheadBytes,
              platform::IdleWorker::Priority priority = platform::IdleWorker::Priority::Low);

  // Replaces what was planned; what the helper was doing is dropped.
  void Plan(AheadPlan plan);
  // The user acted: the frame the plan was made for is going.
  void Drop() { worker_.Drop(); }
  // Returns when the helper is done (tests and benchmarks).
  void WaitIdle() { worker_.WaitIdle(); }

 private:
  void Work(const AheadPlan& plan, const std::function<bool()>& dropped);
  std::vector<int32_t> TargetsOf(const AheadPlan& plan, const std::function<bool()>& dropped);
  bool AddListTargets(const AheadPlan& plan, const std::string& list, std::vector<int32_t>& targets);
  std::vector<AheadPicture> ObjectPicturesOf(const AheadPlan& plan, int32_t target);

  GameFiles files_;
  Decode decode_;
  size_t aheadBytes_;
  platform::IdleWorker worker_;
};

}  // namespace engine
