/*
 * Finds the game's folder, runs the checker over it with the player's own probes, and prints the
 * report to `out` as JSON or text. The status comes from the report, or is 2 without a folder.
 */
#include "app/check_command.h"

#include "app/check_output.h"
#include "app/check_probes.h"
#include "engine/game_check.h"

namespace app {

int RunCheck(const CheckRequest& request, std::ostream& out, std::ostream& err) {
  const auto folder = GameFolderOf(request.game);
  if (!folder) {
    err << "kadry: " << request.game << " is neither a game folder nor a file in one\n";
    return 2;
  }
  PlayerProbes probes;
  const engine::CheckReport report = engine::CheckGame(*folder, probes);
  if (request.format == CheckFormat::Json) {
    PrintCheckJson(report, out);
  } else {
    PrintCheckText(report, out);
  }
  return CheckExitStatus(report, request.strict);
}

}  // namespace app
