#include "kana/roma_to_hira.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "kana/kana_tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana {
namespace {

constexpr int kLetterA = 1;
constexpr int kLetterJ = 10;
constexpr int kLetterO = 15;
constexpr int kLetterU = 21;
constexpr int kLetterY = 25;
constexpr int kOrdinalNi = 43;  // the letter table's kana for n

constexpr bool IsVowelKana(int m) { return m == 2 || m == 4 || m == 6 || m == 8 || m == 10; }

// The small ゃ, ゅ or ょ that follows じ, し or ち for the vowel with letter ordinal v, or 0.
constexpr char32_t SmallYKana(int v) {
  return v == kLetterA ? kSmallYa : v == kLetterU ? kSmallYu : v == kLetterO ? kSmallYo : 0;
}

// The kana of a two-letter syllable row. "ya", "yu" and "yo" are the small ゃ, ゅ, ょ only
// where the kana before them was made for a following y (kyo, nya); standing alone they are
// the syllables や, ゆ, よ (yama is やま). "wa" is always わ: ゎ never starts a syllable.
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
// 27 … 52 for A … Z. Capitals count as the same letters in every rule but one: a letter typed
// twice "case and all" (step 7) must be the same character, so the class keeps the case.
constexpr int kClasses = 53;
constexpr int kCapital = 26;
constexpr int LetterClass(char32_t c) {
  const int letter = LetterOrdinal(c);
  return letter != 0 && (c & 0x20) == 0 ? letter + kCapital : letter;
}
constexpr int Lower(int cls) { return cls > kCapital ? cls - kCapital : cls; }

// What one step appends and how far it moves, decided at compile time for every pair of
// classes (and, for the few pairs whose outcome depends on it, the class after them), so
// that a position costs one lookup, or two. Every kana the core makes lies in U+3000 …
// U+30FF, so each is kept as its low byte and an entry fits in eight bytes.
constexpr char32_t kKanaBlock = 0x3000;
struct Action {
  std::array<std::uint8_t, 3> kana{};  // low bytes of the kana appended
  std::uint8_t small_first = 0;        // kana[0] when the step before made a kana for a following y
  std::uint8_t count = 0;              // 0: a run of non-letters, which the loop copies whole
  std::uint8_t advance = 0;
  std::uint8_t flags = 0;              // kYPrefix, kPassThrough
  std::uint8_t third_row = 0;          // the row of kThirdActions that decides, or 0
};
static_assert(sizeof(Action) == 8);
constexpr std::uint8_t kYPrefix = 1;      // this kana was made for a following y
constexpr std::uint8_t kPassThrough = 2;  // a lone non-letter: copied as typed

constexpr std::uint8_t LowByte(char32_t kana) { return static_cast<std::uint8_t>(kana - kKanaBlock); }

constexpr Action Append(std::uint8_t advance, char32_t a, char32_t b = kKanaBlock,
                        char32_t c = kKanaBlock) {
  Action act;
  act.kana = {LowByte(a), LowByte(b), LowByte(c)};
  act.small_first = LowByte(a);
  act.count = static_cast<std::uint8_t>(1 + (b != kKanaBlock) + (c != kKanaBlock));
  act.advance = advance;
  return act;
}

// Steps 2 to 6 for a letter and the letter after it (0 where none follows); count 0 where
// none of them applies.
constexpr Action Steps2To6(int letter, int next) {
  // 2. A vowel is its full-size kana, never a small one.
  const int m = FromRoma(letter);
  if (IsVowelKana(m)) return Append(1, KanaOfOrdinal(m));

  // 3. A two-letter syllable of the table, the smallest row where rows share a romaji.
  // (A one-letter look-ahead at the end of the text can only be "n", which step 4 gives
  // alike.)
  if (const int row = TwoLetterRow(letter, next); row != 0) {
    Action act = Append(2, SyllableKana(row, false));
    act.small_first = LowByte(SyllableKana(row, true));
    return act;
  }

  // 4. n is に before y, so that nya is にゃ; before anything else it is ん.
  if (m == kOrdinalNi) {
    Action act = Append(1, next == kLetterY ? kNi : kN);
    act.flags = next == kLetterY ? kYPrefix : 0;
    return act;
  }

  // 5. A consonant before y is its i-column kana (〓 for l, q, v, x, z); the y then makes
  // the small kana at the next position.
  if (next == kLetterY) {
    Action act = Append(1, KanaOfOrdinal(m));
    act.flags = kYPrefix;
    return act;
  }

  // 6. j before a, u, o is じゃ, じゅ, じょ. Before anything else it is unrecognised: the
  // following letter goes with it, but a following non-letter is kept.
  if (letter == kLetterJ) {
    if (const char32_t small = SmallYKana(next); small != 0) return Append(2, kJi, small);
    return Append(next != 0 ? 2 : 1, kFiller, kFiller, kFiller);
  }
  return Action{};
}

// Steps 8 and 9 for two letters that steps 2 to 7 leave and the letter after them (0 where
// none follows).
constexpr Action Steps8To9(int letter, int next, int third) {
  const auto lower = [](int ordinal) { return static_cast<char32_t>(U'a' - 1 + ordinal); };
  // 8. A three-letter syllable of the table: shi, chi, tsu.
  if (third != 0) {
    if (const int row = ThreeLetterRow(lower(letter), lower(next), lower(third)); row != 0) {
      return Append(3, KanaOfOrdinal(row));
    }
  }
  // 9. sha … sho and cha … cho, which the table lacks; any other letter group is three 〓.
  // The group is at most three letters: a non-letter ends it and is kept.
  if (next == LetterOrdinal(U'h') &&
      (letter == LetterOrdinal(U's') || letter == LetterOrdinal(U'c'))) {
    if (const char32_t small = SmallYKana(third); small != 0) {
      return Append(3, letter == LetterOrdinal(U's') ? kShi : kChi, small);
    }
  }
  return Append(third == 0 ? 2 : 3, kFiller, kFiller, kFiller);
}

// The letter pairs for which steps 8 and 9 look at the third letter: row 1 stands for every
// pair whose outcome depends only on whether a third letter follows (x, x is in no syllable,
// like every such pair); rows 2 … 4 are the first two letters of shi, chi, tsu, sha … cho.
// Row 0, all empty, is "no third letter needed".
constexpr std::array<std::array<int, 2>, 5> kThirdPairs = {{{0, 0}, {24, 24}, {19, 8}, {3, 8}, {20, 19}}};
static_assert(kThirdPairs[1][0] == LetterOrdinal(U'x') && kThirdPairs[1][1] == LetterOrdinal(U'x'));
static_assert(kThirdPairs[2][0] == LetterOrdinal(U's') && kThirdPairs[2][1] == LetterOrdinal(U'h'));
static_assert(kThirdPairs[3][0] == LetterOrdinal(U'c') && kThirdPairs[3][1] == LetterOrdinal(U'h'));
static_assert(kThirdPairs[4][0] == LetterOrdinal(U't') && kThirdPairs[4][1] == LetterOrdinal(U's'));

constexpr std::uint8_t ThirdRow(int letter, int next) {
  for (std::size_t k = 2; k < kThirdPairs.size(); ++k) {
    if (kThirdPairs[k][0] == letter && kThirdPairs[k][1] == next) return static_cast<std::uint8_t>(k);
  }
  return 1;
}

// Every pair left to row 1 gets from steps 8 and 9 what "xx" gets, whatever follows.
constexpr bool SameAsRowOne(int letter) {
  for (int next = 1; next <= 26; ++next) {
    if (ThirdRow(letter, next) != 1) continue;
    for (int third = 0; third <= 26; ++third) {
      const Action a = Steps8To9(letter, next, third), b = Steps8To9(24, 24, third);
      if (a.kana != b.kana || a.count != b.count || a.advance != b.advance) return false;
    }
  }
  return true;
}
static_assert(SameAsRowOne(1) && SameAsRowOne(2) && SameAsRowOne(3) && SameAsRowOne(4));
static_assert(SameAsRowOne(5) && SameAsRowOne(6) && SameAsRowOne(7) && SameAsRowOne(8));
static_assert(SameAsRowOne(9) && SameAsRowOne(10) && SameAsRowOne(11) && SameAsRowOne(12));
static_assert(SameAsRowOne(13) && SameAsRowOne(14) && SameAsRowOne(15) && SameAsRowOne(16));
static_assert(SameAsRowOne(17) && SameAsRowOne(18) && SameAsRowOne(19) && SameAsRowOne(20));
static_assert(SameAsRowOne(21) && SameAsRowOne(22) && SameAsRowOne(23) && SameAsRowOne(24));
static_assert(SameAsRowOne(25) && SameAsRowOne(26));

using ThirdTable = std::array<std::array<Action, kClasses>, kThirdPairs.size()>;
constexpr ThirdTable BuildThirdActions() {
  ThirdTable table{};
  for (std::size_t k = 1; k < table.size(); ++k) {
    for (int third = 0; third < kClasses; ++third) {
      table[k][static_cast<std::size_t>(third)] =
          Steps8To9(kThirdPairs[k][0], kThirdPairs[k][1], Lower(third));
    }
  }
  return table;
}
constexpr ThirdTable kThirdActions = BuildThirdActions();

// Every step for a position of class `cls` followed by one of class `next`.
constexpr Action StepFor(int cls, int next) {
  // 1. Anything but a letter passes through as typed; a run of them is left to the loop,
  // which copies it at once.
  if (cls == 0) {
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
  if (const Action act = Steps2To6(letter, next_letter); act.count != 0) return act;

  // 7. A letter typed twice in a row (case and all) doubles the consonant: っ, and the
  // second letter starts the next syllable.
  if (next == cls) return Append(1, kSmallTsu);

  // 8, 9: with no letter after it, a letter is three 〓 on its own; otherwise the third
  // letter decides.
  if (next == 0) return Append(1, kFiller, kFiller, kFiller);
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
    for (int next = 0; next < kClasses; ++next) table[PairKey(cls, next)] = StepFor(cls, next);
  }
  return table;
}
constexpr ActionTable kActions = BuildActions();

// The text is read a chunk at a time: first every position's class and key are worked out,
// which has no dependence from one position to the next; then the steps walk the keys, each
// step's lookup depending only on where the step before ended.
constexpr std::size_t kChunk = 4096;

// The output is gathered in a block on the stack and appended to the string a block at a
// time; every step first makes room for the at most three characters that it writes.
constexpr std::size_t kBlock = 512;
constexpr std::size_t kMostPerStep = 3;

// classes[i] = LetterClass(s[i]) and keys[i] = PairKey(classes[i], classes[i + 1]) for i <
// length; classes[length] and classes[length + 1] are filled in already.
void Classify(const char32_t* s, std::size_t length, std::uint8_t* classes, std::uint16_t* keys) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time, the same arithmetic as LetterClass. The compare is signed:
  // (c | 0x20) − 0x61 is below 26 as a signed number only for a … z and A … Z.
  const __m128i lower_bit = _mm_set1_epi32(0x20);
  const __m128i a = _mm_set1_epi32(0x61);
  const __m128i minus_one = _mm_set1_epi32(-1);
  const __m128i letters = _mm_set1_epi32(26);
  const auto classify4 = [&](const char32_t* q) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i folded = _mm_sub_epi32(_mm_or_si128(c, lower_bit), a);
    const __m128i letter =
        _mm_and_si128(_mm_cmpgt_epi32(folded, minus_one), _mm_cmplt_epi32(folded, letters));
    const __m128i capital = _mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(c, lower_bit), lower_bit),
                                             _mm_set1_epi32(kCapital));
    return _mm_and_si128(letter, _mm_add_epi32(_mm_sub_epi32(folded, minus_one), capital));
  };
  for (; i + 16 <= length; i += 16) {
    const __m128i low = _mm_packs_epi32(classify4(s + i), classify4(s + i + 4));
    const __m128i high = _mm_packs_epi32(classify4(s + i + 8), classify4(s + i + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(classes + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < length; ++i) classes[i] = static_cast<std::uint8_t>(LetterClass(s[i]));

  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i classes_per_row = _mm_set1_epi16(kClasses);
  for (; k + 16 <= length; k += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + k));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(classes + k + 1));
    const auto key8 = [&](__m128i h, __m128i n) {
      return _mm_add_epi16(_mm_mullo_epi16(h, classes_per_row), n);
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + k),
                     key8(_mm_unpacklo_epi8(here, zero), _mm_unpacklo_epi8(next, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + k + 8),
                     key8(_mm_unpackhi_epi8(here, zero), _mm_unpackhi_epi8(next, zero)));
  }
#endif
  for (; k < length; ++k) keys[k] = static_cast<std::uint16_t>(PairKey(classes[k], classes[k + 1]));
}

}  // namespace

std::u32string RomaToHira(std::u32string_view text) {
  std::u32string out;
  // A letter gives at most three characters (three 〓), any other character itself: the
  // string never grows again.
  out.reserve(text.size() * kMostPerStep);

  char32_t block[kBlock];
  char32_t* w = block;
  const auto flush = [&] {
    out.append(block, w);
    w = block;
  };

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
      if (static_cast<std::size_t>(std::end(block) - w) < kMostPerStep) flush();
      Action act = kActions[keys[p - base]];

      if (act.count == 0) {
        // A run of non-letters passes through as typed; take the whole run at once.
        std::size_t q = p + 1;
        while (q < n && LetterOrdinal(s[q]) == 0) ++q;
        const std::size_t run = q - p;
        if (run > kBlock / 2) {
          flush();
          out.append(s + p, run);
        } else {
          if (static_cast<std::size_t>(std::end(block) - w) < run) flush();
          w = std::copy(s + p, s + q, w);
        }
        p = q;
        y_prefix = 0;
        continue;
      }

      // Steps 8 and 9 (shi, tsu, sha, a group of three 〓) look at one more letter.
      if (act.third_row != 0) act = kThirdActions[act.third_row][classes[p - base + 2]];

      // Which of these a step takes is as unpredictable as the text: masks, not branches.
      const std::uint8_t first = y_prefix ? act.small_first : act.kana[0];
      const char32_t pass = (act.flags & kPassThrough) != 0 ? ~char32_t{0} : 0;
      w[0] = (s[p] & pass) | ((kKanaBlock + first) & ~pass);
      w[1] = kKanaBlock + act.kana[1];
      w[2] = kKanaBlock + act.kana[2];
      w += act.count;
      p += act.advance;
      y_prefix = act.flags & kYPrefix;
    }
  }
  flush();
  return out;
}

}  // namespace kana
