// Where a run of text without breaks ends, sixteen bytes at a time or one character at a
// time; and where a run too long to analyse at once is cut: after a sentence end, else after
// a blank or punctuation, else between two grapheme clusters, never inside one.

#include "reading/characters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/utf8_values.h"

namespace {

std::string Repeat(std::string_view unit, std::size_t times) {
  std::string s;
  for (std::size_t i = 0; i < times; ++i) s += unit;
  return s;
}

struct Cut {
  const char* name;
  std::string text;    // the run and what follows it
  std::size_t length;  // the bytes analysed at once; 0: the whole text
  std::string first;   // the first part
};
void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

const Cut kCuts[] = {
    // Eleven characters: the second half is after the sixth to after the eleventh.
    {"AfterTheLastSentenceEnd", "あい、うえお。かき、く", 0, "あい、うえお。"},
    {"AsciiSentenceEnd", "あい うえお!かき く", 0, "あい うえお!"},
    {"ElseAfterTheLastBlank", "あいうえお かきくけこ", 0, "あいうえお "},
    {"ElseAfterTheLastPunctuation", "あいうえお「かきくけこ", 0, "あいうえお「"},
    {"SentenceEndOnlyInTheSecondHalf", "。" + Repeat("あ", 9) + " " + Repeat("い", 9), 0,
     "。" + Repeat("あ", 9) + " "},
    {"ElseBetweenClusters", Repeat("あ", 10), 21, Repeat("あ", 7)},
    {"NotBeforeAVoicingMark", Repeat("か\u3099", 6), 27, Repeat("か\u3099", 4)},
    {"NotBeforeACombiningAccent", Repeat("e\u0301", 8), 15, Repeat("e\u0301", 5)},
    {"NotAfterAZeroWidthJoiner", Repeat("👩\u200D", 6), 28, Repeat("👩\u200D", 4)},
    {"NotInsideAFlag", Repeat("🇯🇵", 3), 20, "🇯🇵🇯🇵"},
};

class CutLongRunTest : public testing::TestWithParam<Cut> {};
TEST_P(CutLongRunTest, CutsWhereNoWordOrClusterIsSplit) {
  const Cut& c = GetParam();
  const std::size_t length = c.length == 0 ? c.text.size() : c.length;
  ASSERT_LE(length, c.text.size());
  EXPECT_EQ(c.text.substr(0, reading::CutLongRun(c.text, length)), c.first);
}
INSTANTIATE_TEST_SUITE_P(Cuts, CutLongRunTest, testing::ValuesIn(kCuts),
                         [](const testing::TestParamInfo<Cut>& i) { return i.param.name; });

// Each break stands in the first sixteen bytes, which the scan reads at once.
struct RunCase {
  const char* name;
  std::string text;
  std::size_t most;  // characters
  std::size_t bytes, characters;
  bool digit;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const RunCase kRuns[] = {
    {"Empty", "", 4096, 0, 0, false},
    {"ToTheEnd", "東京へ行きます", 4096, 21, 7, false},
    {"StopsAtALineFeed", "あいう\nえ" + Repeat("お", 5), 4096, 9, 3, false},
    {"StopsAtDel", "ab\x7F" + Repeat("c", 20), 4096, 2, 2, false},
    {"StopsAtAC1Control", "abc\xC2\x85" + Repeat("x", 20), 4096, 3, 3, false},
    {"StopsAtTheLineSeparator", "東京\u2028" + Repeat("x", 20), 4096, 6, 2, false},
    {"NoBreakSpaceAndDashesAreNoBreaks", Repeat("a\u00A0b\u2014c\u2026", 4) + "\n", 4096, 44, 24,
     false},
    {"AsciiDigit", "あ3い", 4096, 7, 3, true},
    {"FullWidthDigitIsNoAsciiDigit", "３月", 4096, 6, 2, false},
    {"DigitInABlock", "5" + Repeat("a", 31), 4096, 32, 32, true},
    {"DigitAfterTheBlocks", Repeat("あ", 11) + "5", 4096, 34, 12, true},
    {"BreakInTheSecondBlock", Repeat("a", 20) + "\x01" + Repeat("b", 20), 4096, 20, 20, false},
    {"CharacterAcrossABlockEdge", Repeat("a", 15) + "あ\t", 4096, 18, 16, false},
    {"AtMostMostCharacters", Repeat("あ", 40), 20, 60, 20, false},
    {"MostReachedInsideABlock", Repeat("a", 40), 10, 10, 10, false},
    {"MostReachedAtABlockEdge", Repeat("a", 40), 32, 32, 32, false},
    {"MostReachedBeforeANoBreakSpace", "aaa\u00A0" + Repeat("b", 20), 3, 3, 3, false},
    {"PastANoBreakSpaceToTheBreak", "aaa\u00A0" + Repeat("b", 20) + "\n", 4096, 25, 24, false},
    {"ManyBlocks", Repeat("漢字かな", 100) + "\r\n", 4096, 1200, 400, false},
};

class FindRunTest : public testing::TestWithParam<RunCase> {};
TEST_P(FindRunTest, EndsAtTheFirstBreakOrTheMost) {
  const RunCase& c = GetParam();
  const reading::Run run = reading::FindRun(c.text, c.most);
  EXPECT_EQ(run.bytes, c.bytes);
  EXPECT_EQ(run.characters, c.characters);
  EXPECT_EQ(run.digit, c.digit);
}
INSTANTIATE_TEST_SUITE_P(Runs, FindRunTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<RunCase>& i) { return i.param.name; });

// The readings of kanji copy a word that OnlyKanaOrAscii passes without asking WrittenWith:
// every character it passes has neither kanji nor digit, and it passes all ASCII but the digits
// and all kana of U+3040–U+30FF, alone and in a word of several.
TEST(OnlyKanaOrAsciiTest, PassesOnlyWhatHasNoKanjiNorDigit) {
  std::string all_kana;
  for (char32_t c = 0; c < 0x30000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string one = orv_test::Encode(std::u32string(1, c));
    const reading::Written written = reading::WrittenWith(one);
    const bool passes = reading::OnlyKanaOrAscii(one);
    const auto code = static_cast<unsigned>(c);
    if (passes) {
      EXPECT_FALSE(written.kanji || written.digit) << "U+" << std::hex << code;
    }
    const bool kana = c >= 0x3040 && c <= 0x30FF;
    EXPECT_EQ(passes, kana || (c < 0x80 && !(c >= '0' && c <= '9'))) << "U+" << std::hex << code;
    if (kana) all_kana += one;
  }
  EXPECT_TRUE(reading::OnlyKanaOrAscii(all_kana + "abc!? "));
  EXPECT_FALSE(reading::OnlyKanaOrAscii(all_kana + "々"));
  EXPECT_FALSE(reading::OnlyKanaOrAscii("ひらがな3"));
  EXPECT_FALSE(reading::OnlyKanaOrAscii(std::string("か\xE3\x81", 5)));  // cut short
}

}  // namespace
