// ToKatakana and ToHiragana on UTF-8 bytes.
//
// Hiragana ぁ … ゖ (U+3041–U+3096) and ゝ ゞ lie 0x60 code points below their katakana. In
// UTF-8 both blocks are E3 b1 b2 with b1 in 81 … 83, and adding 0x60 = 1·64 + 32 to the code
// point flips bit 5 of b2 and adds 1 to b1, plus 1 more where b2 had bit 5 set (the carry of
// b2 + 0x20 out of the continuation byte's six bits). Removing 0x60 is the same backwards.
// The lead byte never changes, so the mappings keep every byte in its place, and the SSE2
// kernels map sixteen bytes at a time: each byte is the second or third byte of a kana, or
// is copied, which the one or two bytes before it tell.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kana/mapping/half_width.h"
#include "kana/output_buffer.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using Sink = OutputBuffer<char>;

constexpr unsigned char kLead = kKanaLead;

// Whether E3 b1 b2 is a hiragana that has a katakana (ぁ … ゖ, ゝ ゞ), or a katakana that has a
// hiragana (ァ … ヶ, ヽ ヾ).
constexpr bool IsMappedHiragana(unsigned b1, unsigned b2) {
  return kana::IsMappedHiragana(ThreeByteCodePoint(kLead, b1, b2));
}
constexpr bool IsMappedKatakana(unsigned b1, unsigned b2) {
  return kana::IsMappedKatakana(ThreeByteCodePoint(kLead, b1, b2));
}

// The half-width katakana ｦ … ﾝ are EF BD A6 … EF BE 9D; the voicing marks ﾞ ﾟ EF BE 9E and
// EF BE 9F.
constexpr unsigned char kHalfWidthLead = LeadByte(kFirstHalfWidth);
static_assert(LeadByte(kLastHalfWidthMark) == kHalfWidthLead &&
              SecondByte(kHalfWidthVoiced) == SecondByte(kHalfWidthSemiVoiced));

// The row of kHalfWidth for EF b1 b2, or -1 when that is no half-width kana ｦ … ﾝ.
constexpr int HalfWidthRow(unsigned b1, unsigned b2) {
  const char32_t c = ThreeByteCodePoint(kHalfWidthLead, b1, b2);
  return InRange(c, kFirstHalfWidth, kHalfWidth.size()) ? static_cast<int>(c - kFirstHalfWidth)
                                                        : -1;
}
static_assert(HalfWidthRow(0xBD, 0xA6) == 0 && HalfWidthRow(0xBE, 0x9D) == 55);
static_assert(HalfWidthRow(0xBD, 0xA5) == -1 && HalfWidthRow(0xBE, 0x9E) == -1);

// Whether byte i of s (i < n) starts ﾞ (semi false) or ﾟ (semi true).
inline bool IsMarkAt(const unsigned char* s, std::size_t i, std::size_t n, bool semi) {
  const char32_t mark = semi ? kHalfWidthSemiVoiced : kHalfWidthVoiced;
  return n - i >= 3 && s[i] == kHalfWidthLead && s[i + 1] == SecondByte(mark) &&
         s[i + 2] == ThirdByte(mark);
}

// The bytes of one character of U+3000 … U+3FFF.
inline void WriteKana(char16_t c, unsigned char* d) {
  d[0] = kLead;
  d[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
  d[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
}

// The scalar code, one character at a time from a character start. Each returns where it
// stopped in both texts.
struct Position {
  std::size_t in;
  unsigned char* out;
};

// ToKatakana of s[i, to), reading no further than s[n); `to` is a character start.
Position ScalarToKatakana(const unsigned char* s, std::size_t i, std::size_t to, std::size_t n,
                          unsigned char* d) {
  (void)n;
  while (i < to) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      *d++ = b;
      ++i;
      continue;
    }
    // (Bounded by `to` only for bytes that are not UTF-8, whose result is of no account.)
    const std::size_t length = std::min(SequenceLength(b), to - i);
    std::memcpy(d, s + i, length);
    if (b == kLead && length == 3 && IsMappedHiragana(s[i + 1], s[i + 2])) {
      d[1] = static_cast<unsigned char>(s[i + 1] + 1 + ((s[i + 2] >> 5) & 1));
      d[2] = static_cast<unsigned char>(s[i + 2] ^ 0x20);
    }
    d += length;
    i += length;
  }
  return {i, d};
}

// ToHiragana of s[i, to), reading no further than s[n) (a voicing mark after the last
// character may lie past `to`, and is then consumed too).
Position ScalarToHiragana(const unsigned char* s, std::size_t i, std::size_t to, std::size_t n,
                          unsigned char* d) {
  while (i < to) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      *d++ = b;
      ++i;
      continue;
    }
    // (Bounded by `to` only for bytes that are not UTF-8, whose result is of no account.)
    const std::size_t length = std::min(SequenceLength(b), to - i);
    if (b == kLead && length == 3 && IsMappedKatakana(s[i + 1], s[i + 2])) {
      d[0] = b;
      d[1] = static_cast<unsigned char>(s[i + 1] - 1 - (((s[i + 2] >> 5) & 1) ^ 1));
      d[2] = static_cast<unsigned char>(s[i + 2] ^ 0x20);
    } else if (const int row =
                   b == kHalfWidthLead && length == 3 ? HalfWidthRow(s[i + 1], s[i + 2]) : -1;
               row >= 0) {
      const HalfWidth& h = kHalfWidth[static_cast<std::size_t>(row)];
      char16_t kana = h.base;
      if (h.voiced && IsMarkAt(s, i + 3, n, false)) {
        // ゔ is the one voiced kana that is not next to its plain kana.
        kana = kana == u'う' ? u'ゔ' : static_cast<char16_t>(kana + 1);
        i += 3;
      } else if (h.semi && IsMarkAt(s, i + 3, n, true)) {
        kana = static_cast<char16_t>(kana + 2);
        i += 3;
      }
      WriteKana(kana, d);
    } else {
      std::memcpy(d, s + i, length);
    }
    d += length;
    i += length;
  }
  return {i, d};
}

#if defined(__SSE2__)
inline __m128i Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
inline __m128i Equal(__m128i x, unsigned char c) { return _mm_cmpeq_epi8(x, Splat(c)); }
inline __m128i AtLeast(__m128i x, unsigned char c) {
  return _mm_cmpeq_epi8(_mm_max_epu8(x, Splat(c)), x);
}
inline __m128i AtMost(__m128i x, unsigned char c) {
  return _mm_cmpeq_epi8(_mm_min_epu8(x, Splat(c)), x);
}
inline __m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// IsMappedHiragana and IsMappedKatakana lane by lane. Each range spans two values of b1: from
// its first kana to the end of that b1, and on the next b1 up to its last kana and the two
// iteration marks.
template <char32_t kFirst, char32_t kLast, char32_t kIteration>
inline __m128i Mapped(__m128i b1, __m128i b2) {
  static_assert(SecondByte(kLast) == SecondByte(kFirst) + 1 &&
                SecondByte(kIteration) == SecondByte(kLast) &&
                ThirdByte(kIteration) + 1 == ThirdByte(kIteration + 1));
  const __m128i first =
      _mm_and_si128(Equal(b1, SecondByte(kFirst)), AtLeast(b2, ThirdByte(kFirst)));
  const __m128i second = _mm_and_si128(
      Equal(b1, SecondByte(kLast)),
      _mm_or_si128(
          AtMost(b2, ThirdByte(kLast)),
          _mm_or_si128(Equal(b2, ThirdByte(kIteration)), Equal(b2, ThirdByte(kIteration + 1)))));
  return _mm_or_si128(first, second);
}
inline __m128i MappedHiragana(__m128i b1, __m128i b2) {
  return Mapped<kFirstMappedHiragana, kLastMappedHiragana, kHiraganaIteration>(b1, b2);
}
inline __m128i MappedKatakana(__m128i b1, __m128i b2) {
  return Mapped<kFirstMappedKatakana, kLastMappedKatakana, kKatakanaIteration>(b1, b2);
}

// The sixteen output bytes for the input bytes at p, which must have two bytes before it and
// one after it: byte k is the third byte of a mapped kana when p[k - 2] is E3 and p[k - 1],
// p[k] make one, and its second byte when p[k - 1] is E3 and p[k], p[k + 1] make one.
template <bool kToKatakana>
inline __m128i MapSixteen(const unsigned char* p) {
  const __m128i before2 = Load(p - 2), before1 = Load(p - 1), here = Load(p), after = Load(p + 1);
  const __m128i third =
      _mm_and_si128(Equal(before2, kLead),
                    kToKatakana ? MappedHiragana(before1, here) : MappedKatakana(before1, here));
  const __m128i second =
      _mm_and_si128(Equal(before1, kLead),
                    kToKatakana ? MappedHiragana(here, after) : MappedKatakana(here, after));
  // -1 where the third byte has bit 5 set.
  const __m128i bit5 = Equal(_mm_and_si128(after, Splat(0x20)), 0x20);
  const __m128i flipped = _mm_xor_si128(here, _mm_and_si128(third, Splat(0x20)));
  if constexpr (kToKatakana) {
    // + 1, or + 2 where bit 5 was set: 1 − (−1).
    return _mm_add_epi8(flipped, _mm_and_si128(second, _mm_sub_epi8(Splat(1), bit5)));
  } else {
    // − 2, or − 1 where bit 5 was set: 2 + (−1).
    return _mm_sub_epi8(flipped, _mm_and_si128(second, _mm_add_epi8(Splat(2), bit5)));
  }
}

// Whether any of the sixteen bytes from p starts a half-width kana or mark (EF BD, EF BE),
// which the kernel leaves to the scalar code. p[16] must be readable.
inline bool HasHalfWidth(const unsigned char* p) {
  const __m128i after = Load(p + 1);
  static_assert(SecondByte(kLastHalfWidthMark) == SecondByte(kFirstHalfWidth) + 1);
  const __m128i half = _mm_and_si128(Equal(Load(p), kHalfWidthLead),
                                     _mm_or_si128(Equal(after, SecondByte(kFirstHalfWidth)),
                                                  Equal(after, SecondByte(kLastHalfWidthMark))));
  return _mm_movemask_epi8(half) != 0;
}

// The SSE2 kernel: maps whole blocks of sixteen bytes from i, which must be at least 2 and
// start a character, while a block and the byte after it lie before n (and, for ToHiragana,
// until a block holds a half-width kana). Returns the character start up to which it wrote;
// the bytes it wrote beyond it are written again by whoever goes on from there.
template <bool kToKatakana>
Position Sse2Map(const unsigned char* s, std::size_t i, std::size_t n, unsigned char* d) {
  const std::size_t start = i;
  for (; n - i >= 17; i += 16, d += 16) {
    if (!kToKatakana && HasHalfWidth(s + i)) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), MapSixteen<kToKatakana>(s + i));
  }
  if (i == start) return {i, d};
  const std::size_t back = i - CharacterStart(s, i);
  return {i - back, d - back};
}
#endif

// Converts s[from, to) (character starts, to <= n) into d, the kernel where it can and the
// scalar code elsewhere; returns where it stopped in both (past `to` where a voicing mark
// after the last character was composed with it).
template <bool kToKatakana, bool kUseKernel>
Position Map(const unsigned char* s, std::size_t from, std::size_t to, std::size_t n,
             unsigned char* d) {
  const auto scalar = kToKatakana ? ScalarToKatakana : ScalarToHiragana;
  Position at{from, d};
#if defined(__SSE2__)
  if constexpr (kUseKernel) {
    // The kernel needs two bytes before its first block, so the scalar code takes the start;
    // where the kernel stops (at a half-width kana, or near the end) the scalar code takes
    // the next seventeen bytes, the block that stopped it, and hands back.
    while (at.in < to) {
      if (at.in >= 2) {
        at = Sse2Map<kToKatakana>(s, at.in, to, at.out);
        if (at.in >= to) break;
      }
      std::size_t until = std::min(to, at.in + 17);
      while (until < to && IsContinuation(s[until])) ++until;
      at = scalar(s, at.in, until, n, at.out);
    }
    return at;
  }
#endif
  return scalar(s, from, to, n, d);
}

template <bool kToKatakana, bool kUseKernel>
std::size_t Convert(std::string_view in, std::string& out, bool last) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  // A slice that is not the last may end inside a character, which waits for the next one.
  const std::size_t n = last ? in.size() : WholeCharactersEnd(s, in.size());
  std::size_t to = n;
  // Only a half-width kana looks ahead, for a voicing mark: a text that ends in one keeps it
  // for the next slice.
  if (!kToKatakana && !last && n > 0) {
    const std::size_t start = CharacterStart(s, n - 1);
    if (n - start == 3 && s[start] == kHalfWidthLead &&
        HalfWidthRow(s[start + 1], s[start + 2]) >= 0) {
      to = start;
    }
  }
  // Every character keeps its length, or (a composed mark) loses it: the output is never
  // longer than the input. It is reserved once and grown a slice at a time, just before the
  // slice is written, so that the zeros std::string::resize writes land in the cache.
  const std::size_t used = out.size();
  out.reserve(used + to);
  std::size_t written = 0;
  for (std::size_t i = 0; i < to;) {
    std::size_t slice_end = std::min(to, i + Sink::kSlice);
    while (slice_end < to && IsContinuation(s[slice_end])) ++slice_end;
    out.resize(used + written + (slice_end - i));
    auto* d = reinterpret_cast<unsigned char*>(out.data() + used + written);
    const Position end = Map<kToKatakana, kUseKernel>(s, i, slice_end, n, d);
    written += static_cast<std::size_t>(end.out - d);
    i = end.in;
  }
  out.resize(used + written);
  return to;
}

}  // namespace

std::size_t ToKatakana(std::string_view in, std::string& out, bool last) {
  return Convert<true, true>(in, out, last);
}
std::size_t ToHiragana(std::string_view in, std::string& out, bool last) {
  return Convert<false, true>(in, out, last);
}

namespace scalar {
std::size_t ToKatakana(std::string_view in, std::string& out, bool last) {
  return Convert<true, false>(in, out, last);
}
std::size_t ToHiragana(std::string_view in, std::string& out, bool last) {
  return Convert<false, false>(in, out, last);
}
}  // namespace scalar

}  // namespace kana::utf8
