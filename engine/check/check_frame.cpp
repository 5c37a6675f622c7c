/*
 * Checks one frame of the list against its folder and its dialogue file, and gathers the ways that
 * lead on from it. CheckFrame settles first whether the folder is there, then parses the dialogue
 * once into a DialogFile, which the helpers for answers, message, score and pictures share.
 * Findings go to the context's report, while the ways collect in the returned frame for the later
 * look at the whole story. The game's lists are only read here, since other threads check their
 * frames against the same ones.
 */
#include <array>

#include "engine/check/check_context.h"
#include "engine/file_services.h"
#include "engine/frame_dialog.h"
#include "engine/game_words.h"
#include "platform/files/host_file.h"
#include "platform/files/name_resolver.h"
#include "platform/files/profile_integer.h"
#include "platform/files/profile_text.h"
#include "platform/text/cp1251.h"
#include "platform/text/message_cut.h"

namespace engine {
namespace {

// Indexed by the same i as the answer keys, the answer texts and the random lists, so all four
// must keep one order and one length.
constexpr std::array<FrameText, 4> kAnswerTexts = {FrameText::Answer1, FrameText::Answer2, FrameText::Answer3,
                                                   FrameText::Answer4};

// One dialogue in two forms: `dialog` holds the values a check judges, `ini` still knows the line
// each key stands on, which a finding needs.
struct DialogFile {
  std::string name;
  platform::ProfileText ini;
  FrameDialog dialog;
};

// Builds the way on for one key of the actions section, without judging it; CheckWayOn does that.
WayOn Target(const DialogFile& file, const std::string& key, std::string what, WayKind kind, std::string label,
             std::string randomList) {
  WayOn way{std::move(what),
            kind,
            std::move(label),
            file.name,
            file.ini.LineOfKey(DialogIni().actions, key),
            std::nullopt,
            std::move(randomList)};
  if (way.line > 0) way.value = file.ini.ReadString(DialogIni().actions, key, "");
  return way;
}

void CheckAnswers(CheckContext& context, FrameUnderCheck& frame, const DialogFile& file) {
  for (size_t i = 0; i < DialogIni().answers.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    const WayOn way = Target(file, DialogIni().answers[i], "answer " + number, WayKind::Answer,
                             file.dialog.answerTexts[i], kAnswerRandomLists.at(i));
    // Asked for hidden and textless answers too, since it also reports bad targets and adds the
    // ways to the frame.
    const WayState state = CheckWayOn(context, frame, way);
    const std::string& text = file.dialog.answerTexts[i];
    const int textLine = file.ini.LineOfKey(DialogIni().dialog, DialogIni().answers[i]);
    CheckPlaceholders(context, file.name, textLine, text, way.what);
    if (file.dialog.showDialog) {
      // The first two answers are measured together with the text beside them: answer 1 (i = 0)
      // with answer 3, answer 2 with answer 4. Answers 3 and 4 have none.
      CheckTextFits(context, file.name, textLine, kAnswerTexts[i], text, i < 2 ? file.dialog.answerTexts[i + 2] : "");
    }
    // BadTarget is left out on purpose: its target has been reported already, and a second finding
    // would tell the same fault twice.
    if (!text.empty() && file.dialog.showDialog && state == WayState::None) {
      context.Report().Add(file.name, textLine, CheckLevel::Warning,
                           way.what + " leads nowhere: a click on it does nothing");
    }
    if (text.empty() && state == WayState::Leads) {
      context.Report().Add(file.name, way.line, CheckLevel::Warning, way.what + " has a way on but no text to click");
    }
  }
}

void CheckMessage(CheckContext& context, FrameUnderCheck& frame, const DialogFile& file) {
  const WayOn way = Target(file, DialogIni().dialog, "the message", WayKind::Message, "message", kMessageRandomList);
  // The section and the key of the message's text are the same word, hence the argument given
  // twice; its target is that key in the actions section.
  const int textLine = file.ini.LineOfKey(DialogIni().dialog, DialogIni().dialog);
  CheckPlaceholders(context, file.name, textLine, file.dialog.messageText, way.what);
  if (file.dialog.showDialog)
    CheckTextFits(context, file.name, textLine, FrameText::Message, file.dialog.messageText, "");
  const WayState state = CheckWayOn(context, frame, way);
  if (state != WayState::Leads && file.dialog.showDialog) frame.Lead(kNextLine, WayKind::Message, "message");
}

void CheckScore(CheckContext& context, const DialogFile& file) {
  const int line = file.ini.LineOfKey(DialogIni().actions, DialogIni().score);
  if (line == 0) return;
  const std::string value = file.ini.ReadString(DialogIni().actions, DialogIni().score, "");
  const std::optional<int32_t> code = platform::ParseProfileInteger(value);
  // Code 1 passes without a finding, though it is neither of the two that change the score; 3, -1
  // or a value that is no integer is reported.
  if (code && *code >= 0 && *code <= 2) return;
  context.Report().Add(
      file.name, line, CheckLevel::Warning,
      "the score code " + platform::QuotedForMessage(value) + " changes nothing: 0 adds a point, 2 takes one away");
}

// A sound that is missing is no fault: the frame brings none. Anything else
// under its name that the mixer makes no stream of is; an empty music file
// counts as none, as the player counts it.
void CheckSound(CheckContext& context, const std::string& name, bool emptyIsNone, const char* silence) {
  // The cases go from cheap to costly: the probe is asked only about a regular file, and for music
  // only when it has bytes. An empty sound file does reach the probe.
  const CheckedFiles::Presence presence = context.files.PresenceOf(name);
  if (presence == CheckedFiles::Presence::Missing) return;
  if (presence != CheckedFiles::Presence::File) {
    context.Report().Add(name, 0, CheckLevel::Warning, context.files.Absence(name) + ": " + silence);
  } else if ((!emptyIsNone || context.files.SizeOf(name) > 0) && !context.probes.SoundPlays(context.files.Find(name))) {
    context.Report().Add(name, 0, CheckLevel::Warning, std::string("holds no sound the player can play: ") + silence);
  }
}

void CheckSounds(CheckContext& context, const FrameUnderCheck& frame) {
  CheckSound(context, frame.folder + kFrameMusicFile, true, "the frame is silent");
  CheckSound(context, frame.folder + kFrameSoundFile, false, "the frame is silent");
}

// A picture the frame shows by its fixed name is read because of the frame's
// line of the frame list; the key that shows it, when there is one, is where
// an author turns it off.
void CheckFramePicture(CheckContext& context, const FrameUnderCheck& frame, const DialogFile& file,
                       const std::string& section, const std::string& picture) {
  const std::string name = frame.folder + picture;
  // True means missing or no regular file. A picture that is there but too large or unreadable
  // gets no note at the key below. The frame's index counts from 0, the lines of a finding from 1.
  if (!CheckPicture(context, name, "the frame", {kFrameListFile, frame.index + 1})) return;
  const int keyLine = file.ini.LineOfKey(section, DialogIni().show);
  if (keyLine == 0) return;
  context.Report().Add(file.name, keyLine, CheckLevel::Note,
                       "here the frame shows " + platform::CutForMessage(platform::HostFormName(name)) + ", which " +
                           context.files.Absence(name) + "; " + DialogIni().show + "=0 hides it");
}

// Ends the sentence "the folder ... of this frame ..."; CheckFrame asks for it only after IsFolder
// has said no.
const char* FolderAbsence(CheckedFiles::Presence presence) {
  switch (presence) {
    case CheckedFiles::Presence::LinkLoop:
      return "is a link that leads to itself";
    case CheckedFiles::Presence::File:
    case CheckedFiles::Presence::Other:
      return "is not a folder";
    case CheckedFiles::Presence::Missing:
    case CheckedFiles::Presence::Folder:
      break;
  }
  return "is missing";
}

// A folder misspelt in the frame list, or on disk, beside a folder of
// "Кадры" that no line names. The folders of a list of many frames are not
// compared one with another (see CheckedFiles::NearMiss).
std::string FolderNearMiss(CheckContext& context, CheckedFiles::Presence presence, const FrameUnderCheck& frame) {
  constexpr size_t kMostFramesCompared = 4096;
  // Counts distinct frames, not lines: a long list that repeats a few frames is still compared.
  if (presence != CheckedFiles::Presence::Missing || context.lists.firstLines.size() > kMostFramesCompared) return "";
  // A folder that another line names is never offered for renaming, as that would take it from its
  // own frame: with Маяк missing, Маяк2 is no suggestion if the list names it too.
  return NearMissFix(
      context, frame.folder, [&context](const std::string& name) { return context.lists.frameByName.contains(name); },
      "rename it, or mend the line");
}

}  // namespace

// Must be given a line that exists in the list, counted from 0. A frame named by several lines is
// checked once, and its findings about the list stand at the line given here.
FrameUnderCheck CheckFrame(CheckContext& context, int index) {
  FrameUnderCheck frame;
  frame.index = index;
  const std::string_view name = context.lists.frames[static_cast<size_t>(index)];
  frame.folder = kFramesFolder + StripTabs(name);
  // Every other file the game asks for is named in the game folder or in a
  // frame's folder: a frame's name is the one way out of the game folder.
  if (platform::LeadsOutOf(frame.folder)) {
    context.Report().Add(kFrameListFile, index + 1, CheckLevel::Warning,
                         "frame " + platform::QuotedForMessage(name) +
                             " reaches outside the game folder: a copy of the game made elsewhere may not have it");
  }
  if (!context.files.IsFolder(frame.folder)) {
    const CheckedFiles::Presence presence = context.files.PresenceOf(frame.folder);
    context.Report().Add(kFrameListFile, index + 1, CheckLevel::Error,
                         "the folder " + platform::CutForMessage(platform::HostFormName(frame.folder)) +
                             " of this frame " + FolderAbsence(presence) + ": showing it fails" +
                             FolderNearMiss(context, presence, frame));
    // Returned without ways and without looking at the files inside, which would otherwise each be
    // reported as missing for this one cause.
    frame.exists = false;
    return frame;
  }
  DialogFile file{frame.folder + DialogIni().file, platform::ProfileText(), {}};
  const std::optional<std::string> bytes = context.files.ReadText(file.name);
  if (!bytes && !context.files.Present(file.name)) {
    context.Report().Add(kFrameListFile, index + 1, CheckLevel::Warning,
                         "the frame's dialogue " + platform::CutForMessage(platform::HostFormName(file.name)) +
                             " is missing: the frame shows no text, and its message leads to the next frame" +
                             NearMissFix(context, file.name, IsFixedFrameFile));
  }
  file.ini = platform::ProfileText(bytes.value_or(""));
  file.dialog = ReadFrameDialog(file.ini, context.FrameCount());
  frame.message = file.dialog.messageText;
  if (file.dialog.showBackground)
    CheckFramePicture(context, frame, file, DialogIni().background, kBackgroundPictureFile);
  if (file.dialog.showDialog) CheckFramePicture(context, frame, file, DialogIni().dialog, kDialogPictureFile);
  // Checked whether or not the background picture is shown, unlike the answers and the message,
  // whose width matters only with the dialogue shown.
  const int backgroundLine = file.ini.LineOfKey(DialogIni().background, DialogIni().text);
  CheckPlaceholders(context, file.name, backgroundLine, file.dialog.backgroundText, "the background text");
  CheckTextFits(context, file.name, backgroundLine, FrameText::Background, file.dialog.backgroundText, "");
  CheckAnswers(context, frame, file);
  CheckMessage(context, frame, file);
  CheckScore(context, file);
  CheckSounds(context, frame);
  CheckFrameVariables(context, frame);
  CheckObjects(context, frame);
  CheckStrayFiles(context, frame);
  return frame;
}

}  // namespace engine
