/*
 * Checks where a text may be cut without changing how it converts. Two tables pin down CanCutAfter
 * and IsEndSpace one character at a time. The last suite then shows what CanCutAfter has to
 * guarantee: random texts are converted whole and in pieces, and both results must agree for each
 * conversion listed.
 */
#include "kana/cut_points.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "tests/support/text_cases.h"

namespace {

using orv_test::Utf8;

struct CharsCase {
  const char* name;
  std::u32string_view chars;
  bool holds;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const CharsCase& c, std::ostream* os) { *os << c.name; }

// The false rows hold characters that can convert together with what follows, such as k before a,
// っ before か, or ｶ before ﾞ. The two block rows fix the limits from both sides: U+303F and U+3100
// allow a cut while U+3040 and U+30FF do not, and likewise U+FF65 and U+FFA0 against U+FF66 and
// U+FF9F.
constexpr CharsCase kCutAfter[] = {
    {"blanks", U" \u3000\n\t", true},
    {"digits_and_ascii_punctuation", U"1'-@[`{", true},
    {"kanji_and_cjk_punctuation", U"漢。〓", true},
    {"latin_beyond_ascii_and_emoji", U"éＡ😀", true},
    {"half_width_punctuation", U"｡･", true},
    {"just_outside_the_blocks", U"\u303F\u3100\uFF65\uFFA0", true},
    {"letters", U"azAZ", false},
    {"hiragana", U"あんゖゝ", false},
    {"katakana_and_long_vowel", U"カヶーヽ", false},
    {"half_width_kana_and_marks", U"ｦﾝｰﾞﾟ", false},
    {"voicing_marks", U"゛\u3099", false},
    {"ends_of_the_blocks", U"\u3040\u30FF\uFF66\uFF9F", false},
};

class CutAfter : public testing::TestWithParam<CharsCase> {};

TEST_P(CutAfter, HoldsForNoCharacterAConversionReadsWithItsNeighbours) {
  for (char32_t c : GetParam().chars) {
    EXPECT_EQ(kana::CanCutAfter(c), GetParam().holds) << Utf8(std::u32string(1, c));
  }
}

INSTANTIATE_TEST_SUITE_P(CutPoints, CutAfter, testing::ValuesIn(kCutAfter), orv_test::RowName());

// Tab and newline allow a cut after them in the table above, yet are no end spaces, so the two
// predicates cannot stand in for each other.
constexpr CharsCase kEndSpaces[] = {
    {"plain_and_ideographic", U" \u3000", true},
    {"other_blanks", U"\t\n\r\u00A0\u2003\uFEFF", false},
    {"kana_and_letters", U"あアｱa", false},
};

class EndSpace : public testing::TestWithParam<CharsCase> {};

TEST_P(EndSpace, IsOnlyThePlainAndIdeographicSpace) {
  for (char32_t c : GetParam().chars) {
    EXPECT_EQ(kana::IsEndSpace(c), GetParam().holds) << Utf8(std::u32string(1, c));
  }
}

INSTANTIATE_TEST_SUITE_P(CutPoints, EndSpace, testing::ValuesIn(kEndSpaces), orv_test::RowName());

// Each conversion, applied to the pieces of a text cut after every character that
// CanCutAfter allows, gives what it gives for the whole text.
struct ConversionCase {
  const char* name;
  std::u32string (*convert)(std::u32string_view);
};
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

constexpr ConversionCase kConversions[] = {
    {"roma_to_hira", kana::RomaToHira},
    {"hira_to_roma", kana::HiraToRoma},
    {"to_katakana", kana::ToKatakana},
    {"to_hiragana", kana::ToHiragana},
};

constexpr std::u32string_view kAlphabet[] = {
    U"k",      U"y",  U"o",  U"u",  U"n",  U"s",  U"h",  U"t",  U"j",  U"x",      U"a",
    U"K",      U"Y",  U"き", U"し", U"ち", U"っ", U"ゃ", U"ょ", U"ん", U"あ",     U"ゝ",
    U"カ",     U"ッ", U"ャ", U"ｶ",  U"ﾊ",  U"ｯ",  U"ﾞ",  U"ﾟ",  U"ー", U"\u3099", U" ",
    U"\u3000", U"\n", U"'",  U"1",  U"漢", U"。", U"é",  U"😀"};

class PiecesAtCutPoints : public testing::TestWithParam<ConversionCase> {};

TEST_P(PiecesAtCutPoints, ConvertLikeTheWhole) {
  const auto convert = GetParam().convert;
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(20240607);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kAlphabet) - 1);
  for (int round = 0; round < 1000; ++round) {
    std::u32string text;
    for (int i = 0; i < 40; ++i) text += kAlphabet[pick(random)];
    std::u32string pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (kana::CanCutAfter(text[i])) {
        // The piece includes the character the cut follows: in "ka n" the blank at index 2 closes
        // the piece "ka ", and the next one starts at 3.
        pieces += convert(std::u32string_view(text).substr(start, i + 1 - start));
        start = i + 1;
      }
    }
    // What follows the last cut is still unconverted; it is empty when the text ends on a
    // character that allows a cut.
    pieces += convert(std::u32string_view(text).substr(start));
    ASSERT_EQ(Utf8(pieces), Utf8(convert(text))) << Utf8(text);
  }
}

INSTANTIATE_TEST_SUITE_P(CutPoints, PiecesAtCutPoints, testing::ValuesIn(kConversions),
                         orv_test::RowName());

}  // namespace
