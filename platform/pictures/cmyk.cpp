#include "platform/pictures/cmyk.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// a * b / 255 rounded to the nearest whole number, exact for bytes a and b,
// without a division.
constexpr uint32_t ScaledByte(uint32_t a, uint32_t b) {
  const uint32_t product = a * b + 128;
  return (product + (product >> 8)) >> 8;
}

// libjpeg's YCC to RGB, whose inverse C, M and Y are.
constexpr float kCrToRed = 1.402f;
constexpr float kCbToGreen = -0.34414f;
constexpr float kCrToGreen = -0.71414f;
constexpr float kCbToBlue = 1.772f;
constexpr float kPerByte = 1.0f / 255.0f;

// One colour of a YCCK pixel as shown: (255 - the YCC colour) * K / 255.
float ShownColour(float ycc, float black) { return (255.0f - std::clamp(ycc, 0.0f, 255.0f)) * black * kPerByte; }

uint32_t YcckPixelToRgb(uint32_t ycck) {
  const auto y = static_cast<float>(ycck & 0xFF);
  const auto cb = static_cast<float>((ycck >> 8) & 0xFF) - 128.0f;
  const auto cr = static_cast<float>((ycck >> 16) & 0xFF) - 128.0f;
  const auto black = static_cast<float>(ycck >> 24);
  const auto byte = [](float value) { return static_cast<uint32_t>(std::nearbyint(value)); };
  return (byte(ShownColour(y + kCrToRed * cr, black)) << 16) |
         (byte(ShownColour(y + kCbToGreen * cb + kCrToGreen * cr, black)) << 8) |
         byte(ShownColour(y + kCbToBlue * cb, black));
}

#if defined(__x86_64__)
__m128 ShownColours(__m128 ycc, __m128 black) {
  const __m128 clamped = _mm_min_ps(_mm_max_ps(ycc, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  return _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_set1_ps(255.0f), clamped), black), _mm_set1_ps(kPerByte));
}

__m128 ByteAt(__m128i pixels, int shift) {
  return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(pixels, shift), _mm_set1_epi32(0xFF)));
}

// Four pixels with the same sums as YcckPixelToRgb, rounded the same way.
size_t YcckToRgbVector(uint32_t* pixels, size_t count) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i ycck = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    const __m128 y = ByteAt(ycck, 0);
    const __m128 cb = _mm_sub_ps(ByteAt(ycck, 8), _mm_set1_ps(128.0f));
    const __m128 cr = _mm_sub_ps(ByteAt(ycck, 16), _mm_set1_ps(128.0f));
    const __m128 black = _mm_cvtepi32_ps(_mm_srli_epi32(ycck, 24));
    const __m128 red = _mm_add_ps(y, _mm_mul_ps(_mm_set1_ps(kCrToRed), cr));
    const __m128 green =
        _mm_add_ps(_mm_add_ps(y, _mm_mul_ps(_mm_set1_ps(kCbToGreen), cb)), _mm_mul_ps(_mm_set1_ps(kCrToGreen), cr));
    const __m128 blue = _mm_add_ps(y, _mm_mul_ps(_mm_set1_ps(kCbToBlue), cb));
    const __m128i rgb = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_cvtps_epi32(ShownColours(red, black)), 16),
                                                  _mm_slli_epi32(_mm_cvtps_epi32(ShownColours(green, black)), 8)),
                                     _mm_cvtps_epi32(ShownColours(blue, black)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), rgb);
  }
  return i;
}
#else
size_t YcckToRgbVector(uint32_t* /*pixels*/, size_t /*count*/) { return 0; }
#endif

}  // namespace

void YcckToRgb(uint32_t* pixels, size_t count) {
  for (size_t i = YcckToRgbVector(pixels, count); i < count; ++i) pixels[i] = YcckPixelToRgb(pixels[i]);
}

void CmykToRgb(uint32_t* pixels, size_t count) {
  // The bytes C, M, Y, K of a pixel read as one little-endian word, as the
  // bitmap's own pixels are (B, G, R, X), so the loop runs on whole words.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t inks = pixels[i];
    const uint32_t black = inks >> 24;
    pixels[i] = (ScaledByte(inks & 0xFF, black) << 16) | (ScaledByte((inks >> 8) & 0xFF, black) << 8) |
                ScaledByte((inks >> 16) & 0xFF, black);
  }
}

}  // namespace platform
