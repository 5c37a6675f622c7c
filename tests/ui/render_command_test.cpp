// `kadry render`: which files it writes, what it says and its status.
#include "app/render_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game_fixture.h"

namespace {

using testing_support::GameTest;

// Runs the command inside the test's own process, with string streams for its output and errors.
// Start is not called: the request names the game folder itself.
class RenderCommandTest : public GameTest {
 protected:
  void SetUp() override {
    WriteText("Кадры.txt", u8"Начало\r\nПристань\r\n");
    // Start would write this file when it is missing; without Start it has to be written here.
    WriteText("Переменные.txt", u8"");
    AddFrame("Начало");
    AddFrame("Пристань", u8"[диалог]\r\nдиалог=Дальше\r\n");
  }
  int Run(const app::RenderRequest& request) {
    // Emptied before each run, so that a loop's later cases can't pass on what an earlier one
    // said.
    out_.str("");
    err_.str("");
    return app::RunRender(request, out_, err_);
  }
  // An empty name gives the folder "out" itself, which is how the test of all frames uses it.
  std::filesystem::path Output(const char* name) { return folder_.path() / "out" / name; }

  std::ostringstream out_, err_;
};

TEST_F(RenderCommandTest, OneFrameByNameOrLine) {
  // Lines count from 0, so "1" is the second line of the list and means the same frame as the
  // name.
  for (const char* frame : {"Пристань", "1"}) {
    // The folder is made anew, or the picture left by the first round would hide a second round
    // that wrote nothing.
    std::filesystem::remove_all(folder_.path() / "out");
    std::filesystem::create_directory(folder_.path() / "out");
    EXPECT_EQ(Run({.game = folder_.path(), .frame = frame, .output = Output("frame.png")}), 0) << err_.str();
    EXPECT_TRUE(std::filesystem::exists(Output("frame.png"))) << frame;
    EXPECT_EQ(out_.str(), Output("frame.png").string() + "\n");
  }
}

TEST_F(RenderCommandTest, EveryFrameIntoAFolderInTheGamesOrder) {
  // The game is named here by its list file instead of its folder. "out" has not been created, so
  // the command has to make it, and the numbers in the file names follow the list from 000.
  EXPECT_EQ(Run({.game = folder_.path() / "Кадры.txt", .all = Output("")}), 0) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(Output("000-Начало.png")));
  EXPECT_TRUE(std::filesystem::exists(Output("001-Пристань.png")));
}

TEST_F(RenderCommandTest, WhatCannotBeFoundOrShownIsTold) {
  struct Case {
    const char* what;
    app::RenderRequest request;
    int status;
    const char* said;
  };
  // Spoils one frame only. The cases that need a frame that can be shown use "0", and so fail for
  // their own reason and not for this one.
  std::filesystem::remove(folder_.path() / "Кадры/Пристань/фон.jpg");
  // Status 2 is for a game or frame that can't be found, 1 for one that is found but can't be
  // shown or written. With two frames the lines are 0 and 1, so "2" is the first beyond the list.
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
  };
  // The folder exists, so its absence can't be what makes a case fail.
  std::filesystem::create_directory(folder_.path() / "out");
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.request), c.status) << c.what;
    EXPECT_NE(err_.str().find(c.said), std::string::npos) << c.what << ": " << err_.str();
  }
}

// Started from a folder that was then removed, an output named relative to
// it is told of, not ended on; one named in full is written.
TEST_F(RenderCommandTest, AGoneWorkingDirectoryIsToldOf) {
  std::filesystem::create_directory(folder_.path() / "out");
  const std::filesystem::path gone = folder_.path() / "gone";
  std::filesystem::create_directory(gone);
  testing_support::WorkingDirectory inGone(gone);
  // POSIX systems let a process's current folder be removed; from then on a relative name has
  // nothing to start from. The folder is still empty, as remove requires.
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
    // Checked both ways: the message must be there when the status is 1, and must not be there for
    // the output named in full.
    EXPECT_EQ(told, c.status == 1) << err_.str();
  }
  EXPECT_TRUE(std::filesystem::exists(Output("frame.png")));
}

}  // namespace
