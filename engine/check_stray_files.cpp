#include <algorithm>
#include <array>
#include <vector>

#include "engine/check_context.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace engine {
namespace {

using platform::Win1251;

// The files a frame folder may hold whatever its profile files say.
bool IsFrameFile(const std::string& lowerName) {
  static const std::array<std::string, 9> kNames = {Win1251(u8"диалог.ini"),
                                                    Win1251(u8"фон.jpg"),
                                                    Win1251(u8"диалог.jpg"),
                                                    Win1251(u8"фон.mp3"),
                                                    Win1251(u8"звук.mp3"),
                                                    Win1251(u8"переменные.ini"),
                                                    Win1251(u8"глубина объектов.ini"),
                                                    Win1251(u8"графические_объекты.ini"),
                                                    Win1251(u8"текстовые_объекты.ini")};
  return std::ranges::find(kNames, lowerName) != kNames.end();
}

}  // namespace

// A random list that nothing reads is a warning: its author meant it to
// be read. Any other file is only noted.
void CheckStrayFiles(CheckContext& context, const FrameUnderCheck& frame) {
  static const std::string kRandomPrefix = Win1251(u8"рандом_");
  std::vector<std::string> names = context.files.Files().NamesIn(frame.folder);
  std::ranges::sort(names);
  for (const std::string& name : names) {
    const std::string lower = platform::LowerCase1251(name);
    const std::string full = frame.folder + "\\" + name;
    if (IsFrameFile(lower) || context.files.WasLookedUp(full)) continue;
    const bool randomList = lower.starts_with(kRandomPrefix);
    context.Report().Add(full, 0, randomList ? CheckLevel::Warning : CheckLevel::Note,
                         randomList ? "is read by nothing: no answer, message or object of the frame has this name"
                                    : "is read by nothing");
  }
}

}  // namespace engine
