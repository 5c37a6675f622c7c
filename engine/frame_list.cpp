/*
 * Keeps the frame list and its current line; new names clear the index, so CurrentFolder throws
 * until SetIndex picks a line.
 */
#include "engine/frame_list.h"

#include "engine/file_services.h"
#include "engine/game_words.h"
#include "platform/errors/error.h"

namespace engine {

void FrameList::SetNames(std::vector<std::string> names) {
  // A new vector replaces the old one, so holders of SharedNames go on reading unchanged lines.
  names_ = std::make_shared<const std::vector<std::string>>(std::move(names));
  index_ = -1;
}

void FrameList::SetIndex(int index) {
  if (index < -1 || index >= Count()) return;
  index_ = index;
}

std::string FrameList::CurrentFolder() const {
  if (index_ < 0 || index_ >= Count())
    throw platform::Error("List index out of bounds (" + std::to_string(index_) + ")");
  return FrameFolderOf((*names_)[static_cast<size_t>(index_)]);
}

std::string FrameFolderOf(std::string_view line) { return kFramesFolder + StripTabs(line); }

}  // namespace engine
