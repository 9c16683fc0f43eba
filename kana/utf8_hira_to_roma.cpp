// HiraToRoma on UTF-8 bytes. Every hiragana ぁ … ん is E3 81 81 … E3 82 93, three bytes
// whose last two give its ordinal at once; its romaji comes from a table of at most four
// letters that is written with one store. The rules look one character back and never ahead:
// after っ a syllable doubles its first letter, and a small ゃ ゅ ょ after a consonant + i
// syllable takes back the "i" just written (and after し じ ち the y too).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kana/kana_tables.h"
#include "kana/utf8_conversions.h"
#include "kana/utf8_sink.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using detail::Sink;

// What a hiragana means to the character after it.
enum class After : std::uint8_t {
  kNothing,  // no effect
  kTsu,      // っ: the next syllable doubles its first letter
  kI,        // consonant + i: a following ゃ ゅ ょ replaces the i
  kIy,       // し じ ち: a following ゃ ゅ ょ replaces the i, and its y goes too
};

struct Romaji {
  std::array<char, 4> letters{};  // padded, so that all four can be stored at once
  std::uint8_t length = 0;
  bool small_y = false;  // ゃ ゅ ょ
  After after = After::kNothing;
  std::uint8_t doubles = 0;  // 1 when a preceding っ doubles the first letter
};
static_assert(sizeof(Romaji) == 8);

constexpr int kOrdinals = kHiraganaCount + 1;

constexpr std::array<Romaji, kOrdinals> BuildRomaji() {
  std::array<Romaji, kOrdinals> table{};
  for (int ordinal = 1; ordinal <= kHiraganaCount; ++ordinal) {
    const std::string_view row = IntToString(ordinal);
    Romaji& r = table[static_cast<std::size_t>(ordinal)];
    for (std::size_t k = 0; k < row.size(); ++k) r.letters[k] = row[k];
    r.length = static_cast<std::uint8_t>(row.size());
    const char32_t kana = KanaOfOrdinal(ordinal);
    r.small_y = kana == kSmallYa || kana == kSmallYu || kana == kSmallYo;
    r.doubles = row.empty() ? 0 : 1;
    if (kana == kSmallTsu) {
      r.after = After::kTsu;
    } else if (kana == kShi || kana == kJi || kana == kChi) {
      r.after = After::kIy;
    } else if (row.size() >= 2 && row.back() == 'i') {
      r.after = After::kI;
    }
  }
  return table;
}
constexpr auto kRomaji = BuildRomaji();
static_assert(kRomaji[HiraganaOrdinal(U'ぢ')].after == After::kI);
static_assert(kRomaji[HiraganaOrdinal(U'ち')].after == After::kIy);
static_assert(kRomaji[HiraganaOrdinal(U'い')].after == After::kNothing);
static_assert(kRomaji[HiraganaOrdinal(U'ゐ')].after == After::kNothing);

// The hiragana ordinal (1 … 83) of E3 b1 b2, or 0 when that is no hiragana ぁ … ん. The
// ordinal is the code point less U+3040, whose low twelve bits are (b1 & 0x3F) << 6 | (b2 &
// 0x3F); b1 is 81 or 82 for U+3040 … U+30BF.
inline int OrdinalOf(unsigned b1, unsigned b2) {
  const unsigned offset = ((b1 - 0x81) << 6) + (b2 - 0x80);
  return offset - 1 < static_cast<unsigned>(kHiraganaCount) ? static_cast<int>(offset) : 0;
}

// What the character that ends just before byte i of s means to the one at i.
After AfterCharacterBefore(const unsigned char* s, std::size_t i) {
  if (i < 3 || s[i - 3] != 0xE3) return After::kNothing;
  const int ordinal = OrdinalOf(s[i - 2], s[i - 1]);
  return kRomaji[static_cast<std::size_t>(ordinal)].after;
}

// One hiragana: writes its romaji at w, taking back what the character before it gave where
// the rules say so; returns the new w and sets `after` for the next character.
inline char* WriteSyllable(const Romaji& r, After& after, char* w) {
  if (!r.small_y) {
    *w = r.letters[0];
    w += (after == After::kTsu) & r.doubles;
    std::memcpy(w, r.letters.data(), 4);
    after = r.after;
    return w + r.length;
  }
  // A small ゃ ゅ ょ replaces the "i" just written after a consonant + i syllable; after し じ
  // ち the y goes too (sha, ja, cha). After anything else it is "ya", "yu" or "yo".
  const After before = after;
  after = After::kNothing;
  if (before == After::kIy) {
    w[-1] = r.letters[1];
    return w;
  }
  w -= before == After::kI;
  std::memcpy(w, r.letters.data(), 2);
  return w + 2;
}

// The scalar code: converts s[i, to) (character starts, to <= n) into the sink, `after`
// being what the character before i means to the one at i. Returns where it stopped: at
// `to`, or earlier when the sink is full.
std::size_t ScalarFrom(const unsigned char* s, std::size_t i, std::size_t to, After& after,
                       Sink& sink) {
  char* w = sink.w;
  while (i < to && w <= sink.limit) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      *w++ = static_cast<char>(b);
      after = After::kNothing;
      ++i;
      continue;
    }
    const std::size_t length = detail::SequenceLength(b);
    const int ordinal = b == 0xE3 ? OrdinalOf(s[i + 1], s[i + 2]) : 0;
    if (ordinal != 0) {
      w = WriteSyllable(kRomaji[static_cast<std::size_t>(ordinal)], after, w);
    } else {
      std::memcpy(w, s + i, length);
      w += length;
      after = After::kNothing;
    }
    i += length;
  }
  sink.w = w;
  return i;
}

#if defined(__SSE2__)
// The SSE2 kernel: from i (a character start) while sixteen bytes remain before `to` and the
// sink has room. A byte below 80 starts a run of ASCII, stored sixteen bytes at once and
// kept as far as the run goes; a hiragana is one table lookup. Returns where it stopped, a
// character start.
std::size_t Sse2From(const unsigned char* s, std::size_t i, std::size_t to, After& after,
                     Sink& sink) {
  char* w = sink.w;
  while (to - i >= 16 && w <= sink.limit) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(w), bytes);
      const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
      const auto ascii = static_cast<std::size_t>(std::countr_zero(high | 0x10000u));
      w += ascii;
      i += ascii;
      after = After::kNothing;
      continue;
    }
    const int ordinal = b == 0xE3 ? OrdinalOf(s[i + 1], s[i + 2]) : 0;
    if (ordinal != 0) {
      w = WriteSyllable(kRomaji[static_cast<std::size_t>(ordinal)], after, w);
      i += 3;
    } else {
      const std::size_t length = detail::SequenceLength(b);
      std::memcpy(w, s + i, 4);
      w += length;
      i += length;
      after = After::kNothing;
    }
  }
  sink.w = w;
  return i;
}
#endif

// Whether the character at `at` (a start), which is no small ゃ ゅ ょ, reads the one before
// it: a syllable after っ doubles its first letter.
bool ReadsBack(const unsigned char* s, std::size_t at) {
  if (AfterCharacterBefore(s, at) != After::kTsu || s[at] != 0xE3) return false;
  const Romaji& r = kRomaji[static_cast<std::size_t>(OrdinalOf(s[at + 1], s[at + 2]))];
  return !r.small_y && r.doubles != 0;
}

template <bool kUseKernel>
std::size_t Convert(std::string_view in, std::string& out, bool last) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  // A slice that is not the last may end inside a character, which waits for the next one.
  const std::size_t n = last ? in.size() : detail::WholeCharactersEnd(s, in.size());
  std::size_t to = n;
  if (!last && n > 0) {
    // A text may end where its last character means nothing to the next one. Otherwise it
    // ends before that character (っ, or a consonant + i syllable), and before the っ in front
    // of it, if any, which that character reads: a small ゃ ゅ ょ, the one character that
    // reads a consonant + i syllable before it, means nothing to what follows it.
    to = detail::CharacterStart(s, n - 1);
    if (AfterCharacterBefore(s, n) == After::kNothing) {
      to = n;
    } else if (to > 0 && ReadsBack(s, to)) {
      to = detail::CharacterStart(s, to - 1);
    }
  }
  // A hiragana gives at most four letters for its three bytes (っつ is "ttsu" for six).
  Sink sink(out, to / 3 * 4 + 16);
  After after = After::kNothing;
  std::size_t i = 0;
  while (i < to) {
#if defined(__SSE2__)
    if constexpr (kUseKernel) i = Sse2From(s, i, to, after, sink);
#endif
    i = ScalarFrom(s, i, to, after, sink);
    if (sink.w > sink.limit) sink.Grow();
  }
  sink.Finish();
  return to;
}

}  // namespace

std::size_t HiraToRoma(std::string_view in, std::string& out, bool last) {
  return Convert<true>(in, out, last);
}

namespace scalar {
std::size_t HiraToRoma(std::string_view in, std::string& out, bool last) {
  return Convert<false>(in, out, last);
}
}  // namespace scalar

}  // namespace kana::utf8
