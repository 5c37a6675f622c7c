// A whole frame from random files: its dialogue, variable actions, scene
// objects and random lists (and, now and then, the game's variable list, a
// picture or a saved game) presented through the headless session, then its
// answers, message and objects pressed in a random order, as the player
// window hands them over, and the game saved and loaded from the menu. An error the player shows
// is fine; a crash, a hang or a leak is not.
#include <vector>

#include "engine/headless_session.h"
#include "fuzz_input.h"
#include "pictures_here.h"
#include "random_game.h"

namespace {

constexpr int kMostEvents = 12;

void Press(engine::HeadlessSession& session, uint8_t choice) {
  const std::vector<engine::SceneObject> objects = session.view.objects;
  session.Do([&](engine::GameSession& s) {
    if (choice % 8 == 0) {
      s.MessageClick();
    } else if (choice % 8 <= 4) {
      s.AnswerClick(choice % 8 - 1);
    } else if (choice % 8 == 5) {
      s.Escape();
      s.Save();
      s.Continue();
    } else if (choice % 8 == 6) {
      s.Escape();
      s.Load();
    } else if (!objects.empty()) {
      const engine::SceneObject& object = objects[(choice / 8) % objects.size()];
      s.ObjectMouseDown(object.planned.kind, object.planned.number);
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchGame game("frame");
  fuzz::FuzzInput input(data, size);
  fuzz::WriteRandomGame(game, input);

  engine::HeadlessSession session(game.Root(), input.Int32());
  session.view.loadPictures = fuzz::DecodeHere;
  session.Start();
  const bool load = input.Byte() % 4 == 0;
  session.Do([load](engine::GameSession& s) { load ? s.Load() : s.NewGame(); });
  for (int i = 0; i < kMostEvents && !input.Empty(); ++i) Press(session, input.Byte());
  return 0;
}
