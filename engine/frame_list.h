#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The frame list, "Кадры.txt", and the current frame: the index of a line,
// -1 when no frame is current. Indexes are refused as the games' platform's list
// refused them: -1 or a line of the list, nothing else.
class FrameList {
 public:
  const std::vector<std::string>& Names() const { return *names_; }
  // The same lines, for a helper thread to read while the list stands.
  std::shared_ptr<const std::vector<std::string>> SharedNames() const { return names_; }
  int Count() const { return static_cast<int>(names_->size()); }
  int Index() const { return index_; }

  // New lines; no frame is current then.
  void SetNames(std::vector<std::string> names);
  // Any value other than -1 or a line of the list leaves the index as it is.
  void SetIndex(int index);

  // The current frame's folder (see FrameFolderOf). Throws Error "List
  // index out of bounds (%d)" when no line is current.
  std::string CurrentFolder() const;

 private:
  std::shared_ptr<const std::vector<std::string>> names_ = std::make_shared<const std::vector<std::string>>();
  int index_ = -1;
};

// "Кадры\" and a frame list line's name without its tabs.
std::string FrameFolderOf(std::string_view line);

}  // namespace engine
