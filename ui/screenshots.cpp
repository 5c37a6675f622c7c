#include "ui/screenshots.h"

#include <ctime>
#include <functional>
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

constexpr int kMargin = 6;

// A path as the user reads it: the home folder as "~".
std::string Shown(const std::filesystem::path& path) {
  const std::filesystem::path home = platform::HomeFolder();
  const std::filesystem::path relative = path.lexically_relative(home);
  const bool inHome = home != "/" && !relative.empty() && *relative.begin() != "..";
  return platform::Utf8ToCp1251(inHome ? (std::filesystem::path("~") / relative).string() : path.string());
}

// The line lies on a panel: a label is drawn under the windowed controls
// beside it, the pictures among them.
platform::Panel& AddPanel(platform::Form& form) {
  auto& panel = form.Add<platform::Panel>();
  panel.SetColour(0x302820);
  panel.SetVisible(false);
  return panel;
}

platform::Label& AddLine(platform::Panel& panel) {
  auto& line = panel.Add<platform::Label>();
  line.SetFont({.face = platform::kDefaultFace, .height = -12, .bold = false});
  line.SetFontColour(0xFFFFFF);
  line.SetLeft(kMargin);
  line.SetTop(2);
  return line;
}

}  // namespace

Screenshots::Screenshots(platform::Form& form, std::filesystem::path gameFolder)
    : form_(form),
      gameFolder_(std::move(gameFolder)),
      panel_(AddPanel(form)),
      line_(AddLine(panel_)),
      hide_(std::bind_front(&Screenshots::HideLine, this)) {}

void Screenshots::Take() {
  HideLine();
  ShowLine(Save());
}

std::string Screenshots::Save() {
  const std::filesystem::path folder = platform::UserPicturesFolder() / "kadry";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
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

void Screenshots::ShowLine(std::string text1251) {
  line_.SetFitWidth(form_.Width() - 2 * kMargin);
  line_.SetCaption(std::move(text1251));
  const int height = line_.Height() + 4;
  panel_.SetBounds(0, form_.Height() - height, form_.Width(), height);
  panel_.SetVisible(true);
  hide_.Start(lineTime_);
}

}  // namespace ui
