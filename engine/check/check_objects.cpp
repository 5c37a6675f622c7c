/*
 * Compares what a frame's depth list asks for with the objects the player would create from the
 * two object files. CheckObjects reads the files, has the player's own readers load the depth list
 * and plan the objects, and counts for each kind how many are wanted and how many created. The
 * checks that follow share these two counts: numbers below created have their pictures and ways
 * checked, those from created up to wanted are told of as stopped, and sections outside the wanted
 * numbers are told of as unused.
 */
#include <algorithm>
#include <array>

#include "engine/check/check_context.h"
#include "engine/file_services.h"
#include "engine/game_words.h"
#include "engine/scene_objects.h"
#include "platform/files/host_file.h"
#include "platform/files/profile_integer.h"
#include "platform/files/profile_text.h"
#include "platform/text/cp1251.h"
#include "platform/text/message_cut.h"

namespace engine {
namespace {

// One of the two object files together with the counts for its kind. CheckObjects fills it in
// steps: first the name, then the text, and the counts only once the plan is made, so the checks
// must not be called earlier.
struct ObjectFile {
  ObjectKind kind;
  std::string name;
  platform::ProfileText ini;
  int wanted = 0;   // entries of the depth list of this kind
  int created = 0;  // objects the player creates
};

std::string KindName(ObjectKind kind) { return kind == ObjectKind::Image ? "graphic object" : "text object"; }

std::string PictureName(const FrameUnderCheck& frame, int number) {
  return frame.folder + kObjectPicturePrefix + std::to_string(number) + kObjectPictureExtension;
}

// The depth list as the player reads it: entries of other kinds and keys
// after the first gap create nothing.
void CheckDepth(CheckContext& context, const std::string& name, const platform::ProfileText& ini,
                const ObjectDepth& depth) {
  size_t slot = 0;
  for (; slot < depth.size() && !depth[slot].empty(); ++slot) {
    if (depth[slot] == "image" || depth[slot] == "label") continue;
    context.Report().Add(name, ini.LineOfKey(kObjectDepthSection, std::to_string(slot + 1)), CheckLevel::Warning,
                         "entry " + std::to_string(slot + 1) + " is " + platform::QuotedForMessage(depth[slot]) +
                             ", neither image nor label (letter case counts): it creates nothing");
  }
  if (ini.LineOfSection(kObjectDepthSection) == 0) return;
  // Here slot is the index of the gap counted from 0, so the missing entry is slot + 1 and the
  // search starts one after it. With entries 1, 2 and 4, slot is 2, entry 3 is missing and entry 4
  // is told of. Only the first entry after the gap is reported, and a full list leaves nothing to
  // search.
  for (size_t key = slot + 2; key <= depth.size(); ++key) {
    const int line = ini.LineOfKey(kObjectDepthSection, std::to_string(key));
    if (line == 0) continue;
    context.Report().Add(name, line, CheckLevel::Warning,
                         "entry " + std::to_string(key) + " is never read: the list ends at the missing entry " +
                             std::to_string(slot + 1));
    return;
  }
}

// The first object of a kind that the depth list wants and the player does
// not create stops every later one of that kind.
void CheckStoppedKind(CheckContext& context, const FrameUnderCheck& frame, const ObjectFile& file) {
  if (file.created >= file.wanted) return;
  // The pictures and random lists of the objects not created are told of
  // here, not again as files that nothing reads.
  for (int number = file.created; number < file.wanted; ++number) {
    if (file.kind == ObjectKind::Image) context.files.Find(PictureName(frame, number));
    context.files.Find(frame.folder + "\\" + ObjectRandomList(file.kind, number));
  }
  // Objects count from 0, so the number of those created is also the number of the first one that
  // is not. With 5 wanted and 2 created, object 2 stops the kind and 2 later ones, 3 and 4, go
  // with it.
  const std::string number = std::to_string(file.created);
  const std::string later = std::to_string(file.wanted - file.created - 1);
  const bool active = platform::ParseProfileInteger(file.ini.ReadString(number, kActiveKey, "")) == 1;
  // An image object that is active and still not in the plan is put down to its picture; the other
  // cases are put down to its section.
  if (file.kind == ObjectKind::Image && active) {
    const std::string picture = PictureName(frame, file.created);
    context.Report().Add(file.name, file.ini.LineOfSection(number), CheckLevel::Warning,
                         KindName(file.kind) + " " + number + " shows " +
                             platform::CutForMessage(platform::HostFormName(picture)) + ", which " +
                             context.files.Absence(picture) + ", so it is not created, nor the " + later +
                             " after it in the depth list" + NearMissFix(context, picture, IsFixedFrameFile));
    return;
  }
  // Either line is 0 when it is not found. The larger one is therefore the key's line if there is
  // one, else that of the section, and 0 means that the section itself is missing.
  const int line = std::max(file.ini.LineOfKey(number, kActiveKey), file.ini.LineOfSection(number));
  const std::string fault = line == 0 ? "is missing" : "is not active (\"" + kActiveKey + "\" is not 1)";
  context.Report().Add(file.name, line, CheckLevel::Warning,
                       "section " + number + " " + fault + ", so " + KindName(file.kind) + " " + number +
                           " is not created, nor the " + later + " after it in the depth list");
}

// Sections beyond what the depth list asks for make no object.
void CheckUnusedSections(CheckContext& context, const ObjectFile& file) {
  for (const std::string& section : file.ini.SectionNames()) {
    const std::optional<int32_t> number = platform::ParseProfileInteger(section);
    // Turning the number back into text rules out other spellings: a section "007" is not plain
    // even if it reads as 7, because 7 is written "7".
    const bool plain = number && *number >= 0 && std::to_string(*number) == section;
    if (plain && *number < file.wanted) continue;  // created, or told with the object that stops its kind
    const bool switchedOff = platform::ParseProfileInteger(file.ini.ReadString(section, kActiveKey, "")) != 1;
    context.Report().Add(file.name, file.ini.LineOfSection(section),
                         switchedOff ? CheckLevel::Note : CheckLevel::Warning,
                         "section " + platform::CutForMessage(section) + " makes no object: " +
                             (plain ? "the depth list has no entry for it" : "sections are named 0, 1, 2 and so on"));
  }
}

void CheckObjectWays(CheckContext& context, FrameUnderCheck& frame, const ObjectFile& file) {
  // The created objects of a kind are numbered without gaps, since the first one that fails stops
  // the rest; so the count alone tells which sections to check.
  for (int number = 0; number < file.created; ++number) {
    const std::string section = std::to_string(number);
    if (file.kind == ObjectKind::Image) {
      CheckPicture(context, PictureName(frame, number), KindName(file.kind) + " " + section,
                   {file.name, file.ini.LineOfSection(section)});
    }
    const std::string what = KindName(file.kind) + " " + section;
    WayOn way{what,
              WayKind::Object,
              what,
              file.name,
              file.ini.LineOfKey(section, kActionKey),
              std::nullopt,
              ObjectRandomList(file.kind, number)};
    // The value stays unset when the section has no action key, which keeps a missing action apart
    // from one that is written but empty.
    if (way.line > 0) way.value = file.ini.ReadString(section, kActionKey, "");
    CheckWayOn(context, frame, way);
  }
}

}  // namespace

void CheckObjects(CheckContext& context, FrameUnderCheck& frame) {
  // Each file is read once, here, and handed to the player's own readers.
  const std::string depthName = frame.folder + kObjectDepthFile;
  // A file that gives no text is treated as an empty one, so the checks below run on it without a
  // special case.
  const platform::ProfileText depthIni(context.files.ReadText(depthName).value_or(""));
  ObjectDepth depth;
  LoadObjectDepth(depthIni, depth);
  CheckDepth(context, depthName, depthIni, depth);
  // The image file must come first and the text file second, because they are handed to
  // FrameObjects by position.
  std::array<ObjectFile, 2> files{
      ObjectFile{ObjectKind::Image, frame.folder + kImageObjectsFile, platform::ProfileText(), 0, 0},
      ObjectFile{ObjectKind::Text, frame.folder + kTextObjectsFile, platform::ProfileText(), 0, 0}};
  for (ObjectFile& file : files) file.ini = platform::ProfileText(context.files.ReadText(file.name).value_or(""));
  const std::vector<PlannedObject> plan =
      FrameObjects(context.files.Files(), frame.folder, files[0].ini, files[1].ini).Plan(depth);
  for (ObjectFile& file : files) {
    const std::string kind = file.kind == ObjectKind::Image ? "image" : "label";
    file.wanted = static_cast<int>(std::ranges::count(depth, kind));
    // The plan mixes both kinds, so it is counted by kind. If the list asks for image, label,
    // image and section 1 of the image file is not active, images have 2 wanted and 1 created,
    // while labels can still have 1 and 1.
    file.created = static_cast<int>(
        std::ranges::count_if(plan, [&file](const PlannedObject& object) { return object.kind == file.kind; }));
    CheckStoppedKind(context, frame, file);
    CheckUnusedSections(context, file);
    CheckObjectWays(context, frame, file);
  }
}

}  // namespace engine
