/*
 * Plays events on a windowless session and gathers the messages, frames and picture errors met on
 * the way. Make and Walk send each event through Play, which sets the line to force, lets Draw
 * answer the session's list reads and stores the drawn line in the event, so that the step can be
 * made again. Messages pile up in one shared list, so NoteErrors has to take them before the next
 * event is played. Start comes first, because it sizes the flags that NoteReached sets.
 */
#include "engine/explore/story_explorer.h"

#include <algorithm>

#include "engine/explore/session_snapshot.h"

namespace engine {
namespace {

// An error names the file as the game asked for it, so the name counts as well as the host file.
std::string PictureKey(const platform::HostFile& file) { return file.path.string() + '\0' + file.name; }

}  // namespace

StoryExplorer::StoryExplorer(const std::filesystem::path& gameFolder, PictureLoader loader)
    : game_(gameFolder), loader_(std::move(loader)) {
  // Both callbacks hold this object's address, so they work only while the explorer stays where it
  // was built.
  game_.view.loadPictures = [this](const std::vector<platform::HostFile>& files) { return LoadPictures(files); };
  game_.Session().draw = [this](int count) { return Draw(count); };
}

bool StoryExplorer::Start() {
  game_.Start();
  // Set aside here, the start's messages are not counted by the first NoteErrors as errors of a
  // frame.
  startMessages_ = std::move(game_.messages);
  game_.messages.clear();
  game_.view.calls.clear();
  reached_.assign(static_cast<size_t>(game_.Session().frames.Count()), false);
  return !reached_.empty();
}

PathStep StoryExplorer::Make(const PlayEvent& event, int forcedLine) {
  const GameSession& session = game_.Session();
  // The frame and the answer's text are read before the event is played, since playing it may
  // change both.
  PathStep step{event.kind == EventKind::NewGame ? -1 : session.frames.Index(), event, {}};
  if (event.kind == EventKind::Answer) {
    step.answerText = session.record.AnswerText.at(static_cast<size_t>(event.number));
  }
  step.event = Play(event, forcedLine);
  return step;
}

PlayEvent StoryExplorer::Play(const PlayEvent& event, int forcedLine) {
  forcedLine_ = forcedLine;
  // A count still 0 afterwards means that the event read no random list, and ExploreAll then makes
  // it only once.
  drawnCount_ = 0;
  drawnLine_ = -1;
  game_.Do([&event](GameSession& played) { MakeEvent(played, event); });
  game_.view.calls.clear();
  PlayEvent made = event;
  made.listLine = drawnLine_;
  return made;
}

// The same events with the same lines drawn from the same New game give the
// same states again, and with them the answers' texts.
std::vector<PathStep> StoryExplorer::Replayed(const std::vector<PathStep>& path) {
  const SessionSnapshot snapshot = TakeSnapshot(game_.Session());
  const ShownView shown = Shown(game_.view);
  std::vector<PathStep> replayed;
  replayed.reserve(path.size());
  for (const PathStep& step : path) replayed.push_back(Make(step.event, step.event.listLine));
  // The replay raises its messages a second time; left in the list, they would be noted as errors
  // of the next step.
  game_.messages.clear();
  RestoreSnapshot(game_.Session(), snapshot);
  Show(game_.view, shown);
  return replayed;
}

int StoryExplorer::Draw(int count) {
  drawnCount_ = count;
  // A forced line past the end gives the last one: 5 in a list of 3 draws 2. Otherwise the line
  // comes from the generator that Walk also chooses events with, so one seed fixes both.
  drawnLine_ = forcedLine_ >= 0 ? std::min(forcedLine_, count - 1)
                                : std::uniform_int_distribution<int>(0, count - 1)(generator_);
  return drawnLine_;
}

std::vector<PlayEvent> StoryExplorer::Possible() {
  return PossibleEvents(game_.Session(), game_.view,
                        [this](const platform::HostFile& picture) { return PictureLoaded(picture); });
}

void StoryExplorer::NoteErrors(size_t length, const std::function<std::vector<PathStep>()>& path) {
  const int32_t frame = game_.Session().frames.Index();
  // Finding the way may play again, and the player speaks again then.
  std::vector<std::string> said = std::move(game_.messages);
  game_.messages.clear();
  for (std::string& text : said) {
    // The map stores the index that the error gets from the push_back below. The key holds a copy
    // of the text, so moving the text afterwards leaves it intact.
    const auto [at, added] = errorAt_.try_emplace({frame, text}, errors_.size());
    if (added) {
      errors_.push_back({std::move(text), frame, path()});
    } else if (length < errors_[at->second].path.size()) {
      // Only a strictly shorter way replaces the kept one: 3 steps replace 5, another 5 do not.
      errors_[at->second].path = path();
    }
  }
}

void StoryExplorer::NoteReached() {
  const int frame = game_.Session().frames.Index();
  if (frame >= 0) reached_.at(static_cast<size_t>(frame)) = true;
}

std::vector<int32_t> StoryExplorer::UnreachedFrames() const {
  std::vector<int32_t> lines;
  for (size_t line = 0; line < reached_.size(); ++line) {
    if (!reached_[line]) lines.push_back(static_cast<int32_t>(line));
  }
  return lines;
}

std::vector<std::exception_ptr> StoryExplorer::LoadPictures(const std::vector<platform::HostFile>& files) {
  std::vector<platform::HostFile> unknown;
  for (const platform::HostFile& file : files) {
    if (!pictures_.contains(PictureKey(file))) unknown.push_back(file);
  }
  if (!unknown.empty()) {
    const std::vector<std::exception_ptr> loaded = loader_(unknown);
    for (size_t i = 0; i < unknown.size(); ++i) {
      // When the loader returns fewer results than files, the rest count as loaded, because null
      // means no error.
      pictures_[PictureKey(unknown[i])] = i < loaded.size() ? loaded[i] : nullptr;
    }
  }
  std::vector<std::exception_ptr> errors;
  errors.reserve(files.size());
  for (const platform::HostFile& file : files) errors.push_back(pictures_.at(PictureKey(file)));
  return errors;
}

bool StoryExplorer::PictureLoaded(const platform::HostFile& file) {
  const auto found = pictures_.find(PictureKey(file));
  // A picture that was not asked for yet counts as loaded; only a recorded error gives false.
  return found == pictures_.end() || !found->second;
}

void StoryExplorer::StartWalk(uint32_t seed) {
  generator_.seed(seed);
  walkPath_.clear();
  // The walk's own memory stands at its largest from the first step on.
  walkPath_.reserve(kLongestWalk);
  walkEvents_.clear();
}

void StoryExplorer::Walk(int64_t steps) {
  for (int64_t i = 0; i < steps; ++i) {
    PlayEvent event;
    // With nothing to choose from, as right after StartWalk, or with 1000 steps walked, the
    // default event stands for New game and the path begins anew.
    if (walkEvents_.empty() || walkPath_.size() >= kLongestWalk) {
      walkPath_.clear();
      ++walkNewGames_;
    } else {
      event = walkEvents_[std::uniform_int_distribution<size_t>(0, walkEvents_.size() - 1)(generator_)];
    }
    // The walk keeps no texts, so that its way costs the same at every step.
    const int32_t frame = event.kind == EventKind::NewGame ? -1 : game_.Session().frames.Index();
    // The step joins the path before NoteErrors runs, so the way to an error ends with the step
    // that raised it; a New game alone has length 1.
    walkPath_.push_back({frame, Play(event, -1), {}});
    NoteErrors(walkPath_.size(), [this] { return Replayed(walkPath_); });
    NoteReached();
    walkEvents_ = Possible();
  }
}

}  // namespace engine
