#pragma once

#include "engine/frame_record.h"
#include "engine/game_session.h"
#include "engine/game_state.h"

namespace engine {

// Everything of a game in play that the session's events change: the state
// (score, variables, music, object depth), the current line of the frame
// list and the record of the frame presented. The frame list's lines are the
// game's, read once at start, and the views show what the session tells
// them, so neither is kept. Taken before a step, it lets a step be undone;
// restored, the session goes on exactly as it would have from there.
struct SessionSnapshot {
  GameState state;
  int frameIndex = -1;
  FrameRecord record;

  bool operator==(const SessionSnapshot&) const = default;
};

SessionSnapshot TakeSnapshot(const GameSession& session);

// The frame list's selection comes back without the frame being presented
// again: the caller decides whether the views show it anew.
void RestoreSnapshot(GameSession& session, const SessionSnapshot& snapshot);

}  // namespace engine
