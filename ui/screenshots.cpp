/*
 * Take hides the window's line, saves the form as a picture and tells the outcome in that same
 * line. Save returns the text for either outcome: a folder that cannot be made, or a
 * platform::Error while saving, becomes a message instead of an exception.
 */
#include "ui/screenshots.h"

#include <ctime>
#include <string>
#include <system_error>
#include <utility>

#include "platform/controls/form_picture.h"
#include "platform/errors/error.h"
#include "platform/files/file_bytes.h"
#include "platform/files/file_status.h"
#include "platform/files/user_dirs.h"
#include "platform/text/cp1251.h"
#include "ui/screenshot_file.h"

namespace ui {
namespace {

using platform::Win1251;

// A path as the user reads it: the home folder as "~".
std::string Shown(const std::filesystem::path& path) {
  const std::filesystem::path home = platform::HomeFolder();
  const std::filesystem::path relative = path.lexically_relative(home);
  // Outside the home the relative path begins with "..", and it is empty when none can be formed;
  // both keep the full path. With the home /home/u, /home/u/Pictures/kadry shows as
  // ~/Pictures/kadry.
  const bool inHome = home != "/" && !relative.empty() && *relative.begin() != "..";
  return platform::Utf8ToCp1251(inHome ? (std::filesystem::path("~") / relative).string() : path.string());
}

}  // namespace

Screenshots::Screenshots(platform::Form& form, WindowLine& line, std::filesystem::path gameFolder)
    : form_(form), line_(line), gameFolder_(std::move(gameFolder)) {}

void Screenshots::Take() {
  line_.Hide();
  line_.Show(Save());
}

std::string Screenshots::Save() {
  const std::filesystem::path folder = platform::UserPicturesFolder() / "kadry";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists is no error to create_directories, so later screenshots pass here
  // too.
  if (error) {
    return Win1251(u8"Снимок экрана не сохранён: папка ") + Shown(folder) + Win1251(u8" не создана: ") +
           platform::SystemReason(error.value());
  }
  const std::filesystem::path file = ScreenshotFile(folder, gameFolder_, std::time(nullptr));
  try {
    platform::SaveFormPicture(form_, file);
  } catch (const platform::Error& failure) {
    return Win1251(u8"Снимок экрана не сохранён: ") + failure.what();
  }
  return Win1251(u8"Снимок экрана сохранён: ") + Shown(file);
}

}  // namespace ui
