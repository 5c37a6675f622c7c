#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/form.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"

namespace app {

// A folder chooser of the player's own, in the library's place: the home
// folder first, its folders listed; Return or a double-click enters the
// folder marked, Backspace goes up, "Выбрать" takes the folder shown and
// Escape gives up.
class FolderBrowser : public platform::Form {
 public:
  explicit FolderBrowser(const std::filesystem::path& start);

  // Shows the browser over `owner` until the user chooses or gives up.
  std::optional<std::filesystem::path> Choose(platform::Form& owner);

  const std::filesystem::path& Folder() const { return folder_; }
  // The folders listed (1251), the way up first when there is one.
  const std::vector<std::string>& Listed() const { return list_.Items(); }
  void Enter(const std::filesystem::path& folder);
  void KeyPressed(int key);
  void EnterMarked();
  void GoUp();
  void Finish(bool chosen);
  bool Finished() const { return finished_; }

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> entries_;  // beside the list's items
  platform::Label& title_;
  platform::Label& path_;
  platform::Label& hint_;
  platform::ListBox& list_;
  platform::Button& choose_;
  platform::Button& cancel_;
  bool finished_ = false;
  bool chosen_ = false;
};

}  // namespace app
