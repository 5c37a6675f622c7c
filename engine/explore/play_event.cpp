/*
 * Lists the events a user could make from what the window shows, and carries a chosen one out on
 * the session. What is shown can also be copied out of the view and put back, so that a step can
 * start again from the same screen.
 */
#include "engine/explore/play_event.h"

namespace engine {

ShownView Shown(const RecordingView& view) {
  return {view.texts, view.objects, view.dialoguePanelShown, view.playerShown, view.menuShown};
}

void Show(RecordingView& view, const ShownView& shown) {
  view.texts = shown.texts;
  view.objects = shown.objects;
  view.dialoguePanelShown = shown.dialoguePanelShown;
  view.playerShown = shown.playerShown;
  view.menuShown = shown.menuShown;
}

std::vector<PlayEvent> PossibleEvents(GameSession& session, const RecordingView& view,
                                      const PictureShown& pictureShown) {
  std::vector<PlayEvent> events;
  if (!view.playerShown) return events;
  if (view.dialoguePanelShown) {
    if (session.MessageLeadsOn()) events.push_back({.kind = EventKind::Message});
    for (int answer = 0; answer < 4; ++answer) {
      // Answers count from 0 and their texts start at the first answer's place, so answer 2 is
      // looked up two places after it.
      const auto text = static_cast<size_t>(FrameText::Answer1) + static_cast<size_t>(answer);
      if (!view.texts.at(text).empty() && session.AnswerLeadsOn(answer)) {
        events.push_back({.kind = EventKind::Answer, .number = answer});
      }
    }
  }
  for (const SceneObject& object : view.objects) {
    const PlannedObject& planned = object.planned;
    // Text objects have no picture to test and go straight to the question of whether they lead
    // on.
    if (planned.kind == ObjectKind::Image && !pictureShown(planned.picture)) continue;
    if (session.ObjectLeadsOn(planned.kind, planned.number)) {
      events.push_back({.kind = EventKind::Object, .objectKind = planned.kind, .number = planned.number});
    }
  }
  return events;
}

void MakeEvent(GameSession& session, const PlayEvent& event) {
  switch (event.kind) {
    case EventKind::NewGame:
      // A game in play must first give way to the menu, where New game is chosen; with the menu
      // already up, Escape is not sent.
      if (session.Player().PlayerShown()) session.Escape();
      session.NewGame();
      return;
    case EventKind::Answer:
      session.AnswerClick(event.number);
      return;
    case EventKind::Message:
      session.MessageClick();
      return;
    case EventKind::Object:
      session.ObjectMouseDown(event.objectKind, event.number);
      return;
  }
}

}  // namespace engine
