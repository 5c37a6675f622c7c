// The transitions: which frame becomes current when the user presses an
// answer, the message or a scene object, all by one jump rule.
#include <array>

#include "engine/file_services.h"
#include "engine/frame_dialog.h"
#include "engine/game_session.h"
#include "engine/game_words.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

using platform::Win1251;

}  // namespace

// A press is one step of the game: its jump, its click sound and the frame
// it shows see the game's folders as they were when it began.
void GameSession::AnswerClick(int answer) {
  const GameFiles::Steady steady(files);
  const std::string chosen = record.AnswerText.at(static_cast<size_t>(answer));
  if (Jump(record.AnswerTarget.at(static_cast<size_t>(answer)), kAnswerRandomLists.at(static_cast<size_t>(answer)))) {
    steps.AnswerChosen(chosen);
    JumpDone(Place::GameFolder);
  }
}

// Without a target or a list the message leads to the next frame.
void GameSession::MessageClick() {
  const GameFiles::Steady steady(files);
  if (!Jump(record.MessageTarget, kMessageRandomList)) {
    if (frames.Index() >= frames.Count() - 1) {
      Message(Win1251(u8"Кадры закончились, нажмите ESC!"));
      return;
    }
    SelectFrame(frames.Index() + 1);
  }
  JumpDone(Place::GameFolder);
}

// The target is read afresh at every press. The graphic objects have always
// found their click sound through the working directory, the texts through
// the game folder.
void GameSession::ObjectMouseDown(ObjectKind kind, int number) {
  const GameFiles::Steady steady(files);
  record.ObjectTarget = ReadObjectTarget(files, state.frameFolder, kind, number, frames.Count());
  if (!Jump(record.ObjectTarget, ObjectRandomList(kind, number))) return;
  JumpDone(kind == ObjectKind::Image ? Place::WorkingDir : Place::GameFolder);
}

void GameSession::FrameLineChosen(int index) {
  frames.SetIndex(index);
  ShowFrame(ShowMode::smGoto);
}

bool GameSession::AnswerLeadsOn(int answer) {
  return TargetInRange(record.AnswerTarget.at(static_cast<size_t>(answer)), frames.Count()) >= 0 ||
         FileExists(RandomListFile(kAnswerRandomLists.at(static_cast<size_t>(answer))));
}

bool GameSession::MessageLeadsOn() {
  return TargetInRange(record.MessageTarget, frames.Count()) >= 0 || FileExists(RandomListFile(kMessageRandomList)) ||
         frames.Index() < frames.Count() - 1;
}

bool GameSession::ObjectLeadsOn(ObjectKind kind, int number) {
  return ReadObjectTarget(files, state.frameFolder, kind, number, frames.Count()) >= 0 ||
         FileExists(RandomListFile(ObjectRandomList(kind, number)));
}

platform::HostFile GameSession::RandomListFile(const std::string& randomList) {
  return files.Find(Place::WorkingDir, state.frameFolder + "\\" + randomList);
}

bool GameSession::Jump(int32_t fixedTarget, const std::string& randomList) {
  if (TargetInRange(fixedTarget, frames.Count()) >= 0) {
    SelectFrame(fixedTarget);
    return true;
  }
  const platform::HostFile list = RandomListFile(randomList);
  if (!FileExists(list)) return false;
  const std::vector<std::string> candidates = platform::ReadTextList(list);
  if (player_) player_->ShowWorkingList(candidates);
  SelectFrame(PickFromRandomList(candidates, frames.Names(), frames.Index(), draw));
  return true;
}

void GameSession::JumpDone(Place clickSound) {
  menu_->StopDialogSound(DialogSound::Click);
  menu_->PlayDialogClick(files.Find(clickSound, kDialogClickFile));
  ShowFrame(ShowMode::smGoto);
}

}  // namespace engine
