#pragma once
// The two constant tables on which RomaToHira and HiraToRoma rest, and the numbering that ties
// characters to them.
//
// Hiragana ordinal: the hiragana ぁ U+3041 … ん U+3093 are numbered 1 … 83 in code-point order,
// which is also their order in code page 932 (0x829F … 0x82F1, ordinal = code − 0x829E). A small
// kana therefore comes directly before its full-size partner (ぁ 1, あ 2), a voiced kana directly
// after its plain one (か 11, が 12), and っ 35 lies between ぢ 34 and つ 36. Ordinal 0 is the
// filler 〓 (the letter table's "no kana"), ordinal 84 is ゔ (the syllable table's "va").
//
// Letter ordinal: a = 1 … z = 26.

#include <array>
#include <cstdint>
#include <string_view>

namespace kana {

inline constexpr char32_t kFirstHiragana = U'ぁ';  // ordinal 1
inline constexpr char32_t kLastHiragana = U'ん';   // ordinal 83
inline constexpr int kHiraganaCount = 83;
inline constexpr int kSyllableRows = 84;  // the 83 hiragana and "va"

// The kana the conversions name.
inline constexpr char32_t kFiller = U'〓';  // romaji that no rule recognises; ordinal 0
inline constexpr char32_t kVu = U'ゔ';      // row 84, "va"
inline constexpr char32_t kSmallTsu = U'っ';
inline constexpr char32_t kSmallYa = U'ゃ';
inline constexpr char32_t kSmallYu = U'ゅ';
inline constexpr char32_t kSmallYo = U'ょ';
inline constexpr char32_t kYa = U'や';
inline constexpr char32_t kYu = U'ゆ';
inline constexpr char32_t kYo = U'よ';
inline constexpr char32_t kWa = U'わ';
inline constexpr char32_t kShi = U'し';
inline constexpr char32_t kJi = U'じ';
inline constexpr char32_t kChi = U'ち';
inline constexpr char32_t kNi = U'に';
inline constexpr char32_t kN = U'ん';

// Row n is the romaji of the hiragana with ordinal n (ぁ = 1 … ん = 83, 84 = "va"); row 0 is
// unused. Where a small kana and its full-size partner share a romaji the small one has the
// lower row, and じ, ず come before ぢ, づ: a caller that takes the first matching row gets them.
// clang-format off
inline constexpr std::array<std::string_view, kSyllableRows + 1> kSyllables = {
    "",
    "a",   "a",   "i",  "i",  "u",  "u",  "e",  "e",  "o",  "o",  // ぁ あ ぃ い ぅ う ぇ え ぉ お
    "ka",  "ga",  "ki", "gi", "ku", "gu", "ke", "ge", "ko", "go",  // か が き ぎ く ぐ け げ こ ご
    "sa",  "za",  "shi", "ji", "su", "zu", "se", "ze", "so", "zo",  // さ ざ し じ す ず せ ぜ そ ぞ
    "ta",  "da",  "chi", "ji", "",  "tsu", "zu", "te", "de", "to",  // た だ ち ぢ っ つ づ て で と
    "do",  "na",  "ni", "nu", "ne", "no",                          // ど な に ぬ ね の
    "ha",  "ba",  "pa", "hi", "bi", "pi", "fu", "bu", "pu",        // は ば ぱ ひ び ぴ ふ ぶ ぷ
    "he",  "be",  "pe", "ho", "bo", "po",                          // へ べ ぺ ほ ぼ ぽ
    "ma",  "mi",  "mu", "me", "mo",                                // ま み む め も
    "ya",  "ya",  "yu", "yu", "yo", "yo",                          // ゃ や ゅ ゆ ょ よ
    "ra",  "ri",  "ru", "re", "ro",                                // ら り る れ ろ
    "wa",  "wa",  "i",  "e",  "o",  "n",                           // ゎ わ ゐ ゑ を ん
    "va",                                                          // ゔ
};
// clang-format on
static_assert(kSyllables[35].empty());  // っ has no romaji of its own: it doubles the next one
static_assert(kSyllables[80] == "i" && kSyllables[81] == "e" && kSyllables[82] == "o");
static_assert(kSyllables[83] == "n" && kSyllables[84] == "va");

// Letter ordinal → hiragana ordinal: a vowel gives its full-size kana, a consonant the kana of
// its row in the i column (c and t both ち, d ぢ), f gives ふ, y and w the full-size や and わ;
// l, q, v, x and z have no kana (0).
inline constexpr std::array<std::uint8_t, 27> kLetters = {
    0,
    2,   // a あ
    51,  // b び
    33,  // c ち
    34,  // d ぢ
    8,   // e え
    53,  // f ふ
    14,  // g ぎ
    50,  // h ひ
    4,   // i い
    24,  // j じ
    13,  // k き
    0,   // l
    63,  // m み
    43,  // n に
    10,  // o お
    52,  // p ぴ
    0,   // q
    74,  // r り
    23,  // s し
    33,  // t ち
    6,   // u う
    0,   // v
    79,  // w わ
    0,   // x
    68,  // y や
    0,   // z
};

// The romaji of syllable-table row i (1 … 84); the empty text for any other i.
constexpr std::string_view IntToString(int i) {
  return i >= 1 && i <= kSyllableRows ? kSyllables[static_cast<std::size_t>(i)]
                                      : std::string_view();
}

// The hiragana ordinal for letter ordinal i (1 … 26), or 0 for a letter without kana and for
// any i outside 1 … 26.
constexpr int FromRoma(int i) {
  return i >= 1 && i <= 26 ? kLetters[static_cast<std::size_t>(i)] : 0;
}

// The hiragana ordinal of c (1 … 83), or 0 when c is not one of ぁ … ん.
constexpr int HiraganaOrdinal(char32_t c) {
  return c >= kFirstHiragana && c <= kLastHiragana ? static_cast<int>(c - (kFirstHiragana - 1)) : 0;
}

// The character of hiragana ordinal n: 〓 for 0, ぁ … ん for 1 … 83, ゔ for 84, 〓 otherwise.
constexpr char32_t KanaOfOrdinal(int n) {
  return n >= 1 && n <= kSyllableRows ? static_cast<char32_t>(kFirstHiragana - 1 + n) : kFiller;
}
static_assert(KanaOfOrdinal(kSyllableRows) == kVu);

// The letter ordinal of c (a or A = 1 … z or Z = 26), or 0 when c is no letter a–z.
constexpr int LetterOrdinal(char32_t c) {
  // Setting bit 5 folds A–Z onto a–z and moves no other character into that range.
  const char32_t folded = (c | 0x20) - (U'a' - 1);
  return folded >= 1 && folded <= 26 ? static_cast<int>(folded) : 0;
}

// The first syllable-table row whose romaji equals `romaji`, or 0: the scan in ascending row
// order that decides between rows sharing a romaji. The conversions use the indexes below.
constexpr int SyllableRow(std::string_view romaji) {
  if (romaji.empty()) return 0;  // row 35 never matches
  for (int row = 1; row <= kSyllableRows; ++row) {
    if (IntToString(row) == romaji) return row;
  }
  return 0;
}

namespace detail {

using PairIndex = std::array<std::array<std::uint8_t, 27>, 27>;

// [first][second letter ordinal] → the first row with that two-letter romaji, or 0.
constexpr PairIndex BuildPairIndex() {
  PairIndex index{};
  for (int row = kSyllableRows; row >= 1; --row) {  // downwards, so the smallest row is kept
    const std::string_view r = IntToString(row);
    if (r.size() == 2) {
      index[static_cast<std::size_t>(LetterOrdinal(r[0]))]
           [static_cast<std::size_t>(LetterOrdinal(r[1]))] = static_cast<std::uint8_t>(row);
    }
  }
  return index;
}
inline constexpr PairIndex kPairIndex = BuildPairIndex();

struct TripleRow {
  char a, b, c;
  std::uint8_t row;
};

constexpr std::size_t CountTripleRows() {
  std::size_t count = 0;
  for (int row = 1; row <= kSyllableRows; ++row) count += IntToString(row).size() == 3;
  return count;
}

// The three-letter rows in ascending row order ("shi", "chi", "tsu").
constexpr std::array<TripleRow, CountTripleRows()> BuildTripleRows() {
  std::array<TripleRow, CountTripleRows()> rows{};
  std::size_t k = 0;
  for (int row = 1; row <= kSyllableRows; ++row) {
    const std::string_view r = IntToString(row);
    if (r.size() == 3) rows[k++] = {r[0], r[1], r[2], static_cast<std::uint8_t>(row)};
  }
  return rows;
}
inline constexpr auto kTripleRows = BuildTripleRows();

}  // namespace detail

// The first row whose romaji is the two letters with ordinals a, b (1 … 26), or 0. Equal to
// SyllableRow of the two letters, by a lookup instead of a scan.
constexpr int TwoLetterRow(int a, int b) {
  return a >= 1 && a <= 26 && b >= 1 && b <= 26
             ? detail::kPairIndex[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]
             : 0;
}

// The first row whose romaji is the three lower-case letters a, b, c, or 0.
constexpr int ThreeLetterRow(char32_t a, char32_t b, char32_t c) {
  for (const detail::TripleRow& t : detail::kTripleRows) {
    if (a == static_cast<char32_t>(t.a) && b == static_cast<char32_t>(t.b) &&
        c == static_cast<char32_t>(t.c)) {
      return t.row;
    }
  }
  return 0;
}

}  // namespace kana
