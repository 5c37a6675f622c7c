#include "app/player.h"

#include "app/error_handler.h"
#include "engine/saved_game.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/message_box.h"
#include "platform/errors/escaped_errors.h"
#include "platform/pictures/picture_cache.h"
#include "platform/pictures/picture_file.h"
#include "platform/text/cp1251.h"
#include "platform/text/decimal_separator.h"
#include "ui/frame_text_places.h"

namespace app {
namespace {

// A creation step that fails is shown like any error, and the window is
// made all the same with what the steps before it did.
template <typename Step>
void RunCreationSteps(Step step) {
  try {
    step();
  } catch (...) {
    ShowError(std::current_exception());
  }
}

size_t DecodeIntoCache(const engine::AheadPicture& picture) {
  return platform::KeepPictureFile(picture.file, ui::ShownBy(picture.role, picture.rect));
}

}  // namespace

Player::Player(const std::filesystem::path& gameFolder, bool debug, sound::AudioOutput& audio, size_t pictureCacheBytes,
               const std::function<void()>& menuShown, SettingsKeeper* settings)
    : previousErrorHandler_(platform::SetErrorHandler(ShowError)),
      ownSettings_(settings ? nullptr
                            : std::make_unique<SettingsKeeper>("", ui::PlayerSettings{}, ui::PlayerSettings{})),
      settings_(settings ? *settings : *ownSettings_),
      files_(gameFolder),
      ahead_(std::make_unique<engine::DecodeAhead>(files_, DecodeIntoCache, pictureCacheBytes / 4 * 3)),
      session_(files_, platform::UserDecimalSeparator()),
      sounds_(audio) {
  platform::Pictures().SetByteBound(pictureCacheBytes);
  settings_.Attach(&audio);
  session_.ahead = ahead_.get();
  session_.showMessage = platform::ShowMessage;
  // Only the player cleans up after a save cut short: the authors' tools
  // read a game and leave its folder as it is.
  engine::RemoveInterruptedSaves(files_);
  form2_ = std::make_unique<ui::TForm2>(session_, sounds_, settings_);
  form2_->OnClose = [this](platform::Form&) { menuClosed_ = true; };
  RunCreationSteps([this] { form2_->FormCreate(); });
  form2_->ShowMenu();
  platform::PaintChangedForms();
  if (menuShown) menuShown();

  form1_ = std::make_unique<ui::TForm1>(session_, sounds_, settings_);
  RunCreationSteps([this, debug] { form1_->FormCreate(debug); });

  session_.StartMenuMusic();
  autoSaver_ = std::make_unique<AutoSaver>(session_);
}

Player::~Player() {
  autoSaver_.reset();
  settings_.Attach(nullptr);
  platform::SetErrorHandler(std::move(previousErrorHandler_));
}

void Player::Resume(const std::filesystem::path& file) {
  try {
    session_.LoadFrom({file, platform::Utf8ToCp1251(file.string())});
  } catch (...) {
    ShowError(std::current_exception());
  }
}

void Player::Run() {
  platform::RunEventLoop([this] { return menuClosed_; });
}

}  // namespace app
