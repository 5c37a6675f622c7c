/*
 * Checks how the ini files and pictures in a frame's folder turn into the objects of that frame.
 * The fixture writes the files, the depth list is loaded from them into slots, and FrameObjects
 * walks those slots to plan which images and texts to create. Rect and Look read one object's
 * section by kind and number, and TextObjectFont turns such a look into font settings. An object's
 * target is read by a function of its own at the moment of the call. Files have to be in place
 * before the engine is asked.
 */
#include "engine/scene_objects.h"

#include <gtest/gtest.h>

#include <cctype>

#include "temp_folder.h"

namespace {

using engine::ObjectKind;
using testing_support::TempFolder;
using testing_support::W;

// A frame folder "Кадры/Сцена" in a game of its own.
class SceneObjectsTest : public testing::Test {
 protected:
  // The content goes through W but the path does not, and the path uses forward slashes, while the
  // engine is handed folder_, the same folder written with a backslash.
  void Write(const std::string& name, std::u8string_view text) { game_.Write("Кадры/Сцена/" + name, W(text)); }
  // The slots start out as "stale" so that one the loader leaves untouched differs from one it
  // emptied; the checks for "" rest on this.
  engine::ObjectDepth Depth() {
    engine::ObjectDepth depth;
    depth.fill("stale");
    engine::LoadObjectDepth(files_, folder_, depth);
    return depth;
  }
  // The plan written as "i0 t0 i1".
  std::string Plan() {
    engine::FrameObjects objects(files_, folder_);
    std::string plan;
    for (const engine::PlannedObject& object : objects.Plan(Depth())) {
      if (!plan.empty()) plan += ' ';
      plan.append(object.kind == ObjectKind::Image ? "i" : "t").append(std::to_string(object.number));
    }
    return plan;
  }

  // Members are built in this order and destroyed in reverse, so the folder exists before the
  // working directory and the file access are set on it, and outlives both.
  TempFolder game_;
  testing_support::WorkingDirectory inGame_{game_.path()};
  engine::GameFiles files_{game_.path()};
  const std::string folder_ = W(u8"Кадры\\Сцена");
};

// Keys count from 1 and slots from 0: key 1 fills slot 0 and key 2 slot 1. Key 3 is absent, so
// reading stops there and the image under key 4 does not reach slot 3.
TEST_F(SceneObjectsTest, TheDepthListEndsAtTheFirstGap) {
  Write("Глубина объектов.ini", u8"[Глубина объектов]\r\n1=image\r\n2=label\r\n4=image\r\n");
  const engine::ObjectDepth depth = Depth();
  EXPECT_EQ(depth[0], "image");
  EXPECT_EQ(depth[1], "label");
  EXPECT_EQ(depth[2], "") << "every slot is emptied first";
  EXPECT_EQ(depth[3], "") << "keys after a gap are never read";
}

TEST_F(SceneObjectsTest, TheDepthListHoldsAHundredEntries) {
  std::u8string ini = u8"[Глубина объектов]\r\n";
  for (int key = 1; key <= 120; ++key) {
    const std::string line = std::to_string(key) + "=label\r\n";
    ini.append(line.begin(), line.end());
  }
  // The letter case differs from the name the other tests write, so the file must also be found
  // whatever its case.
  Write("глубина ОБЪЕКТОВ.ini", ini);
  const engine::ObjectDepth depth = Depth();
  EXPECT_EQ(depth[99], "label");
}

TEST_F(SceneObjectsTest, NoDepthFileMeansNoObjects) {
  EXPECT_EQ(Depth()[0], "");
  EXPECT_EQ(Plan(), "");
}

struct PlanCase {
  // googletest finds this by its name and prints the label; without it a failing row would be
  // dumped as raw bytes.
  friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }
  const char* what;
  std::u8string_view depth;
  std::u8string_view images;
  std::vector<const char*> pictures;
  std::u8string_view texts;
  const char* plan;
  const char* folder = nullptr;  // made as a folder of that name
};

class ObjectPlanTest : public SceneObjectsTest, public testing::WithParamInterface<PlanCase> {};

// Each kind has its own counter, which names the section tried for the next entry of that kind and
// moves on only when that object exists. In the row with an inactive object, both image entries
// try section 0, find актив=0 and create nothing, so section 1 is not reached although it is
// active; the label has its own count and still gives t0.
TEST_P(ObjectPlanTest, CountersMoveOnlyPastObjectsThatExist) {
  const PlanCase& c = GetParam();
  Write("Глубина объектов.ini", std::u8string(u8"[Глубина объектов]\r\n").append(c.depth));
  Write("Графические_объекты.ini", c.images);
  Write("Текстовые_объекты.ini", c.texts);
  // The content is no real picture, so the plan can rest only on the file being there, not on its
  // being readable.
  for (const char* picture : c.pictures) Write(picture, u8"jpeg");
  if (c.folder) game_.MakeFolder(std::string("Кадры/Сцена/") + c.folder);
  EXPECT_EQ(Plan(), c.plan) << c.what;
}

constexpr std::u8string_view kTwoImages = u8"[0]\r\nактив=1\r\n[1]\r\nактив=1\r\n";
constexpr std::u8string_view kOneText = u8"[0]\r\nактив=1\r\n";

// Under "active means exactly 1" the value 01 passes because it is read as the number 1, while 2
// stops the second label. "Image" and "LABEL" move no counter, so the third entry of that row
// still gets t0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectPlanTest,
    testing::Values(PlanCase{"stacked in depth order",
                             u8"1=image\r\n2=label\r\n3=image\r\n",
                             kTwoImages,
                             {"Изображение_0.jpg", "Изображение_1.jpg"},
                             kOneText,
                             "i0 t0 i1"},
                    PlanCase{"kinds are small letters only",
                             u8"1=Image\r\n2=LABEL\r\n3=label\r\n",
                             kTwoImages,
                             {"Изображение_0.jpg"},
                             kOneText,
                             "t0"},
                    PlanCase{"other kinds take a place and create nothing",
                             u8"1=tree\r\n2=image\r\n",
                             kTwoImages,
                             {"Изображение_0.jpg"},
                             u8"",
                             "i0"},
                    PlanCase{"an inactive object stops its kind",
                             u8"1=image\r\n2=image\r\n3=label\r\n",
                             u8"[0]\r\nактив=0\r\n[1]\r\nактив=1\r\n",
                             {"Изображение_0.jpg", "Изображение_1.jpg"},
                             kOneText,
                             "t0"},
                    PlanCase{"a missing picture stops its kind",
                             u8"1=image\r\n2=image\r\n",
                             kTwoImages,
                             {"Изображение_1.jpg"},
                             u8"",
                             ""},
                    PlanCase{"a folder is no picture", u8"1=image\r\n", kTwoImages, {}, u8"", "", "Изображение_0.jpg"},
                    PlanCase{"active means exactly 1",
                             u8"1=label\r\n2=label\r\n",
                             u8"",
                             {},
                             u8"[0]\r\nактив=01\r\n[1]\r\nактив=2\r\n",
                             "t0"},
                    PlanCase{"no object files", u8"1=image\r\n2=label\r\n", u8"", {"Изображение_0.jpg"}, u8"", ""},
                    PlanCase{"the same section serves every entry once",
                             u8"1=label\r\n2=label\r\n3=label\r\n",
                             u8"",
                             {},
                             u8"[0]\r\nактив=1\r\n[1]\r\nактив=1\r\n[2]\r\nактив=0\r\n",
                             "t0 t1"}),
    [](const testing::TestParamInfo<PlanCase>& info) {
      // googletest takes only letters, digits and underscores in these names and needs them
      // unique, so two labels that differ only in punctuation would clash.
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(SceneObjectsTest, ReadsPlaceAndLook) {
  Write("Текстовые_объекты.ini",
        u8"[3]\r\nx=-5\r\ny=40\r\nw=10\r\nh=oops\r\nтекст=Tom && Jerry ?x?\r\nsize=12\r\ncolor=255\r\nheight=-16\r\n"
        u8"pitch=258\r\nname=Courier New\r\npixelsperinch=460\r\nstyle1=1\r\nstyle2=2\r\nstyle3=1\r\n");
  engine::FrameObjects objects(files_, folder_);
  const engine::ObjectRect rect = objects.Rect(ObjectKind::Text, 3);
  // h=oops is not a number and gives 0, while the negative x stands.
  EXPECT_EQ(std::vector<int>({rect.x, rect.y, rect.w, rect.h}), std::vector<int>({-5, 40, 10, 0}));
  const engine::TextObjectLook look = objects.Look(3);
  EXPECT_EQ(look.text, "Tom && Jerry ?x?") << "exactly as read";
  EXPECT_EQ(look.size, 12);
  EXPECT_EQ(look.colour, 255);
  EXPECT_EQ(look.height, -16);
  EXPECT_EQ(look.pitch, 258);
  EXPECT_EQ(look.face, "Courier New");
  EXPECT_EQ(look.charset, 460);
  // Only the value 1 switches a style on: style2=2 stays off, and so does the fourth, which the
  // section does not name.
  EXPECT_EQ(look.styles, (std::array<bool, 4>{true, false, true, false}));

  const engine::TextObjectLook missing = objects.Look(0);
  EXPECT_EQ(missing.text, "");
  EXPECT_EQ(missing.face, "");
  EXPECT_EQ(missing.colour, 0);
}

// A number no screen or font can use is held at the edge of what they can
// (a million pixels for places and sizes, 65535 for font heights), so that
// nothing on the way to the screen negates or adds beyond an int; ordinary
// numbers stand as read.
TEST_F(SceneObjectsTest, PlacesSizesAndFontHeightsAreHeldWithinWhatAScreenAndAFontUse) {
  // One value is read into all six fields: place is expected for x, y, w and h, fontHeight for
  // size and height. The two limits differ, so 70000 stands as a place but becomes 65535 as a font
  // height.
  struct Case {
    const char* read;
    int32_t place;
    int32_t fontHeight;
  };
  const Case cases[] = {
      {"-5", -5, -5},
      {"800", 800, 800},
      {"-65535", -65535, -65535},
      {"70000", 70000, 65535},
      {"-1000000", -1000000, -65535},
      {"1000001", 1000000, 65535},
      {"2000000000", 1000000, 65535},
      {"2147483647", 1000000, 65535},
      {"-2147483648", -1000000, -65535},
  };
  for (const Case& c : cases) {
    std::string section = "[0]\r\n";
    for (const char* key : {"x", "y", "w", "h", "size", "height"})
      section.append(key).append("=").append(c.read).append("\r\n");
    Write("Текстовые_объекты.ini", std::u8string(section.begin(), section.end()));
    engine::FrameObjects objects(files_, folder_);
    const engine::ObjectRect rect = objects.Rect(ObjectKind::Text, 0);
    EXPECT_EQ(std::vector<int>({rect.x, rect.y, rect.w, rect.h}), std::vector<int>(4, c.place)) << c.read;
    const engine::TextObjectLook look = objects.Look(0);
    EXPECT_EQ(look.height, c.fontHeight) << c.read;
    EXPECT_EQ(look.size, c.fontHeight) << c.read;
  }
}

// The 4 passed on is the number of frames, so 3 is accepted and 4 gives -1, as do text and a
// missing section. The last check rewrites the file between two calls and expects the new value.
TEST_F(SceneObjectsTest, TargetsAreReadAtThePressWithTheRangeRule) {
  Write("Графические_объекты.ini", u8"[0]\r\nдействие=3\r\n[1]\r\nдействие=4\r\n[2]\r\nдействие=x\r\n");
  Write("Текстовые_объекты.ini", u8"[0]\r\nдействие=2\r\n");
  const auto target = [&](ObjectKind kind, int number) {
    return engine::ReadObjectTarget(files_, folder_, kind, number, 4);
  };
  EXPECT_EQ(target(ObjectKind::Image, 0), 3);
  EXPECT_EQ(target(ObjectKind::Image, 1), -1) << "beyond the frame list";
  EXPECT_EQ(target(ObjectKind::Image, 2), -1) << "not a number";
  EXPECT_EQ(target(ObjectKind::Text, 0), 2);
  EXPECT_EQ(target(ObjectKind::Text, 1), -1) << "no section";
  Write("Текстовые_объекты.ini", u8"[0]\r\nдействие=1\r\n");
  EXPECT_EQ(target(ObjectKind::Text, 0), 1) << "read afresh";
}

TEST(ObjectRandomList, NamesTheListByKindAndNumber) {
  EXPECT_EQ(engine::ObjectRandomList(ObjectKind::Text, 0), W(u8"Рандом_Текст 0.txt"));
  EXPECT_EQ(engine::ObjectRandomList(ObjectKind::Image, 12), W(u8"Рандом_Изображение 12.txt"));
}

}  // namespace

namespace {

// All four parameters are int32_t, so a swapped pair still compiles; the order is size, height,
// pitch, charset.
engine::TextObjectLook Look(int32_t size, int32_t height, int32_t pitch, int32_t charset) {
  engine::TextObjectLook look;
  look.size = size;
  look.height = height;
  look.pitch = pitch;
  look.charset = charset;
  return look;
}

// 258 is 0x102 and 460 is 0x1CC, so their low bytes are 2 and 204. A pitch of 3 gives 0 instead of
// passing through. A size with no height leaves the font height at 0, even when the size is 30.
TEST(TextObjectFont, TheHeightWinsAndPitchAndCharacterSetGoByTheirLowByte) {
  struct Case {
    const char* name;
    engine::TextObjectLook look;
    int32_t height;
    int pitch;
    int charset;
  };
  const Case cases[] = {
      {"nothing set", Look(0, 0, 0, 0), 0, 0, 0},
      {"height wins over size", Look(12, -16, 0, 0), -16, 0, 0},
      {"size alone never shows", Look(30, 0, 0, 0), 0, 0, 0},
      {"variable pitch", Look(0, 0, 1, 0), 0, 1, 0},
      {"low bytes only", Look(0, 0, 258, 460), 0, 2, 204},
      {"another pitch is the face's own", Look(0, 0, 3, 0), 0, 0, 0},
  };
  for (const Case& c : cases) {
    const engine::ObjectFont font = engine::TextObjectFont(c.look);
    EXPECT_EQ(font.height, c.height) << c.name;
    EXPECT_EQ(font.pitch, c.pitch) << c.name;
    EXPECT_EQ(font.charset, c.charset) << c.name;
  }
}

TEST(TextObjectFont, FaceColourAndStylesAsRead) {
  engine::TextObjectLook look;
  EXPECT_EQ(engine::TextObjectFont(look).face, "") << "empty: the windows' default face";
  look.face = "Courier New";
  look.colour = 255;
  look.styles = {true, false, true, false};
  const engine::ObjectFont font = engine::TextObjectFont(look);
  EXPECT_EQ(font.face, "Courier New");
  EXPECT_EQ(font.colour, 255);
  EXPECT_EQ(font.styles, (std::array<bool, 4>{true, false, true, false}));
}

}  // namespace
