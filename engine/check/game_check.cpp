#include "engine/check/game_check.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/check/check_context.h"
#include "engine/game_words.h"
#include "engine/variables.h"
#include "platform/files/text_list.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

void ReadVariableNames(CheckContext& context, CheckedLists& lists) {
  std::optional<std::vector<std::string>> names = context.files.ReadList(kVariablesListFile, "showing any frame fails");
  if (!names) {
    if (!context.files.Present(kVariablesListFile)) {
      context.Report().Add(kVariablesListFile, 0, CheckLevel::Error, "is missing: showing any frame fails");
    }
    return;
  }
  lists.variables = std::move(*names);
  if (lists.variables.size() > kVariableCount) {
    context.Report().Add(kVariablesListFile, kVariableCount + 1, CheckLevel::Error,
                         "holds more than " + std::to_string(kVariableCount) +
                             " names, the number of variables there are: showing any frame fails");
    // The player looks a name up among the first ones only; every text of
    // every frame is looked up, and a list may be a million lines long.
    lists.variables.resize(kVariableCount);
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
    const CheckedFiles::Presence presence = context.files.PresenceOf(*name);
    if (presence == CheckedFiles::Presence::Missing) {
      context.Report().Add(*name, 0, CheckLevel::Note, std::string("is missing: ") + silence);
    } else if (presence != CheckedFiles::Presence::File) {
      context.Report().Add(*name, 0, CheckLevel::Warning, context.files.Absence(*name) + ": " + silence);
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
    if (context.files.Present(*name)) CheckPicture(context, *name, "the menu", {});
  }
}

}  // namespace

CheckReport CheckGame(const std::filesystem::path& folder, CheckProbes& probes, StoryGraph* story,
                      const CheckProgress& progress) {
  CheckReport report;
  GameFiles gameFiles(folder, folder, platform::NameResolver::Freshness::Snapshot);
  CheckedFiles files(gameFiles, report);
  CheckedLists lists;
  CheckContext context{files, probes, lists};
  if (ReadFrameList(context, lists)) {
    ReadVariableNames(context, lists);
    const std::vector<FrameUnderCheck> frames = CheckFrames(folder, probes, lists, report, progress);
    const std::vector<bool> reached = CheckReach(context, frames);
    if (story) MapStory(context, frames, reached, *story);
  }
  CheckMenuPictures(context);
  CheckGameSounds(context);
  files.ReadText(kSettingsFile);
  return report;
}

}  // namespace engine
