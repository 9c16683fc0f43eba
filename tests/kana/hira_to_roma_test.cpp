#include "kana/classic/hira_to_roma.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/text_cases.h"

namespace {

using orv_test::Case;

class HiraToRomaTest : public testing::TestWithParam<Case> {};
TEST_P(HiraToRomaTest, Converts) { EXPECT_EQ(kana::HiraToRoma(GetParam().in), GetParam().out); }

// Everything outside ぁ … ん is copied as it is, case and all.
ORV_ROWS(HiraToRomaTest, Other, {"Empty", U"", U""}, {"Katakana", U"キョウト", U"キョウト"},
         {"LatinKeepsCase", U"Tokyo", U"Tokyo"},
         {"MixedWithBlank", U"とうきょう タワー", U"toukyou タワー"},
         {"FullWidthDigits", U"１２あ", U"１２a"}, {"Kanji", U"漢字か", U"漢字ka"},
         {"Emoji", U"😀か😀", U"😀ka😀"}, {"VuAndFillerAreNotHiragana", U"ゔ〓", U"ゔ〓"},
         {"IterationMark", U"ゝ", U"ゝ"}, {"LineBreaks", U"か\nき\r\n", U"ka\nki\r\n"});

// Each hiragana is the romaji of its row.
ORV_ROWS(HiraToRomaTest, Hiragana, {"Kinen", U"きんえん", U"kinen"}, {"N", U"ん", U"n"},
         {"Wo", U"を", U"o"}, {"Wi", U"ゐ", U"i"}, {"We", U"ゑ", U"e"}, {"SmallWa", U"ゎ", U"wa"},
         {"SmallA", U"ぁ", U"a"}, {"Che", U"ちぇ", U"chie"}, {"Fa", U"ふぁ", U"fua"},
         {"Tsu", U"つ", U"tsu"}, {"Di", U"ぢ", U"ji"}, {"Du", U"づ", U"zu"});

// っ doubles the first letter of the hiragana right after it and gives nothing itself.
ORV_ROWS(HiraToRomaTest, SmallTsu, {"Kka", U"っか", U"kka"}, {"Gakkou", U"がっこう", U"gakkou"},
         {"Zasshi", U"ざっし", U"zasshi"}, {"Ttsu", U"っつ", U"ttsu"}, {"Vowel", U"っあ", U"aa"},
         {"N", U"っん", U"nn"}, {"Twice", U"っっか", U"kka"}, {"Final", U"あっ", U"a"},
         {"Alone", U"っ", U""}, {"BeforeLatin", U"っa", U"a"}, {"BeforeKatakana", U"っカ", U"カ"},
         {"BeforeBlank", U"っ か", U" ka"});

// ゃ ゅ ょ after a consonant + i syllable replace its i; after し じ ち the y goes too.
ORV_ROWS(HiraToRomaTest, SmallYMerges, {"Kyouto", U"きょうと", U"kyouto"},
         {"Shashin", U"しゃしん", U"shashin"}, {"Cha", U"ちゃ", U"cha"}, {"Cho", U"ちょ", U"cho"},
         {"Ja", U"じゃ", U"ja"}, {"Ju", U"じゅ", U"ju"}, {"DiYa", U"ぢゃ", U"jya"},
         {"Gya", U"ぎゃ", U"gya"}, {"Nya", U"にゃ", U"nya"}, {"Hyu", U"ひゅ", U"hyu"},
         {"Byo", U"びょ", U"byo"}, {"Pya", U"ぴゃ", U"pya"}, {"Myu", U"みゅ", U"myu"},
         {"Ryo", U"りょ", U"ryo"}, {"Maccha", U"まっちゃ", U"maccha"}, {"Ssha", U"っしゃ", U"ssha"},
         {"Kkyo", U"っきょ", U"kkyo"});

// After anything else ゃ ゅ ょ are "ya", "yu", "yo" and take nothing away.
ORV_ROWS(HiraToRomaTest, SmallYStandsAlone, {"AfterLatin", U"Aゃ", U"Aya"},
         {"AfterN", U"んゃ", U"nya"}, {"AfterA", U"あゃ", U"aya"}, {"AfterI", U"いゃ", U"iya"},
         {"AfterWi", U"ゐゃ", U"iya"}, {"AfterDigit", U"1ょ", U"1yo"}, {"Alone", U"ゃ", U"ya"},
         {"BeforeA", U"ゃあ", U"yaa"}, {"AfterSmallTsu", U"かっゃ", U"kaya"},
         {"Twice", U"きゃゃ", U"kyaya"}, {"AfterKatakanaKi", U"キャ", U"キャ"},
         {"AfterKiKatakanaYa", U"きャ", U"kiャ"}, {"AfterBlank", U"き ゃ", U"ki ya"});

// The output is gathered in blocks; a merge must work whichever block the "i" landed in.
TEST(HiraToRoma, MergesAtEveryOutputLength) {
  for (std::size_t k = 0; k < 1100; ++k) {
    const std::u32string in = std::u32string(k, U'あ') + U"きょ" + std::u32string(k % 7, U'ー');
    const std::u32string out = std::u32string(k, U'a') + U"kyo" + std::u32string(k % 7, U'ー');
    ASSERT_EQ(kana::HiraToRoma(in), out) << k;
  }
}

}  // namespace
