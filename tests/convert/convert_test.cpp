#include "convert/convert.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kana/cut_points.h"
#include "tests/support/text_cases.h"

namespace {

using orv::Script;
constexpr Script H = Script::Hiragana;
constexpr Script K = Script::Katakana;
constexpr Script R = Script::Romaji;
constexpr std::optional<Script> kNoTo = std::nullopt;

using orv_test::Utf8;

struct Case {
  const char* name;
  Script from;
  std::optional<Script> to;
  std::u32string_view in, out;
};

constexpr Case kTable[] = {
    // The same script: the very text, line breaks, spaces and case included.
    {"hira_to_hira", H, H, U" ひらがな カタカナ Kyo\n", U" ひらがな カタカナ Kyo\n"},
    {"kata_to_kata", K, K, U"  カナ  \n", U"  カナ  \n"},
    {"roma_to_roma", R, R, U" KyouTo\nSUSHI ", U" KyouTo\nSUSHI "},
    // The mappings, with everything that is not kana as it was typed.
    {"hira_to_kata", H, K, U" ひらがなカタカナ Abc 123 漢字\n",
     U" ヒラガナカタカナ Abc 123 漢字\n"},
    {"kata_to_hira", K, H, U"カタカナ ひらがな Abc 123", U"かたかな ひらがな Abc 123"},
    {"kata_to_hira_half_width", K, H, U"ｶﾞｯｺｳ", U"がっこう"},
    // Through the conversions of the kana core.
    {"hira_to_roma", H, R, U"きょうと", U"kyouto"},
    {"hira_to_roma_keeps_spaces", H, R, U"  きょうと \n", U"  kyouto \n"},
    {"hira_to_roma_leaves_katakana", H, R, U"とうきょう タワー", U"toukyou タワー"},
    {"kata_to_roma", K, R, U"キョウト", U"kyouto"},
    {"kata_to_roma_half_width", K, R, U"ｷｮｳﾄ", U"kyouto"},
    {"roma_to_hira", R, H, U"kyouto", U"きょうと"},
    {"roma_to_kata", R, K, U"kyouto", U"キョウト"},
    {"roma_to_kata_keeps_spaces", R, K, U"  sushi ", U"  スシ "},
    {"roma_to_kata_filler_passes", R, K, U"xa", U"〓〓〓"},
    // No To choice: the last column.
    {"roma_no_to", R, kNoTo, U" KyouTo ", U" KyouTo "},
    {"hira_no_to", H, kNoTo, U"きょうと", U"kyouto"},
    {"kata_no_to", K, kNoTo, U"  カナ  ", U"  kana  "},
    // Only Katakana to Hiragana removes spaces: plain and ideographic, at both ends only.
    {"kata_to_hira_strips_plain", K, H, U"  カナ  ", U"かな"},
    {"kata_to_hira_strips_ideographic", K, H, U"\u3000 カナ\u3000 ", U"かな"},
    {"kata_to_hira_keeps_inner", K, H, U" カ \u3000ナ ", U"か \u3000な"},
    {"kata_to_hira_keeps_other_blanks", K, H, U"\tカナ\n", U"\tかな\n"},
    {"kata_to_hira_only_spaces", K, H, U" \u3000 ", U""},
    {"kata_to_roma_keeps_spaces", K, R, U"  カナ  ", U"  kana  "},
    {"kata_to_kata_keeps_spaces", K, K, U"  カナ  ", U"  カナ  "},
    {"hira_to_kata_keeps_spaces", H, K, U"  かな  ", U"  カナ  "},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ConversionTable : public testing::TestWithParam<Case> {};

TEST_P(ConversionTable, ConvertGivesTheRow) {
  const Case& c = GetParam();
  EXPECT_EQ(Utf8(orv::Convert(c.from, c.to, c.in)), Utf8(c.out));
}

INSTANTIATE_TEST_SUITE_P(ConversionDispatch, ConversionTable, testing::ValuesIn(kTable),
                         orv_test::RowName());

// Every From/To pair, the missing To included, with a text of spaces at both ends, a
// half-width kana with its mark and full-width katakana: what Convert and
// ConvertKeepingSpaces give, and whether the pair strips.
struct PairCase {
  const char* name;
  Script from;
  std::optional<Script> to;
  bool strips;
  std::u32string_view converted, kept;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

constexpr std::u32string_view kSpaced = U" \u3000ｶﾞ カナ ";
constexpr PairCase kPairs[] = {
    {"hira_to_hira", H, H, false, kSpaced, kSpaced},
    {"hira_to_kata", H, K, false, kSpaced, kSpaced},
    {"hira_to_roma", H, R, false, kSpaced, kSpaced},
    {"hira_no_to", H, kNoTo, false, kSpaced, kSpaced},
    {"kata_to_hira", K, H, true, U"が かな", U" \u3000が かな "},
    {"kata_to_kata", K, K, false, kSpaced, kSpaced},
    {"kata_to_roma", K, R, false, U" \u3000ga kana ", U" \u3000ga kana "},
    {"kata_no_to", K, kNoTo, false, U" \u3000ga kana ", U" \u3000ga kana "},
    {"roma_to_hira", R, H, false, kSpaced, kSpaced},
    {"roma_to_kata", R, K, false, kSpaced, kSpaced},
    {"roma_to_roma", R, R, false, kSpaced, kSpaced},
    {"roma_no_to", R, kNoTo, false, kSpaced, kSpaced},
};

class EveryPair : public testing::TestWithParam<PairCase> {};

TEST_P(EveryPair, OnlyKatakanaToHiraganaStripsTheEnds) {
  const PairCase& c = GetParam();
  EXPECT_EQ(orv::StripsEndSpaces(c.from, c.to), c.strips);
  EXPECT_EQ(Utf8(orv::Convert(c.from, c.to, kSpaced)), Utf8(c.converted));
  EXPECT_EQ(Utf8(orv::ConvertKeepingSpaces(c.from, c.to, kSpaced)), Utf8(c.kept));
}

TEST_P(EveryPair, EmptyTextGivesEmptyResult) {
  EXPECT_EQ(orv::Convert(GetParam().from, GetParam().to, U""), U"");
}

INSTANTIATE_TEST_SUITE_P(ConversionDispatch, EveryPair, testing::ValuesIn(kPairs),
                         orv_test::RowName());

// Each character that CanCutAfter allows is a place where a long text may be cut and
// converted piece by piece; the pieces must give what the whole gives.
constexpr std::u32string_view kAlphabet[] = {
    U"k",      U"y",  U"o",      U"u",  U"n",  U"s",  U"h",  U"t",  U"j",  U"x",
    U"a",      U"K",  U"Y",      U"き", U"し", U"ち", U"っ", U"ゃ", U"ょ", U"ん",
    U"あ",     U"カ", U"ッ",     U"ャ", U"ｶ",  U"ﾊ",  U"ｯ",  U"ﾞ",  U"ﾟ",  U"ー",
    U"\u3099", U" ",  U"\u3000", U"\n", U"'",  U"1",  U"漢", U"。", U"é",  U"😀"};

TEST(ConversionDispatch, PiecesCutAtCutPointsGiveTheWhole) {
  std::mt19937 random(20240607);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kAlphabet) - 1);
  for (int round = 0; round < 300; ++round) {
    std::u32string text;
    for (int i = 0; i < 40; ++i) text += kAlphabet[pick(random)];
    for (Script from : {H, K, R}) {
      for (Script to : {H, K, R}) {
        std::u32string pieces;
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
          if (kana::CanCutAfter(text[i])) {
            pieces += orv::ConvertKeepingSpaces(
                from, to, std::u32string_view(text).substr(start, i + 1 - start));
            start = i + 1;
          }
        }
        pieces += orv::ConvertKeepingSpaces(from, to, std::u32string_view(text).substr(start));
        ASSERT_EQ(Utf8(pieces), Utf8(orv::ConvertKeepingSpaces(from, to, text)))
            << Utf8(text) << " from " << static_cast<int>(from) << " to " << static_cast<int>(to);
      }
    }
  }
}

}  // namespace
