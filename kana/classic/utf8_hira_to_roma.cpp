// HiraToRoma on UTF-8 bytes. Every hiragana ぁ … ん is E3 81 81 … E3 82 93, three bytes
// whose last two give its ordinal at once; what it writes after the character before it
// comes from the rules' table (hira_to_roma_rules.h), at most four letters written with one
// store, and a letter taken back where a small ゃ ゅ ょ replaces the "i" just written.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kana/classic/hira_to_roma_rules.h"
#include "kana/kana_ranges.h"
#include "kana/output_buffer.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using Sink = OutputBuffer<char>;

using hira_rules::After;
using hira_rules::kOrdinals;
using hira_rules::kSyllables;
using hira_rules::Written;

// The hiragana ordinal (1 … 83) of E3 b1 b2, or 0 when that is no hiragana ぁ … ん. The
// ordinal is the code point less U+3040, whose low twelve bits are (b1 & 0x3F) << 6 | (b2 &
// 0x3F); b1 is 81 or 82 for U+3040 … U+30BF.
inline int OrdinalOf(unsigned b1, unsigned b2) {
  const unsigned offset = ((b1 - 0x81) << 6) + (b2 - 0x80);
  return offset - 1 < static_cast<unsigned>(kHiraganaCount) ? static_cast<int>(offset) : 0;
}

// What the character that ends just before byte i of s means to the one at i.
After AfterCharacterBefore(const unsigned char* s, std::size_t i) {
  if (i < 3 || s[i - 3] != kKanaLead) return After::kNothing;
  const int ordinal = OrdinalOf(s[i - 2], s[i - 1]);
  return kSyllables[static_cast<std::size_t>(ordinal)].after;
}

// One hiragana: takes back what the rules take back, writes its letters at w and returns the
// new w; sets `after` for the next character.
inline char* WriteSyllable(int ordinal, After& after, char* w) {
  const Written& e =
      hira_rules::kWritten[static_cast<std::size_t>(after)][static_cast<std::size_t>(ordinal)];
  w -= e.back;
  std::memcpy(w, e.letters.data(), hira_rules::kMostLetters);
  after = kSyllables[static_cast<std::size_t>(ordinal)].after;
  return w + e.length;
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
    // (Bounded by `to` only for bytes that are not UTF-8, whose result is of no account.)
    const std::size_t length = std::min(SequenceLength(b), to - i);
    const int ordinal = b == kKanaLead && length == 3 ? OrdinalOf(s[i + 1], s[i + 2]) : 0;
    if (ordinal != 0) {
      w = WriteSyllable(ordinal, after, w);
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
// What the character with code `code` writes after a character that means `after` to it,
// ready to be stored in one piece: codes 1 … 83 are the hiragana ordinals, whose entries are
// the rules' (kWritten), and codes kCopyCode + 0 … 3 stand for any other character of one to
// four bytes, which is copied.
constexpr int kCopyCode = kOrdinals;  // 84
constexpr int kCodes = kCopyCode + 4;
// The bit offsets of the fields in an entry read as one little-endian word.
static_assert(std::endian::native == std::endian::little);
constexpr int kCopyShift = 8 * offsetof(Written, copy);
constexpr int kLengthShift = 8 * offsetof(Written, length);
constexpr int kBackShift = 8 * offsetof(Written, back);
static_assert(kBackShift == 56);

// One row of entries for each After, a power of two long so that finding an entry takes one
// addition.
constexpr std::size_t kRowLength = 128;
static_assert(kCodes <= kRowLength);
using WrittenByCodeTable = std::array<Written, hira_rules::kAfterCount * kRowLength>;
constexpr WrittenByCodeTable BuildWrittenByCode() {
  WrittenByCodeTable table{};
  for (int a = 0; a < hira_rules::kAfterCount; ++a) {
    for (int code = 1; code < kCodes; ++code) {
      Written& e = table[static_cast<std::size_t>(a) * kRowLength + static_cast<std::size_t>(code)];
      if (code >= kCopyCode) {
        e.copy = 1;
        e.length = static_cast<std::uint8_t>(code - kCopyCode + 1);
      } else {
        e = hira_rules::kWritten[static_cast<std::size_t>(a)][static_cast<std::size_t>(code)];
      }
    }
  }
  return table;
}
constexpr WrittenByCodeTable kWrittenByCode = BuildWrittenByCode();

// The row of kWrittenByCode for the character after one with code `code`: the start of the row of
// what that character means to it.
constexpr std::array<std::uint16_t, kCodes> BuildAfterRow() {
  std::array<std::uint16_t, kCodes> row{};
  for (int code = 1; code < kOrdinals; ++code) {
    const auto after = static_cast<std::size_t>(kSyllables[static_cast<std::size_t>(code)].after);
    row[static_cast<std::size_t>(code)] = static_cast<std::uint16_t>(after * kRowLength);
  }
  return row;
}
constexpr auto kAfterRow = BuildAfterRow();

// The SSE2 kernel, a window of 64 bytes at a time from i (a character start) while 72 bytes
// remain before `to`. The code of every byte (the hiragana ordinal, or the copy code of the
// character it would start) is worked out sixteen at a time; then each character that starts
// in the window is written from a table, chosen by its code and that of the character three
// bytes back (hiragana are three bytes long), or copied: no branch depends on which, and the
// loop over the window's characters ends once for 64 bytes. A window of ASCII, which
// converts one to one, is copied at once. Returns the character
// start where it stopped and sets `after` for the character there.
constexpr std::size_t kWindow = 64;

// The most that one window writes, worked out from the table: each character that starts in
// it moves the write position by its entry's length and is stored as eight bytes, so the last
// of up to 64 stores ends at most 63 of the longest entries and 8 bytes past the window's
// start. In UTF-8 at most 22 hiragana start in a window, 88 letters; but in bytes that are not
// UTF-8 every byte except a continuation byte starts a character, and a lead byte copies the
// length it announces even with no continuation bytes after it: 64 leads of four bytes move
// the write position by 256.
constexpr std::size_t MostMoved() {
  std::size_t most = 0;
  for (const Written& e : kWrittenByCode) most = std::max<std::size_t>(most, e.length);
  return most;
}
constexpr std::size_t kMostWritten = (kWindow - 1) * MostMoved() + sizeof(std::uint64_t);
static_assert(kMostWritten <= Sink::kSlice);

std::size_t Sse2From(const unsigned char* s, std::size_t i, std::size_t to, After& after,
                     Sink& sink) {
  // Entries 0 … 2: the codes of the three bytes before the window (0 where no hiragana
  // starts); 3 … 66: the window's.
  alignas(16) std::uint8_t codes[80] = {};
  for (std::size_t k = 1; k <= 3 && k <= i; ++k) {
    if (s[i - k] == kKanaLead)
      codes[3 - k] = static_cast<std::uint8_t>(OrdinalOf(s[i - k + 1], s[i - k + 2]));
  }
  const __m128i lead = _mm_set1_epi8(static_cast<char>(kKanaLead));
  const __m128i zero = _mm_setzero_si128();
  const __m128i count = _mm_set1_epi16(kHiraganaCount);
  const std::size_t start = i;
  while (to - i >= kWindow + 8) {
    sink.Room(kMostWritten);
    char* w = sink.w;
    const auto* const window = reinterpret_cast<const __m128i*>(s + i);
    const __m128i v[4] = {_mm_loadu_si128(window), _mm_loadu_si128(window + 1),
                          _mm_loadu_si128(window + 2), _mm_loadu_si128(window + 3)};
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]))) == 0) {
      // 64 ASCII characters, copied as they are; they mean nothing to the character after them.
      for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(w) + k, v[k]);
      sink.w = w + kWindow;
      std::memset(codes, 0, 3);
      i += kWindow;
      continue;
    }
    std::uint64_t starts = 0;
    for (std::size_t q = 0; q < kWindow; q += 16) {
      const unsigned char* const p = s + i + q;
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
      const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
      // OrdinalOf lane by lane, in 16-bit lanes: ((b1 − 0x81) << 6) + (b2 − 0x80), kept where
      // it lies in 1 … 83 (compared as offset − 1 < 83, unsigned by the sign trick) and the
      // byte is E3.
      const auto half = [&](__m128i x1, __m128i x2) {
        const __m128i offset =
            _mm_add_epi16(_mm_slli_epi16(_mm_sub_epi16(x1, _mm_set1_epi16(0x81)), 6),
                          _mm_sub_epi16(x2, _mm_set1_epi16(0x80)));
        const __m128i below = _mm_sub_epi16(offset, _mm_set1_epi16(1));
        const __m128i sign = _mm_set1_epi16(static_cast<short>(0x8000));
        const __m128i in_range =
            _mm_cmplt_epi16(_mm_xor_si128(below, sign), _mm_xor_si128(count, sign));
        return _mm_and_si128(in_range, offset);
      };
      const __m128i low = half(_mm_unpacklo_epi8(b1, zero), _mm_unpacklo_epi8(b2, zero));
      const __m128i high = half(_mm_unpackhi_epi8(b1, zero), _mm_unpackhi_epi8(b2, zero));
      const __m128i ordinal =
          _mm_and_si128(_mm_packus_epi16(low, high), _mm_cmpeq_epi8(bytes, lead));
      // Elsewhere the copy code for the length that the byte would start: kCopyCode less the
      // number of the bounds C0, E0, F0 it reaches (each comparison gives −1).
      const auto at_least = [&](unsigned char c) {
        const __m128i bound = _mm_set1_epi8(static_cast<char>(c));
        return _mm_cmpeq_epi8(_mm_max_epu8(bytes, bound), bytes);
      };
      const __m128i copy_code =
          _mm_sub_epi8(_mm_set1_epi8(kCopyCode),
                       _mm_add_epi8(_mm_add_epi8(at_least(0xC0), at_least(0xE0)), at_least(0xF0)));
      const __m128i hiragana = _mm_cmpgt_epi8(ordinal, zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(codes + 3 + q),
                       _mm_or_si128(ordinal, _mm_andnot_si128(hiragana, copy_code)));
      // Every byte that is not 10xxxxxx starts a character.
      const __m128i top2 = _mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xC0)));
      const auto continuation = static_cast<std::uint16_t>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(top2, _mm_set1_epi8(static_cast<char>(0x80)))));
      starts |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(~continuation)) << q;
    }
    // Each character that starts in the window; the last may reach into the next one, which
    // skips its continuation bytes as it skips all such bytes.
    while (starts != 0) {
      const std::size_t k = static_cast<unsigned>(std::countr_zero(starts));
      starts &= starts - 1;
      // The entry in one load: its letters, then the bytes of copy, length and back.
      const std::uint64_t entry = Load8(reinterpret_cast<const char*>(
          &kWrittenByCode[std::size_t{kAfterRow[codes[k]]} + codes[3 + k]]));
      // Both candidates are loaded and one is kept by a mask: which one changes at every
      // space of a text, too often for a branch to guess.
      const std::uint64_t own = 0 - ((entry >> kCopyShift) & 1);
      const std::uint64_t bytes =
          (Load8(reinterpret_cast<const char*>(s + i + k)) & own) | (entry & ~own);
      w -= entry >> kBackShift;
      Store8(w, bytes);
      w += (entry >> kLengthShift) & 0xFF;
    }
    sink.w = w;
    std::memcpy(codes, codes + kWindow, 3);
    i += kWindow;
  }
  if (i == start) return i;
  // Back to the start of a character: the last one may reach into the next block, whose
  // bytes before its first start it has written.
  while (i < to && IsContinuation(s[i])) ++i;
  after = AfterCharacterBefore(s, i);
  return i;
}
#endif

// Whether the character at `at` (a start), which is no small ゃ ゅ ょ, reads the one before
// it: a syllable after っ doubles its first letter.
bool ReadsBack(const unsigned char* s, std::size_t at, std::size_t n) {
  if (AfterCharacterBefore(s, at) != After::kTsu || s[at] != kKanaLead || n - at < 3) return false;
  const auto& r = kSyllables[static_cast<std::size_t>(OrdinalOf(s[at + 1], s[at + 2]))];
  return !r.small_y && r.length != 0;
}

template <bool kUseKernel>
std::size_t Convert(std::string_view in, std::string& out, bool last) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  // A slice that is not the last may end inside a character, which waits for the next one.
  const std::size_t n = last ? in.size() : WholeCharactersEnd(s, in.size());
  std::size_t to = n;
  if (!last && n > 0) {
    // A text may end where its last character means nothing to the next one. Otherwise it
    // ends before that character (っ, or a consonant + i syllable), and before the っ in front
    // of it, if any, which that character reads: a small ゃ ゅ ょ, the one character that
    // reads a consonant + i syllable before it, means nothing to what follows it.
    to = CharacterStart(s, n - 1);
    if (AfterCharacterBefore(s, n) == After::kNothing) {
      to = n;
    } else if (to > 0 && ReadsBack(s, to, n)) {
      to = CharacterStart(s, to - 1);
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
