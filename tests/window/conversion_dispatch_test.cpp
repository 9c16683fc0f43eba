/*
 * Checks the conversion that a From and an optional To script select, at two levels: the full
 * Convert, and ConvertKeepingSpaces, which leaves the spaces at the ends alone. A table fixes the
 * results pair by pair, and a later test ties the two levels together through StripsEndSpaces and
 * StripEndSpaces. The random test shows that a text converted in pieces, cut only where
 * CanCutAfter allows, equals the text converted whole. No state is shared, so the tests can run in
 * any order.
 */
#include "window/conversion_dispatch.h"

#include <gtest/gtest.h>

#include "tests/support/text_cases.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orv::Script;
constexpr Script H = Script::Hiragana;
constexpr Script K = Script::Katakana;
constexpr Script R = Script::Romaji;
// With no To, the table expects what Romaji as To would give: きょうと becomes kyouto, and text from
// Romaji stays as typed.
constexpr std::optional<Script> kNoTo = std::nullopt;

using orv_test::Utf8;

// The views point at string literals, which live as long as the program, so the table can be
// constexpr and owns nothing. The name serves only to tell a failing row.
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
    {"hira_to_kata", H, K, U" ひらがなカタカナ Abc 123 漢字\n", U" ヒラガナカタカナ Abc 123 漢字\n"},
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

TEST(ConversionDispatch, Table) {
  // EXPECT, not ASSERT: a failing row is reported and the rows after it still run.
  for (const Case& c : kTable) {
    EXPECT_EQ(Utf8(orv::Convert(c.from, c.to, c.in)), Utf8(c.out)) << c.name;
  }
}

// Three From scripts by four To choices, twelve pairs in all; in the failure message -1 means no
// To.
TEST(ConversionDispatch, EmptyTextGivesEmptyResultForEveryPair) {
  for (Script from : {H, K, R}) {
    for (std::optional<Script> to : {std::optional<Script>(H), std::optional<Script>(K),
                                     std::optional<Script>(R), kNoTo}) {
      EXPECT_EQ(orv::Convert(from, to, U""), U"")
          << static_cast<int>(from) << " to " << (to ? static_cast<int>(*to) : -1);
    }
  }
}

// Each character that CanCutAfter allows is a place where a long text may be cut and
// converted piece by piece; the pieces must give what the whole gives.
constexpr std::u32string_view kAlphabet[] = {
    U"k", U"y", U"o", U"u", U"n", U"s", U"h", U"t", U"j", U"x", U"a", U"K", U"Y",
    U"き", U"し", U"ち", U"っ", U"ゃ", U"ょ", U"ん", U"あ", U"カ", U"ッ", U"ャ",
    U"ｶ", U"ﾊ", U"ｯ", U"ﾞ", U"ﾟ", U"ー", U"\u3099",
    U" ", U"\u3000", U"\n", U"'", U"1", U"漢", U"。", U"é", U"😀"};

TEST(ConversionDispatch, PiecesCutAtCutPointsGiveTheWhole) {
  // The fixed seed gives the same texts on each run with the same standard library, so a failure
  // can be repeated.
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
          // "a 漢z" may be cut after the space and after 漢, which gives the pieces "a ", "漢" and
          // "z".
          if (orv::CanCutAfter(text[i])) {
            // Convert would not do here: from Katakana to Hiragana it strips each piece, and
            // spaces inside the whole text would be lost at the cuts.
            pieces += orv::ConvertKeepingSpaces(
                from, to, std::u32string_view(text).substr(start, i + 1 - start));
            start = i + 1;
          }
        }
        // The rest after the last cut. When the text ends at a cut point, start equals its size
        // and substr gives an empty view, which is valid.
        pieces += orv::ConvertKeepingSpaces(from, to, std::u32string_view(text).substr(start));
        // Stops at the first mismatch and prints the text with its pair of scripts.
        ASSERT_EQ(Utf8(pieces), Utf8(orv::ConvertKeepingSpaces(from, to, text)))
            << Utf8(text) << " from " << static_cast<int>(from) << " to "
            << static_cast<int>(to);
      }
    }
  }
}

TEST(ConversionDispatch, CutPoints) {
  for (char32_t c : std::u32string_view(U" \u3000\n\t1'-。漢é😀〓｡･")) {
    EXPECT_TRUE(orv::CanCutAfter(c)) << Utf8(std::u32string(1, c));
  }
  // What follows one of these may change how it is read: ｶ with ﾞ after it becomes が, and a Latin
  // letter may be only the start of a syllable.
  for (char32_t c : std::u32string_view(U"azAZあんゖゝカヶーヽｦﾝｰﾞﾟ゛\u3099")) {
    EXPECT_FALSE(orv::CanCutAfter(c)) << Utf8(std::u32string(1, c));
  }
}

TEST(ConversionDispatch, ConvertIsStripThenConvertKeepingSpaces) {
  // Spaces of both kinds in front, one behind and one inside, so that stripping and not stripping
  // give different inputs.
  constexpr std::u32string_view kText = U" \u3000ｶﾞ カナ ";
  for (Script from : {H, K, R}) {
    for (Script to : {H, K, R}) {
      const std::u32string_view in =
          orv::StripsEndSpaces(from, to) ? orv::StripEndSpaces(kText) : kText;
      EXPECT_EQ(orv::Convert(from, to, kText), orv::ConvertKeepingSpaces(from, to, in));
      // True for just one of the nine pairs; a new pair that strips must be added here and in the
      // table.
      EXPECT_EQ(orv::StripsEndSpaces(from, to), from == K && to == H);
    }
  }
}

}  // namespace
