#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/frame_reads.h"
#include "engine/game_session.h"
#include "platform/files/folder_watch.h"

namespace engine {

// Live reload for authors: while the frame on screen is presented, every
// file it looks up is noted and its folder watched before the file is read;
// when one of those files changes (appears, is replaced, goes), the frame is
// presented again as its author now has it (GameSession::PresentAsEdited).
// A change of the frame list reads the list again first. Only the folders of
// the game, of the frame on screen and those on the way to them are watched,
// however many frames the game has.
class LiveReload final : public PresentationListener {
 public:
  LiveReload(GameSession& session, platform::FolderWatch& watch);
  ~LiveReload();
  LiveReload(const LiveReload&) = delete;
  LiveReload& operator=(const LiveReload&) = delete;

  // Takes the changes that wait, without waiting; true when they call for
  // Reload: the frame on screen read a file that changed, or the frame list
  // changed.
  bool Gather();
  // Does what the changes gathered call for, and forgets them. The errors of
  // the frame's presentation are thrown, as a click's are.
  void Reload();

  void PresentationBegins() override;
  void LookingUp(Place place, std::string_view name) override;
  void PresentationEnded() override;

 private:
  // Where a changed host entry lies in the folder of `place`, as FrameReads
  // takes it; none when outside it or named as no game can name it.
  std::optional<std::vector<std::string>> InPlace(Place place, const std::filesystem::path& changed) const;
  void Changed(const std::filesystem::path& changed);
  bool IsFrameRandomList(const std::vector<std::string>& folded) const;
  void AimAt(Place place, std::string_view name);

  GameSession& session_;
  platform::FolderWatch& watch_;
  std::array<std::filesystem::path, 2> bases_;  // by place, absolute
  std::string gameFolder_;                      // the base of Place::GameFolder, always watched
  FrameReads reads_;
  // Of the presentation under way: the folder parts of the names looked up
  // (place and name, to be aimed at once), and the host folders they need.
  std::unordered_set<std::string> aimed_;
  std::unordered_set<std::string> needed_;
  // What the changes gathered call for.
  bool frameListChanged_ = false;
  bool frameChanged_ = false;
  bool musicChanged_ = false;
};

}  // namespace engine
