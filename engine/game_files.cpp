#include "engine/game_files.h"

#include <utility>

#include "platform/text/cp1251.h"

namespace engine {

GameFiles::GameFiles(std::filesystem::path gameFolder, std::filesystem::path workingDir)
    : gameFolder_(std::move(gameFolder)),
      workingDir_(std::move(workingDir)),
      gameFolderName_(platform::Utf8ToCp1251(gameFolder_.native())) {
  if (!gameFolderName_.empty() && gameFolderName_.back() != '/') gameFolderName_ += '/';
}

platform::HostFile GameFiles::Find(Place place, std::string_view name) {
  if (place == Place::GameFolder) return {resolver_.Resolve(gameFolder_, name), gameFolderName_ + std::string(name)};
  return {resolver_.Resolve(workingDir_, name), std::string(name)};
}

}  // namespace engine
