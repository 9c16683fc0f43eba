// The conversions on UTF-8 against the code-point conversions they must equal, byte for
// byte: the fast paths (SSE2 kernels and scalar code) and the scalar code alone, on texts
// made to reach every kana, the kernels' block and chunk edges, and the streaming cuts.

#include "kana/utf8/utf8_conversions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "tests/support/text_cases.h"
#include "tests/support/utf8_conversions.h"
#include "tests/support/utf8_streaming.h"
#include "tests/support/utf8_tables.h"

namespace {

using orv_test::Utf8;

using Conversion = orv_test::Utf8Conversion;
using orv_test::BadBytes;
using orv_test::CutCase;
using orv_test::EachOf;
using orv_test::Mixed;
using orv_test::TextCase;
using orv_test::Whole;

const auto& kConversions = orv_test::kClassicConversions;

// `unit` at every offset from 0 to 40 after a run of `filler`, so that it meets each edge of
// a sixteen-byte block; the pieces are long enough together to reach the kernels.
std::string AtEveryOffset(std::u32string_view unit, char32_t filler) {
  std::u32string text;
  for (int offset = 0; offset <= 40; ++offset) {
    text += std::u32string(static_cast<std::size_t>(offset), filler);
    text += unit;
    text += U'\n';
  }
  return Utf8(text);
}

const std::vector<std::u32string_view> kRomajiPieces = {
    U"ka", U"kya",    U"sha", U"shi", U"chi", U"cho", U"tsu", U"kka", U"tte", U"nya", U"n",
    U"nn", U"kon'ya", U"ja",  U"je",  U"j",   U"xq",  U"x",   U"yya", U"Kyo", U"KKA", U"Kka",
    U"a",  U"ou",     U"ei",  U"ye",  U"wa",  U"va",  U"  ",  U" ",   U"\n",  U".",   U"、",
    U"😀",  U"é",      U"あ",  U"ky",  U"sh",  U"ts",  U"z",   U"q",   U"yyo"};
const std::vector<std::u32string_view> kKanaPieces = {
    U"あ",   U"き",   U"ょ", U"しゃ", U"じゅ", U"ちょ", U"ぢゃ", U"っか", U"っっか", U"っ",
    U"っつ", U"ゃ",   U"ゔ", U"ゕ",   U"ゖ",   U"ゝ",   U"ゞ",   U"ん",   U"を",     U"ア",
    U"キ",   U"ョ",   U"ッ", U"ヴ",   U"ヵ",   U"ヶ",   U"ヽ",   U"ヾ",   U"ー",     U"・",
    U"ヷ",   U"ｶ",    U"ﾞ",  U"ﾟ",    U"ﾊﾟ",   U"ｳﾞ",   U"ﾜﾞ",   U"ｰ",    U" ",      U"\n",
    U"a",    U"漢字", U"😀",  U"é",    U"〓",   U"゛"};

// `length` digits and blanks.
std::string Digits(std::size_t length) {
  std::string digits;
  for (std::size_t k = 0; k < length; ++k)
    digits.push_back(k % 7 == 6 ? ' ' : static_cast<char>('0' + k % 10));
  return digits;
}

const TextCase kTexts[] = {
    {"Empty", [] { return std::string(); }},
    {"EveryHiraganaAlone", [] { return EachOf(U'\u3040', U'\u309F', U" "); }},
    {"EveryHiraganaAfterTsu", [] { return EachOf(U'\u3040', U'\u309F', U"っ", U"\n"); }},
    {"EveryHiraganaBeforeSmallYa", [] { return EachOf(U'\u3040', U'\u309F', U"", U"ゃ "); }},
    {"EveryKatakana", [] { return EachOf(U'\u30A0', U'\u30FF', U" "); }},
    {"EveryHalfWidth", [] { return EachOf(U'\uFF61', U'\uFF9F', U" "); }},
    {"EveryHalfWidthVoiced", [] { return EachOf(U'\uFF61', U'\uFF9F', U"", U"ﾞ"); }},
    {"EveryHalfWidthSemiVoiced", [] { return EachOf(U'\uFF61', U'\uFF9F', U"", U"ﾟ"); }},
    {"HiraganaRun", [] { return EachOf(U'\u3041', U'\u3096'); }},
    {"KatakanaRun", [] { return EachOf(U'\u30A1', U'\u30FA'); }},
    {"BytesAroundTheKanaBlocks",
     [] { return EachOf(U'\u2FF0', U'\u3110') + EachOf(U'\uFF00', U'\uFFEF'); }},
    {"EveryAsciiByte", [] { return EachOf(U'\x01', U'\x7F', U"k"); }},
    {"AsciiRuns",
     [] {
       std::string text;
       for (std::size_t length : {15, 16, 17, 31, 32, 33})
         text += std::string(length, '.') + "かカka";
       return text;
     }},
    {"HiraganaAtEveryOffset", [] { return AtEveryOffset(U"きょう", U'.'); }},
    {"KatakanaAtEveryOffset", [] { return AtEveryOffset(U"キョウｶﾞ", U'.'); }},
    {"HiraganaAfterEmoji", [] { return AtEveryOffset(U"っちゃ", U'😀'); }},
    {"SyllablesAtEveryOffset", [] { return AtEveryOffset(U"kyoshatsukkanyaxqj", U'a'); }},
    {"SyllablesAfterBlanks", [] { return AtEveryOffset(U"kyoshatsukkanyaxqj", U' '); }},
    {"LongLetterRun",
     [] {
       return Mixed({U"ka", U"shi", U"kya", U"xq", U"n", U"ou", U"tt"}, 2000, 7);
     }},
    // Nine bytes of 〓 for every two of input, far past any first guess at the output's size.
    {"FillersEverywhere",
     [] {
       std::string text;
       for (int k = 0; k < 4000; ++k) text += "j.";
       return text;
     }},
    {"LongRunOfOneLetter", [] { return std::string(3000, 'y') + "a" + std::string(3000, 'k'); }},
    {"LongRunOfNonLetters",
     [] { return std::string(3000, '-') + "ka" + Utf8(std::u32string(1000, U'漢')) + "ta"; }},
    // Stretches that convert one to one, long enough to fill a kernel's window or chunk, with
    // kana and letters at their ends that look across them: a small ゃ after digits keeps its
    // y, a letter before them is a letter alone.
    {"KanaAroundDigitRuns",
     [] {
       std::string text;
       for (std::size_t length = 40; length <= 200; ++length)
         text += "きっ" + Digits(length) + "ゃっ" + Digits(length + 7) + "か";
       return text;
     }},
    // Every place of き before a stretch of digits that ends where a window of 64 bytes does,
    // so that the ゃ after the stretch starts the next window: it must not take back a digit.
    {"SmallYaAfterDigitWindows",
     [] {
       std::string text;
       for (std::size_t pad = 0; pad < 64; ++pad) {
         std::string piece = std::string(pad, '.') + "き";
         piece += Digits(128 - piece.size() % 64) + "ゃ";
         text += piece + std::string(64 - piece.size() % 64, '.');
       }
       return text;
     }},
    {"LettersAroundLongDigitRuns",
     [] {
       std::string text;
       for (std::size_t length = 1000; length <= 1100; length += 3)
         text += "ky" + Digits(length) + "a" + Digits(length + 1) + "kk";
       return text;
     }},
    {"MixedRomaji", [] { return Mixed(kRomajiPieces, 4000, 1); }},
    {"MixedKana", [] { return Mixed(kKanaPieces, 4000, 2); }},
    {"MixedAll", [] { return Mixed(kRomajiPieces, kKanaPieces, 6000, 3); }},
};

class Utf8ConversionTest : public orv_test::Utf8TextTest {};

TEST_P(Utf8ConversionTest, FastPathEqualsReference) { CheckFastPath(); }
TEST_P(Utf8ConversionTest, ScalarAloneEqualsReference) { CheckScalarAlone(); }
TEST_P(Utf8ConversionTest, StreamedInSlicesEqualsWhole) { CheckStreamed(); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf8ConversionTest,
                         testing::ValuesIn(orv_test::EveryPair(kConversions, kTexts)),
                         orv_test::PairName);

// Every cut of a short text whose rules look across characters.
class Utf8CutTest : public orv_test::Utf8EveryCutTest {};

TEST_P(Utf8CutTest, EveryCutGivesTheWhole) { Check(kConversions); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8CutTest,
    testing::Values(CutCase{"RomajiLookAhead", "RomaToHira",
                            U"kyousha tsukka nya kon'ya xqj jya Kka"},
                    CutCase{"RomajiYs", "RomaToHira", U"yyyya kyyo nyu ryo"},
                    CutCase{"RomajiFillers", "RomaToHira", U"xqxj qqq l ye"},
                    CutCase{"RomajiNextToKana", "RomaToHira", U"kあshi😀cha"},
                    CutCase{"SmallTsuAndSmallY", "HiraToRoma", U"っっかっきょ きゃ ちょ ぢゃっつ"},
                    CutCase{"SmallTsuAtTheEnd", "HiraToRoma", U"かっ"},
                    CutCase{"HiraganaNextToOthers", "HiraToRoma", U"a😀きゃ漢っa"},
                    CutCase{"HiraganaToKatakana", "ToKatakana", U"きょう😀ゔゝ"},
                    CutCase{"HalfWidthMarks", "ToHiragana", U"ｶﾞｷﾞﾊﾟﾊﾞｳﾞﾜﾞｱﾟﾞﾟｰカ"},
                    CutCase{"HalfWidthKanaInARow", "ToHiragana", U"ｶｶｶﾞ"}),
    orv_test::RowName());

// Every text of up to three characters from letters that reach each step, with non-letters
// and kana beside them: RomaToHira's steps look two bytes ahead at most.
TEST(Utf8RomaToHiraTest, EveryShortTextEqualsReference) {
  const std::u32string alphabet = U"aiueoknysthcjxwvzKYNSA .あ";
  std::vector<std::u32string> texts = {U""};
  for (int length = 0; length < 3; ++length) {
    const std::size_t count = texts.size();
    for (std::size_t k = 0; k < count; ++k) {
      for (char32_t c : alphabet) texts.push_back(texts[k] + c);
    }
  }
  for (const std::u32string& text : texts) {
    const std::string in = Utf8(text);
    const std::string expected = Utf8(kana::RomaToHira(text));
    ASSERT_EQ(Whole(kana::utf8::scalar::RomaToHira, in), expected) << in;
  }
  // The same texts, each between a long run of romaji on either side, through the kernel.
  std::string all;
  std::u32string all_text;
  for (const std::u32string& text : texts) {
    all_text += U"kyoutoshashin" + text + U" ";
  }
  all = Utf8(all_text);
  EXPECT_EQ(Whole(kana::utf8::RomaToHira, all), Utf8(kana::RomaToHira(all_text)));
}

class Utf8BadBytesTest : public orv_test::Utf8BadBytesCheck {};

TEST_P(Utf8BadBytesTest, StaysInsideItsStrings) { Check(kConversions, U'か'); }

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8BadBytesTest,
    testing::Values(BadBytes{"LeadE3AtTheEnd", "\xE3"},
                    BadBytes{"HalfHiraganaAtTheEnd", "\xE3\x81"},
                    BadBytes{"HalfHalfWidthAtTheEnd", "ka\xEF\xBD"},
                    BadBytes{"FourByteLeadAtTheEnd", "\xF0\x9F\x98"},
                    BadBytes{"ContinuationBytes", "\x80\x81\xBF\x80"},
                    BadBytes{"LeadsWithoutContinuations", "\xE3\xE3\xE3 \xEF\xF0"},
                    BadBytes{"ForbiddenBytes", "\xC0\xC1\xF5\xFF\xFE"},
                    // Every byte of a window a lead of four bytes with none of its continuation
                    // bytes: HiraToRoma's kernel copies four bytes for each. The blanks before
                    // them set the window that meets the end of the output's first slice
                    // right after the room the kernel asks for.
                    BadBytes{"FourByteLeadsFillingWindows",
                             std::string(100, ' ') + std::string(4300, '\xF0')}),
    orv_test::RowName());

}  // namespace
