/*
 * Explores one game and turns what the explorer found into a report ready to print. RunExplore
 * finds the folder, makes it the working directory and hands a started StoryExplorer to Explore,
 * which runs the exploration, then the random walk if one is asked for, and only then collects the
 * findings. Findings turns frame lines counted from 0 and CP1251 text into lines counted from 1
 * and UTF-8, so that the report outlives the explorer and the printers need nothing from it.
 */
#include "app/commands/explore_command.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/commands/explore_output.h"
#include "app/process_usage.h"
#include "engine/explore/story_explorer.h"
#include "engine/file_services.h"
#include "platform/pictures/picture_batch.h"
#include "platform/text/cp1251.h"
#include "platform/text/message_cut.h"

namespace app {
namespace {

// Keeps one entry for each loaded picture, in the order LoadPictureFiles gives them, and lets go
// of everything else that was loaded.
std::vector<std::exception_ptr> DecodePictures(const std::vector<platform::HostFile>& files) {
  std::vector<std::exception_ptr> errors;
  for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
  return errors;
}

// What the explorer found, told in UTF-8 with the names of its frames.
class Findings {
 public:
  explicit Findings(engine::StoryExplorer& explorer) : explorer_(explorer) {}

  ExploreFinding Error(const engine::FoundError& error) {
    ExploreFinding finding{error.frame + 1,
                           engine::CheckLevel::Error,
                           "the player shows \"" + platform::Cp1251ToUtf8(error.text) + "\" " + At(error.frame),
                           {}};
    for (const engine::PathStep& step : error.path) finding.presses.push_back(Press(step));
    return finding;
  }

  ExploreFinding Unreached(int32_t line) {
    return {line + 1,
            engine::CheckLevel::Warning,
            "frame \"" + Name(line) + "\" is never reached by the ways explored",
            {}};
  }

 private:
  std::string At(int32_t line) {
    // The sign is tested before Name is called, since -1 cast to size_t would be a huge index and
    // at() would throw.
    return line < 0 ? "at the start, before any frame" : "at frame \"" + Name(line) + "\"";
  }

  ExplorePress Press(const engine::PathStep& step) {
    using engine::EventKind;
    if (step.event.kind == EventKind::NewGame) return {"", 0, "New game", "", 0};
    // A listLine of -1 becomes 0 here, which the report reads as no random list.
    ExplorePress press{Name(step.frame), step.frame + 1, "", "", step.event.listLine + 1};
    if (step.event.kind == EventKind::Answer) {
      // Answers are told from 1, so number 0 reads "answer 1"; object numbers below stay as they
      // are, so 0 reads "graphic object 0".
      press.press = "answer " + std::to_string(step.event.number + 1);
      press.text = platform::Cp1251ToUtf8(platform::CutForMessage(step.answerText));
    } else if (step.event.kind == EventKind::Message) {
      press.press = "the message";
    } else {
      press.press = (step.event.objectKind == engine::ObjectKind::Image ? "graphic object " : "text object ") +
                    std::to_string(step.event.number);
    }
    return press;
  }

  std::string Name(int32_t line) {
    const std::string& name = explorer_.FrameNames().at(static_cast<size_t>(line));
    // The name is cut while still CP1251, one byte to a letter, and converted last, so the cut
    // cannot split a UTF-8 sequence.
    return platform::Cp1251ToUtf8(platform::CutForMessage(engine::StripTabs(name)));
  }

  engine::StoryExplorer& explorer_;
};

std::string Usage(const ProcessUsage& before, const ProcessUsage& after) {
  return "memory: heap in use " + Mebibytes(before.heapBytes) + " before, " + Mebibytes(after.heapBytes) +
         " after; resident " + Mebibytes(before.residentBytes) + " before, " + Mebibytes(after.residentBytes) +
         " after\nopen files: " + std::to_string(before.openFiles) + " before, " + std::to_string(after.openFiles) +
         " after\n";
}

ExploreReport Explore(engine::StoryExplorer& explorer, const ExploreRequest& request) {
  ExploreReport report{request.limits, explorer.ExploreAll(request.limits), std::nullopt, {}, std::nullopt};
  if (request.steps > 0) {
    explorer.StartWalk(request.seed);
    explorer.Walk(request.steps);
    report.walk = ExploreWalk{request.steps, request.seed, explorer.WalkNewGames()};
  }
  Findings findings(explorer);
  // Start messages get frame -1 and an empty path, so they lead the findings with no line and no
  // presses; being errors, they also make the status 1.
  for (const std::string& message : explorer.StartMessages()) {
    report.findings.push_back(findings.Error({message, -1, {}}));
  }
  for (const engine::FoundError& error : explorer.Errors()) report.findings.push_back(findings.Error(error));
  for (const int32_t line : explorer.UnreachedFrames()) report.findings.push_back(findings.Unreached(line));
  return report;
}

}  // namespace

int RunExplore(const ExploreRequest& request, std::ostream& out, std::ostream& err) {
  const auto folder = GameFolderOf(request.game);
  if (!folder) {
    err << "kadry: " << request.game.string() << " is neither a game folder nor a file in one\n";
    return 2;
  }
  // Taken before the working directory changes, after which a relative request.game would no
  // longer lead to the same place.
  const std::string typedFolder = TypedGameFolder(request.game);
  // The game folder is the working directory, as when the player plays it,
  // so that messages name its files as the player names them.
  std::error_code error;
  std::filesystem::current_path(*folder, error);
  if (error) {
    err << "kadry: cannot enter " << folder->string() << ": " << error.message() << '\n';
    return 2;
  }
  const ProcessUsage before = MeasureProcess();
  // Declared outside the block so that it survives the explorer, which is destroyed at the block's
  // end, before the second measurement: "after" tells what is still held once the explorer is
  // gone.
  ExploreReport report;
  {
    engine::StoryExplorer explorer(*folder, DecodePictures);
    if (!explorer.Start()) {
      for (const std::string& message : explorer.StartMessages()) {
        err << "kadry: " << platform::Cp1251ToUtf8(message) << '\n';
      }
      err << "kadry: " << folder->string() << " has no frame to play\n";
      return 2;
    }
    report = Explore(explorer, request);
  }
  if (request.verbose) report.usage = Usage(before, MeasureProcess());
  if (request.format == ReportFormat::Json) {
    PrintExploreJson(report, typedFolder, out);
  } else {
    PrintExploreText(report, typedFolder, out);
  }
  // Warnings do not count: a game with nothing but unreached frames still ends with 0.
  return report.Count(engine::CheckLevel::Error) > 0 ? 1 : 0;
}

}  // namespace app
