/*
 * Checks a game and draws its story as a graph. RunMap settles the folder and the format before
 * the check begins; CheckGame then fills both the report and the story, StoryMapDot joins them
 * into one dot text, and that text is written as it is or handed to DrawStoryMap with the helper
 * program.
 */
#include "app/commands/map_command.h"

#include <fstream>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/commands/player_probes.h"
#include "app/commands/story_map.h"
#include "app/helper_program.h"
#include "engine/check/game_check.h"
#include "platform/text/letter_case.h"

namespace app {
namespace {

// Letter case is set aside, so "story.SVG" gives "svg", without its dot.
std::optional<std::string> FormatOf(const std::filesystem::path& output) {
  const std::string extension = platform::LowerCase1251(output.extension().string());
  if (extension == ".svg" || extension == ".png" || extension == ".dot") return extension.substr(1);
  return std::nullopt;
}

std::optional<std::string> WriteDot(const std::string& dot, const std::filesystem::path& output) {
  std::ofstream file(output, std::ios::binary);
  file << dot;
  // Closed before the test, since closing writes out what is still buffered and may be the first
  // step to fail.
  file.close();
  if (!file) return "cannot write " + output.string();
  return std::nullopt;
}

}  // namespace

int RunMap(const MapRequest& request, std::ostream& out, std::ostream& err) {
  const auto folder = GameFolderOf(request.game);
  if (!folder) {
    err << "kadry: " << request.game << " is neither a game folder nor a file in one\n";
    return 2;
  }
  const std::optional<std::string> format = FormatOf(request.output);
  if (!format) {
    err << "kadry map: " << request.output << " must end in .svg, .png or .dot\n";
    return 2;
  }
  PlayerProbes probes;
  engine::StoryGraph story;
  const engine::CheckReport report = engine::CheckGame(*folder, probes, &story);
  const std::string dot = StoryMapDot(story, report);
  // Both ways return the reason for a failure, or nothing on success.
  const std::optional<std::string> failure =
      *format == "dot" ? WriteDot(dot, request.output)
                       : DrawStoryMap(dot, *format, request.output, HelperProgram(kMapDrawer));
  if (failure) {
    err << "kadry map: " << *failure << '\n';
    return 1;
  }
  // Errors found in the game are counted here but leave the status at 0.
  out << request.output.string() << ": " << story.frames.size() << " frames, " << story.ways.size() << " ways on, "
      << report.Count(engine::CheckLevel::Error)
      << (report.Count(engine::CheckLevel::Error) == 1 ? " error" : " errors")
      << " (their frames in red; kadry check tells them)\n";
  return 0;
}

}  // namespace app
