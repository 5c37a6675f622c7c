/*
 * Sets the shared cache's bound at once, on the caller's thread, and returns a job that later
 * looks up each menu picture and decodes those that exist. A failure in one picture does not stop
 * the rest.
 */
#include "app/menu_pictures_ahead.h"

#include "engine/file_services.h"
#include "engine/game_files.h"
#include "engine/game_words.h"
#include "platform/errors/error.h"
#include "platform/pictures/picture_cache.h"
#include "platform/pictures/picture_file.h"

namespace app {

std::function<void()> MenuPicturesDecoding(const std::filesystem::path& gameFolder, size_t pictureCacheBytes) {
  platform::Pictures().SetByteBound(pictureCacheBytes);
  // The folder is captured by copy, because the job may run after the caller's reference is gone.
  return [gameFolder] {
    engine::GameFiles files(gameFolder);
    for (const std::string* name : engine::kMenuPictureFiles) {
      try {
        const platform::HostFile file = files.Find(engine::Place::WorkingDir, *name);
        if (engine::FileExists(file)) platform::KeepPictureFile(file);
      } catch (const platform::Error&) {
        // Told when the menu loads it.
      }
    }
  };
}

}  // namespace app
