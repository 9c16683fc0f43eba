/*
 * Checks the kana tables through direct calls to their lookups, with no text conversion in
 * between. Rows run from 1 to 84, and 0 stands for "no row" or "no letter" in the lookups that
 * return a number. The parameterized suites each read a constant table of cases, while the plain
 * tests check single values, sweep every letter pair or go from ordinal to kana and back. Several
 * rows share one romaji, so going from row to romaji and back need not return the same row.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "kana/classic/kana_tables.h"
#include "tests/support/text_cases.h"

namespace {

using orv_test::RowName;

// Serves both directions: with kRows the row is the input and the romaji the expected result, with
// kFirstRows it is the other way round.
struct RowCase {
  const char* name;
  int row;
  std::string_view romaji;
};
// GoogleTest finds this by argument-dependent lookup, so a failure shows the case's name instead
// of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// Rows that share a romaji, the empty row of っ, and the ends of the table.
constexpr RowCase kRows[] = {
    {"small_a", 1, "a"},
    {"a", 2, "a"},
    {"small_i", 3, "i"},
    {"i", 4, "i"},
    {"small_o", 9, "o"},
    {"o", 10, "o"},
    {"ji_of_shi", 24, "ji"},
    {"ji_of_chi", 34, "ji"},
    {"zu_of_su", 26, "zu"},
    {"zu_of_tsu", 37, "zu"},
    {"small_tsu", 35, ""},
    {"shi", 23, "shi"},
    {"chi", 33, "chi"},
    {"tsu", 36, "tsu"},
    {"small_ya", 67, "ya"},
    {"ya", 68, "ya"},
    {"small_yu", 69, "yu"},
    {"yu", 70, "yu"},
    {"small_yo", 71, "yo"},
    {"yo", 72, "yo"},
    {"small_wa", 78, "wa"},
    {"wa", 79, "wa"},
    {"wi", 80, "i"},
    {"we", 81, "e"},
    {"wo", 82, "o"},
    {"n", 83, "n"},
    {"vu", 84, "va"},
    {"below_the_table", 0, ""},
    {"above_the_table", 85, ""},
    {"negative", -1, ""},
};

class IntToString : public testing::TestWithParam<RowCase> {};

// An empty result does not tell っ from a row outside the table: 35, 0, 85 and -1 all give "".
TEST_P(IntToString, GivesTheRowsRomaji) {
  EXPECT_EQ(kana::IntToString(GetParam().row), GetParam().romaji);
}

INSTANTIATE_TEST_SUITE_P(Tables, IntToString, testing::ValuesIn(kRows), RowName());

// The scan that picks the first row in ascending order finds the small kana, じ and ず; っ's
// empty row never matches, and "wo" is no row.
constexpr RowCase kFirstRows[] = {
    {"a", 1, "a"},    {"i", 3, "i"},    {"e", 7, "e"},    {"o", 9, "o"},    {"ji", 24, "ji"},
    {"zu", 26, "zu"}, {"ya", 67, "ya"}, {"yu", 69, "yu"}, {"yo", 71, "yo"}, {"wa", 78, "wa"},
    {"empty", 0, ""}, {"wo", 0, "wo"},  {"va", 84, "va"},
};

class SyllableRow : public testing::TestWithParam<RowCase> {};

// For example, "o" is the romaji of rows 9, 10 and 82, and the lookup must give 9.
TEST_P(SyllableRow, SmallestRowWinsWhereRowsShareARomaji) {
  EXPECT_EQ(kana::SyllableRow(GetParam().romaji), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Tables, SyllableRow, testing::ValuesIn(kFirstRows), RowName());

// The lookup used by RomaToHira against a plain scan of IntToString written out here.
TEST(TwoLetterRow, EqualsAScanOfEveryRow) {
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      // The braces matter: they build a string from the two characters, where parentheses would
      // pick the count-and-character constructor.
      const std::string pair{a, b};
      int first = 0;
      // Stops at the first match, so "ji" gives 24 and not 34; a pair that no row spells leaves 0.
      for (int row = 1; row <= 84 && first == 0; ++row) {
        if (kana::IntToString(row) == pair) first = row;
      }
      // The lookup takes letter ordinals from 1 to 26, not characters: "ji" is passed as 10 and 9.
      EXPECT_EQ(kana::TwoLetterRow(a - 'a' + 1, b - 'a' + 1), first) << pair;
    }
  }
}

TEST(ThreeLetterRow, FindsShiChiTsuOnly) {
  EXPECT_EQ(kana::ThreeLetterRow(U's', U'h', U'i'), 23);
  EXPECT_EQ(kana::ThreeLetterRow(U'c', U'h', U'i'), 33);
  EXPECT_EQ(kana::ThreeLetterRow(U't', U's', U'u'), 36);
  EXPECT_EQ(kana::ThreeLetterRow(U's', U'h', U'a'), 0);
  EXPECT_EQ(kana::ThreeLetterRow(U'S', U'H', U'I'), 0);  // callers lower-case first
}

// 0 and 27 lie just outside the ordinals 1 to 26 of a to z.
TEST(FromRoma, OrdinalsOutsideTheLettersHaveNoKana) {
  EXPECT_EQ(kana::FromRoma(0), 0);
  EXPECT_EQ(kana::FromRoma(27), 0);
}

struct OrdinalCase {
  const char* name;
  char32_t c;
  int ordinal;
};
void PrintTo(const OrdinalCase& c, std::ostream* os) { *os << c.name; }

// The ordinal is the distance from U+3040: ん is U+3093, which gives 83. ゔ follows it directly at
// U+3094 but must give 0, so the range ends at ん.
constexpr OrdinalCase kHiraganaOrdinals[] = {
    {"small_a", U'ぁ', 1},
    {"a", U'あ', 2},
    {"small_tsu", U'っ', 35},
    {"small_ya", U'ゃ', 67},
    {"small_wa", U'ゎ', 78},
    {"n", U'ん', 83},
    {"before_the_block", U'\u3040', 0},
    {"vu", U'ゔ', 0},
    {"filler", U'〓', 0},
    {"letter", U'a', 0},
    {"katakana", U'カ', 0},
    {"half_width", U'ｱ', 0},
    {"kanji", U'漢', 0},
};

class HiraganaOrdinal : public testing::TestWithParam<OrdinalCase> {};

TEST_P(HiraganaOrdinal, NumbersTheHiraganaBlockOnly) {
  EXPECT_EQ(kana::HiraganaOrdinal(GetParam().c), GetParam().ordinal);
}

INSTANTIATE_TEST_SUITE_P(Tables, HiraganaOrdinal, testing::ValuesIn(kHiraganaOrdinals), RowName());

TEST(KanaOfOrdinal, FillerBlockAndVu) {
  EXPECT_EQ(kana::KanaOfOrdinal(0), U'〓');
  EXPECT_EQ(kana::KanaOfOrdinal(1), U'ぁ');
  EXPECT_EQ(kana::KanaOfOrdinal(35), U'っ');
  EXPECT_EQ(kana::KanaOfOrdinal(83), U'ん');
  EXPECT_EQ(kana::KanaOfOrdinal(84), U'ゔ');
  // The round trip stops at 83 because ordinal 84 gives ゔ, which HiraganaOrdinal maps to 0.
  for (int n = 1; n <= 83; ++n) EXPECT_EQ(kana::HiraganaOrdinal(kana::KanaOfOrdinal(n)), n);
}

// The signs are the direct neighbours of A to Z and a to z. U+0161 and U+0141 have the low bytes
// of 'a' and 'A', so cutting the character to one byte before the range check would wrongly give
// 1.
constexpr OrdinalCase kLetterOrdinals[] = {
    {"a", U'a', 1},
    {"capital_a", U'A', 1},
    {"z", U'z', 26},
    {"capital_z", U'Z', 26},
    {"n", U'n', 14},
    {"capital_n", U'N', 14},
    {"at_sign", U'@', 0},
    {"bracket", U'[', 0},
    {"backtick", U'`', 0},
    {"brace", U'{', 0},
    {"digit", U'0', 0},
    {"space", U' ', 0},
    {"full_width_a", U'Ａ', 0},
    {"full_width_small_a", U'ａ', 0},
    {"e_acute", U'É', 0},
    {"s_caron", U'\u0161', 0},
    {"l_stroke", U'\u0141', 0},
    {"hiragana", U'あ', 0},
};

class LetterOrdinal : public testing::TestWithParam<OrdinalCase> {};

TEST_P(LetterOrdinal, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(kana::LetterOrdinal(GetParam().c), GetParam().ordinal);
}

INSTANTIATE_TEST_SUITE_P(Tables, LetterOrdinal, testing::ValuesIn(kLetterOrdinals), RowName());

}  // namespace
