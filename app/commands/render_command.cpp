#include "app/commands/render_command.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/command_line.h"
#include "app/commands/frame_render.h"
#include "app/error_handler.h"
#include "app/working_directory.h"
#include "platform/text/cp1251.h"
#include "platform/text/message_cut.h"

namespace app {
namespace {

FrameInputs InputsOf(const RenderRequest& request) {
  FrameInputs inputs{{}, request.score};
  for (const std::string& assignment : request.variables) {
    const size_t equals = assignment.find('=');
    inputs.variables.emplace_back(assignment.substr(0, equals),
                                  equals == std::string::npos ? "" : assignment.substr(equals + 1));
  }
  return inputs;
}

// "007-Пристань.png": the line first, so that a folder lists the frames in
// the game's order; a slash in a name would make a folder.
std::filesystem::path FileOfFrame(FrameRenderer& renderer, int line) {
  std::string name = renderer.FrameName(line);
  std::ranges::replace(name, '/', '_');
  char number[16];
  std::snprintf(number, sizeof number, "%03d-", line);
  return std::filesystem::path(number + name + ".png");
}

// One frame; false when the player had something to say or the file was
// not written. The file is named on `out` once it is written, and only then.
bool RenderOne(FrameRenderer& renderer, int line, const FrameInputs& inputs, const std::filesystem::path& png,
               std::ostream& out, std::ostream& err) {
  try {
    const std::vector<std::string> said = renderer.Render(line, inputs);
    const std::string frame = platform::CutUtf8ForMessage(renderer.FrameName(line));
    for (const std::string& message : said) err << "kadry: " << frame << ": " << message << '\n';
    renderer.Write(png);
    out << png.string() << '\n';
    return said.empty();
  } catch (const std::exception& error) {
    err << "kadry: " << platform::Cp1251ToUtf8(ErrorText(std::current_exception())) << '\n';
    return false;
  }
}

}  // namespace

int RunRender(const RenderRequest& request, std::ostream& out, std::ostream& err) {
  const auto folder = GameFolderOf(request.game);
  if (!folder) {
    err << "kadry: " << request.game.string() << " is neither a game folder nor a file in one\n";
    return 2;
  }
  // Outputs named relative to where the command was given, before the game
  // folder becomes the working directory.
  const std::optional<std::filesystem::path> output = AbsolutePath(request.output, err);
  if (!output) return 1;
  const std::optional<std::filesystem::path> all = request.all ? AbsolutePath(*request.all, err) : std::nullopt;
  if (request.all && !all) return 1;
  std::error_code error;
  std::filesystem::current_path(*folder, error);
  if (error) {
    err << "kadry: cannot enter " << folder->string() << ": " << error.message() << '\n';
    return 2;
  }
  FrameRenderer renderer(*folder);
  for (const std::string& message : renderer.StartMessages()) err << "kadry: " << message << '\n';
  if (renderer.FrameCount() == 0) {
    err << "kadry: " << folder->string() << " has no frame to render\n";
    return 2;
  }
  const bool started = renderer.StartMessages().empty();
  const FrameInputs inputs = InputsOf(request);
  if (!all) {
    const std::optional<int> line = renderer.FindFrame(request.frame);
    if (!line) {
      err << "kadry: the game has no frame named or numbered \"" << platform::CutUtf8ForMessage(request.frame)
          << "\"\n";
      return 2;
    }
    return RenderOne(renderer, *line, inputs, *output, out, err) && started ? 0 : 1;
  }
  std::filesystem::create_directories(*all, error);
  if (error) {
    err << "kadry: cannot make " << all->string() << ": " << error.message() << '\n';
    return 1;
  }
  bool clean = started;
  for (int line = 0; line < renderer.FrameCount(); ++line) {
    clean = RenderOne(renderer, line, inputs, *all / FileOfFrame(renderer, line), out, err) && clean;
  }
  return clean ? 0 : 1;
}

}  // namespace app
