// Microsoft ADPCM: each block starts with, per channel, a predictor number,
// a step and the two latest samples; then four-bit codes, high nibble first,
// the channels taking turns.
#include <algorithm>
#include <array>
#include <climits>

#include "platform/audio/wave_codec.h"

namespace platform {
namespace {

constexpr int kMsAdpcm = 2;
// Damaged data can make the step grow without end; beyond this it would
// overflow the next multiplication.
constexpr int kLargestDelta = INT_MAX / 768;
constexpr std::array<int, 16> kAdaptation = {230, 230, 230, 230, 307, 409, 512, 614,
                                             768, 614, 512, 409, 307, 230, 230, 230};

struct Coefficients {
  int first;
  int second;
};

// The seven predictors that every file holds, in case a file lists none.
const std::vector<Coefficients> kStandardPredictors = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                       {240, 0}, {460, -208}, {392, -232}};

struct ChannelState {
  Coefficients predictor{};
  int delta = 0;
  int latest = 0;
  int before = 0;

  int Next(int code) {
    const int prediction = (latest * predictor.first + before * predictor.second) >> 8;
    const int signedCode = code >= 8 ? code - 16 : code;
    before = latest;
    latest = std::clamp(prediction + signedCode * delta, -32768, 32767);
    delta = std::clamp((kAdaptation[static_cast<size_t>(code)] * delta) >> 8, 16, kLargestDelta);
    return latest;
  }
};

int Int16At(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

float Scaled(int sample) { return static_cast<float>(sample) / 32768.0f; }

class MsAdpcmCodec : public WaveCodec {
 public:
  MsAdpcmCodec(int channels, int framesPerBlock, std::vector<Coefficients> predictors)
      : channels_(static_cast<size_t>(channels)), framesPerBlock_(framesPerBlock), predictors_(std::move(predictors)) {}
  int FramesPerBlock() const override { return framesPerBlock_; }

  void Decode(std::span<const uint8_t> block, std::vector<float>& out) const override {
    const size_t header = 7 * channels_;
    if (block.size() < header) return;
    std::vector<ChannelState> states(channels_);
    for (size_t c = 0; c < channels_; ++c) {
      states[c].predictor = predictors_[std::min<size_t>(block[c], predictors_.size() - 1)];
      states[c].delta = std::max(16, Int16At(block, channels_ + 2 * c));
      states[c].latest = Int16At(block, 3 * channels_ + 2 * c);
      states[c].before = Int16At(block, 5 * channels_ + 2 * c);
    }
    for (const ChannelState& state : states) out.push_back(Scaled(state.before));
    for (const ChannelState& state : states) out.push_back(Scaled(state.latest));
    const size_t codes = std::min((block.size() - header) * 2, static_cast<size_t>(framesPerBlock_ - 2) * channels_);
    for (size_t i = 0; i < codes; ++i) {
      const uint8_t byte = block[header + i / 2];
      out.push_back(Scaled(states[i % channels_].Next(i % 2 ? byte & 0x0F : byte >> 4)));
    }
  }

 private:
  size_t channels_;
  int framesPerBlock_;
  std::vector<Coefficients> predictors_;
};

// The extra format bytes: their size, frames per block, the number of
// predictors and the predictors themselves.
std::vector<Coefficients> ListedPredictors(const std::vector<uint8_t>& extra) {
  if (extra.size() < 6) return kStandardPredictors;
  const size_t count = extra[4] | (extra[5] << 8);
  if (count == 0 || extra.size() < 6 + 4 * count) return kStandardPredictors;
  std::vector<Coefficients> predictors;
  for (size_t i = 0; i < count; ++i) {
    predictors.push_back({Int16At(extra, 6 + 4 * i), Int16At(extra, 8 + 4 * i)});
  }
  return predictors;
}

}  // namespace

std::unique_ptr<WaveCodec> MakeMsAdpcmCodec(const WaveFormat& format) {
  const int header = 7 * format.channels;
  if (format.tag != kMsAdpcm || format.bitsPerSample != 4 || format.blockAlign < header) return nullptr;
  const int framesPerBlock = (format.blockAlign - header) * 2 / format.channels + 2;
  return std::make_unique<MsAdpcmCodec>(format.channels, framesPerBlock, ListedPredictors(format.extra));
}

}  // namespace platform
