/*
 * Checks the game with the player's probes while a progress line runs on `err`, then prints the
 * report to `out`, file names joined to the folder as typed.
 */
#include "app/commands/check_command.h"

#include "app/commands/check_output.h"
#include "app/commands/check_progress.h"
#include "app/commands/player_probes.h"
#include "engine/check/game_check.h"

namespace app {

int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  const auto folder = GameFolderOf(request.game);
  if (!folder) {
    err << "kadry: " << request.game << " is neither a game folder nor a file in one\n";
    return 2;
  }
  PlayerProbes probes;
  ProgressLine progress(err, errIsTerminal);
  const engine::CheckReport report = engine::CheckGame(
      *folder, probes, nullptr, [&progress](size_t checked, size_t total) { progress.Checked(checked, total); });
  // Wipes the progress line before the report is printed, since both streams may share one
  // terminal.
  progress.End();
  if (request.format == ReportFormat::Json) {
    PrintCheckJson(report, TypedGameFolder(request.game), out);
  } else {
    PrintCheckText(report, TypedGameFolder(request.game), out);
  }
  return CheckExitStatus(report, request.strict);
}

}  // namespace app
