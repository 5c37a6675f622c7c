// The variables over a random name list: actions with random codes and
// operands, a random frame file of actions, then substitution into a
// random text. Only the player's own error may come out of them.
#include "engine/game_files.h"
#include "engine/variables.h"
#include "fuzz_input.h"
#include "platform/errors/error.h"
#include "scratch_game.h"

namespace {

using platform::Win1251;

constexpr int kMostActions = 16;

void Try(const auto& step) {
  try {
    step();
  } catch (const platform::Error&) {
    // The message the player shows; play goes on.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::ScratchGame game("variables");
  fuzz::FuzzInput input(data, size);
  game.Begin();
  game.Write(Win1251(u8"Переменные.txt"), input.Text());
  game.Write(Win1251(u8"Кадры\\Кадр\\переменные.ini"), input.Text());
  game.End();

  engine::GameFiles files(game.Root(), game.Root());
  engine::VariableSlots slots;
  engine::Variables variables(files, slots, input.Byte() % 2 == 0 ? '.' : ',');
  const int actions = input.Byte() % kMostActions;
  for (int i = 0; i < actions; ++i) {
    const int index = input.Byte() % engine::kVariableCount;
    const int action = input.Int32();
    const std::string operand = input.Text();
    Try([&] { variables.ApplyVariableAction(index, action, operand); });
  }
  Try([&] { variables.SetVariable(input.Text(), input.Text()); });
  Try([&] { variables.ResolveVariableRef(input.Text()); });
  Try([&] { variables.ApplyFrameVariables(Win1251(u8"Кадры\\Кадр")); });
  Try([&] { variables.SubstituteVariables(input.Rest()); });
  return 0;
}
