/*
 * Checks how a text is written out with the readings of its kanji in the Anki, HTML and
 * parenthesis formats. Each table row pairs a sample text with a format, a reading script and the
 * exact output expected. The parameterised test aligns the text with its readings and appends the
 * result to an empty string. Two further tests call the writer on output that already has content,
 * and the parser of format names on good and bad input.
 */
#include "convert/furigana_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/text_cases.h"

namespace {

using orv::FuriganaFormat;
using orv::Script;
using orv_test::Utf8;
using reading::WordReading;

// Texts with the words an analyser would find in them, their readings side by side.
struct Text {
  std::u32string_view text, readings;
  // Each entry is two half-open ranges counted in code points: begin and end in text, then begin
  // and end in readings. In kTokyo, {3, 5, 5, 7} pairs 行き with いき; the き they share ends up
  // outside the brackets, as 行[い]き.
  std::vector<WordReading> words;
};

const Text kTokyo = {U"東京へ行きます", U"とうきょういき", {{0, 2, 0, 5}, {3, 5, 5, 7}}};
const Text kTwoLines = {U"東京へ\n行きます", U"とうきょういき", {{0, 2, 0, 5}, {4, 6, 5, 7}}};
// Both \r and \n take an index, so 茶 sits at 4.
const Text kCrLf = {U"東京\r\n茶", U"とうきょうちゃ", {{0, 2, 0, 5}, {4, 5, 5, 7}}};
const Text kMarkup = {U"<a>&茶", U"ちゃ", {{4, 5, 0, 2}}};
// The blank at index 1 belongs to the text, so the Anki row expects two blanks before 東京: this one
// and the separator.
const Text kBlankBefore = {U"は 東京", U"とうきょう", {{2, 4, 0, 5}}};
const Text kKanaInside = {U"引っ越しとお茶", U"ひっこしおちゃ", {{0, 4, 0, 4}, {5, 7, 4, 7}}};
const Text kKanaOnly = {U"すし & <b>", U"", {}};

struct Row {
  const char* name;
  // A reference, so copying a row doesn't copy its Text; it must name an object that lives as long
  // as the tests, as the constants above do.
  const Text& in;
  FuriganaFormat format;
  // With nullopt the readings are expected in romaji.
  std::optional<Script> to;
  kana::RomajiStyle style;
  std::u32string_view out;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the row.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

constexpr auto kAnki = FuriganaFormat::Anki;
constexpr auto kHtml = FuriganaFormat::Html;
constexpr auto kParens = FuriganaFormat::Parens;
constexpr auto kClassic = kana::RomajiStyle::Classic;
constexpr auto kHepburn = kana::RomajiStyle::Hepburn;
constexpr auto kHira = Script::Hiragana;

// clang-format off
const Row kRows[] = {
    {"AnkiBlankBeforeAWordAfterText", kTokyo, kAnki, kHira, kClassic, U"東京[とうきょう]へ 行[い]きます"},
    {"AnkiNoBlankAtTheStartOfALine", kTwoLines, kAnki, kHira, kClassic, U"東京[とうきょう]へ\n行[い]きます"},
    {"AnkiNoBlankAfterCrLf", kCrLf, kAnki, kHira, kClassic, U"東京[とうきょう]\r\n茶[ちゃ]"},
    {"AnkiKeepsABlankOfTheText", kBlankBefore, kAnki, kHira, kClassic, U"は  東京[とうきょう]"},
    {"AnkiKanaInsideTheWord", kKanaInside, kAnki, kHira, kClassic, U"引[ひ]っ 越[こ]しとお 茶[ちゃ]"},
    {"AnkiLeavesMarkupAlone", kMarkup, kAnki, kHira, kClassic, U"<a>& 茶[ちゃ]"},
    {"HtmlRuby", kTokyo, kHtml, kHira, kClassic,
     U"<ruby>東京<rt>とうきょう</rt></ruby>へ<ruby>行<rt>い</rt></ruby>きます"},
    {"HtmlEscapes", kMarkup, kHtml, kHira, kClassic, U"&lt;a&gt;&amp;<ruby>茶<rt>ちゃ</rt></ruby>"},
    {"HtmlEscapesTextWithoutReadings", kKanaOnly, kHtml, kHira, kClassic, U"すし &amp; &lt;b&gt;"},
    {"HtmlBreaksLines", kTwoLines, kHtml, kHira, kClassic,
     U"<ruby>東京<rt>とうきょう</rt></ruby>へ<br>\n<ruby>行<rt>い</rt></ruby>きます"},
    {"HtmlOneBreakForCrLf", kCrLf, kHtml, kHira, kClassic,
     U"<ruby>東京<rt>とうきょう</rt></ruby><br>\r\n<ruby>茶<rt>ちゃ</rt></ruby>"},
    {"Parens", kTokyo, kParens, kHira, kClassic, U"東京(とうきょう)へ行(い)きます"},
    {"ParensKanaInsideTheWord", kKanaInside, kParens, kHira, kClassic, U"引(ひ)っ越(こ)しとお茶(ちゃ)"},
    {"ParensKeepLines", kTwoLines, kParens, kHira, kClassic, U"東京(とうきょう)へ\n行(い)きます"},
    {"KanaOnlyIsTheText", kKanaOnly, kParens, kHira, kClassic, U"すし & <b>"},
    {"ReadingsInKatakana", kTokyo, kAnki, Script::Katakana, kClassic, U"東京[トウキョウ]へ 行[イ]きます"},
    {"ReadingsInHepburn", kTokyo, kAnki, Script::Romaji, kHepburn, U"東京[tōkyō]へ 行[i]きます"},
    {"ReadingsInClassicRomaji", kTokyo, kParens, Script::Romaji, kClassic, U"東京(toukyou)へ行(i)きます"},
    {"NoToScriptIsRomaji", kKanaInside, kHtml, std::nullopt, kHepburn,
     U"<ruby>引<rt>hi</rt></ruby>っ<ruby>越<rt>ko</rt></ruby>しとお<ruby>茶<rt>cha</rt></ruby>"},
};
// clang-format on

class FuriganaFormatTest : public testing::TestWithParam<Row> {};

TEST_P(FuriganaFormatTest, WritesTheTextWithItsReadings) {
  const Row& r = GetParam();
  std::u32string out;
  orv::AppendFurigana(reading::AlignText(r.in.text, r.in.readings, r.in.words), r.format, r.to,
                      r.style, out);
  EXPECT_EQ(Utf8(out), Utf8(r.out));
}

INSTANTIATE_TEST_SUITE_P(Formats, FuriganaFormatTest, testing::ValuesIn(kRows),
                         orv_test::RowName{});

TEST(FuriganaFormat, AnkiContinuesTheLineThatTheOutputEndsIn) {
  std::u32string out = U"へ";
  // The piece is built by hand, without AlignText, so only the へ already in out can call for the
  // blank.
  orv::AppendFurigana({{U"行", U"い"}}, kAnki, kHira, kClassic, out);
  EXPECT_EQ(Utf8(out), Utf8(U"へ 行[い]"));
  // Assigning drops the first result; after a line feed no blank is due.
  out = U"へ\n";
  orv::AppendFurigana({{U"行", U"い"}}, kAnki, kHira, kClassic, out);
  EXPECT_EQ(Utf8(out), Utf8(U"へ\n行[い]"));
}

TEST(FuriganaFormat, ParsesItsNames) {
  EXPECT_EQ(orv::ParseFuriganaFormat("anki"), kAnki);
  EXPECT_EQ(orv::ParseFuriganaFormat("html"), kHtml);
  EXPECT_EQ(orv::ParseFuriganaFormat("parens"), kParens);
  // Names match exactly: a capital letter or a trailing blank is enough to give nullopt.
  for (std::string_view bad : {"", "Anki", "ruby", "html "})
    EXPECT_EQ(orv::ParseFuriganaFormat(bad), std::nullopt) << bad;
}

}  // namespace
