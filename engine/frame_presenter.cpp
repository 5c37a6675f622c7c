#include "engine/frame_presenter.h"

#include "engine/file_services.h"
#include "engine/game_words.h"

namespace engine {

namespace {

// Tells the session's listener that a presentation begins, lets it hear the
// presentation's lookups, and tells it when the presentation has ended.
class Listened {
 public:
  Listened(PresentationListener* listener, GameFiles& files) : listener_(listener), files_(files) {
    if (!listener_) return;
    listener_->PresentationBegins();
    files_.SetLookupListener(listener_);
  }
  Listened(const Listened&) = delete;
  Listened& operator=(const Listened&) = delete;
  ~Listened() {
    if (!listener_) return;
    files_.SetLookupListener(nullptr);
    listener_->PresentationEnded();
  }

 private:
  PresentationListener* listener_;
  GameFiles& files_;
};

}  // namespace

void FramePresenter::PresentAgain(ShowMode mode, std::string musicBefore) {
  musicBefore_ = std::move(musicBefore);
  Present(mode);
}

void FramePresenter::Present(ShowMode mode) {
  const Listened listened(session_.presentations, session_.files);
  const GameFiles::Steady steady(session_.files);
  GameState& state = session_.state;
  if (session_.ahead) session_.ahead->Drop();
  for (MenuSound kind : {MenuSound::Hover, MenuSound::Music, MenuSound::Click}) menu_.StopMenuSound(kind);
  if (mode == ShowMode::smNewGame) {
    session_.SelectFrame(0);
    state.score = 0;
  }
  state.frameFolder = session_.frames.CurrentFolder();
  session_.variables.ApplyFrameVariables(state.frameFolder);
  const FrameDialog dialog = ReadFrameDialog(session_.files, state.frameFolder, session_.frames.Count());
  TakeDialogue(dialog);
  FrameSoundStep(mode);
  ShowPictures(dialog);
  menu_.StopMenuSound(MenuSound::Click);
  LayOutTexts(dialog);
  player_.SetBackgroundTextColour(dialog.backgroundTextColour);
  player_.SetWindowColour(dialog.windowColour);
  if (mode != ShowMode::smResume) state.score = ScoreAfter(state.score, dialog.scoreAction);
  ShowScore();
  std::vector<std::pair<ObjectKind, int>> objects = ObjectPass();
  if (!player_.PlayerShown()) player_.ShowPlayer();
  if (menu_.MenuShown()) menu_.HideMenu();
  if (session_.ahead) session_.ahead->Plan(PlanAhead(dialog, std::move(objects)));
}

// What the frame leads to as the dialogue tells it; the rest (lists, the
// objects' own targets) the helper reads.
AheadPlan FramePresenter::PlanAhead(const FrameDialog& dialog, std::vector<std::pair<ObjectKind, int>> objects) {
  const FrameList& frames = session_.frames;
  AheadPlan plan{.frames = frames.SharedNames(),
                 .current = frames.Index(),
                 .frameFolder = session_.state.frameFolder,
                 .messageTarget = TargetInRange(dialog.messageTarget, frames.Count()),
                 .nextFrame = frames.Index() + 1 < frames.Count() ? frames.Index() + 1 : -1,
                 .objects = std::move(objects),
                 .depth = session_.state.objectDepth};
  for (size_t i = 0; i < dialog.answerTargets.size(); ++i) {
    plan.answerTargets[i] = TargetInRange(dialog.answerTargets[i], frames.Count());
  }
  return plan;
}

void FramePresenter::TakeDialogue(const FrameDialog& dialog) {
  FrameRecord& record = session_.record;
  record.TextColour = dialog.textColour;
  record.HighlightColour = dialog.highlightColour;
  player_.SetDialogueColours(record.TextColour, record.HighlightColour);
  record.ObjectTarget = -1;
  record.AnswerTarget = dialog.answerTargets;
  record.MessageTarget = dialog.messageTarget;
}

platform::HostFile FramePresenter::InFrameFolder(const std::string& name) {
  return session_.files.Find(Place::WorkingDir, session_.state.frameFolder + name);
}

// A resumed game starts its music again from the beginning; another frame
// switches the music only when it brings its own. A frame presented again
// plays what sounded when it was first shown: its own music, or the music
// that played on then, or none; never the music path of a game before.
void FramePresenter::FrameSoundStep(ShowMode mode) {
  GameState& state = session_.state;
  const platform::HostFile ownMusic = InFrameFolder(kFrameMusicFile);
  if (mode == ShowMode::smResume) {
    StartMusic(state.musicPath, session_.files.Find(Place::WorkingDir, state.musicPath));
  } else if (FileSizeOf(ownMusic) > 0) {
    state.musicPath = state.frameFolder + kFrameMusicFile;
    StartMusic(state.musicPath, ownMusic);
  } else if (musicBefore_) {
    StartMusic(*musicBefore_, session_.files.Find(Place::WorkingDir, *musicBefore_));
  }
  player_.StopFrameSound();
  player_.PlayFrameSound(InFrameFolder(kFrameSoundFile));
}

void FramePresenter::StartMusic(const std::string& path, const platform::HostFile& file) {
  if (keepMusic_ == path) return;
  session_.StopFrameMusic();
  if (!path.empty()) session_.PlayFrameMusic(path, file);
}

void FramePresenter::ShowPictures(const FrameDialog& dialog) {
  if (dialog.showBackground) {
    player_.LoadBackground(InFrameFolder(kBackgroundPictureFile));
  } else {
    player_.BlankBackground();
  }
  if (dialog.showDialog) {
    player_.LoadDialoguePanel(InFrameFolder(kDialogPictureFile));
    player_.SetDialoguePanelVisible(true);
  } else {
    player_.SetDialoguePanelVisible(false);
  }
  player_.RepaintPictures();
}

// Each text is emptied first, then filled with its variables' values and cut
// into lines; a variable that cannot be read leaves it empty.
void FramePresenter::LayOut(FrameText text, std::string& value, const std::string& asRead,
                            const std::string& besideAsRead) {
  value = asRead;
  player_.SetText(text, {});
  value = session_.variables.SubstituteVariables(value);
  player_.SetText(text, LayoutFrameText(text, value, besideAsRead));
}

void FramePresenter::LayOutTexts(const FrameDialog& dialog) {
  FrameRecord& record = session_.record;
  record.BackgroundText = dialog.backgroundText;
  record.MessageText = dialog.messageText;
  record.AnswerText = dialog.answerTexts;
  LayOut(FrameText::Background, record.BackgroundText, dialog.backgroundText, "");
  LayOut(FrameText::Message, record.MessageText, dialog.messageText, "");
  constexpr FrameText kAnswers[] = {FrameText::Answer1, FrameText::Answer2, FrameText::Answer3, FrameText::Answer4};
  for (size_t i = 0; i < 4; ++i) {
    // Answers 1 and 2 are narrow when the answer beside them has text as
    // read, before its placeholders are filled in.
    LayOut(kAnswers[i], record.AnswerText[i], dialog.answerTexts[i], i < 2 ? dialog.answerTexts[i + 2] : "");
  }
}

void FramePresenter::ShowScore() {
  const std::string text = ScoreText(session_.state.scoreCaption, session_.state.score);
  player_.ShowScore(text);
  menu_.ShowScore(text);
}

std::vector<std::pair<ObjectKind, int>> FramePresenter::ObjectPass() {
  GameState& state = session_.state;
  player_.ReleaseObjects();
  LoadObjectDepth(session_.files, state.frameFolder, state.objectDepth);
  FrameObjects objects(session_.files, state.frameFolder);
  std::vector<SceneObject> scene;
  std::vector<std::pair<ObjectKind, int>> created;
  for (PlannedObject& planned : objects.Plan(state.objectDepth)) {
    created.emplace_back(planned.kind, planned.number);
    const ObjectRect rect = objects.Rect(planned.kind, planned.number);
    TextObjectLook look = planned.kind == ObjectKind::Text ? objects.Look(planned.number) : TextObjectLook{};
    scene.push_back({std::move(planned), rect, std::move(look)});
  }
  player_.CreateObjects(scene);
  return created;
}

}  // namespace engine
