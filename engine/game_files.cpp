#include "engine/game_files.h"

#include <utility>

#include "platform/text/cp1251.h"

namespace engine {

GameFiles::GameFiles(std::filesystem::path gameFolder, std::filesystem::path workingDir,
                     platform::NameResolver::Freshness freshness)
    : gameFolder_(std::move(gameFolder)),
      workingDir_(std::move(workingDir)),
      gameFolderName_(platform::Utf8ToCp1251(gameFolder_.native())),
      resolver_(freshness) {
  if (!gameFolderName_.empty() && gameFolderName_.back() != '/') gameFolderName_ += '/';
  // Started in its game's folder, the player has one folder under two
  // names. Looked up under one of them, each folder on the way is listed and
  // checked for changes once, not once for each name it goes by.
  std::error_code error;
  oneFolder_ = std::filesystem::equivalent(gameFolder_, workingDir_.empty() ? "." : workingDir_, error);
}

platform::HostFile GameFiles::Find(Place place, std::string_view name) {
  if (listener_) listener_->LookingUp(place, name);
  const bool inGame = place == Place::GameFolder;
  platform::NameResolver::Resolved resolved = resolver_.ResolveEntry(inGame ? GameFolderBase() : workingDir_, name);
  return {std::move(resolved.path), inGame ? InGameName(name) : std::string(name), resolved.absent};
}

GameFiles::Found GameFiles::FindInGame(std::string_view name) {
  if (listener_) listener_->LookingUp(Place::GameFolder, name);
  platform::NameResolver::Resolved resolved = resolver_.ResolveEntry(GameFolderBase(), name);
  return {{std::move(resolved.path), InGameName(name), resolved.absent}, resolved.kind};
}

// A full path, which messages show in the host's form throughout.
std::string GameFiles::InGameName(std::string_view name) const {
  return gameFolderName_ + platform::HostFormName(name);
}

// The folder part of the name, walked as the resolver walks it; a step out
// of the base folder leaves the base alone.
std::vector<std::filesystem::path> GameFiles::FoldersOnTheWay(Place place, std::string_view name) {
  const std::filesystem::path& base = Base(place);
  std::vector<std::filesystem::path> folders{base};
  const size_t separator = name.find_last_of("\\/");
  if (separator == std::string_view::npos || platform::LeadsOutOf(name)) return folders;
  const std::filesystem::path found = resolver_.Resolve(base, name.substr(0, separator)).lexically_normal();
  const std::filesystem::path relative = found.lexically_relative(base.empty() ? "." : base.lexically_normal());
  std::filesystem::path folder = base;
  for (const std::filesystem::path& component : relative) {
    if (component == "." || component == ".." || component.empty()) continue;
    folder /= component;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) break;
    folders.push_back(folder);
  }
  return folders;
}

}  // namespace engine
