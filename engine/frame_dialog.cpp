#include "engine/frame_dialog.h"

#include "platform/files/profile_file.h"
#include "platform/text/cp1251.h"

namespace engine {

FrameDialog ReadFrameDialog(GameFiles& files, std::string_view frameFolder, int frameCount) {
  using platform::Win1251;
  static const std::string kColour = Win1251(u8"цвет");
  static const std::string kActions = Win1251(u8"действия");
  static const std::string kBackground = Win1251(u8"фон");
  static const std::string kDialog = Win1251(u8"диалог");
  static const std::string kText = Win1251(u8"текст");
  static const std::string kShow = Win1251(u8"показывать");
  static const std::array<std::string, 4> kAnswers = {Win1251(u8"ответ1"), Win1251(u8"ответ2"), Win1251(u8"ответ3"),
                                                      Win1251(u8"ответ4")};

  const platform::ProfileFile ini(files.Find(Place::WorkingDir, std::string(frameFolder) + Win1251(u8"\\диалог.ini")));
  FrameDialog dialog;
  dialog.textColour = ini.ReadInteger(kColour, kText, 0);
  dialog.highlightColour = ini.ReadInteger(kColour, Win1251(u8"выделение"), dialog.highlightColour);
  for (size_t i = 0; i < kAnswers.size(); ++i) {
    dialog.answerTargets[i] = TargetInRange(ini.ReadInteger(kActions, kAnswers[i], -1), frameCount);
    dialog.answerTexts[i] = ini.ReadString(kDialog, kAnswers[i], "");
  }
  dialog.messageTarget = TargetInRange(ini.ReadInteger(kActions, kDialog, -1), frameCount);
  dialog.showBackground = ini.ReadInteger(kBackground, kShow, 1) == 1;
  dialog.showDialog = ini.ReadInteger(kDialog, kShow, 1) == 1;
  dialog.backgroundText = ini.ReadString(kBackground, kText, "");
  dialog.messageText = ini.ReadString(kDialog, kDialog, "");
  dialog.backgroundTextColour = ini.ReadInteger(kColour, Win1251(u8"текст фона"), dialog.backgroundTextColour);
  dialog.windowColour = ini.ReadInteger(kColour, Win1251(u8"цвет фона"), 0);
  dialog.scoreAction = ini.ReadInteger(kActions, Win1251(u8"очки"), 1);
  return dialog;
}

int32_t TargetInRange(int32_t target, int frameCount) { return target >= 0 && target < frameCount ? target : -1; }

int32_t ScoreAfter(int32_t score, int32_t scoreAction) {
  // The score wraps around like every whole number of the original.
  const auto wrapped = [score](uint32_t step) { return static_cast<int32_t>(static_cast<uint32_t>(score) + step); };
  if (scoreAction == 0) return wrapped(1u);
  if (scoreAction == 2) return wrapped(~0u);
  return score;
}

std::string ScoreText(const std::string& caption, int32_t score) { return caption + " " + std::to_string(score); }

}  // namespace engine
