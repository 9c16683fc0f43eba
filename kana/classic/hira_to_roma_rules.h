#pragma once
// Classic's rules for writing hiragana as romaji, stated once: the syllable table turned
// round for this direction, and what each hiragana writes after the character before it.
// HiraToRoma on code points (hira_to_roma.cpp) and on UTF-8 (utf8_hira_to_roma.cpp, its
// kernel's table too) both write from kWritten.
//
// Each hiragana ぁ … ん gives the romaji of its syllable-table row. The rules look one
// character back and never ahead:
//   1. After っ a syllable doubles its first letter (っか is "kka"); っ itself writes nothing.
//   2. A small ゃ, ゅ or ょ after a consonant + i syllable replaces that syllable's "i": きょ
//      is "kyo", not "kiyo"; after し, じ and ち the y goes too (sha, ja, cha), though not
//      after ぢ (jya).
//   3. After anything else a small ゃ, ゅ or ょ keeps its whole "ya", "yu" or "yo" and takes
//      nothing away, so no character before it is lost.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kana/classic/kana_tables.h"

namespace kana::hira_rules {

// What a character means to the hiragana after it.
enum class After : std::uint8_t {
  kNothing,  // no effect: any character but the three below
  kTsu,      // っ: the next syllable doubles its first letter
  kI,        // consonant + i: a following ゃ ゅ ょ replaces the i
  kIy,       // し じ ち: a following ゃ ゅ ょ replaces the i, and its y goes too
};
inline constexpr int kAfterCount = 4;

// The syllable table by hiragana ordinal (entry 0 stands for every other character).
struct Syllable {
  std::array<char, 4> letters{};
  std::uint8_t length = 0;
  bool small_y = false;  // ゃ ゅ ょ
  After after = After::kNothing;
};

inline constexpr int kOrdinals = kHiraganaCount + 1;

constexpr std::array<Syllable, kOrdinals> BuildSyllables() {
  std::array<Syllable, kOrdinals> table{};
  for (int ordinal = 1; ordinal <= kHiraganaCount; ++ordinal) {
    const std::string_view row = IntToString(ordinal);
    Syllable& s = table[static_cast<std::size_t>(ordinal)];
    for (std::size_t k = 0; k < row.size(); ++k) s.letters[k] = row[k];
    s.length = static_cast<std::uint8_t>(row.size());
    const char32_t kana = KanaOfOrdinal(ordinal);
    s.small_y = kana == kSmallYa || kana == kSmallYu || kana == kSmallYo;
    if (kana == kSmallTsu) {
      s.after = After::kTsu;
    } else if (kana == kShi || kana == kJi || kana == kChi) {
      s.after = After::kIy;
    } else if (row.size() >= 2 && row.back() == 'i') {
      s.after = After::kI;
    }
  }
  return table;
}
inline constexpr auto kSyllables = BuildSyllables();
static_assert(kSyllables[HiraganaOrdinal(U'ぢ')].after == After::kI);
static_assert(kSyllables[HiraganaOrdinal(U'ち')].after == After::kIy);
static_assert(kSyllables[HiraganaOrdinal(U'い')].after == After::kNothing);
static_assert(kSyllables[HiraganaOrdinal(U'ゐ')].after == After::kNothing);

// What one hiragana writes: `back` letters written before it are taken back, then `length`
// letters written. The eight bytes are read as one word by the UTF-8 kernel, which uses
// `copy` for the characters it copies instead.
struct Written {
  std::array<char, 5> letters{};
  std::uint8_t copy = 0;
  std::uint8_t length = 0;
  std::uint8_t back = 0;
};
static_assert(sizeof(Written) == 8);

// The rules, for the hiragana of `ordinal` after a character that means `before` to it.
constexpr Written WrittenAfter(After before, int ordinal) {
  Written e;
  const Syllable& r = kSyllables[static_cast<std::size_t>(ordinal)];
  std::size_t k = 0;
  if (!r.small_y) {
    if (before == After::kTsu && r.length != 0) e.letters[k++] = r.letters[0];  // rule 1
    for (std::size_t m = 0; m < r.length; ++m) e.letters[k++] = r.letters[m];
  } else if (before == After::kIy) {  // rule 2, y and all
    e.letters[k++] = r.letters[1];
    e.back = 1;
  } else {  // rules 2 and 3
    e.letters[k++] = r.letters[0];
    e.letters[k++] = r.letters[1];
    e.back = before == After::kI ? 1 : 0;
  }
  e.length = static_cast<std::uint8_t>(k);
  return e;
}

// kWritten[before][ordinal]; ordinal 0, no hiragana, writes nothing.
using WrittenTable = std::array<std::array<Written, kOrdinals>, kAfterCount>;
constexpr WrittenTable BuildWritten() {
  WrittenTable table{};
  for (int a = 0; a < kAfterCount; ++a) {
    for (int ordinal = 1; ordinal < kOrdinals; ++ordinal) {
      table[static_cast<std::size_t>(a)][static_cast<std::size_t>(ordinal)] =
          WrittenAfter(static_cast<After>(a), ordinal);
    }
  }
  return table;
}
inline constexpr WrittenTable kWritten = BuildWritten();

// The most letters one hiragana writes: っつ is "ttsu".
inline constexpr std::size_t kMostLetters = 4;
constexpr bool NoneWritesMore() {
  for (const auto& row : kWritten) {
    for (const Written& e : row) {
      if (e.length > kMostLetters) return false;
    }
  }
  return true;
}
static_assert(NoneWritesMore());

}  // namespace kana::hira_rules
