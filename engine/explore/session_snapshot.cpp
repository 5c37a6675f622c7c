/*
 * Copies a session's state, frame index and record out and back; the frame list itself stays with
 * the session.
 */
#include "engine/explore/session_snapshot.h"

namespace engine {

SessionSnapshot TakeSnapshot(const GameSession& session) {
  return {session.state, session.frames.Index(), session.record};
}

void RestoreSnapshot(GameSession& session, const SessionSnapshot& snapshot) {
  session.state = snapshot.state;
  session.frames.SetIndex(snapshot.frameIndex);
  session.record = snapshot.record;
}

}  // namespace engine
