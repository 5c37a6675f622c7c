#include "engine/step_history.h"

#include <utility>

namespace engine {

void StepHistory::Add(Step step) {
  failed_ = false;
  steps_.push_back(std::move(step));
  if (steps_.size() > kStepsBack + 1) steps_.pop_front();
}

void StepHistory::AnswerChosen(const std::string& text1251) {
  if (!steps_.empty()) steps_.back().answer = text1251;
}

const Step& StepHistory::Back() {
  if (!failed_) steps_.pop_back();
  failed_ = false;
  steps_.back().answer.clear();
  return steps_.back();
}

}  // namespace engine
