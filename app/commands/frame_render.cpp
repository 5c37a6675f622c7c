/*
 * Shows single frames in a real Player and gathers in said_ what it says meanwhile. Render sets up
 * the session from the inputs, selects the frame and shows it; Write then saves whatever Form1
 * holds, so it belongs after Render.
 */
#include "app/commands/frame_render.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/error_handler.h"
#include "platform/controls/form_picture.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"
#include "platform/text/message_cut.h"

namespace app {
namespace {

std::string WithoutTabs(std::string name) {
  std::erase(name, '\t');
  return name;
}

// The whole text must be a number: "12" gives 12, while "12a" and "" give nothing. "-1" does
// parse, so FindFrame checks the range.
std::optional<int> LineNumber(std::string_view text) {
  int line = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), line);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return line;
}

}  // namespace

// Messages and errors are written down instead of shown: there is no one
// to close a box.
FrameRenderer::FrameRenderer(const std::filesystem::path& gameFolder)
    : previousHandler_(platform::SetMessageHandler(
          [this](const std::string& text1251) { said_.push_back(platform::Cp1251ToUtf8(text1251)); })),
      player_(gameFolder, false, silent_) {
  // Members are initialised in the header's order, said_ and the handler before player_, so
  // messages from the player's construction are caught; moving them out keeps them from the first
  // Render's clear.
  startMessages_ = std::exchange(said_, {});
}

FrameRenderer::~FrameRenderer() { platform::SetMessageHandler(std::move(previousHandler_)); }

std::string FrameRenderer::FrameName(int line) {
  return platform::Cp1251ToUtf8(WithoutTabs(player_.Session().frames.Names().at(static_cast<size_t>(line))));
}

std::optional<int> FrameRenderer::FindFrame(std::string_view frame) {
  const std::vector<std::string>& names = player_.Session().frames.Names();
  const std::string wanted = platform::Utf8ToCp1251(frame);
  // With several frames of the same name, the first in the list is found.
  const auto named = std::ranges::find_if(
      names, [&wanted](const std::string& name) { return platform::SameText1251(WithoutTabs(name), wanted); });
  if (named != names.end()) return static_cast<int>(named - names.begin());
  const std::optional<int> line = LineNumber(frame);
  if (line && *line >= 0 && *line < FrameCount()) return line;
  return std::nullopt;
}

std::vector<std::string> FrameRenderer::Render(int line, const FrameInputs& inputs) {
  said_.clear();
  engine::GameSession& session = player_.Session();
  // Cleared first, and the score put back to 0 when none is given, so that nothing set for the
  // frame rendered before shows in this one.
  session.variables.ClearVariables();
  session.state.score = inputs.score.value_or(0);
  for (const auto& [name, value] : inputs.variables) {
    if (!session.variables.SetVariable(platform::Utf8ToCp1251(name), platform::Utf8ToCp1251(value))) {
      // An unknown variable is told, but the frame is still shown with the others set.
      said_.push_back("no variable is named \"" + platform::CutUtf8ForMessage(name) + "\" in the variable list");
    }
  }
  session.SelectFrame(line);
  try {
    player_.Form1().ShowFrame(engine::ShowMode::smGoto);
  } catch (...) {
    // The exception ends here, so the caller can still Write the window.
    ShowError(std::current_exception());
  }
  return said_;
}

void FrameRenderer::Write(const std::filesystem::path& png) { platform::SaveFormPicture(player_.Form1(), png); }

}  // namespace app
