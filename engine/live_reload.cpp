#include "engine/live_reload.h"

#include <algorithm>
#include <utility>

#include "engine/game_words.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace engine {
namespace {

size_t IndexOf(Place place) { return place == Place::GameFolder ? 0 : 1; }

// The folder's full path as the watch is given it and tells it back.
std::string HostFolder(const std::filesystem::path& folder) {
  std::filesystem::path full = std::filesystem::absolute(folder).lexically_normal();
  if (!full.has_filename() && full.has_relative_path()) full = full.parent_path();
  return full.native();
}

// The name changed, or a folder on its way did.
bool OnTheWay(const std::vector<std::string>& changed, const std::vector<std::string>& name) {
  return !name.empty() && changed.size() <= name.size() && std::equal(changed.begin(), changed.end(), name.begin());
}

}  // namespace

LiveReload::LiveReload(GameSession& session, platform::FolderWatch& watch)
    : session_(session), watch_(watch), gameFolder_(HostFolder(session.files.Base(Place::GameFolder))) {
  for (Place place : {Place::GameFolder, Place::WorkingDir})
    bases_[IndexOf(place)] = HostFolder(session.files.Base(place));
  watch_.Watch(gameFolder_);
  session_.presentations = this;
}

LiveReload::~LiveReload() { session_.presentations = nullptr; }

void LiveReload::PresentationBegins() {
  reads_.Clear();
  aimed_.clear();
  needed_ = {gameFolder_};
}

void LiveReload::LookingUp(Place place, std::string_view name) {
  reads_.Note(place, name);
  AimAt(place, name);
}

// Each folder on the way is watched before the name is looked up in it: a
// change made after the lookup is told, however soon it comes.
void LiveReload::AimAt(Place place, std::string_view name) {
  const size_t separator = name.find_last_of("\\/");
  std::string key(1, place == Place::GameFolder ? 'g' : 'w');
  if (separator != std::string_view::npos) key += name.substr(0, separator);
  if (!aimed_.insert(std::move(key)).second) return;
  for (const std::filesystem::path& folder : session_.files.FoldersOnTheWay(place, name)) {
    std::string host = HostFolder(folder);
    if (needed_.insert(host).second) watch_.Watch(host);
  }
}

// The folders of the frame before are given up once this one is presented,
// or has failed: what it did not come to read, a save that mends it will.
void LiveReload::PresentationEnded() {
  for (const std::string& folder : watch_.Watched()) {
    if (!needed_.contains(folder)) watch_.Unwatch(folder);
  }
}

bool LiveReload::Gather() {
  platform::FolderWatch::Changes changes = watch_.TakeChanges();
  if (changes.overflowed) frameListChanged_ = frameChanged_ = musicChanged_ = true;
  for (const std::string& path : changes.paths) Changed(path);
  // A frame that is not on screen is presented anew when it comes back.
  if (!session_.Player().PlayerShown()) frameChanged_ = musicChanged_ = false;
  return frameListChanged_ || frameChanged_;
}

void LiveReload::Changed(const std::filesystem::path& changed) {
  for (Place place : {Place::GameFolder, Place::WorkingDir}) {
    const std::optional<std::vector<std::string>> folded = InPlace(place, changed);
    if (!folded) continue;
    if (place == Place::GameFolder && *folded == FoldedComponents(kFrameListFile)) frameListChanged_ = true;
    if (reads_.Touches(place, *folded) || (place == Place::WorkingDir && IsFrameRandomList(*folded))) {
      frameChanged_ = true;
    }
    if (place == Place::WorkingDir && OnTheWay(*folded, FoldedComponents(session_.state.musicPath))) {
      musicChanged_ = true;
    }
  }
}

// The random lists are read when the user clicks, not when the frame is
// presented; they are the frame's all the same.
bool LiveReload::IsFrameRandomList(const std::vector<std::string>& folded) const {
  const std::vector<std::string> frame = FoldedComponents(session_.state.frameFolder);
  return !frame.empty() && folded.size() == frame.size() + 1 &&
         std::equal(frame.begin(), frame.end(), folded.begin()) &&
         folded.back().starts_with(platform::LowerCase1251(kRandomListPrefix));
}

std::optional<std::vector<std::string>> LiveReload::InPlace(Place place, const std::filesystem::path& changed) const {
  const std::filesystem::path relative = changed.lexically_relative(bases_[IndexOf(place)]);
  if (relative.empty()) return std::nullopt;
  std::vector<std::string> folded;
  for (const std::filesystem::path& part : relative) {
    const std::string& host = part.native();
    if (host == ".") continue;
    if (host == "..") return std::nullopt;
    const std::optional<std::string> name = platform::IsValidUtf8(host) ? platform::Utf8ToCp1251Exact(host) : host;
    if (!name) return std::nullopt;
    folded.push_back(platform::LowerCase1251(*name));
  }
  return folded;
}

void LiveReload::Reload() {
  const bool frameList = std::exchange(frameListChanged_, false);
  const bool frame = std::exchange(frameChanged_, false) || frameList;
  const bool music = std::exchange(musicChanged_, false);
  if (frameList) session_.ReadFrameListAgain();
  if (frame) session_.PresentAsEdited(music);
}

}  // namespace engine
