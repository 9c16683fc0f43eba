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

template <RomajiStyle kStyle, KanaScript kTo>
std::size_t ReadFast(std::string_view in, std::string& out, bool last) {
  return kana::utf8::ReadRomaji(in, out, last, kStyle, kTo);
}
template <RomajiStyle kStyle, KanaScript kTo>
std::size_t ReadScalar(std::string_view in, std::string& out, bool last) {
  return kana::utf8::scalar::ReadRomaji(in, out, last, kStyle, kTo);
}
template <RomajiStyle kStyle, KanaScript kTo>
std::u32string ReadReference(std::u32string_view text) {
  return kana::ReadRomaji(text, kStyle, kTo);
}
template <RomajiStyle kStyle>
std::size_t WriteFast(std::string_view in, std::string& out, bool last) {
  return kana::utf8::WriteRomaji(in, out, last, kStyle);
}
template <RomajiStyle kStyle>
std::size_t WriteScalar(std::string_view in, std::string& out, bool last) {
  return kana::utf8::scalar::WriteRomaji(in, out, last, kStyle);
}
template <RomajiStyle kStyle>
std::u32string WriteReference(std::u32string_view text) {
  return kana::WriteRomaji(text, kStyle);
}

template <RomajiStyle kStyle, KanaScript kTo>
constexpr Conversion Reader(const char* name) {
  return {name, ReadFast<kStyle, kTo>, ReadScalar<kStyle, kTo>, ReadReference<kStyle, kTo>};
}
template <RomajiStyle kStyle>
constexpr Conversion Writer(const char* name) {
  return {name, WriteFast<kStyle>, WriteScalar<kStyle>, WriteReference<kStyle>};
}

const Conversion kConversions[] = {
    Reader<RomajiStyle::Hepburn, KanaScript::Hiragana>("ReadHepburnHiragana"),
    Reader<RomajiStyle::Hepburn, KanaScript::Katakana>("ReadHepburnKatakana"),
    Reader<RomajiStyle::Ime, KanaScript::Hiragana>("ReadImeHiragana"),
    Reader<RomajiStyle::Ime, KanaScript::Katakana>("ReadImeKatakana"),
    Reader<RomajiStyle::Classic, KanaScript::Hiragana>("ReadClassicHiragana"),
    Reader<RomajiStyle::Classic, KanaScript::Katakana>("ReadClassicKatakana"),
    Writer<RomajiStyle::Hepburn>("WriteHepburn"),
    Writer<RomajiStyle::Ime>("WriteIme"),
    Writer<RomajiStyle::Classic>("WriteClassic"),
    Reader<RomajiStyle::Kunrei, KanaScript::Hiragana>("ReadKunreiHiragana"),
    Reader<RomajiStyle::Nihon, KanaScript::Katakana>("ReadNihonKatakana"),
    Reader<RomajiStyle::Passport, KanaScript::Hiragana>("ReadPassportHiragana"),
    Writer<RomajiStyle::Kunrei>("WriteKunrei"),
    Writer<RomajiStyle::Nihon>("WriteNihon"),
    Writer<RomajiStyle::Passport>("WritePassport"),
    {"WriteHepburnFromPronunciation", kana::utf8::WriteHepburnFromPronunciation,
     kana::utf8::scalar::WriteHepburnFromPronunciation, kana::WriteHepburnFromPronunciation},
    {"WritePassportFromPronunciation", kana::utf8::WritePassportFromPronunciation,
     kana::utf8::scalar::WritePassportFromPronunciation, kana::WritePassportFromPronunciation},
};

// Whether the whole characters of the bytes (a slice may end inside one) end in a run of two
// or more っ and at most two characters after it, or in a run of two or more ー: what each っ of
// a run writes is decided by the character after the run, and what each ー of a run writes by
// the character before it, so such a run is carried whole.
bool EndsInCarriedRun(std::string_view tail) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(tail.data());
  std::u32string text;
  kana::DecodeUtf8(tail.substr(0, kana::utf8::WholeCharactersEnd(bytes, tail.size())), text);
  std::size_t k = text.size();
  std::size_t long_marks = 0;
  for (; k > 0 && text[k - 1] == U'ー'; --k) ++long_marks;
  if (long_marks >= 2) return true;
  k = text.size();
  for (int skipped = 0; k > 0 && text[k - 1] != U'っ' && skipped < 2; ++skipped) --k;
  std::size_t run = 0;
  for (; k > 0 && text[k - 1] == U'っ'; --k) ++run;
  return run >= 2;
}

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
    {"MixedRomaji", [] { return Mixed(kRomajiPieces, 4000, 1); }},
    {"MixedKana", [] { return Mixed(kKanaPieces, 4000, 2); }},
    {"MixedAll",
     [] {
       std::vector<std::u32string_view> all = kRomajiPieces;
       all.insert(all.end(), kKanaPieces.begin(), kKanaPieces.end());
       return Mixed(all, 6000, 3);
     }},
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

TEST_P(Utf8RomajiStyleCutTest, EveryCutGivesTheWhole) { Check(); }

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8RomajiStyleCutTest,
    testing::Values(
        CutCase{"HepburnLongestSpellings", &kConversions[0], U"xtsu ltsu kyō nnā Tōkyō tch"},
        CutCase{"HepburnApostrophes", &kConversions[1], U"kon'ya kon’ya n'a ’x"},
        CutCase{"HepburnParticles", &kConversions[0], U"kawa wa ue e,o-cha o uwo wo’e"},
        CutCase{"HepburnStems", &kConversions[1], U"kakōri kōri ōkii Ōsaka todokōru ō"},
        CutCase{"HepburnStemsAfterHyphens", &kConversions[0],
                U"Shin-Ōsaka o-cha Higashi-Ōi-e ōmukashi-o -ōi’"},
        CutCase{"PassportWordsAfterOthers", &kConversions[11], U"漢o’-wa ōki😀e"},
        CutCase{"ImeDoubledAndMarks", &kConversions[2], U"mma nnn xxa -.,[]~ kk"},
        CutCase{"ImeKeysAndZKeys", &kConversions[3], U"a?!/nzhzzhz.z,z/z"},
        CutCase{"ImeNextToKana", &kConversions[3], U"kあshi😀chaゝ"},
        CutCase{"HepburnSmallKanaJoining", &kConversions[6], U"きゅうぃーきゃあうぉ"},
        CutCase{"HepburnLongVowels", &kConversions[6], U"おおおうとうきょうかーあー"},
        CutCase{"HepburnNBeforeSmallTsu", &kConversions[6], U"んっかんっあんいぇ"},
        CutCase{"HepburnPrintedMarks", &kConversions[6], U"ん。あ、「い」？\u3000！ｂ・う。"},
        CutCase{"HepburnQuotesBesideWords", &kConversions[6],
                U"かれは「はい」といった『ー』（え）"},
        CutCase{"PassportQuotesBesideWords", &kConversions[14], U"は「い」、「う」と"},
        CutCase{"PronunciationQuotes", &kConversions[15], U"かれ わ「はい」と いった。"},
        CutCase{"ImeSmallTsuAndN", &kConversions[7], U"っちゃっんんなん。っ"},
        CutCase{"ImeMarksWrittenAsKeys", &kConversions[7], U"ん←っ←ん？っ！・…『"},
        CutCase{"ImeNextToOthers", &kConversions[7], U"a😀きゃ漢っ’んー"},
        CutCase{"PronunciationLongMarks", &kConversions[9], U"とーきょーおもう"},
        CutCase{"PassportPronunciation", &kConversions[std::size(kConversions) - 1],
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
