#include <algorithm>
#include <array>
#include <vector>

#include "engine/check/check_context.h"
#include "engine/game_words.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"
#include "platform/text/message_cut.h"
#include "platform/text/near_names.h"

namespace engine {

namespace {

// The files a frame reads by a fixed name, in small letters, without the
// separator before them.
std::array<std::string, 9> FixedNames() {
  std::array<std::string, 9> names;
  std::ranges::transform(
      std::array{&kDialogFile, &kBackgroundPictureFile, &kDialogPictureFile, &kFrameMusicFile, &kFrameSoundFile,
                 &kFrameVariablesFile, &kObjectDepthFile, &kImageObjectsFile, &kTextObjectsFile},
      names.begin(), [](const std::string* name) { return platform::LowerCase1251(name->substr(1)); });
  return names;
}

const std::array<std::string, 9> kFixedNames = FixedNames();

// A file nothing reads a slip of the keyboard away from a file the frame
// reads by a fixed name, and lacks: "; the frame reads "звук.mp3", one letter
// off: rename it", or nothing.
std::string FixedNameFix(CheckContext& context, const FrameUnderCheck& frame, const std::string& name) {
  for (const std::string& fixed : kFixedNames) {
    const std::optional<int> off = platform::LettersOff(fixed, name, 2);
    if (!off || context.files.Present(frame.folder + "\\" + fixed)) continue;
    return "; the frame reads " + platform::QuotedForMessage(fixed) + ", " + platform::LettersOffText(*off) +
           ": rename it";
  }
  return "";
}

}  // namespace

bool IsFixedFrameFile(const std::string& name) {
  return std::ranges::find(kFixedNames, platform::LowerCase1251(name)) != kFixedNames.end();
}

// A random list that nothing reads is a warning: its author meant it to
// be read. Any other file is only noted.
void CheckStrayFiles(CheckContext& context, const FrameUnderCheck& frame) {
  static const std::string kRandomPrefix = platform::LowerCase1251(kRandomListPrefix);
  std::vector<std::string> names = context.files.Files().NamesIn(frame.folder);
  std::ranges::sort(names);
  for (const std::string& name : names) {
    const std::string lower = platform::LowerCase1251(name);
    const std::string full = frame.folder + "\\" + name;
    if (IsFixedFrameFile(name) || context.files.WasLookedUp(full)) continue;
    const bool randomList = lower.starts_with(kRandomPrefix);
    context.Report().Add(full, 0, randomList ? CheckLevel::Warning : CheckLevel::Note,
                         randomList ? "is read by nothing: no answer, message or object of the frame has this name"
                                    : "is read by nothing" + FixedNameFix(context, frame, name));
  }
}

}  // namespace engine
