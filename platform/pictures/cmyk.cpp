#include "platform/pictures/cmyk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// libjpeg's YCC to RGB; C, M and Y are 255 less R, G and B.
constexpr float kCrToRed = 1.402f;
constexpr float kCbToGreen = -0.34414f;
constexpr float kCrToGreen = -0.71414f;
constexpr float kCbToBlue = 1.772f;
constexpr float kPerByte = 1.0f / 255.0f;

// One colour as shown: the ink, 255 less the colour that Y, Cb and Cr make,
// times K / 255. `inverse` is 255 - Y, to which the chroma's share is added
// with its sign turned.
float Shown(float inverse, float chroma, float black) { return std::clamp(inverse - chroma, 0.0f, 255.0f) * black; }

uint32_t YcckPixelToRgb(const YcckRow& row, size_t i) {
  const float inverse = 255.0f - static_cast<float>(row.y[i]);
  const float cb = static_cast<float>(row.cb[i]) - 128.0f;
  const float cr = static_cast<float>(row.cr[i]) - 128.0f;
  const float black = static_cast<float>(row.k[i]) * kPerByte;
  const auto byte = [](float value) { return static_cast<uint32_t>(std::nearbyint(value)); };
  return (byte(Shown(inverse, kCrToRed * cr, black)) << 16) |
         (byte(Shown(inverse, kCbToGreen * cb + kCrToGreen * cr, black)) << 8) |
         byte(Shown(inverse, kCbToBlue * cb, black));
}

#if defined(__x86_64__)
// Four bytes of a plane as four floats.
__m128 FourAt(const uint8_t* plane) {
  int32_t bytes = 0;
  std::memcpy(&bytes, plane, sizeof bytes);
  const __m128i zero = _mm_setzero_si128();
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero));
}

__m128i ShownFour(__m128 inverse, __m128 chroma, __m128 black) {
  const __m128 ink = _mm_min_ps(_mm_max_ps(_mm_sub_ps(inverse, chroma), _mm_setzero_ps()), _mm_set1_ps(255.0f));
  return _mm_cvtps_epi32(_mm_mul_ps(ink, black));
}

// Four pixels at a time with the same sums as YcckPixelToRgb, rounded the
// same way; returns how many pixels it made.
size_t YcckToRgbVector(const YcckRow& row, uint32_t* out, size_t count) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128 inverse = _mm_sub_ps(_mm_set1_ps(255.0f), FourAt(row.y + i));
    const __m128 cb = _mm_sub_ps(FourAt(row.cb + i), _mm_set1_ps(128.0f));
    const __m128 cr = _mm_sub_ps(FourAt(row.cr + i), _mm_set1_ps(128.0f));
    const __m128 black = _mm_mul_ps(FourAt(row.k + i), _mm_set1_ps(kPerByte));
    const __m128 green = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(kCbToGreen), cb), _mm_mul_ps(_mm_set1_ps(kCrToGreen), cr));
    const __m128i rgb =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi32(ShownFour(inverse, _mm_mul_ps(_mm_set1_ps(kCrToRed), cr), black), 16),
                                  _mm_slli_epi32(ShownFour(inverse, green, black), 8)),
                     ShownFour(inverse, _mm_mul_ps(_mm_set1_ps(kCbToBlue), cb), black));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), rgb);
  }
  return i;
}
#else
size_t YcckToRgbVector(const YcckRow& /*row*/, uint32_t* /*out*/, size_t /*count*/) { return 0; }
#endif

}  // namespace

void YcckToRgb(const YcckRow& row, uint32_t* out, size_t count) {
  for (size_t i = YcckToRgbVector(row, out, count); i < count; ++i) out[i] = YcckPixelToRgb(row, i);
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
