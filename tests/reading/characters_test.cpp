// Where a run too long to analyse at once is cut: after a sentence end, else after a blank or
// punctuation, else between two grapheme clusters, never inside one.

#include "reading/characters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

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

}  // namespace
