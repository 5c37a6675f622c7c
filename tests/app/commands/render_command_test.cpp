// `kadry render`: which files it writes, what it says and its status.
#include "app/commands/render_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "game_fixture.h"
#include "over_limit.h"

namespace {

using testing_support::GameTest;

class RenderCommandTest : public GameTest {
 protected:
  void SetUp() override {
    WriteText("Кадры.txt", u8"Начало\r\nПристань\r\n");
    WriteText("Переменные.txt", u8"");
    AddFrame("Начало");
    AddFrame("Пристань", u8"[диалог]\r\nдиалог=Дальше\r\n");
  }
  int Run(const app::RenderRequest& request) {
    out_.str("");
    err_.str("");
    return app::RunRender(request, out_, err_);
  }
  std::filesystem::path Output(const char* name) { return folder_.path() / "out" / name; }

  std::ostringstream out_, err_;
};

TEST_F(RenderCommandTest, OneFrameByNameOrLine) {
  for (const char* frame : {"Пристань", "1"}) {
    std::filesystem::remove_all(folder_.path() / "out");
    std::filesystem::create_directory(folder_.path() / "out");
    EXPECT_EQ(Run({.game = folder_.path(), .frame = frame, .output = Output("frame.png")}), 0) << err_.str();
    EXPECT_TRUE(std::filesystem::exists(Output("frame.png"))) << frame;
    EXPECT_EQ(out_.str(), Output("frame.png").string() + "\n");
  }
}

TEST_F(RenderCommandTest, EveryFrameIntoAFolderInTheGamesOrder) {
  EXPECT_EQ(Run({.game = folder_.path() / "Кадры.txt", .all = Output("")}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(Output("000-Начало.png")));
  EXPECT_TRUE(std::filesystem::exists(Output("001-Пристань.png")));
}

TEST_F(RenderCommandTest, WhatCannotBeFoundOrShownIsTold) {
  struct Case {
    const char* what;
    app::RenderRequest request;
    int status;
    std::string said;
  };
  const std::string longName(300, 'x');
  std::filesystem::remove(folder_.path() / "Кадры/Пристань/фон.jpg");
  const Case cases[] = {
      {"no such frame", {.game = folder_.path(), .frame = "Маяк", .output = Output("x.png")}, 2, "\"Маяк\""},
      {"a line beyond the list", {.game = folder_.path(), .frame = "2", .output = Output("x.png")}, 2, "\"2\""},
      {"no such game", {.game = folder_.path() / "нет", .frame = "0", .output = Output("x.png")}, 2, "нет"},
      {"a picture the player cannot show",
       {.game = folder_.path(), .frame = "Пристань", .output = Output("x.png")},
       1,
       "kadry: Пристань: "},
      {"an unknown variable",
       {.game = folder_.path(), .frame = "0", .output = Output("x.png"), .variables = {"золото=5"}},
       1,
       "\"золото\""},
      {"a folder where the picture should go",
       {.game = folder_.path(), .frame = "0", .output = folder_.path()},
       1,
       "Cannot write"},
      {"a folder that cannot be",
       {.game = folder_.path(), .frame = "0", .output = Output("x.png/y.png")},
       1,
       "Cannot write"},
      {"a frame named at length",
       {.game = folder_.path(), .frame = longName, .output = Output("x.png")},
       2,
       std::string(1, '"').append(longName, 0, 199).append("…\"\n")},
  };
  std::filesystem::create_directory(folder_.path() / "out");
  for (const Case& c : cases) {
    std::filesystem::remove(Output("x.png"));
    EXPECT_EQ(Run(c.request), c.status) << c.what;
    EXPECT_NE(err_.str().find(c.said), std::string::npos) << c.what << ": " << err_.str();
    // The picture is named when it was written, and only then.
    const bool written = std::filesystem::is_regular_file(c.request.output);
    EXPECT_EQ(out_.str(), written ? c.request.output.string() + "\n" : "") << c.what;
  }
}

// The picture is written by the program's own calls: a FIFO that nothing
// reads is told of at once, not waited on, and is left where it was, as a
// device would be (libpng removed the file it could not write).
TEST_F(RenderCommandTest, AnOutputThatTakesNoPictureIsLeftAsItWas) {
  const std::filesystem::path fifo = folder_.path() / "picture.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(Run({.game = folder_.path(), .frame = "0", .output = fifo}), 1);
  EXPECT_NE(err_.str().find("Cannot write"), std::string::npos) << err_.str();
  EXPECT_EQ(out_.str(), "");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// A file just past what the player reads of its kind is told with its name
// and the limit, and the frame list among them leaves no frame to render.
TEST_F(RenderCommandTest, AFileOverItsLimitIsToldWithTheLimit) {
  for (const testing_support::OverLimit& over : testing_support::OverLimits()) {
    if (!over.readAtTheStart) continue;  // read by a click, which a picture of one frame never makes
    const testing_support::TempFolder folder;
    const std::filesystem::path game = folder.path() / "game";
    testing_support::CopyDemoOverLimit(KADRY_DEMO_DIR, game, over);
    const bool frameList = over.file == u8"Кадры.txt";
    EXPECT_EQ(Run({.game = game, .frame = "0", .output = folder.path() / "0.png"}), frameList ? 2 : 1) << over.what;
    for (const std::u8string_view words : {over.told, over.limit}) {
      EXPECT_NE(err_.str().find(reinterpret_cast<const char*>(words.data()), 0, words.size()), std::string::npos)
          << over.what << ": " << err_.str();
    }
  }
}

// Started from a folder that was then removed, an output named relative to
// it is told of, not ended on; one named in full is written.
TEST_F(RenderCommandTest, AGoneWorkingDirectoryIsToldOf) {
  std::filesystem::create_directory(folder_.path() / "out");
  const std::filesystem::path gone = folder_.path() / "gone";
  std::filesystem::create_directory(gone);
  testing_support::WorkingDirectory inGone(gone);
  std::filesystem::remove(gone);
  struct Case {
    app::RenderRequest request;
    int status;
  };
  const Case cases[] = {
      {{.game = folder_.path(), .frame = "0", .output = "frame.png"}, 1},
      {{.game = folder_.path(), .all = "frames"}, 1},
      {{.game = folder_.path(), .frame = "0", .output = Output("frame.png")}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.request), c.status) << err_.str();
    const bool told = err_.str().find("the working directory is gone") != std::string::npos;
    EXPECT_EQ(told, c.status == 1) << err_.str();
  }
  EXPECT_TRUE(std::filesystem::exists(Output("frame.png")));
}

}  // namespace
