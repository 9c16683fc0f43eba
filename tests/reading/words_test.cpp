#include "reading/words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// A feature string and the fields the readers use from it, and the tags they make.
struct Features {
  const char* name;
  std::string_view feature, part_of_speech, detail, detail2, conjugation, reading, pronunciation;
  unsigned tags;
};

using namespace reading;  // the Tag bits
void PrintTo(const Features& f, std::ostream* os) { *os << f.name; }

// clang-format off
constexpr Features kFeatures[] = {
    {"KnownNoun", "名詞,固有名詞,地域,一般,*,*,東京,トウキョウ,トーキョー",
     "名詞", "固有名詞", "地域", "*", "トウキョウ", "トーキョー", kNoun | kProperNoun},
    {"Verb", "動詞,自立,*,*,五段・カ行促音便,連用形,行く,イキ,イキ",
     "動詞", "自立", "*", "五段・カ行促音便", "イキ", "イキ", kVerb},
    {"Copula", "助動詞,*,*,*,特殊・デス,基本形,です,デス,デス",
     "助動詞", "*", "*", "特殊・デス", "デス", "デス", kAuxiliary | kCopula},
    {"PlainCopula", "助動詞,*,*,*,特殊・ダ,基本形,だ,ダ,ダ",
     "助動詞", "*", "*", "特殊・ダ", "ダ", "ダ", kAuxiliary | kCopula},
    {"Auxiliary", "助動詞,*,*,*,特殊・マス,連用形,ます,マシ,マシ",
     "助動詞", "*", "*", "特殊・マス", "マシ", "マシ", kAuxiliary},
    {"DependentVerb", "動詞,非自立,*,*,一段,基本形,いる,イル,イル",
     "動詞", "非自立", "*", "一段", "イル", "イル", kVerb | kDependent},
    {"Adjective", "形容詞,自立,*,*,形容詞・アウオ段,基本形,高い,タカイ,タカイ",
     "形容詞", "自立", "*", "形容詞・アウオ段", "タカイ", "タカイ", kAdjective},
    {"ConnectiveParticle", "助詞,接続助詞,*,*,*,*,て,テ,テ",
     "助詞", "接続助詞", "*", "*", "テ", "テ", kParticle | kConjunctive},
    {"Prefix", "接頭詞,名詞接続,*,*,*,*,お,オ,オ", "接頭詞", "名詞接続", "*", "*", "オ", "オ", kPrefix},
    {"Number", "名詞,数,*,*,*,*,三,サン,サン", "名詞", "数", "*", "*", "サン", "サン", kNoun | kNumber},
    {"Counter", "名詞,接尾,助数詞,*,*,*,本,ホン,ホン", "名詞", "接尾", "助数詞", "*", "ホン", "ホン",
     kNoun | kSuffix | kCounter},
    // A word the dictionary does not know has seven fields and so no reading.
    {"UnknownWord", "名詞,固有名詞,人名,名,*,*,*", "名詞", "固有名詞", "人名", "*", "", "",
     kNoun | kProperNoun},
    {"NoReading", "記号,一般,*,*,*,*,*,*,*", "記号", "一般", "*", "*", "", "", 0},
    {"ReadingNotUtf8", "名詞,一般,*,*,*,*,x,\xE3\x82,\xFF\xFE", "名詞", "一般", "*", "*", "", "", kNoun},
    {"ExtraFieldsAfterThePronunciation", "名詞,一般,*,*,*,*,本,ホン,ホン,extra,more",
     "名詞", "一般", "*", "*", "ホン", "ホン", kNoun},
    // A value is told by the whole field: 名詞 is not 名詞接続, nor 数 数詞.
    {"WholeFieldsOnly", "名詞接続,数詞,*,*,特殊・ダダ,*,x,エ,エ", "名詞接続", "数詞", "*", "特殊・ダダ", "エ", "エ", 0},
    {"FewerFields", "名詞", "名詞", "", "", "", "", "", kNoun},
    {"Empty", "", "", "", "", "", "", "", 0},
};
// clang-format on

class ParseFeaturesTest : public testing::TestWithParam<Features> {};

// The fields come out the same wherever the string starts and ends relative to the 16-byte
// blocks the scan reads.
TEST_P(ParseFeaturesTest, GivesTheFieldsUsedAtEveryAlignment) {
  const Features& f = GetParam();
  for (std::size_t offset = 0; offset < 32; ++offset) {
    SCOPED_TRACE(offset);
    std::string buffer(offset, '#');
    buffer.append(f.feature);
    reading::Word word;
    word.surface = "語";
    word.feature = buffer.c_str() + offset;
    reading::ParseFeatures(word);
    EXPECT_EQ(word.feature, nullptr);
    EXPECT_EQ(word.surface, "語");
    EXPECT_EQ(word.part_of_speech, f.part_of_speech);
    EXPECT_EQ(word.detail, f.detail);
    EXPECT_EQ(word.detail2, f.detail2);
    EXPECT_EQ(word.conjugation, f.conjugation);
    EXPECT_EQ(word.reading, f.reading);
    EXPECT_EQ(word.pronunciation, f.pronunciation);
    EXPECT_EQ(word.tags, f.tags);
  }
}
INSTANTIATE_TEST_SUITE_P(Features, ParseFeaturesTest, testing::ValuesIn(kFeatures),
                         [](const testing::TestParamInfo<Features>& i) { return i.param.name; });

// A word made by a pass, with no feature string, keeps the features it was given.
TEST(ParseFeatures, KeepsTheFeaturesOfAWordWithoutAString) {
  reading::Word word;
  word.surface = "三本";
  word.reading = "サンボン";
  reading::ParseFeatures(word);
  EXPECT_EQ(word.reading, "サンボン");
}

// The pronunciation of a word with kanji as the pronounced text says it: a ー where the reading
// has a vowel of its own (い after an i or e) is that い; every other ー stays, and a reading of
// another length than the pronunciation is never set beside it.
struct Said {
  const char* name;
  std::string_view reading, pronunciation, said;
};
void PrintTo(const Said& s, std::ostream* os) { *os << s.name; }
// clang-format off
constexpr Said kPronounced[] = {
    {"IiAfterAnI", "ニイガタ", "ニーガタ", "ニイガタ"},
    {"EiAfterAnE", "シレイトウ", "シレートウ", "シレイトウ"},
    {"EveryIiOfTheWord", "キイキイゴエ", "キーキーゴエ", "キイキイゴエ"},
    {"OuStaysLong", "トウキョウ", "トーキョー", "トーキョー"},
    {"AaStaysLong", "オカアサン", "オカーサン", "オカーサン"},
    {"EeStaysLong", "ネエサン", "ネーサン", "ネーサン"},
    {"NoLongMark", "センセイ", "センセイ", "センセイ"},
    // Set side by side, each of these would put an イ in place of the ー.
    {"ReadingLonger", "ニイガタタ", "ニーガタ", "ニーガタ"},
    {"ReadingShorter", "ニイ", "ニーガタ", "ニーガタ"},
    {"NoReading", "", "ニーガタ", "ニーガタ"},
};
// clang-format on
class PronouncedTest : public testing::TestWithParam<Said> {};
TEST_P(PronouncedTest, KeepsTheVowelsOfTheReadingThatStandOnTheirOwn) {
  reading::Word word;
  word.surface = "語";
  word.reading = GetParam().reading;
  word.pronunciation = GetParam().pronunciation;
  std::string kept = "left over";
  EXPECT_EQ(reading::Pronounced(word, kept), GetParam().said);
}
INSTANTIATE_TEST_SUITE_P(Pronounced, PronouncedTest, testing::ValuesIn(kPronounced),
                         [](const testing::TestParamInfo<Said>& i) { return i.param.name; });

// A word written in kana, each character through SaidInstead: only a は へ を that the
// pronunciation, as long as the writing, says as ワ エ オ changes.
struct SaidInKana {
  const char* name;
  std::string_view surface, pronunciation, said;
};
void PrintTo(const SaidInKana& s, std::ostream* os) { *os << s.name; }
// clang-format off
constexpr SaidInKana kSaidInKana[] = {
    {"HaSaidWa", "こんにちは", "コンニチワ", "こんにちわ"},
    {"KatakanaHaSaidWa", "コンバンハ", "コンバンワ", "コンバンワ"},
    {"HeSaidE", "いへ", "イエ", "いえ"},
    {"WoSaidO", "かをる", "カオル", "かおる"},
    {"HaSaidHa", "はい", "ハイ", "はい"},
    {"WaWrittenWa", "わかる", "ワカル", "わかる"},
    // Set side by side, each of these would put a わ in place of the は.
    {"PronunciationShorter", "ではー", "デワ", "ではー"},
    {"PronunciationLonger", "では", "デワー", "では"},
    {"NoPronunciation", "こんにちは", "", "こんにちは"},
};
// clang-format on
class SaidInsteadTest : public testing::TestWithParam<SaidInKana> {};
TEST_P(SaidInsteadTest, ChangesOnlyWhatThePronunciationSaysOtherwise) {
  reading::Word word;
  word.surface = GetParam().surface;
  word.pronunciation = GetParam().pronunciation;
  std::string out(word.surface);
  for (std::size_t i = 0; i < out.size(); i += reading::SequenceLength(out[i])) {
    if (const char32_t said = reading::SaidInstead(word, i, reading::CharacterAt(out, i)))
      reading::EncodeInPlace(said, out, i);
  }
  EXPECT_EQ(out, GetParam().said);
}
INSTANTIATE_TEST_SUITE_P(SaidInstead, SaidInsteadTest, testing::ValuesIn(kSaidInKana),
                         [](const testing::TestParamInfo<SaidInKana>& i) { return i.param.name; });

}  // namespace
