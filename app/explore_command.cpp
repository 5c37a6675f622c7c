/*
 * Plays a game through a story explorer and prints what it found. RunExplore enters the game
 * folder, starts the explorer, passes it to Explore and turns the number of errors into the exit
 * status. Explore follows the ways from New game first, then takes the random walk if one was
 * asked for, and reads the errors and unreached frames only after both. The process is measured
 * before the explorer is made and again after it is gone.
 */
#include "app/explore_command.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/process_usage.h"
#include "engine/file_services.h"
#include "engine/story_explorer.h"
#include "platform/pictures/picture_batch.h"
#include "platform/text/cp1251.h"
#include "platform/text/message_cut.h"

namespace app {
namespace {

// Given to the explorer as its way to load pictures: the decoded pictures are dropped here, and
// only the error entry of each is kept, in the order the batch returned them.
std::vector<std::exception_ptr> DecodePictures(const std::vector<platform::HostFile>& files) {
  std::vector<std::exception_ptr> errors;
  for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
  return errors;
}

// The report's lines, names and texts in UTF-8.
class Report {
 public:
  // Holds references only: the explorer and the stream must outlive the report.
  Report(engine::StoryExplorer& explorer, std::ostream& out) : explorer_(explorer), out_(out) {}

  // `frame "Маяк" (line 17)`: the frame list's line as an editor counts it.
  void Frame(int32_t line) {
    // A negative line means no frame was open yet. It must be caught before Name, where the cast
    // would make -1 a huge index and at() would throw.
    if (line < 0) {
      out_ << "the start, before any frame";
      return;
    }
    out_ << "frame " << Name(line) << " (line " << line + 1 << ')';
  }

  void Step(const engine::PathStep& step) {
    using engine::EventKind;
    if (step.event.kind == EventKind::NewGame) {
      out_ << "New game";
      return;
    }
    out_ << Name(step.frame) << ' ';
    if (step.event.kind == EventKind::Answer) {
      // Answers count from 0 inside and are shown from 1; object numbers below are printed as they
      // stand.
      out_ << "answer " << step.event.number + 1 << ' '
           << platform::Cp1251ToUtf8(platform::QuotedForMessage(step.answerText));
    } else if (step.event.kind == EventKind::Message) {
      out_ << "message";
    } else {
      out_ << (step.event.objectKind == engine::ObjectKind::Image ? "picture object " : "text object ")
           << step.event.number;
    }
    // A negative list line means that no random list took part in the step.
    if (step.event.listLine >= 0) out_ << " (random list line " << step.event.listLine + 1 << ')';
  }

  void Error(const engine::FoundError& error) {
    out_ << "error: \"" << platform::Cp1251ToUtf8(error.text) << "\" at ";
    Frame(error.frame);
    out_ << " after: ";
    for (size_t i = 0; i < error.path.size(); ++i) {
      if (i) out_ << " → ";
      Step(error.path[i]);
    }
    out_ << '\n';
  }

 private:
  std::string Name(int32_t line) {
    const std::string& name = explorer_.FrameNames().at(static_cast<size_t>(line));
    // Tabs are stripped and the name quoted while it is still 1251; the conversion to UTF-8 comes
    // last.
    return platform::Cp1251ToUtf8(platform::QuotedForMessage(engine::StripTabs(name)));
  }

  engine::StoryExplorer& explorer_;
  std::ostream& out_;
};

void ReportUsage(const ProcessUsage& before, const ProcessUsage& after, std::ostream& out) {
  out << "memory: heap in use " << Mebibytes(before.heapBytes) << " before, " << Mebibytes(after.heapBytes)
      << " after; resident " << Mebibytes(before.residentBytes) << " before, " << Mebibytes(after.residentBytes)
      << " after\n"
      << "open files: " << before.openFiles << " before, " << after.openFiles << " after\n";
}

// Plays and reports; the number of errors found.
size_t Explore(engine::StoryExplorer& explorer, const ExploreRequest& request, std::ostream& out) {
  const engine::ExploreSummary summary = explorer.ExploreAll(request.maxStates);
  out << "explored " << summary.states << " states (frames with their variables' values) by " << summary.events
      << " events";
  // At the cap the search is incomplete, so a frame listed below as never reached may still have a
  // way to it.
  if (summary.capped) {
    out << ", and stopped at the cap (--states " << request.maxStates
        << "): some ways were not followed to their end\n";
  } else {
    out << ": every way from New game\n";
  }
  // Zero steps, the default, or a negative number leaves the walk out.
  if (request.steps > 0) {
    explorer.StartWalk(request.seed);
    explorer.Walk(request.steps);
    out << "walked " << request.steps << " steps with seed " << request.seed << ", from New game "
        << explorer.WalkNewGames() << " times\n";
  }
  Report report(explorer, out);
  // Start messages come with no frame or path, so they are printed here and not through Report.
  for (const std::string& message : explorer.StartMessages()) {
    out << "error: \"" << platform::Cp1251ToUtf8(message) << "\" at the start\n";
  }
  for (const engine::FoundError& error : explorer.Errors()) report.Error(error);
  const std::vector<int32_t> unreached = explorer.UnreachedFrames();
  for (const int32_t line : unreached) {
    out << "never reached: ";
    report.Frame(line);
    out << '\n';
  }
  // Unreached frames are reported but not counted: a game with no other trouble still ends with
  // status 0.
  return explorer.StartMessages().size() + explorer.Errors().size();
}

}  // namespace

int RunExplore(const ExploreRequest& request, std::ostream& out, std::ostream& err) {
  const auto folder = GameFolderOf(request.game);
  if (!folder) {
    err << "kadry: " << request.game.string() << " is neither a game folder nor a file in one\n";
    return 2;
  }
  // The game folder is the working directory, as when the player plays it,
  // so that messages name its files as the player names them.
  std::error_code error;
  // With the error code, a folder that cannot be entered gives a message and status 2 instead of
  // an exception.
  std::filesystem::current_path(*folder, error);
  if (error) {
    err << "kadry: cannot enter " << folder->string() << ": " << error.message() << '\n';
    return 2;
  }
  const ProcessUsage before = MeasureProcess();
  size_t errors = 0;
  {
    // The enclosing block destroys the explorer before the second measurement, so the "after"
    // figures show what stays held once it is gone.
    engine::StoryExplorer explorer(*folder, DecodePictures);
    if (!explorer.Start()) {
      for (const std::string& message : explorer.StartMessages()) {
        err << "kadry: " << platform::Cp1251ToUtf8(message) << '\n';
      }
      err << "kadry: " << folder->string() << " has no frame to play\n";
      return 2;
    }
    errors = Explore(explorer, request, out);
  }
  ReportUsage(before, MeasureProcess(), out);
  out << errors << (errors == 1 ? " error\n" : " errors\n");
  // The count itself would not do as a status: the system keeps only its low eight bits, so 256
  // errors would read as 0.
  return errors ? 1 : 0;
}

}  // namespace app
