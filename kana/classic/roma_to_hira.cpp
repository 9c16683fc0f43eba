#include "kana/classic/roma_to_hira.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "kana/classic/roma_to_hira_rules.h"
#include "kana/output_buffer.h"
#include "kana/utf8/kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana {
namespace {

using roma_rules::kCapital;
using roma_rules::kCaseBit;
using roma_rules::kClasses;
using roma_rules::kLetterCount;
using roma_rules::kMostPerStep;
using roma_rules::kSteps;
using roma_rules::kThirdSteps;
using roma_rules::LetterClass;
using roma_rules::PairKey;
using roma_rules::Step;

// The text is read a chunk at a time: first every position's class and key are worked out,
// which has no dependence from one position to the next; then the steps walk the keys, each
// step's lookup depending only on where the step before ended.
constexpr std::size_t kChunk = 4096;

// classes[i] = LetterClass(s[i]) and keys[i] = PairKey(classes[i], classes[i + 1]) for i <
// length; classes[length] and classes[length + 1] are filled in already.
void Classify(const char32_t* s, std::size_t length, std::uint8_t* classes, std::uint16_t* keys) {
#if defined(__SSE2__)
  const Stop<char32_t, std::uint8_t> classified = sse2::ClassifyLetters(s, s + length, classes);
  scalar::ClassifyLetters(classified.in, s + length, classified.out);
  const Stop<std::uint8_t, std::uint16_t> keyed = sse2::PairKeys(classes, classes + length, keys);
  scalar::PairKeys(keyed.in, classes + length, keyed.out);
#else
  scalar::ClassifyLetters(s, s + length, classes);
  scalar::PairKeys(classes, classes + length, keys);
#endif
}

}  // namespace

namespace scalar {

std::uint8_t* ClassifyLetters(const char32_t* in, const char32_t* end, std::uint8_t* classes) {
  for (; in < end; ++in) *classes++ = static_cast<std::uint8_t>(LetterClass(*in));
  return classes;
}

std::uint16_t* PairKeys(const std::uint8_t* classes, const std::uint8_t* end, std::uint16_t* keys) {
  for (; classes < end; ++classes)
    *keys++ = static_cast<std::uint16_t>(PairKey(classes[0], classes[1]));
  return keys;
}

}  // namespace scalar

#if defined(__SSE2__)
namespace sse2 {

Stop<char32_t, std::uint8_t> ClassifyLetters(const char32_t* in, const char32_t* end,
                                             std::uint8_t* classes) {
  // Sixteen characters at a time, the same arithmetic as LetterClass. The compare is signed:
  // (c | 0x20) − 'a' is below 26 as a signed number only for a … z and A … Z.
  const __m128i lower_bit = _mm_set1_epi32(kCaseBit);
  const __m128i a = _mm_set1_epi32(U'a');
  const __m128i minus_one = _mm_set1_epi32(-1);
  const __m128i letters = _mm_set1_epi32(kLetterCount);
  const auto classify4 = [&](const char32_t* q) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i folded = _mm_sub_epi32(_mm_or_si128(c, lower_bit), a);
    const __m128i letter =
        _mm_and_si128(_mm_cmpgt_epi32(folded, minus_one), _mm_cmplt_epi32(folded, letters));
    const __m128i capital = _mm_andnot_si128(
        _mm_cmpeq_epi32(_mm_and_si128(c, lower_bit), lower_bit), _mm_set1_epi32(kCapital));
    return _mm_and_si128(letter, _mm_add_epi32(_mm_sub_epi32(folded, minus_one), capital));
  };
  const auto whole = static_cast<std::size_t>(end - in) / 16 * 16;  // whole groups of sixteen
  for (std::size_t i = 0; i < whole; i += 16) {
    const __m128i low = _mm_packs_epi32(classify4(in + i), classify4(in + i + 4));
    const __m128i high = _mm_packs_epi32(classify4(in + i + 8), classify4(in + i + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(classes + i), _mm_packus_epi16(low, high));
  }
  return {in + whole, classes + whole};
}

Stop<std::uint8_t, std::uint16_t> PairKeys(const std::uint8_t* classes, const std::uint8_t* end,
                                           std::uint16_t* keys) {
  const auto whole = static_cast<std::size_t>(end - classes) / 16 * 16;
  for (std::size_t i = 0; i < whole; i += 16) {
    roma_rules::StorePairKeys(_mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + i)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + i + 1)),
                              kClasses, keys + i);
  }
  return {classes + whole, keys + whole};
}

}  // namespace sse2
#endif

std::u32string RomaToHira(std::u32string_view text) {
  std::u32string out;
  // A letter gives at most three characters (three 〓), any other character itself: the
  // string is reserved once for that.
  OutputBuffer<char32_t> buffer(out, text.size() * kMostPerStep);
  char32_t* w = buffer.w;

  const char32_t* const s = text.data();
  const std::size_t n = text.size();

  // classes[i] and keys[i] are those of position base + i; the classes run two further, for
  // the look-ahead of the chunk's last steps (0 past the text's end).
  std::uint8_t classes[kChunk + 2];
  std::uint16_t keys[kChunk];
  std::size_t p = 0;
  while (p < n) {
    const std::size_t base = p;
    const std::size_t length = std::min(kChunk, n - base);
    for (std::size_t i = length; i < length + 2; ++i) {
      classes[i] = static_cast<std::uint8_t>(base + i < n ? LetterClass(s[base + i]) : 0);
    }
    Classify(s + base, length, classes, keys);

    // A step may end past the chunk (a syllable that straddles it); the next chunk starts there.
    const std::size_t end = base + length;
    while (p < end) {
      w = buffer.Room(w, kMostPerStep);
      Step step = kSteps[keys[p - base]];

      if (step.count == 0) {
        // A run of non-letters passes through as typed; take the whole run at once.
        std::size_t q = p + 1;
        while (q < n && LetterOrdinal(s[q]) == 0) ++q;
        w = buffer.Append(w, s + p, s + q);
        p = q;
        continue;
      }

      // A letter before y, and the pairs of rules 9 to 11, look at one more letter. Which
      // steps do is as unpredictable as the text: row 0 is there to be read, and the choice
      // is a select, not a branch.
      const Step third = kThirdSteps[step.third_row][classes[p - base + 2]];
      if (step.third_row != 0) step = third;

      // Whether a step copies its character is as unpredictable as the text: a mask, not a
      // branch.
      const char32_t pass = 0 - static_cast<char32_t>(step.pass_through);
      w[0] = (s[p] & pass) | (roma_rules::KanaOf(step, 0) & ~pass);
      w[1] = roma_rules::KanaOf(step, 1);
      w[2] = roma_rules::KanaOf(step, 2);
      w += step.count;
      p += step.advance;
    }
  }
  buffer.Finish(w);
  return out;
}

}  // namespace kana
