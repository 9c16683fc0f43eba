#pragma once
// Classic's rules for reading romaji as hiragana, stated once. RomaToHira on code points
// (roma_to_hira.cpp) walks the step tables built here; RomaToHira on UTF-8
// (utf8_roma_to_hira.cpp) builds its own tables, of UTF-8 bytes, from these and proves at
// compile time that every one of its steps, decoded, is the step here.
//
// The text is read once, from left to right, one step at a time. At each position the first
// of these rules that applies decides what the step appends and how far it moves:
//   1. Anything but a letter passes through as typed; a run of them is copied at once.
//   2. A vowel is its full-size kana, never a small one.
//   3. Two letters that are a syllable of the table are its kana, the smallest row where rows
//      share a romaji, but full size: "ya", "yu", "yo" and "wa" are や, ゆ, よ and わ.
//   4. n is に before y (nya is にゃ), and ん before anything else.
//   5. A consonant before y is its i-column kana (〓 for l, q, v, x, z), made for the y: where
//      ya, yu or yo follows, the step takes it along as the small ゃ, ゅ or ょ (kyo is きょ, nya
//      にゃ); otherwise the y starts the next step.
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
// A step's outcome depends only on the letters at its position and the next (rules 1 to 8),
// or also on the one after them (4 and 5 before y, 9 to 11), so every outcome is worked out at
// compile time and a position costs one lookup, or two. No step depends on the one before it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "kana/classic/kana_tables.h"
#include "kana/kana_ranges.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::roma_rules {

// The letters the rules name, by letter ordinal.
inline constexpr int kA = LetterOrdinal(U'a');
inline constexpr int kC = LetterOrdinal(U'c');
inline constexpr int kH = LetterOrdinal(U'h');
inline constexpr int kJ = LetterOrdinal(U'j');
inline constexpr int kO = LetterOrdinal(U'o');
inline constexpr int kS = LetterOrdinal(U's');
inline constexpr int kT = LetterOrdinal(U't');
inline constexpr int kU = LetterOrdinal(U'u');
inline constexpr int kX = LetterOrdinal(U'x');
inline constexpr int kY = LetterOrdinal(U'y');
inline constexpr int kLetterCount = LetterOrdinal(U'z');

// Each position is classified once: 0 for anything but a letter, 1 … 26 for a … z (the letter
// ordinal) and 27 … 52 for A … Z. The class keeps the case for rule 7.
inline constexpr int kCapital = kLetterCount;
inline constexpr int kClasses = 1 + 2 * kLetterCount;
inline constexpr char32_t kCaseBit = 0x20;  // clear in A … Z, set in a … z
constexpr int LetterClass(char32_t c) {
  const int letter = LetterOrdinal(c);
  return letter != 0 && (c & kCaseBit) == 0 ? letter + kCapital : letter;
}
// The letter ordinal of a class, 0 for a non-letter.
constexpr int Lower(int cls) { return cls > kCapital ? cls - kCapital : cls; }

// What a rule makes of a position: up to three kana and how many letters it reads.
struct Outcome {
  std::array<char32_t, 3> kana{};
  int count = 0;  // 0: no rule of the group applies
  int advance = 0;
  bool for_y = false;  // rules 4 and 5: the kana was made for a following y
};

constexpr Outcome Kana(int advance, char32_t a, char32_t b = 0, char32_t c = 0) {
  return {{a, b, c}, 1 + (b != 0) + (c != 0), advance, false};
}
constexpr Outcome ThreeFillers(int advance) { return Kana(advance, kFiller, kFiller, kFiller); }

// The kana of a vowel's letter, or 0 for any other letter.
constexpr char32_t VowelKana(int letter) {
  const char32_t kana = KanaOfOrdinal(FromRoma(letter));
  const bool vowel = FromRoma(letter) != 0 && (kana == U'あ' || kana == U'い' || kana == U'う' ||
                                               kana == U'え' || kana == U'お');
  return vowel ? kana : 0;
}

// The small ゃ, ゅ or ょ of the vowel letter a, u or o, or 0.
constexpr char32_t SmallYKana(int vowel) {
  return vowel == kA ? kSmallYa : vowel == kU ? kSmallYu : vowel == kO ? kSmallYo : 0;
}

// The kana of a two-letter syllable row at the start of a step: full size (rule 3).
constexpr char32_t FullSizeKana(int row) {
  switch (KanaOfOrdinal(row)) {
    case kSmallYa:
      return kYa;
    case kSmallYu:
      return kYu;
    case kSmallYo:
      return kYo;
    case U'ゎ':
      return kWa;
    default:
      return KanaOfOrdinal(row);
  }
}

// Rules 2 to 6 for a letter and the letter after it (0 where none follows); count 0 where
// none of them applies.
constexpr Outcome TwoLetterRules(int letter, int next) {
  if (const char32_t vowel = VowelKana(letter); vowel != 0) return Kana(1, vowel);  // rule 2
  // Rule 3. (A one-letter look-ahead at the end of the text can only be "n", which rule 4
  // gives alike.)
  if (const int row = TwoLetterRow(letter, next); row != 0) return Kana(2, FullSizeKana(row));
  const int ordinal = FromRoma(letter);
  const bool before_y = next == kY;
  if (ordinal == HiraganaOrdinal(kNi) || before_y) {  // rules 4 and 5
    Outcome made = Kana(1, before_y ? KanaOfOrdinal(ordinal) : kN);
    made.for_y = before_y;
    return made;
  }
  if (letter == kJ) {  // rule 6
    if (const char32_t small = SmallYKana(next); small != 0) return Kana(2, kJi, small);
    return ThreeFillers(next != 0 ? 2 : 1);
  }
  return Outcome{};
}

// Rules 9 to 11 for two letters that rules 2 to 8 leave and the letter after them (0 where
// none follows).
constexpr Outcome ThreeLetterRules(int letter, int next, int third) {
  const auto lower = [](int ordinal) { return static_cast<char32_t>(U'a' - 1 + ordinal); };
  if (third != 0) {  // rule 9
    if (const int row = ThreeLetterRow(lower(letter), lower(next), lower(third)); row != 0) {
      return Kana(3, KanaOfOrdinal(row));
    }
  }
  if (next == kH && (letter == kS || letter == kC)) {  // rule 10
    if (const char32_t small = SmallYKana(third); small != 0) {
      return Kana(3, letter == kS ? kShi : kChi, small);
    }
  }
  return ThreeFillers(third == 0 ? 2 : 3);  // rule 11
}

// Rules 4 and 5 with the letter after the y: the kana made for the y, and the small kana of
// ya, yu or yo where one of them follows.
constexpr Outcome BeforeYRules(int letter, int third) {
  const char32_t made = TwoLetterRules(letter, kY).kana[0];
  if (const char32_t small = SmallYKana(third); small != 0) return Kana(3, made, small);
  return Kana(1, made);
}

// The steps that a third letter decides. Row 0 is "no third letter needed". Rows 1 … 4 are the
// letter pairs of rules 9 to 11: the first two letters of shi, chi, sha … sho, cha … cho and
// tsu, and x, x for every other pair that gets that far, as rule 11 alone decides those (x is
// in no syllable; checked below). Rows kBeforeYRow + 1 … + 26 are a letter before y.
struct LetterPair {
  int first, second;
};
inline constexpr std::array<LetterPair, 5> kThirdPairs = {{
    {0, 0},
    {kX, kX},
    {kS, kH},
    {kC, kH},
    {kT, kS},
}};
inline constexpr int kAnyOtherPair = 1;
inline constexpr int kBeforeYRow = static_cast<int>(kThirdPairs.size()) - 1;
inline constexpr int kThirdRows = kBeforeYRow + 1 + kLetterCount;

constexpr int ThirdRow(int letter, int next) {
  for (std::size_t k = kAnyOtherPair + 1; k < kThirdPairs.size(); ++k) {
    if (kThirdPairs[k].first == letter && kThirdPairs[k].second == next) return static_cast<int>(k);
  }
  return kAnyOtherPair;
}

// Every pair left to row 1 gets from rules 9 to 11 what x, x gets, whatever follows. Each
// first letter is its own constant evaluation, which keeps each within the compilers' step
// limits; the fold over all of them is one check.
template <int kLetter>
inline constexpr bool kPairsReadAsXX = [] {
  for (int next = 1; next <= kLetterCount; ++next) {
    if (ThirdRow(kLetter, next) != kAnyOtherPair) continue;
    for (int third = 0; third <= kLetterCount; ++third) {
      const Outcome a = ThreeLetterRules(kLetter, next, third);
      const Outcome b = ThreeLetterRules(kX, kX, third);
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

// A step as the code-point walk takes it, in eight bytes. Every kana the rules make lies in
// U+3000 … U+30FF, so each is kept as its distance from U+3000.
struct Step {
  std::array<std::uint8_t, 3> kana{};  // the kana appended, as distances from U+3000
  std::uint8_t count = 0;              // 0: a run of non-letters, which the walk copies whole
  std::uint8_t advance = 0;
  std::uint8_t pass_through = 0;  // 1: a lone non-letter, copied as typed
  std::uint8_t third_row = 0;     // the row of kThirdSteps that decides, or 0
  std::uint8_t unused = 0;
};
static_assert(sizeof(Step) == 8);

// The kana k of a step, as a code point.
constexpr char32_t KanaOf(const Step& step, int k) {
  return kIdeographicSpace + step.kana[static_cast<std::size_t>(k)];
}

constexpr Step ToStep(const Outcome& o) {
  Step step;
  for (int k = 0; k < o.count; ++k) {
    step.kana[static_cast<std::size_t>(k)] =
        static_cast<std::uint8_t>(o.kana[static_cast<std::size_t>(k)] - kIdeographicSpace);
  }
  step.count = static_cast<std::uint8_t>(o.count);
  step.advance = static_cast<std::uint8_t>(o.advance);
  return step;
}

// The step at a position of class `cls` followed by one of class `next`.
constexpr Step StepAt(int cls, int next) {
  Step step;
  if (cls == 0) {  // rule 1; a run is left to the walk (count 0)
    if (next != 0) {
      step.count = 1;
      step.advance = 1;
      step.pass_through = 1;
    }
    return step;
  }
  const int letter = Lower(cls);
  const int next_letter = Lower(next);
  if (const Outcome o = TwoLetterRules(letter, next_letter); o.count != 0) {
    if (o.for_y) {
      step.count = 1;  // not 0, which is a run of non-letters
      step.third_row = static_cast<std::uint8_t>(kBeforeYRow + letter);
      return step;
    }
    // A vowel's step does not depend on what follows it: two vowels are one step.
    if (const char32_t second = VowelKana(next_letter); VowelKana(letter) != 0 && second != 0) {
      return ToStep(Kana(2, o.kana[0], second));
    }
    return ToStep(o);
  }
  if (next == cls) return ToStep(Kana(1, kSmallTsu));  // rule 7
  if (next == 0) return ToStep(ThreeFillers(1));       // rule 8
  step.count = 3;
  step.third_row = static_cast<std::uint8_t>(ThirdRow(letter, next_letter));
  return step;
}

// The step of third-letter row `row` before a third letter of class `third`.
constexpr Step ThirdStepAt(int row, int third) {
  if (row == 0) return Step{};
  if (row > kBeforeYRow) return ToStep(BeforeYRules(row - kBeforeYRow, Lower(third)));
  const LetterPair pair = kThirdPairs[static_cast<std::size_t>(row)];
  return ToStep(ThreeLetterRules(pair.first, pair.second, Lower(third)));
}

// The step tables: kSteps[PairKey(cls, next)] and kThirdSteps[third_row][class of the third].
constexpr std::size_t PairKey(int cls, int next) {
  return static_cast<std::size_t>(cls * kClasses + next);
}
#if defined(__SSE2__)
// PairKey of sixteen positions at once, for tables of `classes` classes a row: keys[k] =
// here[k] * classes + next[k], from the class bytes of the positions and of those after them.
inline void StorePairKeys(__m128i here, __m128i next, int classes, std::uint16_t* keys) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i per_row = _mm_set1_epi16(static_cast<short>(classes));
  const auto key8 = [&](__m128i h, __m128i n) {
    return _mm_add_epi16(_mm_mullo_epi16(h, per_row), n);
  };
  _mm_storeu_si128(reinterpret_cast<__m128i*>(keys),
                   key8(_mm_unpacklo_epi8(here, zero), _mm_unpacklo_epi8(next, zero)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + 8),
                   key8(_mm_unpackhi_epi8(here, zero), _mm_unpackhi_epi8(next, zero)));
}
#endif

using StepTable = std::array<Step, kClasses * kClasses>;
using ThirdStepTable = std::array<std::array<Step, kClasses>, kThirdRows>;

constexpr StepTable BuildSteps() {
  StepTable table{};
  for (int cls = 0; cls < kClasses; ++cls) {
    for (int next = 0; next < kClasses; ++next) table[PairKey(cls, next)] = StepAt(cls, next);
  }
  return table;
}
constexpr ThirdStepTable BuildThirdSteps() {
  ThirdStepTable table{};
  for (int row = 0; row < kThirdRows; ++row) {
    for (int third = 0; third < kClasses; ++third) {
      table[static_cast<std::size_t>(row)][static_cast<std::size_t>(third)] =
          ThirdStepAt(row, third);
    }
  }
  return table;
}
inline constexpr StepTable kSteps = BuildSteps();
inline constexpr ThirdStepTable kThirdSteps = BuildThirdSteps();

// The most characters one step writes, and the most letters it moves over.
inline constexpr std::size_t kMostPerStep = 3;
inline constexpr std::size_t kMostAdvance = 3;

}  // namespace kana::roma_rules
