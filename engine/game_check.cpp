/*
 * Checks a game folder in one pass and gathers the findings in one report. The frame list comes
 * first, because the frame checks, the search for unreachable frames and the story map all work by
 * its indices; without a usable list they are skipped. The menu's pictures and sounds do not
 * depend on it and are checked either way. The steps share the file access, the probes and the
 * name lists through one context.
 */
#include "engine/game_check.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/check_context.h"
#include "engine/file_services.h"
#include "engine/game_names.h"
#include "engine/variables.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

using platform::Win1251;

bool ReadFrameList(CheckContext& context, CheckedLists& lists) {
  const std::optional<std::string> bytes = context.files.ReadText(kFrameListFile);
  if (!bytes) {
    context.Report().Add(kFrameListFile, 0, CheckLevel::Error, "is missing: the game cannot start");
    return false;
  }
  lists.frames = platform::SplitTextList(*bytes);
  if (lists.frames.empty()) {
    context.Report().Add(kFrameListFile, 0, CheckLevel::Error, "names no frame: the game cannot start");
    return false;
  }
  for (size_t i = 0; i < lists.frames.size(); ++i) {
    const auto [first, added] = lists.frameByName.try_emplace(StripTabs(lists.frames[i]), static_cast<int>(i));
    if (added) continue;
    context.Report().Add(kFrameListFile, static_cast<int>(i + 1), CheckLevel::Warning,
                         "names \"" + lists.frames[i] + "\" again (first on line " + std::to_string(first->second + 1) +
                             "): a random list that names it goes to this line");
    first->second = static_cast<int>(i);
  }
  return true;
}

// Returns nothing, since the frames are still checked when the names are missing or too many.
void ReadVariableNames(CheckContext& context, CheckedLists& lists) {
  static const std::string kName = Win1251(u8"Переменные.txt");
  const std::optional<std::string> bytes = context.files.ReadText(kName);
  if (!bytes) {
    context.Report().Add(kName, 0, CheckLevel::Error, "is missing: showing any frame fails");
    return;
  }
  lists.variables = platform::SplitTextList(*bytes);
  if (lists.variables.size() > kVariableCount) {
    // The line reported is that of the first name too many.
    context.Report().Add(kName, kVariableCount + 1, CheckLevel::Error,
                         "holds more than " + std::to_string(kVariableCount) +
                             " names, the number of variables there are: showing any frame fails");
  }
}

// The sounds of the menu and the dialogue may be left out: the player then
// plays nothing there.
void CheckGameSounds(CheckContext& context) {
  const std::array<std::pair<const std::string*, const char*>, 5> sounds = {{
      {&kMenuMusicFile, "the menu plays no music"},
      {&kMenuHoverFile, "the menu buttons make no sound under the pointer"},
      {&kMenuClickFile, "the menu buttons make no sound when pressed"},
      {&kDialogHoverFile, "the answers make no sound under the pointer"},
      {&kDialogClickFile, "the answers and objects make no sound when clicked"},
  }};
  for (const auto& [name, silence] : sounds) {
    // A missing sound is only a note, while one that is there but does not play is a warning; both
    // end with the same words on what stays silent.
    if (!context.files.Exists(*name)) {
      context.Report().Add(*name, 0, CheckLevel::Note, std::string("is missing: ") + silence);
    } else if (!context.probes.SoundPlays(context.files.Find(*name))) {
      context.Report().Add(*name, 0, CheckLevel::Warning,
                           std::string("holds no sound the player can play: ") + silence);
    }
  }
}

// The menu's pictures may be left out; one that is there and cannot be
// read stops the menu's creation with an error.
void CheckMenuPictures(CheckContext& context) {
  for (const std::string* name :
       {&kMenuBackgroundFile, &kMenuNewGameFile, &kMenuLoadFile, &kMenuExitFile, &kMenuSaveFile, &kMenuContinueFile}) {
    if (context.files.Exists(*name)) {
      CheckPicture(context, *name, "the menu");
    }
  }
}

// Walks the ways from frame 0 with a stack of frames still to visit. Each `way.to` has to be a
// valid index into `frames`, as it is used unchecked. With ways 0 to 1, 1 to 0 and 2 to 1, frame 2
// is the one reported as unreachable.
std::vector<bool> CheckReach(CheckContext& context, const std::vector<FrameUnderCheck>& frames) {
  std::vector<bool> reached(frames.size(), false);
  std::vector<int> todo = {0};
  reached[0] = true;
  while (!todo.empty()) {
    const int frame = todo.back();
    todo.pop_back();
    for (const StoryWay& way : frames[static_cast<size_t>(frame)].ways) {
      if (reached[static_cast<size_t>(way.to)]) continue;
      // Marked when pushed, not when popped, so a frame enters the stack at most once and loops in
      // the story end.
      reached[static_cast<size_t>(way.to)] = true;
      todo.push_back(way.to);
    }
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    const std::string quoted = "frame \"" + context.lists.frames[i] + "\" ";
    if (!reached[i]) {
      context.Report().Add(kFrameListFile, static_cast<int>(i + 1), CheckLevel::Warning,
                           quoted + "cannot be reached from the first frame");
    }
    // A frame that does not exist gets no note here, though it may get the warning above; an
    // existing frame can get both.
    if (frames[i].exists && frames[i].ways.empty()) {
      context.Report().Add(kFrameListFile, static_cast<int>(i + 1), CheckLevel::Note,
                           quoted + "has no way on but Escape");
    }
  }
  return reached;
}

// Appends without clearing. The ways keep their frame indices, which match positions in
// `story.frames` only if the story comes in empty.
void MapStory(const CheckContext& context, const std::vector<FrameUnderCheck>& frames, const std::vector<bool>& reached,
              StoryGraph& story) {
  for (size_t i = 0; i < frames.size(); ++i) {
    story.frames.push_back({StripTabs(context.lists.frames[i]), frames[i].message, frames[i].exists, reached[i]});
    story.ways.insert(story.ways.end(), frames[i].ways.begin(), frames[i].ways.end());
  }
}

}  // namespace

CheckReport CheckGame(const std::filesystem::path& folder, CheckProbes& probes, StoryGraph* story) {
  CheckReport report;
  // The folder serves as both game folder and working directory, so names of either place are
  // looked up in it.
  GameFiles gameFiles(folder, folder, platform::NameResolver::Freshness::Snapshot);
  CheckedFiles files(gameFiles, report);
  CheckedLists lists;
  // Made before the lists are filled; CheckReach later reads the names through `context.lists`, so
  // the context must refer to `lists`, not copy it.
  CheckContext context{files, probes, lists};
  if (ReadFrameList(context, lists)) {
    ReadVariableNames(context, lists);
    const std::vector<FrameUnderCheck> frames = CheckFrames(folder, probes, lists, report);
    const std::vector<bool> reached = CheckReach(context, frames);
    if (story) MapStory(context, frames, reached, *story);
  }
  CheckMenuPictures(context);
  CheckGameSounds(context);
  // The text is dropped: the call is made for the read itself, through the `files` that was given
  // the report.
  files.ReadText(kSettingsFile);
  return report;
}

}  // namespace engine
