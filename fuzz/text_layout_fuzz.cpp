// The layout of a frame's texts over any text, at the sizes the windows ask
// for (a chunk is a few dozen characters, a line a few dozen pixels).
#include "engine/text_layout.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const auto text = static_cast<engine::FrameText>(input.Byte() % engine::kFrameTextCount);
  const int chunkLength = 1 + input.Byte() % 120;
  const int lineHeight = input.Byte() % 64;
  const std::string beside = input.Text();
  const std::string value = input.Rest();
  engine::LayoutFrameText(text, value, beside);
  engine::AnswerChunkLength(beside);
  engine::LayoutBlockText(value, chunkLength, lineHeight);
  engine::LayoutAnswerText(value, chunkLength);
  return 0;
}
