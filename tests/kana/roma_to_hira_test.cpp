#include "kana/classic/roma_to_hira.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/text_cases.h"

namespace {

using orv_test::Case;

class RomaToHiraTest : public testing::TestWithParam<Case> {};
TEST_P(RomaToHiraTest, Converts) { EXPECT_EQ(kana::RomaToHira(GetParam().in), GetParam().out); }

// Anything but a–z and A–Z passes through exactly as typed, never lower-cased.
ORV_ROWS(RomaToHiraTest, PassThrough, {"Empty", U"", U""}, {"DigitBlankVowel", U"1 a", U"1 あ"},
         {"KanaBeforeLetter", U"あa", U"ああ"}, {"Kanji", U"漢字", U"漢字"},
         {"HalfWidthKatakana", U"ｱｲ", U"ｱｲ"}, {"Emoji", U"😀a😀", U"😀あ😀"},
         {"FullWidthCapitalStays", U"Ａｂ", U"Ａｂ"}, {"AccentedCapitalStays", U"Éa", U"Éあ"},
         {"LineBreaks", U"a\nka\r\n", U"あ\nか\r\n"}, {"Punctuation", U"a-i,u.", U"あ-い,う."},
         {"FillerAndVuStay", U"〓ゔ", U"〓ゔ"});

// Vowels are full-size kana, whatever comes after them.
ORV_ROWS(RomaToHiraTest, Vowel, {"Lower", U"aiueo", U"あいうえお"},
         {"Upper", U"AIUEO", U"あいうえお"}, {"BeforeY", U"ay", U"あ〓〓〓"},
         {"Doubled", U"aa", U"ああ"});

// Two letters of the syllable table, capitals included; the smaller row where rows share one.
ORV_ROWS(RomaToHiraTest, TwoLetterSyllable, {"Ka", U"ka", U"か"}, {"UpperKa", U"KA", U"か"},
         {"MixedKa", U"kA", U"か"}, {"Sushi", U"sushi", U"すし"}, {"Tokyo", U"tokyo", U"ときょ"},
         {"KyoutoUpper", U"KYOUTO", U"きょうと"}, {"JiIsJiNotDi", U"ji", U"じ"},
         {"ZuIsZuNotDu", U"zu", U"ず"}, {"Va", U"va", U"ゔ"}, {"FinalN", U"kon", U"こん"});

// ya, yu, yo are small only after a kana made for the y; wa is always わ.
ORV_ROWS(RomaToHiraTest, YKana, {"YaAlone", U"ya", U"や"}, {"YuAlone", U"yu", U"ゆ"},
         {"YoAlone", U"yo", U"よ"}, {"Yama", U"yama", U"やま"}, {"WaAlone", U"wa", U"わ"},
         {"Konnichiwa", U"konnichiwa", U"こんにちわ"}, {"KonApostropheYa", U"kon'ya", U"こん'や"},
         {"Kyouto", U"kyouto", U"きょうと"}, {"Nya", U"nya", U"にゃ"}, {"Jya", U"jya", U"じゃ"},
         {"Yya", U"yya", U"やゃ"}, {"Zya", U"zya", U"〓ゃ"}, {"Dya", U"dya", U"ぢゃ"},
         {"Sya", U"sya", U"しゃ"}, {"Tyu", U"tyu", U"ちゅ"}, {"Kyu", U"KYU", U"きゅ"},
         {"YaAfterVowel", U"aya", U"あや"}, {"YaAfterSyllable", U"kaya", U"かや"},
         {"YoAfterBlankAfterK", U"ky yo", U"き〓〓〓 よ"});

// n is に before y, else ん; nn is two ん, never っ.
ORV_ROWS(RomaToHiraTest, LetterN, {"DoubleN", U"nn", U"んん"}, {"Onna", U"onna", U"おんな"},
         {"Kanji", U"kanji", U"かんじ"}, {"BeforeDigit", U"n1", U"ん1"},
         {"BeforeConsonant", U"sanpo", U"さんぽ"}, {"UpperBeforeY", U"NYA", U"にゃ"},
         {"NyAtEnd", U"ny", U"に〓〓〓"}, {"NBeforeBlank", U"n a", U"ん あ"});

// j before a, u, o is じ and a small kana; anything else is three 〓, keeping non-letters.
ORV_ROWS(RomaToHiraTest, LetterJ, {"Ja", U"ja", U"じゃ"}, {"Ju", U"ju", U"じゅ"},
         {"Jo", U"jo", U"じょ"}, {"UpperJa", U"JA", U"じゃ"}, {"Je", U"je", U"〓〓〓"},
         {"FinalJ", U"j", U"〓〓〓"}, {"Jja", U"jja", U"〓〓〓あ"}, {"JDigit", U"j1", U"〓〓〓1"},
         {"JBlank", U"j a", U"〓〓〓 あ"}, {"JKana", U"jあ", U"〓〓〓あ"},
         {"Jji", U"jji", U"〓〓〓い"});

// A letter typed twice, case and all, is っ before the second.
ORV_ROWS(RomaToHiraTest, Doubled, {"Kka", U"kka", U"っか"}, {"Sakka", U"sakka", U"さっか"},
         {"UpperKka", U"KKA", U"っか"}, {"CaseDiffers", U"Kka", U"〓〓〓"},
         {"Matte", U"matte", U"まって"}, {"Zasshi", U"zasshi", U"ざっし"},
         {"Kkya", U"kkya", U"っきゃ"}, {"Ssha", U"ssha", U"っしゃ"}, {"Cchi", U"cchi", U"っち"},
         {"Tripled", U"kkka", U"っっか"}, {"LetterWithoutKana", U"xxa", U"っ〓〓〓"});

// shi, chi, tsu from the table; sha … cho built in.
ORV_ROWS(RomaToHiraTest, ThreeLetters, {"Shi", U"shi", U"し"}, {"Chi", U"chi", U"ち"},
         {"Tsu", U"tsu", U"つ"}, {"UpperShi", U"SHI", U"し"}, {"Sha", U"sha", U"しゃ"},
         {"Shu", U"shu", U"しゅ"}, {"Sho", U"sho", U"しょ"}, {"Cha", U"cha", U"ちゃ"},
         {"Chu", U"chu", U"ちゅ"}, {"Cho", U"cho", U"ちょ"}, {"UpperSho", U"ShO", U"しょ"},
         {"Shashin", U"shashin", U"しゃしん"});

// Letter groups that no rule recognises: three 〓 for at most three letters.
ORV_ROWS(RomaToHiraTest, Filler, {"XBlankA", U"x a", U"〓〓〓 あ"},
         {"OkBlankOne", U"ok 1", U"お〓〓〓 1"}, {"XKana", U"xあ", U"〓〓〓あ"},
         {"FinalK", U"k", U"〓〓〓"}, {"Xa", U"xa", U"〓〓〓"}, {"Wo", U"wo", U"〓〓〓"},
         {"DiIsNoSyllable", U"di", U"〓〓〓"}, {"Ti", U"ti", U"〓〓〓"}, {"Fa", U"fa", U"〓〓〓"},
         {"Ye", U"ye", U"〓〓〓"}, {"Matcha", U"matcha", U"ま〓〓〓あ"},
         {"ShAtEnd", U"sh", U"〓〓〓"}, {"ShDigit", U"sh1", U"〓〓〓1"},
         {"TchDigit", U"tc1", U"〓〓〓1"}, {"Tchi", U"tchi", U"〓〓〓い"},
         {"ThreeLettersOnly", U"qrst", U"〓〓〓〓〓〓"});

// Before a small ゃ each letter shows its kana of the letter table: a consonant gives the kana
// of its row in the i column (c and t both ち, d ぢ), f ふ, w わ, y や; l, q, v, x and z have
// none and give 〓. A vowel alone is its own kana.
ORV_ROWS(RomaToHiraTest, LetterKana, {"Vowels", U"a i u e o", U"あ い う え お"},
         {"Bya", U"bya", U"びゃ"}, {"Cya", U"cya", U"ちゃ"}, {"Dya", U"dya", U"ぢゃ"},
         {"Fya", U"fya", U"ふゃ"}, {"Gya", U"gya", U"ぎゃ"}, {"Hya", U"hya", U"ひゃ"},
         {"Jya", U"jya", U"じゃ"}, {"Kya", U"kya", U"きゃ"}, {"Mya", U"mya", U"みゃ"},
         {"Nya", U"nya", U"にゃ"}, {"Pya", U"pya", U"ぴゃ"}, {"Rya", U"rya", U"りゃ"},
         {"Sya", U"sya", U"しゃ"}, {"Tya", U"tya", U"ちゃ"}, {"Wya", U"wya", U"わゃ"},
         {"Yya", U"yya", U"やゃ"}, {"Lya", U"lya", U"〓ゃ"}, {"Qya", U"qya", U"〓ゃ"},
         {"Vya", U"vya", U"〓ゃ"}, {"Xya", U"xya", U"〓ゃ"}, {"Zya", U"zya", U"〓ゃ"},
         {"LoneL", U"l", U"〓〓〓"}, {"LoneQ", U"q", U"〓〓〓"}, {"LoneX", U"x", U"〓〓〓"});

// Long runs of characters that pass through are copied in bulk; they must keep their place
// between the kana around them, whatever the run's length.
TEST(RomaToHira, LongPassThroughRunsKeepTheirPlace) {
  for (std::size_t run : {1u, 255u, 256u, 257u, 300u, 5000u}) {
    const std::u32string digits(run, U'1');
    const std::u32string in = U"ka" + digits + U"sa" + digits + U"n";
    const std::u32string out = U"か" + digits + U"さ" + digits + U"ん";
    EXPECT_EQ(kana::RomaToHira(in), out) << "run of " << run;
  }
}

// The core works through long texts in chunks; a syllable, a doubled letter or a filler
// group that straddles a chunk's end converts as it would anywhere else.
TEST(RomaToHira, SyllablesAcrossChunkEndsConvertAlike) {
  for (std::size_t pad = 4090; pad < 4100; ++pad) {
    const std::u32string lead(pad, U'a');
    const std::u32string in = lead + U"kkyashatsux";
    const std::u32string out = std::u32string(pad, U'あ') + U"っきゃしゃつ〓〓〓";
    EXPECT_EQ(kana::RomaToHira(in), out) << "after " << pad << " vowels";
  }
}

}  // namespace
