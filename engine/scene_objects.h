#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_files.h"
#include "platform/files/profile_text.h"

namespace engine {

// The kinds of the frame's objects, in stacking order; an empty slot ends it.
using ObjectDepth = std::array<std::string, 100>;

enum class ObjectKind { Image, Text };

// Empties the list and fills it from the frame's "Глубина объектов.ini":
// keys "1", "2", … up to the first empty or missing one, 100 at most.
void LoadObjectDepth(GameFiles& files, std::string_view frameFolder, ObjectDepth& depth);
// The same, from the depth file's text already read.
void LoadObjectDepth(const platform::ProfileText& ini, ObjectDepth& depth);

struct ObjectRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// How a text object looks, as its section says. Every integer defaults to 0.
struct TextObjectLook {
  std::string text;
  int32_t size = 0;
  int32_t colour = 0;
  int32_t height = 0;
  int32_t pitch = 0;
  std::string face;
  int32_t charset = 0;
  std::array<bool, 4> styles{};  // bold, italic, underline, strike-out
};

// The font of a text object after its font steps.
struct ObjectFont {
  std::string face;  // empty: the windows' default face
  int32_t height = 0;
  int pitch = 0;  // 0 the face's own, 1 variable, 2 fixed
  uint8_t charset = 0;
  std::array<bool, 4> styles{};  // bold, italic, underline, strike-out
  int32_t colour = 0;
};

// The font steps run in a fixed order over the default font: the size in
// points first, then the colour, then the height in pixels, which always
// replaces what the size made (so the size never shows), then the pitch (its
// low byte), the face unless it is empty, the character set (low byte) and
// the styles.
ObjectFont TextObjectFont(const TextObjectLook& look);

// One object to create: its kind and its number, which names its section;
// a graphic object's picture file as it was found.
struct PlannedObject {
  ObjectKind kind;
  int number;
  platform::HostFile picture;
};

// The two object files of a frame, read once for one object pass.
class FrameObjects {
 public:
  FrameObjects(GameFiles& files, std::string_view frameFolder);
  // The same, from the object files' texts already read.
  FrameObjects(GameFiles& files, std::string_view frameFolder, platform::ProfileText images,
               platform::ProfileText texts);

  // The objects of the depth list in stacking order. A kind's counter moves
  // on only past an object that exists, so the first missing or inactive
  // object of a kind ends that kind for the frame.
  std::vector<PlannedObject> Plan(const ObjectDepth& depth);

  // Places and sizes are held within a million pixels either way, and font
  // heights and sizes within what a font opens at (65535): a game file may
  // hold any number, and beyond these it shows the same.
  ObjectRect Rect(ObjectKind kind, int number) const;
  TextObjectLook Look(int number) const;

 private:
  bool Exists(PlannedObject& object);
  platform::HostFile Picture(int number);
  const platform::ProfileText& File(ObjectKind kind) const { return kind == ObjectKind::Image ? images_ : texts_; }

  GameFiles& files_;
  std::string frameFolder_;
  platform::ProfileText images_;
  platform::ProfileText texts_;
};

// The target of a press on an object, read afresh from its object file: a
// frame index, or -1 when it is missing or not a line of the frame list.
int32_t ReadObjectTarget(GameFiles& files, std::string_view frameFolder, ObjectKind kind, int number, int frameCount);

// The name of the random list of an object: "Рандом_Текст 0.txt".
std::string ObjectRandomList(ObjectKind kind, int number);

}  // namespace engine
