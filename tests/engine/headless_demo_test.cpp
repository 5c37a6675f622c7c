// The demo game played through the engine alone, without a window, a display
// or a sound device: every frame is presented with its pictures decoded, and
// every answer, message and scene object of every frame is pressed.
#include <gtest/gtest.h>

#include "engine/headless_session.h"
#include "platform/pictures/picture_batch.h"
#include "platform/text/cp1251.h"

namespace {

using engine::GameSession;
using engine::HeadlessSession;
using engine::ShowMode;

// Kept in the game's encoding, since it is compared with the session's messages as they come.
const std::string kEndOfFrames = platform::Win1251(u8"Кадры закончились, нажмите ESC!");

class HeadlessDemoTest : public testing::Test {
 protected:
  HeadlessDemoTest() {
    // Decodes the pictures for real and keeps just the errors, in the order of the files. A
    // damaged picture in the demo therefore fails its frame.
    game_.view.loadPictures = [](const std::vector<platform::HostFile>& files) {
      std::vector<std::exception_ptr> errors;
      for (platform::LoadedPicture& loaded : platform::LoadPictureFiles(files)) errors.push_back(loaded.error);
      return errors;
    };
    game_.Start();
  }
  // Presents frame `index` afresh, as a jump to it does.
  bool Present(int index) {
    // ShowFrame presents the frame selected before it. Both run in one Do, so a failure in either
    // gives false.
    return game_.Do([index](GameSession& s) {
      s.SelectFrame(index);
      s.ShowFrame(ShowMode::smGoto);
    });
  }
  // The messages are turned into UTF-8 so that a failed test prints them readably.
  std::string Messages() {
    std::string all;
    for (const std::string& message : game_.messages) all += platform::Cp1251ToUtf8(message) + "; ";
    return all;
  }

  HeadlessSession game_{KADRY_DEMO_DIR, 3};
};

TEST_F(HeadlessDemoTest, EveryFrameIsPresented) {
  const int frames = game_.Session().frames.Count();
  // Without a lower bound, a missing or empty demo folder would let the loop pass having checked
  // nothing.
  ASSERT_GE(frames, 20);
  for (int i = 0; i < frames; ++i) {
    game_.view.calls.clear();
    EXPECT_TRUE(Present(i)) << "frame " << i << ": " << Messages();
    EXPECT_TRUE(game_.view.playerShown);
    EXPECT_EQ(game_.view.selectedLine, i);
  }
  // Messages pile up over the whole loop, so this one check covers all the frames.
  EXPECT_TRUE(game_.messages.empty()) << Messages();
}

TEST_F(HeadlessDemoTest, EveryAnswerMessageAndObjectLeadsSomewhere) {
  const int frames = game_.Session().frames.Count();
  int transitions = 0;
  for (int i = 0; i < frames; ++i) {
    // Each press starts from the frame as it was first presented here: a
    // frame's variable actions would otherwise pile up.
    const engine::GameState before = game_.Session().state;
    ASSERT_TRUE(Present(i)) << Messages();
    const engine::GameState presented = game_.Session().state;
    // Objects and answers are copied because every press presents frames again and replaces what
    // the view and the record hold.
    const std::vector<engine::SceneObject> objects = game_.view.objects;
    const std::array<std::string, 4> answers = game_.Session().record.AnswerText;
    std::vector<std::function<void(GameSession&)>> presses = {[](GameSession& s) { s.MessageClick(); }};
    for (int a = 0; a < 4; ++a) {
      // An answer without text is left out. The number is captured by value, since the presses run
      // after this loop has ended.
      if (!answers[static_cast<size_t>(a)].empty()) presses.push_back([a](GameSession& s) { s.AnswerClick(a); });
    }
    for (const engine::SceneObject& object : objects) {
      presses.push_back([object](GameSession& s) { s.ObjectMouseDown(object.planned.kind, object.planned.number); });
    }
    for (const auto& press : presses) {
      // The state goes back to what it was before the frame's own actions, which Present then runs
      // once more. An action adding 5 thus adds 5 for each press, not 10 at the second.
      game_.Session().state = before;
      ASSERT_TRUE(Present(i)) << Messages();
      const bool moved = game_.Do(press);
      EXPECT_TRUE(moved) << "frame " << i << ": " << Messages();
      // A press that ends on the same frame is allowed but isn't counted.
      transitions += game_.Session().frames.Index() != i ? 1 : 0;
    }
    // The next frame starts from the state after one showing of this one, whatever the presses
    // did.
    game_.Session().state = presented;
  }
  for (const std::string& message : game_.messages) EXPECT_EQ(message, kEndOfFrames) << "only at the last frame";
  EXPECT_GT(transitions, frames) << "most presses move the game on";
}

TEST_F(HeadlessDemoTest, AGameIsPlayedSavedAndLoaded) {
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.NewGame(); })) << Messages();
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.AnswerClick(0); })) << Messages();
  const int frame = game_.Session().frames.Index();
  // The first answer must leave frame 0, or the return by Continue below would prove little.
  EXPECT_NE(frame, 0);
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.Escape(); }));
  EXPECT_TRUE(game_.view.menuShown);
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.Continue(); }));
  EXPECT_EQ(game_.Session().frames.Index(), frame);
  EXPECT_TRUE(game_.view.playerShown);
  ASSERT_TRUE(game_.Do([](GameSession& s) { s.Exit(); }));
  EXPECT_TRUE(game_.view.menuClosed);
}

}  // namespace
