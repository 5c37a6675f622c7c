#include "engine/game_session.h"

#include "engine/file_services.h"
#include "engine/frame_presenter.h"
#include "engine/game_words.h"
#include "engine/saved_game.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

using platform::Win1251;

}  // namespace

GameSession::GameSession(GameFiles& gameFiles, char decimalSeparator)
    : files(gameFiles), variables(gameFiles, state.variables, decimalSeparator, [this](const auto& lines) {
        if (player_) player_->ShowWorkingList(lines);
      }) {}

void GameSession::Message(const std::string& text1251) {
  if (showMessage) showMessage(text1251);
}

void GameSession::SelectFrame(int index) {
  frames.SetIndex(index);
  if (player_) player_->SelectFrameLine(frames.Index());
}

void GameSession::MenuCreate() {
  variables.ClearVariables();
  const Settings settings = ReadSettings(files);
  state.scoreCaption = settings.scoreCaption;
  menu_->ApplySettings(settings);
}

void GameSession::PlayerCreate() {
  player_->OpenAudioDevice();
  ReadFrameList();
  state.score = 0;
  player_->ApplySettings(ReadSettings(files));
}

bool GameSession::ReadFrameList() {
  const platform::HostFile frameList = files.Find(Place::GameFolder, kFrameListFile);
  if (FileSizeOf(frameList) < 1) {
    Message(Win1251(u8"Проигрыватель не может нати файл со списком кадров, попробуйте создать его вручную!"));
    return false;
  }
  frames.SetNames(platform::ReadTextList(frameList));
  player_->ShowFrameList(frames.Names());
  return true;
}

void GameSession::ReadFrameListAgain() {
  const int index = frames.Index();
  if (ReadFrameList()) SelectFrame(index);
}

void GameSession::StartMenuMusic() { menu_->PlayMenuMusic(files.Find(Place::GameFolder, kMenuMusicFile)); }

void GameSession::Escape() {
  menu_->ShowContinue(frames.Index() != -1);
  StopFrameMusic();
  player_->StopFrameSound();
  menu_->StopDialogSound(DialogSound::Hover);
  menu_->StopDialogSound(DialogSound::Click);
  menu_->PlayMenuMusic(files.Find(Place::WorkingDir, kMenuMusicFile));
  menu_->ShowMenu();
  player_->HidePlayer();
  SaveAutomatically();
}

void GameSession::AnswerHovered() {
  menu_->StopDialogSound(DialogSound::Hover);
  menu_->PlayDialogHover(files.Find(Place::WorkingDir, kDialogHoverFile));
}

void GameSession::NewGame() {
  menu_->StopMenuSound(MenuSound::Hover);
  menu_->StopMenuSound(MenuSound::Music);
  menu_->PlayMenuClick(files.Find(Place::GameFolder, kMenuClickFile));
  variables.ClearVariables();
  steps.Clear();
  ShowFrame(ShowMode::smNewGame);
}

void GameSession::Save() {
  menu_->StopMenuSound(MenuSound::Hover);
  menu_->PlayMenuClick(files.Find(Place::GameFolder, kMenuClickFile));
  WriteSavedGame(files, frames.Index(), state);
  Message(Win1251(u8"Игра успешно сохранена!"));
  menu_->StopMenuSound(MenuSound::Click);
}

// Load refuses, before anything changes (the menu music plays on), when
// there is no save at all, when the save was cut short (by a program other
// than this player, or a disk that failed: half a save would resume a game
// that never was), or when its frame is beyond the frame list (the list got
// shorter since): there is no frame to resume.
void GameSession::Load() { LoadFrom(SavedGameFile(files)); }

void GameSession::LoadFrom(const platform::HostFile& file) {
  if (!SaveFileExists(file)) {
    Message(Win1251(u8"Сохранённой игры нет."));
    return;
  }
  SavedGame saved = ReadSavedGameFrom(file, state);
  if (!saved.whole) {
    Message(Win1251(u8"Сохранённая игра в файле ") + saved.file + Win1251(u8" неполна. Игра не загружена."));
    return;
  }
  if (saved.frameIndex >= frames.Count()) {
    Message(Win1251(u8"Сохранённая игра продолжается с кадра ") + std::to_string(int64_t{saved.frameIndex} + 1) +
            Win1251(u8", а в списке кадров их всего ") + std::to_string(frames.Count()) +
            Win1251(u8". Игра не загружена."));
    return;
  }
  menu_->StopMenuSound(MenuSound::Hover);
  menu_->StopMenuSound(MenuSound::Music);
  menu_->PlayMenuClick(files.Find(Place::WorkingDir, kMenuClickFile));
  SelectFrame(std::max(saved.frameIndex, -1));
  state.score = saved.score;
  state.musicPath = std::move(saved.musicPath);
  state.variables = std::move(saved.variables);
  steps.Clear();
  ShowFrame(ShowMode::smResume);
}

void GameSession::Exit() {
  SaveAutomatically();
  menu_->StopMenuSound(MenuSound::Hover);
  menu_->PlayMenuClick(files.Find(Place::GameFolder, kMenuClickFile));
  menu_->StopMenuSound(MenuSound::Music);
  menu_->CloseMenu();
}

std::optional<SaveSlot> GameSession::SaveToSlot() {
  if (frames.Index() < 0) return std::nullopt;
  SaveSlot slot = WriteSlot(files.GameFolder(), frames.Index(), state);
  player_->KeepFramePicture(slot.picture);
  return slot;
}

void GameSession::LoadNewestSlot() {
  for (const SaveSlot& slot : ListSlots(files.GameFolder())) {
    if (slot.automatic) continue;
    LoadFrom({slot.file, platform::Utf8ToCp1251(slot.file.string())});
    return;
  }
  Message(Win1251(u8"Сохранений нет: F5 сохраняет игру."));
}

void GameSession::SaveAutomatically() {
  if (autoSave && frames.Index() >= 0) autoSave({files.GameFolder(), frames.Index(), state});
}

void GameSession::Continue() {
  menu_->StopMenuSound(MenuSound::Hover);
  menu_->StopMenuSound(MenuSound::Click);
  menu_->StopMenuSound(MenuSound::Music);
  menu_->PlayMenuClick(files.Find(Place::WorkingDir, kMenuClickFile));
  // The same frame again: no new step to go back over.
  PresentWithoutStep(ShowMode::smResume);
}

// A frame gone back to that fails now (its files changed since) is dropped
// from the steps, so that the next step back passes over it.
void GameSession::GoBack() {
  if (!steps.CanGoBack() || !player_->PlayerShown()) return;
  const Step& previous = steps.Back();
  onScreen_ = OnScreen{.step = previous, .isStep = true};
  state = UnpackState(*previous.before);
  SelectFrame(previous.frameIndex);
  try {
    FramePresenter(*this).PresentAgain(previous.mode, previous.musicBefore);
  } catch (...) {
    steps.BackFailed();
    onScreen_->isStep = false;
    throw;
  }
}

// A presentation that fails leaves the steps as they were: going back from
// the frame being mended returns to the frame before it.
void GameSession::PresentAsEdited(bool musicChanged) {
  if (!onScreen_ || !player_->PlayerShown()) return;
  const Step& shown = onScreen_->step;
  state = UnpackState(*shown.before);
  SelectFrame(shown.frameIndex);
  FramePresenter presenter(*this);
  if (!musicChanged) presenter.KeepMusic(frameMusic_);
  presenter.PresentAgain(shown.mode, shown.musicBefore);
  if (onScreen_->isStep) {
    steps.Reshown(record.MessageText);
    return;
  }
  Step step = shown;
  step.message = record.MessageText;
  steps.Add(std::move(step));
  onScreen_->isStep = true;
}

void GameSession::PresentWithoutStep(ShowMode mode) {
  try {
    FramePresenter(*this).Present(mode);
  } catch (...) {
    steps.Failed();
    throw;
  }
}

void GameSession::StopFrameMusic() {
  player_->StopFrameMusic();
  frameMusic_.clear();
}

void GameSession::PlayFrameMusic(const std::string& path1251, const platform::HostFile& file) {
  player_->PlayFrameMusic(file);
  frameMusic_ = path1251;
}

void GameSession::MenuHovered() {
  menu_->StopMenuSound(MenuSound::Hover);
  menu_->PlayMenuHover(files.Find(Place::GameFolder, kMenuHoverFile));
}

// Without a frame list there is nothing the player window could show.
void GameSession::MenuActivated() {
  menu_->StopMenuSound(MenuSound::Click);
  if (FileSizeOf(files.Find(Place::WorkingDir, kFrameListFile)) < 1 && player_) player_->ClosePlayer();
}

// A frame whose presentation failed is no step: the player cannot go back
// to it.
void GameSession::ShowFrame(ShowMode mode) {
  Step step{.before = std::make_shared<const std::string>(PackState(state)),
            .frameIndex = frames.Index(),
            .mode = mode,
            .musicBefore = frameMusic_,
            .message = {},
            .answer = {}};
  onScreen_ = OnScreen{.step = step};
  try {
    FramePresenter(*this).Present(mode);
  } catch (...) {
    steps.Failed();
    throw;
  }
  step.message = record.MessageText;
  steps.Add(std::move(step));
  onScreen_->isStep = true;
}

}  // namespace engine
