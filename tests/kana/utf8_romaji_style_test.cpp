// The hepburn and ime readers and writers on UTF-8 against the code-point functions they must
// equal, byte for byte: the fast paths and the scalar code alone, whole and streamed in
// slices cut anywhere, on texts made to reach every spelling, every kana and the rules that
// look across characters.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kana/styles/romaji_style.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"
#include "tests/support/text_cases.h"
#include "tests/support/utf8_conversions.h"
#include "tests/support/utf8_streaming.h"
#include "tests/support/utf8_tables.h"

namespace {

using kana::KanaScript;
using kana::RomajiStyle;
using orv_test::Utf8;

using Conversion = orv_test::Utf8Conversion;
using orv_test::BadBytes;
using orv_test::CutCase;
using orv_test::EachOf;
using orv_test::Mixed;
using orv_test::TextCase;

const auto& kConversions = orv_test::kRomajiStyleConversions;
using orv_test::EndsInCarriedRun;

// Spellings of both styles and the characters next to which they read differently.
const std::vector<std::u32string_view> kRomajiPieces = {
    U"ka",     U"kya", U"shi", U"chi", U"tsu", U"xtsu", U"ltu", U"ti",     U"du",
    U"thi",    U"n",   U"nn",  U"nna", U"nnn", U"n'",   U"n’",  U"kon'ya", U"shimbun",
    U"ammari", U"mm",  U"kk",  U"tch", U"xxa", U"wo",   U"wyi", U"kwa",    U"qa",
    U"va",     U"ca",  U"Tō",  U"kyō", U"Ā",   U"ô",    U"Ê",   U"nā",     U"nnō",
    U"ou",     U"ky ", U"q",   U"-",   U".",   U",",    U"[",   U"]",      U"~",
    U"'",      U"’",   U" ",   U"\n",  U"é",   U"ÿ",    U"Ÿ",   U"ĀX",     U"あ",
    U"ぁ",     U"ゝ",  U"漢",  U"😀",   U"ー",  U"K",    U"SHA", U"y",      U"x",
    U"l",      U"h",   U"\t",  U"o",   U"e",   U"wa",   U"ōki", U"kōri",   U"Ōsaka",
    U"?",      U"!",   U"/",   U"zh",  U"z.",  U"z,",   U"z/",  U"z",      U"ōmukashi",
    U"Ōi"};
// Kana and marks next to which the writers read differently.
const std::vector<std::u32string_view> kKanaPieces = {
    U"か", U"きゃ", U"しゅ",   U"ぢょ", U"てぃ", U"とぅ", U"うぃ",   U"うぁ", U"くぃ",   U"ふぁ",
    U"っ", U"っか", U"っっち", U"っあ", U"っん", U"ん",   U"んあ",   U"んや", U"んな",   U"んっ",
    U"お", U"う",   U"あ",     U"え",   U"い",   U"おう", U"おお",   U"ええ", U"ー",     U"かー",
    U"ゃ", U"ぁ",   U"ゎ",     U"ゕ",   U"ゖ",   U"ゐ",   U"ゑ",     U"を",   U"ゔ",     U"ゝ",
    U"ゞ", U"。",   U"、",     U"「",   U"」",   U"〜",   U"\u3000", U"ア",   U"ッ",     U"a",
    U"'",  U"’",    U"n",      U" ",    U"\n",   U"漢字", U"😀",      U"é",    U"\u0000", U"？",
    U"ｂ", U"・",   U"！",     U"←",    U"…",    U"‥",    U"『",     U"→"};

const TextCase kTexts[] = {
    {"Empty", [] { return std::string(); }},
    {"EveryHiraganaAlone", [] { return EachOf(U'\u3040', U'\u309F', U" "); }},
    {"EveryHiraganaAfterTsu", [] { return EachOf(U'\u3040', U'\u309F', U"っ"); }},
    {"EveryHiraganaAfterN", [] { return EachOf(U'\u3040', U'\u309F', U"ん"); }},
    {"EveryHiraganaBeforeSmallKana", [] { return EachOf(U'\u3040', U'\u309F', U"", U"ぃゃ"); }},
    {"EveryHiraganaAfterVowel", [] { return EachOf(U'\u3040', U'\u309F', U"お", U"ーう"); }},
    {"EveryCharacterAroundTheKana",
     [] { return EachOf(U'\u2FF0', U'\u3110', U"ん") + EachOf(U'\u2010', U'\u2030', U"n"); }},
    {"EveryLatinLetter", [] { return EachOf(U'\u0001', U'\u017F', U"n", U"a"); }},
    {"EveryLatinLetterAfterK", [] { return EachOf(U'\u0001', U'\u017F', U"k"); }},
    {"EveryLatinLetterAfterSh", [] { return EachOf(U'\u0001', U'\u017F', U"sh", U"ts"); }},
    {"LongRunOfSmallTsu", [] { return Utf8(std::u32string(40, U'っ')) + "か"; }},
    {"LongRunOfVowels", [] { return Utf8(std::u32string(41, U'お')) + "ka"; }},
    {"LongRunOfLongMarks", [] { return Utf8(U"か" + std::u32string(30, U'ー')); }},
    {"LongRunOfKana", [] { return EachOf(U'\u3041', U'\u3096') + EachOf(U'\u3041', U'\u3096'); }},
    {"LongRunOfHiraganaPassedThrough", [] { return Utf8(std::u32string(9000, U'ゝ')) + "ka"; }},
    {"LongRunOfNonLetters", [] { return std::string(20000, '!') + "ka"; }},
    // Runs of digits and blanks that fill the reader's chunks and the writer's runs of ASCII,
    // each ended at a different place by a word of each script.
    {"DigitsAndBlanksBetweenWords",
     [] {
       std::string text;
       for (std::size_t k = 0; k < 8; ++k) {
         text += std::string(1000 + 37 * k, k % 2 == 0 ? '7' : ' ') + "kyō っかんう\n";
       }
       return text;
     }},
    // Words between blanks, where the kernel cuts its chunks into parts, and long runs of
    // other characters inside the parts.
    {"WordsBetweenLongRunsOfKana",
     [] {
       return Mixed({U"tōkyō ", U"かなかなカナカナ漢字ゝ😀 ", U"kon’ya\n", U"ka ", U"nnā "}, 3000,
                    4);
     }},
    // Word rows after hyphens, where the stems hold and the particles do not, in chunks that
    // the kernel reads.
    {"WordsAfterHyphens",
     [] {
       return Mixed({U"Shin-Ōsaka ", U"o-cha", U"ie-o", U"-wa", U"-ōi", U"-", U"o", U"e", U" ",
                     U"ōmukashi", U"Ō", U"’", U"漢"},
                    3000, 5);
     }},
    // Hiragana words between blanks, as a dictionary lists them: the writers' kernel takes
    // whole windows of them, with runs of vowels that lengthen one another, pairs, ん and っ
    // before every kind of kana and at the edges of its windows, and the few that it leaves to
    // the walk (ん before い, っっ, ー) among them.
    {"KanaWordsBetweenBlanks",
     [] {
       return Mixed({U"きょう ", U"おおう", U"ううう", U"こうえん ", U"しゅう", U"うぃ", U"んい",
                     U"んう",    U"んお",   U"っか",   U"っっき",    U"んっ",   U"かー", U"ん\n",
                     U"ゃ",      U"いえ",   U"ふぁ",   U"ん ",       U"あ",     U"お",   U"う"},
                    4000, 6);
     }},
    {"MixedRomaji", [] { return Mixed(kRomajiPieces, 4000, 1); }},
    {"MixedKana", [] { return Mixed(kKanaPieces, 4000, 2); }},
    {"MixedAll", [] { return Mixed(kRomajiPieces, kKanaPieces, 6000, 3); }},
};

class Utf8RomajiStyleTest : public orv_test::Utf8TextTest {};

TEST_P(Utf8RomajiStyleTest, FastPathEqualsReference) { CheckFastPath(); }
TEST_P(Utf8RomajiStyleTest, ScalarAloneEqualsReference) { CheckScalarAlone(); }
// A run of っ or ー may wait whole for what follows it.
TEST_P(Utf8RomajiStyleTest, StreamedInSlicesEqualsWhole) { CheckStreamed(EndsInCarriedRun); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf8RomajiStyleTest,
                         testing::ValuesIn(orv_test::EveryPair(kConversions, kTexts)),
                         orv_test::PairName);

// Every cut of a short text whose rules look across characters.
class Utf8RomajiStyleCutTest : public orv_test::Utf8EveryCutTest {};

TEST_P(Utf8RomajiStyleCutTest, EveryCutGivesTheWhole) { Check(kConversions); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8RomajiStyleCutTest,
    testing::Values(
        CutCase{"HepburnLongestSpellings", "ReadHepburnHiragana", U"xtsu ltsu kyō nnā Tōkyō tch"},
        CutCase{"HepburnApostrophes", "ReadHepburnKatakana", U"kon'ya kon’ya n'a ’x"},
        CutCase{"HepburnParticles", "ReadHepburnHiragana", U"kawa wa ue e,o-cha o uwo wo’e"},
        CutCase{"HepburnStems", "ReadHepburnKatakana", U"kakōri kōri ōkii Ōsaka todokōru ō"},
        CutCase{"HepburnStemsAfterHyphens", "ReadHepburnHiragana",
                U"Shin-Ōsaka o-cha Higashi-Ōi-e ōmukashi-o -ōi’"},
        CutCase{"PassportWordsAfterOthers", "ReadPassportHiragana", U"漢o’-wa ōki😀e"},
        CutCase{"ImeDoubledAndMarks", "ReadImeHiragana", U"mma nnn xxa -.,[]~ kk"},
        CutCase{"ImeKeysAndZKeys", "ReadImeKatakana", U"a?!/nzhzzhz.z,z/z"},
        CutCase{"ImeNextToKana", "ReadImeKatakana", U"kあshi😀chaゝ"},
        CutCase{"HepburnSmallKanaJoining", "WriteHepburn", U"きゅうぃーきゃあうぉ"},
        CutCase{"HepburnLongVowels", "WriteHepburn", U"おおおうとうきょうかーあー"},
        CutCase{"HepburnNBeforeSmallTsu", "WriteHepburn", U"んっかんっあんいぇ"},
        CutCase{"HepburnPrintedMarks", "WriteHepburn", U"ん。あ、「い」？\u3000！ｂ・う。"},
        CutCase{"HepburnQuotesBesideWords", "WriteHepburn", U"かれは「はい」といった『ー』（え）"},
        CutCase{"PassportQuotesBesideWords", "WritePassport", U"は「い」、「う」と"},
        CutCase{"PronunciationQuotes", "WriteHepburnFromPronunciation",
                U"かれ わ「はい」と いった。"},
        CutCase{"ImeSmallTsuAndN", "WriteIme", U"っちゃっんんなん。っ"},
        CutCase{"ImeMarksWrittenAsKeys", "WriteIme", U"ん←っ←ん？っ！・…『"},
        CutCase{"ImeNextToOthers", "WriteIme", U"a😀きゃ漢っ’んー"},
        CutCase{"PronunciationLongMarks", "WriteHepburnFromPronunciation", U"とーきょーおもう"},
        CutCase{"PassportPronunciation", "WritePassportFromPronunciation",
                U"とーきょーおもうしんぶんまっちゃっ"}),
    orv_test::RowName());

class Utf8RomajiStyleBadBytesTest : public orv_test::Utf8BadBytesCheck {};

TEST_P(Utf8RomajiStyleBadBytesTest, StaysInsideItsStrings) { Check(kConversions, U'ん'); }

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8RomajiStyleBadBytesTest,
                         testing::Values(BadBytes{"LeadE3AtTheEnd", "\xE3"},
                                         BadBytes{"HalfSmallTsuAtTheEnd", "\xE3\x81"},
                                         BadBytes{"HalfApostropheAtTheEnd", "n\xE2\x80"},
                                         BadBytes{"HalfLongVowelAtTheEnd", "k\xC5"},
                                         BadBytes{"ContinuationBytes", "\x80\x81\xBF\x80"},
                                         BadBytes{"LeadsWithoutContinuations",
                                                  "\xE3\xE3\xE3 \xC4\xC5\xEF\xF0"},
                                         BadBytes{"ForbiddenBytes", "\xC0\xC1\xF5\xFF\xFE"}),
                         orv_test::RowName());

}  // namespace
