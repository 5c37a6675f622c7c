/*
 * Turns a frame's dialogue file into a FrameDialog and holds the rules for its targets and the
 * score. Bytes kept from an earlier read and bytes read now go through the same parser, so both
 * give the same result. The parser supplies the defaults and passes each target through
 * TargetInRange, so a jump that names no frame reaches the caller as -1.
 */
#include "engine/frame_dialog.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/game_words.h"
#include "platform/files/kept_bytes.h"
#include "platform/files/profile_file.h"
#include "platform/text/cp1251.h"

namespace engine {

const DialogNames& DialogIni() {
  static const DialogNames names{
      .file = kDialogFile,
      .actions = kActionsSection,
      .background = kBackgroundSection,
      .colour = kColourSection,
      .dialog = kDialogKey,
      .score = kScoreKey,
      .show = kShowKey,
      .text = kTextKey,
      .answers = kAnswerKeys,
  };
  return names;
}

// A dialogue read ahead, while the user read the frame before, is taken as
// read when its file is still the same.
FrameDialog ReadFrameDialog(GameFiles& files, std::string_view frameFolder, int frameCount) {
  platform::HostFile file = files.Find(Place::WorkingDir, std::string(frameFolder) + DialogIni().file);
  if (std::optional<std::string> kept = platform::KeptFileBytes().Take(file)) {
    return ReadFrameDialog(platform::ProfileText(std::move(*kept)), frameCount);
  }
  // The file is moved from only here, after Take has found nothing kept for it.
  const platform::ProfileFile ini(std::move(file));
  return ReadFrameDialog(ini.Text(), frameCount);
}

FrameDialog ReadFrameDialog(const platform::ProfileText& ini, int frameCount) {
  const DialogNames& n = DialogIni();
  FrameDialog dialog;
  dialog.textColour = ini.ReadInteger(n.colour, n.text, 0);
  // The member's own initial value is the default, so a missing key leaves it unchanged.
  dialog.highlightColour = ini.ReadInteger(n.colour, kHighlightKey, dialog.highlightColour);
  for (size_t i = 0; i < n.answers.size(); ++i) {
    dialog.answerTargets[i] = TargetInRange(ini.ReadInteger(n.actions, n.answers[i], -1), frameCount);
    dialog.answerTexts[i] = ini.ReadString(n.dialog, n.answers[i], "");
  }
  // One name serves as the key of the message's target here, and as both section and key of its
  // text below.
  dialog.messageTarget = TargetInRange(ini.ReadInteger(n.actions, n.dialog, -1), frameCount);
  // Only 1 shows the background: a missing key reads as 1, while 0 or 2 hides it.
  dialog.showBackground = ini.ReadInteger(n.background, n.show, 1) == 1;
  dialog.showDialog = ini.ReadInteger(n.dialog, n.show, 1) == 1;
  dialog.backgroundText = ini.ReadString(n.background, n.text, "");
  dialog.messageText = ini.ReadString(n.dialog, n.dialog, "");
  dialog.backgroundTextColour = ini.ReadInteger(n.colour, kBackgroundTextKey, dialog.backgroundTextColour);
  dialog.windowColour = ini.ReadInteger(n.colour, kBackgroundColourKey, 0);
  dialog.scoreAction = ini.ReadInteger(n.actions, n.score, 1);
  return dialog;
}

// With 10 frames, 9 is kept and 10 becomes -1; an empty list turns every target into -1.
int32_t TargetInRange(int32_t target, int frameCount) { return target >= 0 && target < frameCount ? target : -1; }

int32_t ScoreAfter(int32_t score, int32_t scoreAction) {
  // The score wraps around like every whole number of the games' platform.
  const auto wrapped = [score](uint32_t step) { return static_cast<int32_t>(static_cast<uint32_t>(score) + step); };
  if (scoreAction == 0) return wrapped(1u);
  // Adding the largest unsigned value takes one away modulo 2^32: 5 becomes 4, and -2147483648
  // becomes 2147483647 without signed overflow.
  if (scoreAction == 2) return wrapped(~0u);
  return score;
}

std::string ScoreText(const std::string& caption, int32_t score) { return caption + " " + std::to_string(score); }

}  // namespace engine
