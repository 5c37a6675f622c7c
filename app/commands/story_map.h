#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/check/check_report.h"
#include "engine/check/story_graph.h"

namespace app {

// The story as Graphviz's DOT text (UTF-8): a node per frame, named "f" and
// its line from 0, labelled with its name and the start of its message; an
// edge per way on, labelled with what the player does. The first frame is
// drawn with a double border, a frame with no way on as an octagon, a frame
// nothing reaches with a dashed border, and a frame the check found an error
// in red, the errors in its tooltip.
std::string StoryMapDot(const engine::StoryGraph& story, const engine::CheckReport& report);

// Lays the DOT text out with Graphviz and writes it in `format` ("svg",
// "png"), by the map drawer program that ships with the player (see
// draw_map_main.cpp). The reason when that failed.
std::optional<std::string> DrawStoryMap(const std::string& dot, const std::string& format,
                                        const std::filesystem::path& file, const std::filesystem::path& drawer);

// The name of that program.
inline constexpr const char* kMapDrawer = "kadry-draw-map";

}  // namespace app
