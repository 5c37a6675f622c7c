/*
 * Reads what a frame's files say of its image and text objects, and works out which are shown, in
 * what order, where and with what look. LoadObjectDepth fills the table of kinds;
 * FrameObjects::Plan walks it and gives each entry a number within its kind. That number names the
 * object's section in the file of its kind, so Rect, Picture and Look are asked with the numbers
 * Plan gave. FrameObjects keeps both files' texts from its construction, while ReadObjectTarget
 * opens the file again at each call.
 */
#include "engine/scene_objects.h"

#include <algorithm>
#include <utility>

#include "engine/file_services.h"
#include "engine/frame_dialog.h"
#include "engine/game_words.h"
#include "platform/files/profile_file.h"
#include "platform/text/cp1251.h"

namespace engine {
namespace {

const std::string& ObjectFileName(ObjectKind kind) {
  return kind == ObjectKind::Image ? kImageObjectsFile : kTextObjectsFile;
}

// The folder and the file name are joined as they stand, with no separator added.
platform::ProfileFile OpenObjectFile(GameFiles& files, std::string_view frameFolder, ObjectKind kind) {
  return platform::ProfileFile(files.Find(Place::WorkingDir, std::string(frameFolder).append(ObjectFileName(kind))));
}

// Places and sizes beyond a million pixels are off any screen whatever the
// window's scale, yet the controls add places, sizes and the window's own
// offsets together: kept within this, every such sum stays within an int.
constexpr int32_t kFarthestPlace = 1'000'000;
// The largest font size the font code opens; a larger height draws at it
// anyway, and a height within it can be negated safely.
constexpr int32_t kLargestFontHeight = 65535;

int32_t ClampedPlace(int32_t value) { return std::clamp(value, -kFarthestPlace, kFarthestPlace); }

int32_t ClampedFontHeight(int32_t value) { return std::clamp(value, -kLargestFontHeight, kLargestFontHeight); }

}  // namespace

void LoadObjectDepth(GameFiles& files, std::string_view frameFolder, ObjectDepth& depth) {
  const platform::ProfileFile ini(files.Find(Place::WorkingDir, std::string(frameFolder).append(kObjectDepthFile)));
  LoadObjectDepth(ini.Text(), depth);
}

void LoadObjectDepth(const platform::ProfileText& ini, ObjectDepth& depth) {
  // Cleared first, since reading stops at the first missing slot: with keys 1 and 3 but no 2, only
  // depth[0] is set, and nothing of an earlier frame may remain behind it.
  depth.fill("");
  for (size_t slot = 0; slot < depth.size(); ++slot) {
    std::string kind = ini.ReadString(kObjectDepthSection, std::to_string(slot + 1), "");
    if (kind.empty()) return;
    depth[slot] = std::move(kind);
  }
}

FrameObjects::FrameObjects(GameFiles& files, std::string_view frameFolder)
    : FrameObjects(files, frameFolder, OpenObjectFile(files, frameFolder, ObjectKind::Image).Text(),
                   OpenObjectFile(files, frameFolder, ObjectKind::Text).Text()) {}

FrameObjects::FrameObjects(GameFiles& files, std::string_view frameFolder, platform::ProfileText images,
                           platform::ProfileText texts)
    : files_(files), frameFolder_(frameFolder), images_(std::move(images)), texts_(std::move(texts)) {}

std::vector<PlannedObject> FrameObjects::Plan(const ObjectDepth& depth) {
  std::vector<PlannedObject> plan;
  // The next number of each kind, indexed by the kind's value, which must be 0 or 1. The entries
  // image, label, image give image 0, label 0 and image 1.
  int next[2] = {0, 0};
  for (const std::string& entry : depth) {
    if (entry.empty()) break;
    ObjectKind kind;
    if (entry == "image") {
      kind = ObjectKind::Image;
    } else if (entry == "label") {
      kind = ObjectKind::Text;
    } else {
      // An unknown word uses up no number and does not end the plan, as an empty entry does.
      continue;
    }
    PlannedObject object{kind, next[static_cast<int>(kind)], {}};
    // The number moves on only past an object that exists. If image 1 is not active, each later
    // image entry tries 1 again, and image 2 is never reached.
    if (!Exists(object)) continue;
    plan.push_back(std::move(object));
    ++next[static_cast<int>(kind)];
  }
  return plan;
}

// Any active value but 1 means absent. For an image this also fills in object.picture, which Plan
// hands on, and the picture's file must be there; a text needs no file.
bool FrameObjects::Exists(PlannedObject& object) {
  if (File(object.kind).ReadInteger(std::to_string(object.number), kActiveKey, 0) != 1) return false;
  if (object.kind == ObjectKind::Text) return true;
  object.picture = Picture(object.number);
  return FileExists(object.picture);
}

// A missing key reads as 0. Negative widths and heights pass through, held only to the same limit
// as places.
ObjectRect FrameObjects::Rect(ObjectKind kind, int number) const {
  const platform::ProfileText& ini = File(kind);
  const std::string section = std::to_string(number);
  const auto place = [&](std::string_view key) { return ClampedPlace(ini.ReadInteger(section, key, 0)); };
  return {place("x"), place("y"), place("w"), place("h")};
}

platform::HostFile FrameObjects::Picture(int number) {
  std::string name = frameFolder_;
  name.append(kObjectPicturePrefix).append(std::to_string(number)).append(kObjectPictureExtension);
  return files_.Find(Place::WorkingDir, name);
}

TextObjectLook FrameObjects::Look(int number) const {
  const std::string section = std::to_string(number);
  const auto integer = [&](std::string_view key) { return texts_.ReadInteger(section, key, 0); };
  TextObjectLook look;
  look.text = texts_.ReadString(section, kTextKey, "");
  look.size = ClampedFontHeight(integer("size"));
  look.colour = integer("color");
  look.height = ClampedFontHeight(integer("height"));
  look.pitch = integer("pitch");
  look.face = texts_.ReadString(section, "name", "");
  // The character set is read from the key "pixelsperinch".
  look.charset = integer("pixelsperinch");
  // The keys count from 1 and the array from 0: style1 sets styles[0], and only when its value is
  // exactly 1.
  for (size_t i = 0; i < look.styles.size(); ++i) look.styles[i] = integer("style" + std::to_string(i + 1)) == 1;
  return look;
}

int32_t ReadObjectTarget(GameFiles& files, std::string_view frameFolder, ObjectKind kind, int number, int frameCount) {
  const platform::ProfileFile ini = OpenObjectFile(files, frameFolder, kind);
  return TargetInRange(ini.ReadInteger(std::to_string(number), kActionKey, -1), frameCount);
}

// Only the low byte of pitch and charset counts: a pitch of 257 becomes 1, while 3 is neither 1
// nor 2 and becomes 0. The font's height comes from look.height; look.size is not used here.
ObjectFont TextObjectFont(const TextObjectLook& look) {
  ObjectFont font;
  font.colour = look.colour;
  font.height = look.height;
  const int pitch = look.pitch & 0xFF;
  font.pitch = pitch == 1 || pitch == 2 ? pitch : 0;
  font.face = look.face;
  font.charset = static_cast<uint8_t>(look.charset & 0xFF);
  font.styles = look.styles;
  return font;
}

// The name comes without the frame's folder; for object 3 it is the kind's prefix followed by
// "3.txt".
std::string ObjectRandomList(ObjectKind kind, int number) {
  std::string name = kind == ObjectKind::Image ? kImageRandomListPrefix : kTextRandomListPrefix;
  return name.append(std::to_string(number)).append(".txt");
}

}  // namespace engine
