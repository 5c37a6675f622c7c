/*
 * Mixes pairs of 32-bit pixels by a weight out of 256, either two rows position by position or
 * pixels picked from one row by a list of samples. Each channel becomes (a * (256 - weight) + b *
 * weight) / 256, rounded down, and the wide versions give the same bytes as MixPixels. On x86-64
 * the processor is asked once whether it has AVX2, and SSE2 is used otherwise. Each wide loop
 * hands its leftover pixels to a narrower one, down to MixPixels; on other processors MixPixels
 * does all the work.
 */
#include "platform/raster/pixel_mix.h"

// Every x86-64 processor has SSE2; AVX2 is asked of the processor at run time.
#if defined(__x86_64__)
#include <immintrin.h>
#define KADRY_X86 1
#endif

namespace platform {

// The weight must lie from 0 to 256, or the subtraction wraps. `pair` holds both weights for a
// multiply-add, the first pixel's in the low 16 bits and the second's in the high: weight 64 gives
// 192 and 64, or 0x004000C0.
MixSample MakeMixSample(int first, int second, uint32_t weight) {
  return {first, second, weight, (256 - weight) | weight << 16};
}

// Two channels at a time: each channel's sum stays below 2^16 in its half of
// the word.
uint32_t MixPixels(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  // Channels of 100 and 200 at weight 64 give 100 * 192 + 200 * 64 = 32000, and 32000 >> 8 = 125.
  // Green and alpha are shifted down before the multiplication, so their results already stand in
  // the right bytes and need only the mask.
  const uint32_t redBlue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t greenAlpha = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return redBlue | greenAlpha;
}

#ifdef KADRY_X86
namespace {

void MixRowsSse2(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t count, uint32_t weight) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i towardB = _mm_set1_epi16(static_cast<short>(weight));
  const __m128i keepA = _mm_set1_epi16(static_cast<short>(256 - weight));
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    // Products and sums stay below 2^16, so 16-bit lanes hold them unsigned.
    const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), keepA),
                                      _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), towardB));
    const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), keepA),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), towardB));
    // After the shift each lane is at most 255, so the saturating pack changes no value.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8)));
  }
  for (; i < count; ++i) out[i] = MixPixels(a[i], b[i], weight);
}

// The two pixels of a sample, channel by channel, weighed and summed in one
// multiply-add: four 32-bit channel sums.
__m128i MixedChannels(const uint32_t* row, const MixSample& s, __m128i zero) {
  // Interleaving puts each channel of the first pixel just before the same channel of the second,
  // the order in which `pair` holds their weights.
  const __m128i pairs = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[s.first])),
                                          _mm_cvtsi32_si128(static_cast<int>(row[s.second])));
  return _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), _mm_set1_epi32(static_cast<int>(s.pair))), 8);
}

void MixAcrossSse2(const uint32_t* row, const MixSample* samples, uint32_t* out, size_t count) {
  const __m128i zero = _mm_setzero_si128();
  size_t i = 0;
  for (; i + 2 <= count; i += 2) {
    // Eight channel sums of two pixels become 16-bit words, then bytes. The second pack repeats
    // them in both halves, and only the low 8 bytes, two pixels, are stored.
    const __m128i two = _mm_packs_epi32(MixedChannels(row, samples[i], zero), MixedChannels(row, samples[i + 1], zero));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two, two));
  }
  for (; i < count; ++i) out[i] = MixPixels(row[samples[i].first], row[samples[i].second], samples[i].weight);
}

// The same with twice as many pixels an instruction, where the processor
// has the instructions.
__attribute__((target("avx2"))) void MixRowsAvx2(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t count,
                                                 uint32_t weight) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i towardB = _mm256_set1_epi16(static_cast<short>(weight));
  const __m256i keepA = _mm256_set1_epi16(static_cast<short>(256 - weight));
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    const __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pa, zero), keepA),
                                         _mm256_mullo_epi16(_mm256_unpacklo_epi8(pb, zero), towardB));
    const __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pa, zero), keepA),
                                          _mm256_mullo_epi16(_mm256_unpackhi_epi8(pb, zero), towardB));
    // Unpacking and packing both work within each 128-bit half, so the pack undoes the split and
    // the pixels keep their order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8)));
  }
  // Of 15 pixels, 8 are mixed above, 4 by the SSE2 loop and 3 one by one.
  MixRowsSse2(a + i, b + i, out + i, count - i, weight);
}

// Four pixels at a time whose two source pixels lie side by side: one load
// takes both, a shuffle puts their channels in pairs, and one multiply-add
// weighs each pair.
__attribute__((target("avx2"))) void MixAcrossAvx2(const uint32_t* row, const MixSample* samples, uint32_t* out,
                                                   size_t count) {
  const __m256i zero = _mm256_setzero_si256();
  // Each 8 bytes hold two neighbouring pixels, so bytes 0 and 4 are the same channel of both, as
  // are 1 and 5, and so on.
  const __m256i pairChannels = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15, 0, 4, 1, 5, 2, 6,
                                                3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  // Each sample's weights are repeated for its four channels. The order follows the unpacking
  // below, whose low half yields pixels 0 and 2 and whose high half yields 1 and 3.
  const __m256i evens = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);
  const __m256i odds = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);
  size_t i = 0;
  // Only the fourth sample is tested, and `second` is not used in the loop, so the samples must be
  // ordered so that when the fourth has neighbouring pixels, the three before it do too. A sample
  // that names the row's last pixel twice must end the loop, as loading two pixels there would
  // read past the row.
  for (; i + 4 <= count && samples[i + 3].second == samples[i + 3].first + 1; i += 4) {
    const MixSample* s = samples + i;
    const auto pair = [row](const MixSample& at) {
      return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + at.first));
    };
    // Pixels 0 and 1 in the lower half, 2 and 3 in the upper.
    const __m256i sources = _mm256_shuffle_epi8(
        _mm256_set_m128i(_mm_unpacklo_epi64(pair(s[2]), pair(s[3])), _mm_unpacklo_epi64(pair(s[0]), pair(s[1]))),
        pairChannels);
    // The cast leaves the upper half undefined, which does no harm: the permutes below pick only
    // elements 0 to 3.
    const __m256i weights =
        _mm256_castsi128_si256(_mm_setr_epi32(static_cast<int>(s[0].pair), static_cast<int>(s[1].pair),
                                              static_cast<int>(s[2].pair), static_cast<int>(s[3].pair)));
    // Pixels 0 and 2, then 1 and 3.
    const __m256i even = _mm256_srli_epi32(
        _mm256_madd_epi16(_mm256_unpacklo_epi8(sources, zero), _mm256_permutevar8x32_epi32(weights, evens)), 8);
    const __m256i odd = _mm256_srli_epi32(
        _mm256_madd_epi16(_mm256_unpackhi_epi8(sources, zero), _mm256_permutevar8x32_epi32(weights, odds)), 8);
    // Packing even with odd puts pixels 0 and 1 in the lower half and 2 and 3 in the upper.
    const __m256i words = _mm256_packs_epi32(even, odd);
    const __m256i bytes = _mm256_packus_epi16(words, words);
    // The byte pack leaves pixels 0 and 1 in the first 64-bit part and 2 and 3 in the third; 0x08
    // brings those two parts together in the low 128 bits.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm256_castsi256_si128(_mm256_permute4x64_epi64(bytes, 0x08)));
  }
  // Takes whatever the loop left, including samples whose pixels are not neighbours, since it
  // reads each pixel by its own index.
  MixAcrossSse2(row, samples + i, out + i, count - i);
}

// The answer is kept in a static, so the processor is asked only on the first call.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace

// The AVX2 versions may be called only behind this check, as a processor without those
// instructions would fault on them.
void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t count, uint32_t weight) {
  if (HasAvx2()) {
    MixRowsAvx2(a, b, out, count, weight);
  } else {
    MixRowsSse2(a, b, out, count, weight);
  }
}

// `out` should not overlap `row`, since a later sample may read a pixel that was already written
// over.
void MixAcross(const uint32_t* row, const MixSample* samples, uint32_t* out, size_t count) {
  if (HasAvx2()) {
    MixAcrossAvx2(row, samples, out, count);
  } else {
    MixAcrossSse2(row, samples, out, count);
  }
}

#else

void MixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, size_t count, uint32_t weight) {
  for (size_t i = 0; i < count; ++i) out[i] = MixPixels(a[i], b[i], weight);
}

void MixAcross(const uint32_t* row, const MixSample* samples, uint32_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i)
    out[i] = MixPixels(row[samples[i].first], row[samples[i].second], samples[i].weight);
}

#endif

}  // namespace platform
