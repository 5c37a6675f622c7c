/*
 * Plays the game without windows and keeps a written trace of it. One view stands in for both the
 * menu and the player window: each request from the session becomes a line in the call list, and
 * requests that change what a window shows also update the matching field. The session is attached
 * to that view when it is built, then driven by the start-up steps and by single events. Errors
 * and message box texts end up in the same list, in the order they arose.
 */
#include "engine/headless_session.h"

#include <random>

#include "platform/errors/error.h"
#include "platform/text/cp1251.h"
#include "platform/text/decimal_separator.h"

namespace engine {
namespace {

// Indexed by the number of a FrameText, so the order here must follow that enum's.
const char* const kTextNames[] = {"background", "message", "answer1", "answer2", "answer3", "answer4"};

std::string Number(int64_t value) { return std::to_string(value); }

// Any error, as the general error handler would show it.
std::string TextOf(const std::exception_ptr& error) {
  // Rethrowing is the only way back to the error's type; the pointer must not be null.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "An unknown error occurred";
  }
}

}  // namespace

// The call is noted before the file is tried, so a picture that fails still stands in the record.
void RecordingView::Picture(const char* what, const platform::HostFile& file) {
  calls.push_back(std::string(what) + " " + file.name);
  if (!loadPictures) return;
  const std::vector<std::exception_ptr> errors = loadPictures({file});
  if (!errors.empty() && errors.front()) std::rethrow_exception(errors.front());
}

void RecordingView::OpenAudioDevice() { calls.emplace_back("open audio"); }
// Both view interfaces declare this method with one signature, so this body answers for the menu
// and the player alike, and the record does not tell which was asked. ShowScore is shared the same
// way.
void RecordingView::ApplySettings(const Settings& settings) {
  calls.push_back("settings " + Number(settings.backgroundColour));
}
void RecordingView::ShowFrameList(const std::vector<std::string>& names) {
  frameList = names;
  // A new list has no line selected until SelectFrameLine is called.
  selectedLine = -1;
  calls.push_back("frame list " + Number(static_cast<int64_t>(names.size())));
}
void RecordingView::SelectFrameLine(int index) {
  selectedLine = index;
  calls.push_back("select " + Number(index));
}
void RecordingView::ShowWorkingList(const std::vector<std::string>& lines) {
  calls.push_back("working list " + Number(static_cast<int64_t>(lines.size())));
}
void RecordingView::SetDialogueColours(int32_t text, int32_t highlight) {
  calls.push_back("colours " + Number(text) + " " + Number(highlight));
}
void RecordingView::LoadBackground(const platform::HostFile& file) { Picture("background", file); }
void RecordingView::BlankBackground() { calls.emplace_back("blank background"); }
void RecordingView::LoadDialoguePanel(const platform::HostFile& file) { Picture("panel", file); }
void RecordingView::SetDialoguePanelVisible(bool visible) {
  dialoguePanelShown = visible;
  calls.push_back(visible ? "panel shown" : "panel hidden");
}
void RecordingView::RepaintPictures() { calls.emplace_back("repaint"); }
void RecordingView::SetText(FrameText text, const TextLayout& layout) {
  texts[static_cast<size_t>(text)] = layout.caption;
  calls.push_back(std::string("text ") + kTextNames[static_cast<size_t>(text)] + " " + layout.caption);
}
void RecordingView::SetBackgroundTextColour(int32_t colour) {
  calls.push_back("background text colour " + Number(colour));
}
void RecordingView::SetWindowColour(int32_t colour) { calls.push_back("window colour " + Number(colour)); }
void RecordingView::ShowScore(const std::string& text) {
  score = text;
  calls.push_back("score " + text);
}
void RecordingView::ReleaseObjects() {
  // CreateObjects only appends, so this must come before it or the previous frame's objects stay
  // in the list.
  objects.clear();
  calls.emplace_back("release objects");
}
// As the window does: the objects before a picture that cannot be read are
// made, and so is that one, which ends the creation.
void RecordingView::CreateObjects(const std::vector<SceneObject>& created) {
  // The number asked for, even if a bad picture ends the creation early.
  calls.push_back("create objects " + Number(static_cast<int64_t>(created.size())));
  std::vector<platform::HostFile> pictures;
  for (const SceneObject& object : created) {
    if (object.planned.kind == ObjectKind::Image) pictures.push_back(object.planned.picture);
  }
  // Without a loader the list is filled with null errors, one a picture, so the loop below needs
  // no separate case.
  const std::vector<std::exception_ptr> errors =
      loadPictures && !pictures.empty() ? loadPictures(pictures) : std::vector<std::exception_ptr>(pictures.size());
  // Moves on only at pictures, since text objects have no entry. For picture, text, picture with
  // errors null and E, the text is passed over, the third object is added and then E is thrown,
  // leaving three objects.
  auto error = errors.begin();
  for (const SceneObject& object : created) {
    objects.push_back(object);
    if (object.planned.kind != ObjectKind::Image || error == errors.end()) continue;
    if (*error) std::rethrow_exception(*error);
    ++error;
  }
}
void RecordingView::ShowPlayer() {
  playerShown = true;
  calls.emplace_back("show player");
}
void RecordingView::HidePlayer() {
  playerShown = false;
  calls.emplace_back("hide player");
}
void RecordingView::ClosePlayer() {
  playerShown = false;
  calls.emplace_back("close player");
}
void RecordingView::KeepFramePicture(const std::filesystem::path& picture) {
  // The bare file name keeps the record independent of the folder, and 1251 matches the other
  // lines.
  calls.push_back("keep picture " + platform::Utf8ToCp1251(picture.filename().string()));
}

void RecordingView::StopFrameMusic() { calls.emplace_back("stop frame music"); }
void RecordingView::StopFrameSound() { calls.emplace_back("stop frame sound"); }
void RecordingView::PlayFrameMusic(const platform::HostFile& file) { calls.push_back("play frame music " + file.name); }
void RecordingView::PlayFrameSound(const platform::HostFile& file) { calls.push_back("play frame sound " + file.name); }

void RecordingView::ShowMenu() {
  menuShown = true;
  calls.emplace_back("show menu");
}
void RecordingView::HideMenu() {
  menuShown = false;
  calls.emplace_back("hide menu");
}
void RecordingView::ShowContinue(bool shown) {
  continueShown = shown;
  calls.push_back(shown ? "continue shown" : "continue hidden");
}
void RecordingView::CloseMenu() {
  menuShown = false;
  // Tells the program's end from HideMenu, which also clears menuShown.
  menuClosed = true;
  calls.emplace_back("close menu");
}
void RecordingView::StopMenuSound(MenuSound kind) {
  // The slot is written as its enum number: Click gives 3 here, but 2 for the dialogue's sounds.
  calls.push_back("stop menu sound " + Number(static_cast<int>(kind)));
}
void RecordingView::StopDialogSound(DialogSound kind) {
  calls.push_back("stop dialog sound " + Number(static_cast<int>(kind)));
}
void RecordingView::PlayMenuMusic(const platform::HostFile& file) { calls.push_back("play menu music " + file.name); }
void RecordingView::PlayMenuHover(const platform::HostFile& file) { calls.push_back("play menu hover " + file.name); }
void RecordingView::PlayMenuClick(const platform::HostFile& file) { calls.push_back("play menu click " + file.name); }
void RecordingView::PlayDialogHover(const platform::HostFile& file) {
  calls.push_back("play dialog hover " + file.name);
}
void RecordingView::PlayDialogClick(const platform::HostFile& file) {
  calls.push_back("play dialog click " + file.name);
}

// One folder serves as both game folder and working directory. The session is given files_, which
// is declared before it and so is built first and destroyed last.
HeadlessSession::HeadlessSession(const std::filesystem::path& gameFolder, uint32_t seed)
    : files_(gameFolder, gameFolder), session_(files_, platform::UserDecimalSeparator()) {
  session_.AttachMenu(view);
  session_.AttachPlayer(view);
  session_.showMessage = [this](const std::string& text) { messages.push_back(text); };
  // The generator lives in the callback and advances with each draw, so the same seed and events
  // repeat the same choices. A count of 3 gives 0 to 2; count must be at least 1.
  session_.draw = [generator = std::mt19937(seed)](int count) mutable {
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
  };
}

// The start-up order of the program: each creation step that fails is
// reported and the next one runs, as the windows are made all the same.
void HeadlessSession::Start() {
  Do([](GameSession& session) { session.MenuCreate(); });
  view.ShowMenu();
  Do([](GameSession& session) { session.PlayerCreate(); });
  Do([](GameSession& session) { session.StartMenuMusic(); });
}

// Nothing is rolled back on an error: what the event did before it stays. A message box alone
// still returns true, though its text joins the same list.
bool HeadlessSession::Do(const std::function<void(GameSession&)>& event) {
  try {
    event(session_);
    return true;
  } catch (...) {
    messages.push_back(TextOf(std::current_exception()));
    return false;
  }
}

}  // namespace engine
