#include "kana/classic/roma_to_hira.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "kana/classic/kana_tables.h"
#include "kana/classic/output_block.h"
#include "kana/utf8/kernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana {
namespace {

// The text is read once, from left to right, one step at a time. At each position the first
// of these rules that applies decides what the step appends and how far it moves:
//   1. Anything but a letter passes through as typed; a run of them is copied at once.
//   2. A vowel is its full-size kana, never a small one.
//   3. Two letters that are a syllable of the table are its kana, the smallest row where rows
//      share a romaji. "ya", "yu" and "yo" are the small ゃ, ゅ, ょ where the step before made
//      a kana for a following y (kyo, nya), and や, ゆ, よ elsewhere; "wa" is always わ.
//   4. n is に before y (nya is にゃ), and ん before anything else.
//   5. A consonant before y is its i-column kana (〓 for l, q, v, x, z), made for the y,
//      which rule 3 then reads as a small kana.
//   6. j before a, u, o is じゃ, じゅ, じょ. Before another letter the two letters are three 〓;
//      before a non-letter or the end, j alone is.
//   7. A letter typed twice in a row, case and all, is っ; the second starts the next step.
//   8. A letter that no letter follows is three 〓.
//   9. Three letters that are a syllable of the table are its kana: shi, chi, tsu.
//  10. sha, shu, sho and cha, chu, cho are しゃ … しょ and ちゃ … ちょ.
//  11. Any other two letters are three 〓, and take a third letter with them where one
//      follows; a non-letter ends the group and is kept.
// Capitals count as the same letters in every rule but 7.
//
// The outcome of a step depends only on the letters at its position and the next (rules 1
// to 8), or also on the one after them (9 to 11), so every outcome is worked out at compile
// time and a position costs one lookup, or two.

constexpr int kLetterCount = LetterOrdinal(U'z');
constexpr char32_t kCaseBit = 0x20;  // clear in A … Z, set in a … z

// The kana of the vowels, by hiragana ordinal.
constexpr bool IsVowelKana(int ordinal) {
  const char32_t kana = KanaOfOrdinal(ordinal);
  return ordinal != 0 &&
         (kana == U'あ' || kana == U'い' || kana == U'う' || kana == U'え' || kana == U'お');
}

// The small ゃ, ゅ or ょ that follows じ, し or ち for the vowel with letter ordinal v, or 0.
constexpr char32_t SmallYKana(int v) {
  return v == LetterOrdinal(U'a')   ? kSmallYa
         : v == LetterOrdinal(U'u') ? kSmallYu
         : v == LetterOrdinal(U'o') ? kSmallYo
                                    : 0;
}

// The kana of a two-letter syllable row (rule 3). ゎ never starts a syllable.
constexpr char32_t SyllableKana(int row, bool after_y_prefix) {
  switch (KanaOfOrdinal(row)) {
    case kSmallYa:
      return after_y_prefix ? kSmallYa : kYa;
    case kSmallYu:
      return after_y_prefix ? kSmallYu : kYu;
    case kSmallYo:
      return after_y_prefix ? kSmallYo : kYo;
    case U'ゎ':
      return kWa;
    default:
      return KanaOfOrdinal(row);
  }
}

// Each position is classified once: 0 for anything but a letter, 1 … 26 for a … z and
// 27 … 52 for A … Z. The class keeps the case for rule 7.
constexpr int kCapital = kLetterCount;
constexpr int kClasses = 1 + 2 * kLetterCount;
constexpr int LetterClass(char32_t c) {
  const int letter = LetterOrdinal(c);
  return letter != 0 && (c & kCaseBit) == 0 ? letter + kCapital : letter;
}
constexpr int Lower(int cls) { return cls > kCapital ? cls - kCapital : cls; }

// What one step appends and how far it moves. Every kana the core makes lies in U+3000 …
// U+30FF, so each is kept as its distance from the ideographic space U+3000, in a byte, and a
// step fits in eight bytes.
constexpr char32_t kIdeographicSpace = U'\u3000';
constexpr char32_t kNoKana = 0;
struct Action {
  std::array<std::uint8_t, 3> kana{};  // the kana appended, as distances from U+3000
  std::uint8_t small_first = 0;        // kana[0] when the step before made a kana for a following y
  std::uint8_t count = 0;              // 0: a run of non-letters, which the loop copies whole
  std::uint8_t advance = 0;
  std::uint8_t flags = 0;      // kYPrefix, kPassThrough
  std::uint8_t third_row = 0;  // the row of kThirdActions that decides, or 0
};
static_assert(sizeof(Action) == 8);
constexpr std::uint8_t kYPrefix = 1;      // this kana was made for a following y
constexpr std::uint8_t kPassThrough = 2;  // a lone non-letter: copied as typed

constexpr std::uint8_t Stored(char32_t kana) {
  return kana == kNoKana ? 0 : static_cast<std::uint8_t>(kana - kIdeographicSpace);
}

constexpr Action Append(std::uint8_t advance, char32_t a, char32_t b = kNoKana,
                        char32_t c = kNoKana) {
  Action act;
  act.kana = {Stored(a), Stored(b), Stored(c)};
  act.small_first = Stored(a);
  act.count = static_cast<std::uint8_t>(1 + (b != kNoKana) + (c != kNoKana));
  act.advance = advance;
  return act;
}

constexpr Action ThreeFillers(std::uint8_t advance) {
  return Append(advance, kFiller, kFiller, kFiller);
}

// Rules 2 to 6 for a letter and the letter after it (0 where none follows); count 0 where
// none of them applies.
constexpr Action StepFromTwoLetters(int letter, int next) {
  const int ordinal = FromRoma(letter);
  if (IsVowelKana(ordinal)) return Append(1, KanaOfOrdinal(ordinal));  // rule 2

  // Rule 3. (A one-letter look-ahead at the end of the text can only be "n", which rule 4
  // gives alike.)
  if (const int row = TwoLetterRow(letter, next); row != 0) {
    Action act = Append(2, SyllableKana(row, false));
    act.small_first = Stored(SyllableKana(row, true));
    return act;
  }

  const bool before_y = next == LetterOrdinal(U'y');
  if (ordinal == HiraganaOrdinal(kNi)) {  // rule 4
    Action act = Append(1, before_y ? kNi : kN);
    act.flags = before_y ? kYPrefix : 0;
    return act;
  }

  if (before_y) {  // rule 5
    Action act = Append(1, KanaOfOrdinal(ordinal));
    act.flags = kYPrefix;
    return act;
  }

  if (letter == LetterOrdinal(U'j')) {  // rule 6
    if (const char32_t small = SmallYKana(next); small != 0) return Append(2, kJi, small);
    return ThreeFillers(next != 0 ? 2 : 1);
  }
  return Action{};
}

// Rules 9 to 11 for two letters that rules 2 to 8 leave and the letter after them (0 where
// none follows).
constexpr Action StepFromThreeLetters(int letter, int next, int third) {
  const auto lower = [](int ordinal) { return static_cast<char32_t>(U'a' - 1 + ordinal); };
  if (third != 0) {  // rule 9
    if (const int row = ThreeLetterRow(lower(letter), lower(next), lower(third)); row != 0) {
      return Append(3, KanaOfOrdinal(row));
    }
  }
  if (next == LetterOrdinal(U'h') &&  // rule 10
      (letter == LetterOrdinal(U's') || letter == LetterOrdinal(U'c'))) {
    if (const char32_t small = SmallYKana(third); small != 0) {
      return Append(3, letter == LetterOrdinal(U's') ? kShi : kChi, small);
    }
  }
  return ThreeFillers(third == 0 ? 2 : 3);  // rule 11
}

// The letter pairs whose step the third letter decides by rules 9 and 10: the first two
// letters of shi, chi, sha … sho, cha … cho and tsu. Every other pair that gets that far is
// decided by rule 11 alone, as x, x is (x is in no syllable), so row 1 stands for all of them;
// row 0, all empty, is "no third letter needed".
struct LetterPair {
  int first, second;
};
constexpr std::array<LetterPair, 5> kThirdPairs = {{
    {0, 0},
    {LetterOrdinal(U'x'), LetterOrdinal(U'x')},
    {LetterOrdinal(U's'), LetterOrdinal(U'h')},
    {LetterOrdinal(U'c'), LetterOrdinal(U'h')},
    {LetterOrdinal(U't'), LetterOrdinal(U's')},
}};
constexpr std::uint8_t kAnyOtherPair = 1;

constexpr std::uint8_t ThirdRow(int letter, int next) {
  for (std::size_t k = kAnyOtherPair + 1; k < kThirdPairs.size(); ++k) {
    if (kThirdPairs[k].first == letter && kThirdPairs[k].second == next) {
      return static_cast<std::uint8_t>(k);
    }
  }
  return kAnyOtherPair;
}

// Every pair left to row 1 gets from rules 9 to 11 what x, x gets, whatever follows. Each
// first letter is its own constant evaluation, which keeps each within the compilers' step
// limits; the fold over all of them is one check.
template <int kLetter>
constexpr bool kPairsReadAsXX = [] {
  const LetterPair xx = kThirdPairs[kAnyOtherPair];
  for (int next = 1; next <= kLetterCount; ++next) {
    if (ThirdRow(kLetter, next) != kAnyOtherPair) continue;
    for (int third = 0; third <= kLetterCount; ++third) {
      const Action a = StepFromThreeLetters(kLetter, next, third);
      const Action b = StepFromThreeLetters(xx.first, xx.second, third);
      if (a.kana != b.kana || a.count != b.count || a.advance != b.advance) return false;
    }
  }
  return true;
}();
template <int... kBelow>
constexpr bool AllPairsReadAsXX(std::integer_sequence<int, kBelow...>) {
  return (kPairsReadAsXX<kBelow + 1> && ...);
}
static_assert(AllPairsReadAsXX(std::make_integer_sequence<int, kLetterCount>{}));

using ThirdTable = std::array<std::array<Action, kClasses>, kThirdPairs.size()>;
constexpr ThirdTable BuildThirdActions() {
  ThirdTable table{};
  for (std::size_t k = kAnyOtherPair; k < table.size(); ++k) {
    for (int third = 0; third < kClasses; ++third) {
      table[k][static_cast<std::size_t>(third)] =
          StepFromThreeLetters(kThirdPairs[k].first, kThirdPairs[k].second, Lower(third));
    }
  }
  return table;
}
constexpr ThirdTable kThirdActions = BuildThirdActions();

// The step at a position of class `cls` followed by one of class `next`.
constexpr Action StepAt(int cls, int next) {
  if (cls == 0) {  // rule 1; a run is left to the loop (count 0)
    Action act;
    if (next != 0) {
      act.count = 1;
      act.advance = 1;
      act.flags = kPassThrough;
    }
    return act;
  }
  const int letter = Lower(cls);
  const int next_letter = Lower(next);
  if (const Action act = StepFromTwoLetters(letter, next_letter); act.count != 0) return act;
  if (next == cls) return Append(1, kSmallTsu);  // rule 7
  if (next == 0) return ThreeFillers(1);         // rule 8
  Action act;
  act.count = 3;  // not 0, which is a run of non-letters; the third letter decides the rest
  act.third_row = ThirdRow(letter, next_letter);
  return act;
}

constexpr std::size_t PairKey(int cls, int next) {
  return static_cast<std::size_t>(cls * kClasses + next);
}
using ActionTable = std::array<Action, kClasses * kClasses>;
constexpr ActionTable BuildActions() {
  ActionTable table{};
  for (int cls = 0; cls < kClasses; ++cls) {
    for (int next = 0; next < kClasses; ++next) table[PairKey(cls, next)] = StepAt(cls, next);
  }
  return table;
}
constexpr ActionTable kActions = BuildActions();

// The text is read a chunk at a time: first every position's class and key are worked out,
// which has no dependence from one position to the next; then the steps walk the keys, each
// step's lookup depending only on where the step before ended.
constexpr std::size_t kChunk = 4096;

// Every step first makes room in the output block for the at most three characters that it
// writes.
constexpr std::size_t kMostPerStep = 3;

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
  const __m128i zero = _mm_setzero_si128();
  const __m128i classes_per_row = _mm_set1_epi16(kClasses);
  const auto whole = static_cast<std::size_t>(end - classes) / 16 * 16;
  for (std::size_t i = 0; i < whole; i += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + i));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + i + 1));
    const auto key8 = [&](__m128i h, __m128i n) {
      return _mm_add_epi16(_mm_mullo_epi16(h, classes_per_row), n);
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + i),
                     key8(_mm_unpacklo_epi8(here, zero), _mm_unpacklo_epi8(next, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + i + 8),
                     key8(_mm_unpackhi_epi8(here, zero), _mm_unpackhi_epi8(next, zero)));
  }
  return {classes + whole, keys + whole};
}

}  // namespace sse2
#endif

std::u32string RomaToHira(std::u32string_view text) {
  std::u32string out;
  // A letter gives at most three characters (three 〓), any other character itself: the
  // string never grows again.
  out.reserve(text.size() * kMostPerStep);
  OutputBlock block(out);
  char32_t* w = block.Start();

  const char32_t* const s = text.data();
  const std::size_t n = text.size();

  // classes[i] and keys[i] are those of position base + i; the classes run two further, for
  // the look-ahead of the chunk's last steps (0 past the text's end).
  std::uint8_t classes[kChunk + 2];
  std::uint16_t keys[kChunk];
  // Whether the step at the previous position made a kana for a following y (ky, ny, …), so
  // that this position's ya, yu or yo is the small kana.
  std::uint8_t y_prefix = 0;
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
      w = block.Room(w, kMostPerStep);
      Action act = kActions[keys[p - base]];

      if (act.count == 0) {
        // A run of non-letters passes through as typed; take the whole run at once.
        std::size_t q = p + 1;
        while (q < n && LetterOrdinal(s[q]) == 0) ++q;
        w = block.Append(w, s + p, s + q);
        p = q;
        y_prefix = 0;
        continue;
      }

      // Rules 9 to 11 look at one more letter.
      if (act.third_row != 0) act = kThirdActions[act.third_row][classes[p - base + 2]];

      // Which of these a step takes is as unpredictable as the text: masks, not branches.
      const std::uint8_t first = y_prefix ? act.small_first : act.kana[0];
      const char32_t pass = (act.flags & kPassThrough) != 0 ? ~char32_t{0} : 0;
      w[0] = (s[p] & pass) | ((kIdeographicSpace + first) & ~pass);
      w[1] = kIdeographicSpace + act.kana[1];
      w[2] = kIdeographicSpace + act.kana[2];
      w += act.count;
      p += act.advance;
      y_prefix = act.flags & kYPrefix;
    }
  }
  block.Flush(w);
  return out;
}

}  // namespace kana
