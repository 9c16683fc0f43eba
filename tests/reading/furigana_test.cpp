#include "reading/furigana.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/text_cases.h"

namespace {

using orv_test::Utf8;
using reading::Ruby;

// The pieces as one string, each reading in [ ] right after its text: 行[い]きます.
std::u32string Shown(const std::vector<Ruby>& pieces) {
  std::u32string shown;
  for (const Ruby& piece : pieces) {
    shown.append(piece.text);
    if (!piece.reading.empty()) shown.append(U"[").append(piece.reading).append(U"]");
  }
  return shown;
}

std::u32string Joined(const std::vector<Ruby>& pieces) {
  std::u32string joined;
  for (const Ruby& piece : pieces) joined.append(piece.text);
  return joined;
}

// A word, the reading the analyser gives it (in hiragana), and the word with that reading put
// over its kanji as a careful reader would.
struct Word {
  const char* name;
  std::u32string_view word, reading, aligned;
};
void PrintTo(const Word& w, std::ostream* os) { *os << w.name; }

// clang-format off
constexpr Word kWords[] = {
    // Okurigana after the kanji.
    {"VerbStem", U"行き", U"いき", U"行[い]き"},
    {"PoliteVerb", U"行きます", U"いきます", U"行[い]きます"},
    {"IchidanVerb", U"食べる", U"たべる", U"食[た]べる"},
    {"Adjective", U"大きい", U"おおきい", U"大[おお]きい"},
    {"LongOkurigana", U"美しい", U"うつくしい", U"美[うつく]しい"},
    {"ReadingEndsLikeItsOkurigana", U"近づく", U"ちかづく", U"近[ちか]づく"},
    {"TwoKanjiThenKana", U"勉強する", U"べんきょうする", U"勉強[べんきょう]する"},
    {"SmallTsuAfterKanji", U"行った", U"いった", U"行[い]った"},
    // Kana before the kanji.
    {"HonorificO", U"お茶", U"おちゃ", U"お茶[ちゃ]"},
    {"HonorificGo", U"ご飯", U"ごはん", U"ご飯[はん]"},
    {"KanaOnBothSides", U"お母さん", U"おかあさん", U"お母[かあ]さん"},
    // Kana inside the word.
    {"SmallTsuInside", U"引っ越し", U"ひっこし", U"引[ひ]っ越[こ]し"},
    {"OkuriganaInsideAndAfter", U"取り扱い", U"とりあつかい", U"取[と]り扱[あつか]い"},
    {"LongReadingInside", U"申し込み", U"もうしこみ", U"申[もう]し込[こ]み"},
    {"NoInside", U"日の出", U"ひので", U"日[ひ]の出[で]"},
    {"SameKanaTwice", U"受け付け", U"うけつけ", U"受[う]け付[つ]け"},
    {"KanaOfTheNextReading", U"書き換え", U"かきかえ", U"書[か]き換[か]え"},
    {"OkuriganaStartsTheNextReading", U"好き嫌い", U"すききらい", U"好[す]き嫌[きら]い"},
    {"ReadingIsTheKanaAfterIt", U"言い合い", U"いいあい", U"言[い]い合[あ]い"},
    {"RepeatedWord", U"生き生き", U"いきいき", U"生[い]き生[い]き"},
    {"RepeatedWithParticle", U"日に日に", U"ひにひに", U"日[ひ]に日[ひ]に"},
    {"SmallTsuBetweenKanjiRuns", U"一人っ子", U"ひとりっこ", U"一人[ひとり]っ子[こ]"},
    {"SmallTsuBeforeLastKanji", U"取っ手", U"とって", U"取[と]っ手[て]"},
    // Readings of a whole run of kanji, which no kanji of it has alone.
    {"Today", U"今日", U"きょう", U"今日[きょう]"},
    {"Adult", U"大人", U"おとな", U"大人[おとな]"},
    {"Tomorrow", U"明日", U"あした", U"明日[あした]"},
    {"GreetingWithKana", U"今日は", U"こんにちは", U"今日[こんにち]は"},
    {"WholeRunThenOkurigana", U"大人しい", U"おとなしい", U"大人[おとな]しい"},
    // The word's kana cannot be found in its reading: the whole word takes the whole reading.
    {"KanaMissingFromReading", U"食べる", U"くう", U"食べる[くう]"},
    {"KanaOutOfPlace", U"お茶", U"ちゃお", U"お茶[ちゃお]"},
    {"NothingLeftForTheKanji", U"お茶", U"お", U"お茶[お]"},
    {"NoKanjiReadsFromASmallKana", U"お茶", U"おっちゃ", U"お茶[おっちゃ]"},
    {"NAfterKanji", U"見ん", U"みん", U"見[み]ん"},
    // Katakana in the word match their hiragana in the reading.
    {"KatakanaBeforeKanji", U"タバコ屋", U"たばこや", U"タバコ屋[や]"},
    {"LongVowelMark", U"ラーメン屋", U"らーめんや", U"ラーメン屋[や]"},
    {"KatakanaAfterKanji", U"消しゴム", U"けしごむ", U"消[け]しゴム"},
    {"KatakanaThatIsNotInTheReading", U"ガス代", U"でんきだい", U"ガス代[でんきだい]"},
    // Numbers and counters.
    {"Counter", U"三本", U"さんぼん", U"三本[さんぼん]"},
    {"CounterWithSmallKe", U"三ヶ月", U"さんかげつ", U"三ヶ月[さんかげつ]"},
    {"DigitWithCounter", U"3本", U"さんぼん", U"3本[さんぼん]"},
    {"NativeCounter", U"一つ", U"ひとつ", U"一[ひと]つ"},
    {"KanjiZero", U"〇円", U"れいえん", U"〇円[れいえん]"},
    // The repeat mark belongs to the run before it.
    {"RepeatMark", U"時々", U"ときどき", U"時々[ときどき]"},
    {"RepeatMarkInsideName", U"佐々木", U"ささき", U"佐々木[ささき]"},
    {"RepeatMarkThenKana", U"色々な", U"いろいろな", U"色々[いろいろ]な"},
    // Nothing to read.
    {"Kana", U"ます", U"ます", U"ます"},
    {"Katakana", U"コーヒー", U"こーひー", U"コーヒー"},
    {"Latin", U"ABC", U"えーびーしー", U"ABC"},
    {"NoReading", U"東京", U"", U"東京"},
    {"Empty", U"", U"", U""},
    // Too long to search: one piece.
    {"VeryLongWord",
     U"取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い",
     U"とりあつかい",
     U"取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い取り扱い[とりあつかい]"},
};
// clang-format on

class AlignReadingTest : public testing::TestWithParam<Word> {};

TEST_P(AlignReadingTest, PutsEachReadingOverItsKanji) {
  const Word& w = GetParam();
  std::vector<Ruby> pieces;
  AlignReading(w.word, w.reading, pieces);
  EXPECT_EQ(Utf8(Shown(pieces)), Utf8(w.aligned));
  EXPECT_EQ(Utf8(Joined(pieces)), Utf8(w.word));
}

INSTANTIATE_TEST_SUITE_P(Words, AlignReadingTest, testing::ValuesIn(kWords), orv_test::RowName{});

TEST(AlignReading, AppendsAfterWhatIsThere) {
  std::vector<Ruby> pieces = {{U"へ", {}}};
  AlignReading(U"行き", U"いき", pieces);
  EXPECT_EQ(Utf8(Shown(pieces)), Utf8(U"へ行[い]き"));
}

TEST(AlignReading, ReadingsPointIntoTheGivenReading) {
  const std::u32string word = U"取り扱い", reading = U"とりあつかい";
  std::vector<Ruby> pieces;
  AlignReading(word, reading, pieces);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[2].reading.data(), reading.data() + 2);
  EXPECT_EQ(pieces[3].text.data(), word.data() + 3);
}

// A line of text, the words an analyser found in it (place, reading), and the pieces.
struct Line {
  const char* name;
  std::u32string_view text, readings;
  std::vector<reading::WordReading> words;
  std::u32string_view aligned;
};
void PrintTo(const Line& l, std::ostream* os) { *os << l.name; }

const Line kLines[] = {
    {"WordsAtBothEnds",
     U"東京へ行き",
     U"とうきょういき",
     {{0, 2, 0, 5}, {3, 5, 5, 7}},
     U"東京[とうきょう]へ行[い]き"},
    {"TextAroundAWord", U"「お茶」です", U"おちゃ", {{1, 3, 0, 3}}, U"「お茶[ちゃ]」です"},
    {"LinesApart",
     U"昨日\n今日",
     U"きのうきょう",
     {{0, 2, 0, 3}, {3, 5, 3, 6}},
     U"昨日[きのう]\n今日[きょう]"},
    {"NoWords", U"ですます\n", U"", {}, U"ですます\n"},
    {"WordOutsideTheText", U"東京", U"とうきょう", {{0, 3, 0, 5}}, U"東京"},
    {"OverlappingWordSkipped",
     U"東京都",
     U"とうきょうとうきょうと",
     {{0, 2, 0, 5}, {1, 3, 5, 11}},
     U"東京[とうきょう]都"},
    {"ReadingOutsideTheReadings", U"東京", U"とう", {{0, 2, 0, 5}}, U"東京"},
};

class AlignTextTest : public testing::TestWithParam<Line> {};

TEST_P(AlignTextTest, KeepsEveryCharacterAndReadsTheWords) {
  const Line& l = GetParam();
  const std::vector<Ruby> pieces = reading::AlignText(l.text, l.readings, l.words);
  EXPECT_EQ(Utf8(Shown(pieces)), Utf8(l.aligned));
  EXPECT_EQ(Utf8(Joined(pieces)), Utf8(l.text));
}

INSTANTIATE_TEST_SUITE_P(Lines, AlignTextTest, testing::ValuesIn(kLines), orv_test::RowName{});

}  // namespace
