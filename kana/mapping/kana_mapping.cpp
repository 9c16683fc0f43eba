/*
 * Maps UTF-32 text between hiragana and katakana, with one-character-at-a-time code in scalar and,
 * where SSE2 is available, kernels that take four code points at once. A kernel goes as far as
 * whole groups allow and returns the input and output positions it reached; the public functions
 * at the bottom pass these to the scalar code, which takes over from there. ToKatakana writes one
 * character for each one read, while ToHiragana can merge two into one, so its output position may
 * fall behind its input position and the result is trimmed at the end.
 */
#include "kana/mapping/kana_mapping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "kana/mapping/half_width.h"
#include "kana/utf8/kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana {
namespace {

#if defined(__SSE2__)
// Four code points at a time: lanes where first <= c < first + count, as all-ones masks.
// SSE2 compares signed, so both sides are shifted by 2^31 to compare unsigned.
inline __m128i InRange4(__m128i c, char32_t first, char32_t count) {
  // A lane below first wraps round to a huge unsigned value, so the one comparison rejects both
  // sides: first - 1 gives 0xFFFFFFFF, which the sign flip turns into the largest signed number.
  const __m128i offset = _mm_sub_epi32(c, _mm_set1_epi32(static_cast<int>(first)));
  constexpr int kSign = std::numeric_limits<std::int32_t>::min();
  const __m128i sign = _mm_set1_epi32(kSign);
  return _mm_cmplt_epi32(_mm_xor_si128(offset, sign),
                         _mm_set1_epi32(static_cast<int>(count) + kSign));
}
#endif

}  // namespace

namespace scalar {

char32_t* ToKatakana(const char32_t* in, const char32_t* end, char32_t* out) {
  for (; in < end; ++in) {
    const char32_t c = *in;
    *out++ = KatakanaOf(c);
  }
  return out;
}

// A character is begun only before starts_end, but its mark may be read up to end, so the returned
// input position can be one past starts_end. At most one character is written for each one read.
Stop<char32_t, char32_t> ToHiragana(const char32_t* in, const char32_t* starts_end,
                                    const char32_t* end, char32_t* out) {
  while (in < starts_end) {
    const char32_t c = *in++;
    if (IsMappedKatakana(c)) {
      *out++ = c - kKatakanaOffset;
    } else if (InRange(c, kFirstHalfWidth, kHalfWidth.size())) {
      const HalfWidth& h = kHalfWidth[c - kFirstHalfWidth];
      char32_t kana = h.base;
      if (in < end) {
        // A mark that doesn't fit its kana (ｱﾞ) is not consumed; the next step copies it
        // unchanged, as ﾞ and ﾟ lie just past the table's range.
        if (*in == kHalfWidthVoiced && h.voiced) {
          // ゔ is the one voiced kana that is not next to its plain kana.
          kana = kana == U'う' ? U'ゔ' : kana + 1;
          ++in;
        } else if (*in == kHalfWidthSemiVoiced && h.semi) {
          kana += 2;
          ++in;
        }
      }
      *out++ = kana;
    } else {
      *out++ = c;
    }
  }
  return {in, out};
}

std::u32string ToKatakana(std::u32string_view text) {
  std::u32string out(text.size(), U'\0');
  scalar::ToKatakana(text.data(), text.data() + text.size(), out.data());
  return out;
}

std::u32string ToHiragana(std::u32string_view text) {
  std::u32string out(text.size(), U'\0');
  const char32_t* const end = text.data() + text.size();
  const Stop<char32_t, char32_t> stop = scalar::ToHiragana(text.data(), end, end, out.data());
  // Each composed pair leaves one unused place at the end: ｶﾞ reads two characters and writes one.
  out.resize(static_cast<std::size_t>(stop.out - out.data()));
  return out;
}

}  // namespace scalar

#if defined(__SSE2__)
namespace sse2 {

Stop<char32_t, char32_t> ToKatakana(const char32_t* in, const char32_t* end, char32_t* out) {
  const __m128i offset = _mm_set1_epi32(kKatakanaOffset);
  // Seven characters give 4 here, leaving three for the caller to finish.
  const auto whole = static_cast<std::size_t>(end - in) / 4 * 4;  // whole groups of four
  for (std::size_t i = 0; i < whole; i += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i kana = _mm_or_si128(InRange4(c, kFirstMappedHiragana, kMappedHiraganaCount),
                                      InRange4(c, kHiraganaIteration, 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_add_epi32(c, _mm_and_si128(kana, offset)));
  }
  return {in + whole, out + whole};
}

Stop<char32_t, char32_t> ToHiragana(const char32_t* in, const char32_t* end, char32_t* out) {
  const __m128i offset = _mm_set1_epi32(kKatakanaOffset);
  for (; end - in >= 4; in += 4, out += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    // Stops before storing anything of this group, so the returned positions point at its first
    // character.
    if (_mm_movemask_epi8(InRange4(c, kFirstHalfWidth, kHalfWidth.size())) != 0) break;
    const __m128i kana = _mm_or_si128(InRange4(c, kFirstMappedKatakana, kMappedKatakanaCount),
                                      InRange4(c, kKatakanaIteration, 2));
    // Storing four lanes stays inside a buffer as long as the text, because the output never gets
    // ahead of the input.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_sub_epi32(c, _mm_and_si128(kana, offset)));
  }
  return {in, out};
}

}  // namespace sse2
#endif

std::u32string ToKatakana(std::u32string_view text) {
#if defined(__SSE2__)
  std::u32string out(text.size(), U'\0');
  const char32_t* const end = text.data() + text.size();
  const Stop<char32_t, char32_t> stop = sse2::ToKatakana(text.data(), end, out.data());
  scalar::ToKatakana(stop.in, end, stop.out);
  return out;
#else
  return scalar::ToKatakana(text);
#endif
}

std::u32string ToHiragana(std::u32string_view text) {
#if defined(__SSE2__)
  // Groups of four without half-width kana go through the kernel; a group with one goes
  // through the scalar code, which composes the marks, and the kernel goes on after it.
  std::u32string out(text.size(), U'\0');
  const char32_t* const end = text.data() + text.size();
  Stop<char32_t, char32_t> stop{text.data(), out.data()};
  while (stop.in < end) {
    stop = sse2::ToHiragana(stop.in, end, stop.out);
    if (stop.in == end) break;
    // At least one character is consumed here, so the loop always advances. Passing the real end
    // lets a kana that closes the group take its mark from the next one: あいうｶ followed by ﾞ reads
    // five characters and writes あいうが.
    stop = scalar::ToHiragana(stop.in, stop.in + std::min<std::ptrdiff_t>(end - stop.in, 4), end,
                              stop.out);
  }
  out.resize(static_cast<std::size_t>(stop.out - out.data()));
  return out;
#else
  return scalar::ToHiragana(text);
#endif
}

}  // namespace kana
