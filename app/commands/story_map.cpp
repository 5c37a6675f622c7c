/*
 * Turns a story graph and the check's findings into DOT text, and passes such text to a separate
 * program that draws it. StoryMapDot first gathers the errors of each frame and the frames that
 * have a way out, then writes the nodes, then the edges. A frame's index in story.frames ties all
 * of it together: it is the key of the error map, the place in leadsOn and the number in the
 * node's name. Game text stays in 1251 until Escaped, which gives UTF-8.
 */
#include "app/commands/story_map.h"

#include <map>
#include <string_view>
#include <vector>

#include "app/helper_program.h"
#include "engine/game_words.h"
#include "platform/text/cp1251.h"

namespace app {
namespace {

constexpr size_t kMessageStart = 40;  // letters of the message a node shows

// The inside of a DOT string, from 1251 text: quotes and backslashes
// escaped (a label's escapes such as \n are not the author's), control
// characters as blanks.
std::string Escaped(std::string_view text1251) {
  std::string out;
  // Converted before escaping: the bytes of a UTF-8 letter outside ASCII are all 0x80 or more, so
  // none can pass for a quote or a backslash.
  for (const char c : platform::Cp1251ToUtf8(text1251)) {
    if (c == '"' || c == '\\') out += '\\';
    // Without the cast, a signed char holding a byte from 0x80 up would be negative, so below
    // 0x20, and Cyrillic letters would turn into blanks.
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out;
}

std::string Quoted(std::string_view text1251) {
  std::string quoted(1, '"');
  quoted.append(Escaped(text1251)).push_back('"');
  return quoted;
}

// Counts bytes, which are letters only in 1251, so it must run before the conversion to UTF-8. A
// text of 41 letters becomes its first 40 and three dots.
std::string Shortened(const std::string& text1251) {
  if (text1251.size() <= kMessageStart) return text1251;
  return text1251.substr(0, kMessageStart) + "...";
}

// The errors the check found in each frame: in its folder's files, or on
// its line of the frame list.
std::map<size_t, std::string> ErrorsByFrame(const engine::StoryGraph& story, const engine::CheckReport& report) {
  std::map<std::string, size_t> frameOfFolder;
  // emplace keeps the first entry: when two lines name the same folder, the folder's errors go to
  // the earlier frame.
  for (size_t i = 0; i < story.frames.size(); ++i)
    frameOfFolder.emplace(engine::kFramesFolder + story.frames[i].name, i);
  std::map<size_t, std::string> errors;
  for (const engine::CheckFinding& finding : report.Findings()) {
    if (finding.level != engine::CheckLevel::Error) continue;
    std::optional<size_t> frame;
    if (finding.File() == engine::kFrameListFile && finding.line > 0) frame = static_cast<size_t>(finding.line - 1);
    // The search starts past the frames folder, so it stops at the separator after the frame's own
    // name. With none, npos makes substr below keep the whole path.
    const size_t separator = finding.File().find('\\', engine::kFramesFolder.size());
    if (const auto found = frameOfFolder.find(finding.File().substr(0, separator)); found != frameOfFolder.end()) {
      frame = found->second;
    }
    // Drops findings tied to no frame, and those on a line past the last frame.
    if (!frame || *frame >= story.frames.size()) continue;
    std::string& text = errors[*frame];
    if (!text.empty()) text += "; ";
    // A finding at the frame's own line of the frame list names what it is about.
    if (finding.File() != engine::kFrameListFile) text += finding.File() + ": ";
    text += finding.Message();
  }
  return errors;
}

std::string NodeStyle(const engine::StoryFrame& frame, size_t index, bool leadsOn, const std::string* errors) {
  std::string style;
  if (index == 0) style += " peripheries=2";
  // The octagon is for frames that exist but lead nowhere; one that does not exist is left a box.
  if (frame.exists && !leadsOn) style += " shape=octagon";
  // A node's own style replaces the default set at the top of the graph, so "rounded" is repeated
  // here.
  if (!frame.reached) style += " style=\"rounded,dashed\"";
  if (errors) style += " color=red fontcolor=red tooltip=" + Quoted(*errors);
  return style;
}

const char* EdgeStyle(engine::WayKind kind) {
  switch (kind) {
    case engine::WayKind::Answer:
      return "";
    case engine::WayKind::Message:
      return " style=bold";
    case engine::WayKind::Object:
      return " style=dashed";
    case engine::WayKind::RandomList:
      return " style=dotted";
  }
  return "";
}

// Lays the map out and writes it, in the child process.
}  // namespace

std::string StoryMapDot(const engine::StoryGraph& story, const engine::CheckReport& report) {
  const std::map<size_t, std::string> errors = ErrorsByFrame(story, report);
  std::vector<bool> leadsOn(story.frames.size(), false);
  // Relies on each way's start being a valid index into story.frames; it is not checked here.
  for (const engine::StoryWay& way : story.ways) leadsOn[static_cast<size_t>(way.from)] = true;
  std::string dot =
      "digraph story {\n"
      "  node [shape=box style=rounded fontname=\"DejaVu Sans\" fontsize=10];\n"
      "  edge [fontname=\"DejaVu Sans\" fontsize=9];\n";
  for (size_t i = 0; i < story.frames.size(); ++i) {
    const engine::StoryFrame& frame = story.frames[i];
    const auto error = errors.find(i);
    dot.append("  f").append(std::to_string(i)).append(" [label=\"").append(Escaped(frame.name));
    // This \n is added after escaping, so Graphviz reads it as a line break, while a backslash in
    // the game's text is doubled. Shortened runs inside Escaped, so the cut cannot split an escape
    // or a UTF-8 letter.
    dot.append("\\n").append(Escaped(Shortened(frame.message))).append("\"");
    dot.append(NodeStyle(frame, i, leadsOn[i], error == errors.end() ? nullptr : &error->second)).append("];\n");
  }
  for (const engine::StoryWay& way : story.ways) {
    dot.append("  f").append(std::to_string(way.from)).append(" -> f").append(std::to_string(way.to));
    dot.append(" [label=").append(Quoted(way.label)).append(EdgeStyle(way.kind)).append("];\n");
  }
  return dot.append("}\n");
}

std::optional<std::string> DrawStoryMap(const std::string& dot, const std::string& format,
                                        const std::filesystem::path& file, const std::filesystem::path& drawer) {
  HelperResult drawn = RunHelper(drawer, {format, file.string()}, dot);
  if (drawn.succeeded) return std::nullopt;
  // A helper can fail without writing a word, as when a signal ends it.
  if (drawn.errors.empty()) return "Graphviz stopped before the map was written";
  return std::move(drawn.errors);
}

}  // namespace app
