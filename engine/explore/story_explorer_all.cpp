// The breadth-first part of the explorer: every state reached is taken up
// again for each of its events, so the first way found to anything is a
// shortest one.
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/explore/session_snapshot.h"
#include "engine/explore/story_explorer.h"

namespace engine {
namespace {

constexpr size_t kNoNode = static_cast<size_t>(-1);

// The frame, the variables' values and the events the window offers; the
// score and the music change nothing that follows.
size_t StateKey(const GameSession& session, const std::vector<PlayEvent>& events) {
  std::string key = std::to_string(session.frames.Index());
  for (const std::string& value : session.state.variables) key.append(1, '\0').append(value);
  for (const PlayEvent& event : events) {
    key.append(1, '\1').append(1, static_cast<char>(event.kind)).append(1, static_cast<char>(event.objectKind));
    key.append(std::to_string(event.number));
  }
  return std::hash<std::string>{}(key);
}

struct Node {
  size_t parent;
  size_t length;  // of the way from New game
  PathStep step;
};

struct Pending {
  size_t node;
  SessionSnapshot snapshot;
  ShownView view;
  std::vector<PlayEvent> events;
};

std::vector<PathStep> PathTo(const std::vector<Node>& nodes, size_t node, const PathStep& last) {
  std::vector<PathStep> path;
  path.push_back(last);
  for (; node != kNoNode; node = nodes[node].parent) path.push_back(nodes[node].step);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

ExploreSummary StoryExplorer::ExploreAll(const ExploreLimits& limits) {
  std::vector<Node> nodes;
  std::deque<Pending> pending;
  std::unordered_set<size_t> seen;
  std::unordered_map<int32_t, size_t> statesOfFrame;
  std::unordered_set<int32_t> limited;
  ExploreSummary summary;
  const auto arrived = [&](size_t from, PathStep step) {
    ++summary.events;
    const size_t length = from == kNoNode ? 1 : nodes[from].length + 1;
    NoteErrors(length, [&] { return PathTo(nodes, from, step); });
    NoteReached();
    std::vector<PlayEvent> events = Possible();
    if (!seen.insert(StateKey(game_.Session(), events)).second) return;
    size_t& ofFrame = statesOfFrame[game_.Session().frames.Index()];
    if (ofFrame >= limits.perFrame) {
      limited.insert(game_.Session().frames.Index());
      return;
    }
    if (summary.states >= limits.states) {
      summary.capped = true;
      return;
    }
    ++ofFrame;
    ++summary.states;
    nodes.push_back({from, length, std::move(step)});
    pending.push_back({nodes.size() - 1, TakeSnapshot(game_.Session()), Shown(game_.view), std::move(events)});
  };
  arrived(kNoNode, Make({}, -1));
  while (!pending.empty()) {
    const Pending state = std::move(pending.front());
    pending.pop_front();
    for (const PlayEvent& event : state.events) {
      // Each line of a random list the event reads, one after another.
      for (int line = 0;; ++line) {
        RestoreSnapshot(game_.Session(), state.snapshot);
        Show(game_.view, state.view);
        arrived(state.node, Make(event, line));
        if (line + 1 >= drawnCount_) break;
      }
    }
  }
  summary.seen = seen.size();
  summary.framesLimited = limited.size();
  return summary;
}

}  // namespace engine
