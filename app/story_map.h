#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/check_report.h"
#include "engine/story_graph.h"

namespace app {

// The story as Graphviz's DOT text (UTF-8): a node per frame, named "f" and
// its line from 0, labelled with its name and the start of its message; an
// edge per way on, labelled with what the player does. The first frame is
// drawn with a double border, a frame with no way on as an octagon, a frame
// nothing reaches with a dashed border, and a frame the check found an error
// in red, the errors in its tooltip.
std::string StoryMapDot(const engine::StoryGraph& story, const engine::CheckReport& report);

// Lays the DOT text out with Graphviz's library and writes it in `format`
// ("svg", "png"). The reason when that failed. Graphviz works in a child
// process: it keeps memory and a font cache that it never frees, and its
// text layout reads the freed name of a font when a second context lays out
// text in the same process.
std::optional<std::string> DrawStoryMap(const std::string& dot, const std::string& format,
                                        const std::filesystem::path& file);

}  // namespace app
