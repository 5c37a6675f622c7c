/*
 * Checks where a frame can lead and whether the pictures it shows can be read, adding findings to
 * the context's report. A way on is judged first by its fixed target, then by a random list in the
 * frame's folder, which counts only when that target leads nowhere. Each usable destination is
 * recorded on the frame through Lead. Pictures are looked up first, then measured, and probed only
 * when their size is within the limit.
 */
#include <algorithm>

#include "engine/check/check_context.h"
#include "engine/file_services.h"
#include "engine/frame_dialog.h"
#include "platform/files/host_file.h"
#include "platform/files/profile_integer.h"
#include "platform/files/text_list.h"
#include "platform/text/message_cut.h"

namespace engine {
namespace {

void CheckRandomList(CheckContext& context, FrameUnderCheck& frame, const std::string& name, const WayOn& way) {
  const std::string& what = way.what;
  // ReadList reports an unreadable or overlong list itself, so an empty result needs no finding
  // here.
  const std::optional<std::vector<std::string>> read = context.files.ReadList(name, what + " ends in an error");
  if (!read) return;
  const std::vector<std::string>& lines = *read;
  if (lines.empty()) {
    context.Report().Add(name, 0, CheckLevel::Error,
                         "is empty: " + what + " ends in the error \"List index out of bounds (0)\"");
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto found = context.lists.frameByName.find(StripTabs(lines[i]));
    if (found != context.lists.frameByName.end()) {
      // A name can stand on several lines of the frame list; the way goes to lastLine.
      frame.Lead(found->second.lastLine, WayKind::RandomList, way.randomList);
      continue;
    }
    context.Report().Add(name, static_cast<int>(i + 1), CheckLevel::Warning,
                         "names " + platform::QuotedForMessage(lines[i]) +
                             ", which is no frame of the list: when it is drawn, " + what + " shows this frame again");
  }
}

WayState CheckTarget(CheckContext& context, FrameUnderCheck& frame, const WayOn& way) {
  if (!way.value || way.value->empty()) return WayState::None;
  const std::optional<int32_t> target = platform::ParseProfileInteger(*way.value);
  // -1, an author's "no target", is no frame: not kNextLine either.
  if (target && *target >= 0 && TargetInRange(*target, context.FrameCount()) == *target) {
    frame.Lead(*target, way.kind, way.label);
    return WayState::Leads;
  }
  // Text that is no integer leaves target empty, which does not equal -1, so it falls through to
  // the warning. With 10 frames, "-5" also gets there and is told the range "0 to 9".
  if (target == -1) return WayState::None;
  context.Report().Add(way.file, way.line, CheckLevel::Warning,
                       way.what + " goes to " + platform::QuotedForMessage(*way.value) +
                           ", which is no frame of the list (0 to " + std::to_string(context.FrameCount() - 1) +
                           "): it counts as no target");
  return WayState::BadTarget;
}

}  // namespace

WayState CheckWayOn(CheckContext& context, FrameUnderCheck& frame, const WayOn& way) {
  const WayState target = CheckTarget(context, frame, way);
  const std::string list = frame.folder + "\\" + way.randomList;
  if (!context.files.Exists(list)) return target;
  if (target == WayState::Leads) {
    context.Report().Add(list, 0, CheckLevel::Warning, "is never read: " + way.what + " has a fixed target");
  } else {
    CheckRandomList(context, frame, list, way);
  }
  // An existing list counts as a way on even after a bad target, or when its names match no frame;
  // those faults are already reported.
  return WayState::Leads;
}

// Returns a tail for a finding's text, or "" without a near name. NearMiss marks the name it
// returns as looked up, so a second call does not offer it again.
std::string NearMissFix(CheckContext& context, std::string_view name,
                        const std::function<bool(const std::string&)>& readAsItself, std::string_view fix) {
  const std::optional<platform::NearName> near = context.files.NearMiss(name, readAsItself);
  if (!near) return "";
  return "; " + platform::QuotedForMessage(near->name) + " is there, " + platform::LettersOffText(near->letters) +
         ": " + std::string(fix);
}

// Returns true only when no regular file is under the name; an oversized or faulty picture is
// reported but returns false.
bool CheckPicture(CheckContext& context, const std::string& name, const std::string& shownBy, const LineOf& readAt) {
  const CheckedFiles::Presence presence = context.files.PresenceOf(name);
  if (presence != CheckedFiles::Presence::File) {
    const std::string absence = context.files.Absence(name);
    const std::string fix =
        presence == CheckedFiles::Presence::Missing ? NearMissFix(context, name, IsFixedFrameFile) : "";
    if (readAt.line == 0) {
      context.Report().Add(name, 0, CheckLevel::Error, absence + ", and " + shownBy + " shows it" + fix);
    } else {
      context.Report().Add(
          readAt.file, readAt.line, CheckLevel::Error,
          shownBy + " shows " + platform::CutForMessage(platform::HostFormName(name)) + ", which " + absence + fix);
    }
    return true;
  }
  // SizeOf can return -1, so the limit is cast to signed; an unsigned comparison would take -1 for
  // a huge size.
  if (context.files.SizeOf(name) > static_cast<int64_t>(platform::kPictureLimit.bytes)) {
    context.Report().Add(name, 0, CheckLevel::Error,
                         TooLarge(platform::kPictureLimit) + ", and " + shownBy + " shows it");
  } else {
    for (const ProbeFault& fault : context.probes.PictureFaults(context.files.Find(name))) {
      context.Report().Add(name, 0, fault.level, fault.reason);
    }
  }
  return false;
}

}  // namespace engine
