/*
 * Turns game states into compact strings and back, and keeps the bounded list of steps the player
 * goes back over. A packed state carries no field names or counts, so PackState and UnpackState
 * must handle the same fields in the same order. In the history, failed_ marks that the last step
 * is not what is on screen, which decides whether Back drops a step first.
 */
#include "engine/step_history.h"

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Seven bits a byte, lowest first, the high bit set while more follow: 300 becomes AC 02. Zero
// still takes one byte, so an empty text costs just that.
void PutSize(std::string& out, size_t size) {
  do {
    out += static_cast<char>((size & 0x7F) | (size > 0x7F ? 0x80 : 0));
    size >>= 7;
  } while (size != 0);
}

void PutText(std::string& out, const std::string& text) {
  PutSize(out, text.size());
  out += text;
}

// Reads back what PackState wrote, in the same order.
class Unpacker {
 public:
  explicit Unpacker(const std::string& packed) : packed_(packed) {}

  size_t Size() {
    size_t size = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(Byte());
      size |= static_cast<size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return size;
    }
  }
  std::string Text() {
    const size_t size = Size();
    // Byte never moves at_ past the end, so this subtraction cannot wrap.
    if (size > packed_.size() - at_) throw std::logic_error("a packed game state is cut short");
    std::string text = packed_.substr(at_, size);
    at_ += size;
    return text;
  }

 private:
  char Byte() {
    if (at_ >= packed_.size()) throw std::logic_error("a packed game state is cut short");
    return packed_[at_++];
  }

  const std::string& packed_;
  size_t at_ = 0;
};

}  // namespace

std::string PackState(const GameState& state) {
  std::string packed;
  // Going through uint32_t keeps a negative score to 32 bits, five bytes at most, instead of
  // sign-extending it to size_t.
  PutSize(packed, static_cast<uint32_t>(state.score));
  for (const std::string* text : {&state.scoreCaption, &state.frameFolder, &state.musicPath}) PutText(packed, *text);
  for (const std::string& value : state.variables) PutText(packed, value);
  for (const std::string& name : state.objectDepth) PutText(packed, name);
  return packed;
}

GameState UnpackState(const std::string& packed) {
  Unpacker in(packed);
  GameState state;
  state.score = static_cast<int32_t>(static_cast<uint32_t>(in.Size()));
  for (std::string* text : {&state.scoreCaption, &state.frameFolder, &state.musicPath}) *text = in.Text();
  for (std::string& value : state.variables) value = in.Text();
  for (std::string& name : state.objectDepth) name = in.Text();
  return state;
}

void StepHistory::Add(Step step) {
  failed_ = false;
  if (!steps_.empty() && step.before && steps_.back().before && *step.before == *steps_.back().before) {
    step.before = steps_.back().before;
  }
  steps_.push_back(std::move(step));
  // One more than kStepsBack, since the frame on screen is a step too.
  if (steps_.size() > kStepsBack + 1) steps_.pop_front();
}

void StepHistory::Reshown(const std::string& message1251) {
  failed_ = false;
  if (!steps_.empty()) steps_.back().message = message1251;
}

void StepHistory::AnswerChosen(const std::string& text1251) {
  if (!steps_.empty()) steps_.back().answer = text1251;
}

const Step& StepHistory::Back() {
  // After a failure the last step is already the one to return to. Callers check CanGoBack first,
  // as a step must remain for back().
  if (!failed_) steps_.pop_back();
  failed_ = false;
  steps_.back().answer.clear();
  return steps_.back();
}

void StepHistory::BackFailed() {
  steps_.pop_back();
  failed_ = true;
}

}  // namespace engine
