#include "engine/decode_ahead.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/file_services.h"
#include "engine/frame_dialog.h"
#include "engine/frame_list.h"
#include "engine/game_session.h"
#include "engine/game_words.h"
#include "engine/random_list.h"
#include "platform/files/kept_bytes.h"
#include "platform/files/text_list.h"

namespace engine {
namespace {

// A list longer than this picks one of many frames: decoding them all
// would cost more than the one decode it saves.
constexpr size_t kLongestListAhead = 4;

}  // namespace

DecodeAhead::DecodeAhead(GameFiles& files, Decode decode, size_t aheadBytes, platform::IdleWorker::Priority priority)
    : files_(files.GameFolder(), files.WorkingDir()),
      decode_(std::move(decode)),
      aheadBytes_(aheadBytes),
      worker_(priority) {
  files_.ShareListingsWith(files);
}

void DecodeAhead::Plan(AheadPlan plan) {
  if (aheadBytes_ == 0) return;
  worker_.Post([this, plan = std::move(plan)](const std::function<bool()>& dropped) { Work(plan, dropped); });
}

void DecodeAhead::Work(const AheadPlan& plan, const std::function<bool()>& dropped) {
  const GameFiles::Steady steady(files_);
  const std::vector<int32_t> targets = TargetsOf(plan, dropped);
  std::vector<int32_t> unique;
  for (const int32_t target : targets) {
    if (target != plan.current && std::find(unique.begin(), unique.end(), target) == unique.end())
      unique.push_back(target);
  }
  std::vector<AheadPicture> pictures;
  for (const int32_t target : unique) {
    const std::string folder = FrameFolderOf((*plan.frames)[static_cast<size_t>(target)]);
    platform::KeptFileBytes().Keep(files_.Find(Place::WorkingDir, folder + DialogIni().file));
    pictures.push_back({files_.Find(Place::WorkingDir, folder + kBackgroundPictureFile), PictureRole::Background, {}});
    pictures.push_back({files_.Find(Place::WorkingDir, folder + kDialogPictureFile), PictureRole::DialoguePanel, {}});
  }
  for (const int32_t target : unique) {
    if (dropped()) return;
    std::ranges::move(ObjectPicturesOf(plan, target), std::back_inserter(pictures));
  }
  size_t bytes = 0;
  for (const AheadPicture& picture : pictures) {
    if (dropped() || bytes >= aheadBytes_) return;
    try {
      bytes += decode_(picture);
    } catch (const std::exception&) {
      // It fails again, with its message, when its frame is presented.
    }
  }
}

// The frames each event may lead to, by the jump rule, in the order of the
// events: the message first, which most often moves the game on.
std::vector<int32_t> DecodeAhead::TargetsOf(const AheadPlan& plan, const std::function<bool()>& dropped) {
  std::vector<int32_t> targets;
  if (plan.messageTarget >= 0) {
    targets.push_back(plan.messageTarget);
  } else if (!AddListTargets(plan, kMessageRandomList, targets) && plan.nextFrame >= 0) {
    targets.push_back(plan.nextFrame);
  }
  for (size_t i = 0; i < plan.answerTargets.size(); ++i) {
    if (plan.answerTargets[i] >= 0) {
      targets.push_back(plan.answerTargets[i]);
    } else {
      AddListTargets(plan, kAnswerRandomLists.at(i), targets);
    }
  }
  for (const auto& [kind, number] : plan.objects) {
    if (dropped()) break;
    const int32_t target =
        ReadObjectTarget(files_, plan.frameFolder, kind, number, static_cast<int>(plan.frames->size()));
    if (target >= 0) {
      targets.push_back(target);
    } else {
      AddListTargets(plan, ObjectRandomList(kind, number), targets);
    }
  }
  return targets;
}

// The frames a random list may pick, as the pick finds them; a long list
// adds none. False when there is no list.
bool DecodeAhead::AddListTargets(const AheadPlan& plan, const std::string& list, std::vector<int32_t>& targets) {
  const platform::HostFile file = files_.Find(Place::WorkingDir, plan.frameFolder + "\\" + list);
  if (!FileExists(file)) return false;
  const std::vector<std::string> names = platform::ReadTextList(file);
  if (names.size() > kLongestListAhead) return true;
  for (const std::string& name : names) {
    if (const int32_t frame = FrameNamedBy(name, *plan.frames); frame >= 0) targets.push_back(frame);
  }
  return true;
}

// The pictures of the graphic objects a frame would show, and their
// rectangles, read from its object files as its object pass reads them.
std::vector<AheadPicture> DecodeAhead::ObjectPicturesOf(const AheadPlan& plan, int32_t target) {
  const std::string folder = FrameFolderOf((*plan.frames)[static_cast<size_t>(target)]);
  std::vector<AheadPicture> pictures;
  try {
    ObjectDepth depth = plan.depth;
    LoadObjectDepth(files_, folder, depth);
    FrameObjects objects(files_, folder);
    for (PlannedObject& object : objects.Plan(depth)) {
      if (object.kind == ObjectKind::Image && !object.picture.path.empty()) {
        pictures.push_back(
            {std::move(object.picture), PictureRole::Object, objects.Rect(ObjectKind::Image, object.number)});
      }
    }
  } catch (const std::exception&) {
    // Its object pass meets the same error, and shows it.
  }
  return pictures;
}

}  // namespace engine
