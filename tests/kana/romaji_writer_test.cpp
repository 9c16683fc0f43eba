// Writing romaji in the hepburn and ime styles, grouped by rule; the ime round trip; and the
// places where a text may be cut for every style and direction.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kana/classic/hira_to_roma.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/romaji_spellings.h"
#include "kana/styles/romaji_style.h"
#include "tests/support/romaji_cases.h"
#include "tests/support/style_pieces.h"
#include "tests/support/text_cases.h"

namespace {

using kana::KanaScript;
using kana::ReadRomaji;
using kana::RomajiStyle;
using kana::WriteRomaji;
using orv_test::Case;
using orv_test::CaseName;
using orv_test::Utf8;

class HepburnWrite : public orv_test::RomajiWrite<RomajiStyle::Hepburn> {};
TEST_P(HepburnWrite, Writes) { Check(); }
class ImeWrite : public orv_test::RomajiWrite<RomajiStyle::Ime> {};
TEST_P(ImeWrite, Writes) { Check(); }
class PronunciationWrite : public testing::TestWithParam<Case> {};
TEST_P(PronunciationWrite, Writes) {
  EXPECT_EQ(Utf8(kana::WriteHepburnFromPronunciation(GetParam().in)), Utf8(GetParam().out));
}
class PassportPronunciationWrite : public testing::TestWithParam<Case> {};
TEST_P(PassportPronunciationWrite, Writes) {
  EXPECT_EQ(Utf8(kana::WritePassportFromPronunciation(GetParam().in)), Utf8(GetParam().out));
}

// The examples that the classic style gets wrong (katakana comes mapped to hiragana).
ORV_ROWS(HepburnWrite, NewUserExamples, {"Matte", U"まって", U"matte"},
         {"Fairu", U"ふぁいる", U"fairu"}, {"Kohi", U"こーひー", U"kōhī"},
         {"LoneSmallTsuKept", U"まっ", U"ma'"});
ORV_ROWS(ImeWrite, NewUserExamples, {"Fairu", U"ふぁいる", U"fairu"},
         {"Kohi", U"こーひー", U"ko-hi-"}, {"LoneSmallTsuKept", U"まっ", U"maxtsu"});

// Hepburn's consonants, っ and ん.
ORV_ROWS(HepburnWrite, Consonants, {"ShiChiTsuFuJi", U"し ち つ ふ じ", U"shi chi tsu fu ji"},
         {"DiDu", U"はなぢ つづく", U"hanaji tsuzuku"}, {"Matcha", U"まっちゃ", U"matcha"},
         {"Zasshi", U"ざっし", U"zasshi"}, {"Kitte", U"きって", U"kitte"},
         {"Mittsu", U"みっつ", U"mittsu"}, {"KonYa", U"こんや", U"kon'ya"},
         {"KinEn", U"きんえん", U"kin'en"}, {"Shinbun", U"しんぶん", U"shinbun"},
         {"NAtEnd", U"ほん", U"hon"}, {"Onna", U"おんな", U"onna"},
         {"NBeforeN", U"ほんん", U"hon'n"}, {"ParticlesStay", U"わたしは へ", U"watashiha he"},
         {"Youon", U"きょう りょこう", U"kyō ryokō"}, {"Dya", U"ぢゃ", U"ja"});

// Hepburn's long vowels.
ORV_ROWS(HepburnWrite, LongVowels, {"Ou", U"とうきょう", U"tōkyō"}, {"Oo", U"おおさか", U"ōsaka"},
         {"Uu", U"くうき", U"kūki"}, {"Aa", U"おばあさん", U"obāsan"},
         {"Ee", U"おねえさん", U"onēsan"}, {"IiStays", U"おにいさん", U"oniisan"},
         {"EiStays", U"せんせい", U"sensei"}, {"Ramen", U"らーめん", U"rāmen"},
         {"LongMarkAfterPair", U"ふぁーむ", U"fāmu"}, {"SecondLongMark", U"こーー", U"kō-"},
         {"LongMarkAfterN", U"んー", U"n-"}, {"LongMarkAfterSmallTsu", U"っー", U"'-"},
         {"PairThenLongMark", U"こうー", U"kō-"}, {"UBeforeSmallIsWi", U"おうぃ", U"owi"});

// A ー after a character that the writers leave as it is stays ー, as that character does; in
// every style that writes its own (hiragana from katakana is the dispatch's, so katakana
// here is text that From Hiragana leaves alone).
struct StyleCase {
  const char* name;
  RomajiStyle style;
  std::u32string_view in, out;
};
constexpr StyleCase kLongMarkLeftAlone[] = {
    {"HepburnAfterKatakana", RomajiStyle::Hepburn, U"コーヒーをのむ", U"コーヒーonomu"},
    {"ImeAfterKatakana", RomajiStyle::Ime, U"コーヒーをのむ", U"コーヒーwonomu"},
    {"HepburnKatakanaWord", RomajiStyle::Hepburn, U"ラーメン", U"ラーメン"},
    {"HepburnFirst", RomajiStyle::Hepburn, U"ーあ", U"ーa"},
    {"ImeFirst", RomajiStyle::Ime, U"ーあ", U"ーa"},
    {"HepburnAfterLatin", RomajiStyle::Hepburn, U"aー", U"aー"},
    {"HepburnAfterKanji", RomajiStyle::Hepburn, U"漢ーか", U"漢ーka"},
    {"HepburnAfterBlank", RomajiStyle::Hepburn, U"か ー", U"ka ー"},
    {"ImeAfterMark", RomajiStyle::Ime, U"。ー", U".ー"},
    {"HepburnRunAfterKatakana", RomajiStyle::Hepburn, U"カーーか", U"カーーka"},
    {"HepburnRunAfterKana", RomajiStyle::Hepburn, U"かーーコー", U"kā-コー"},
    {"ImeRunAfterKana", RomajiStyle::Ime, U"かーーコー", U"ka--コー"},
};
TEST(LongMark, StaysAfterACharacterLeftAlone) {
  for (const auto& [name, style, in, out] : kLongMarkLeftAlone) {
    EXPECT_EQ(Utf8(WriteRomaji(in, style)), Utf8(out)) << name;
  }
}

// The loanword syllables that Hepburn writes read back as the same kana (katakana here, the
// script they are written in): クィ クェ クォ kwi kwe kwo, テュ デュ tyu dyu.
constexpr Case kHepburnLoanwordsBack[] = {
    {"Kwi", U"クィーン", U"kwīn"},      {"Kwe", U"クェスト", U"kwesuto"},
    {"Kwo", U"クォーツ", U"kwōtsu"},    {"Tyu", U"テューバ", U"tyūba"},
    {"Dyu", U"デュエット", U"dyuetto"},
};
TEST(HepburnLoanwords, ReadBackAsWritten) {
  for (const auto& [name, katakana, romaji] : kHepburnLoanwordsBack) {
    EXPECT_EQ(Utf8(WriteRomaji(kana::ToHiragana(katakana), RomajiStyle::Hepburn)), Utf8(romaji))
        << name;
    EXPECT_EQ(Utf8(ReadRomaji(romaji, RomajiStyle::Hepburn, KanaScript::Katakana)), Utf8(katakana))
        << name;
  }
}

// Hepburn's loanword syllables and old kana.
ORV_ROWS(HepburnWrite, Loanwords, {"WoWiWe", U"を ゐ ゑ", U"o i e"},
         {"Fa", U"ふぁ ふぃ ふぇ ふぉ", U"fa fi fe fo"},
         {"TiDiTuDu", U"てぃ でぃ とぅ どぅ", U"ti di tu du"},
         {"Che", U"ちぇ しぇ じぇ", U"che she je"}, {"Wi", U"うぃ うぇ うぉ", U"wi we wo"},
         {"Va", U"ゔぁ ゔ", U"va vu"}, {"Tsa", U"つぁ", U"tsa"}, {"Party", U"ぱーてぃー", U"pātī"});

// Nothing is lost: a lone っ is an apostrophe, a small kana that joins nothing its sound.
ORV_ROWS(HepburnWrite, NothingLost, {"SmallTsuAtStart", U"っ", U"'"},
         {"SmallTsuBeforeVowel", U"あっあ", U"a'a"}, {"SmallTsuBeforeN", U"っん", U"'n"},
         {"SmallTsuAfterN", U"んっあ", U"n''a"}, {"NBeforeApostrophe", U"ん'", U"n''"},
         {"SmallAlone", U"ぁ ゃ ゎ ゕ ゖ", U"a ya wa ka ke"}, {"SmallAfterVowel", U"あぃ", U"ai"},
         {"NotHiraganaStays", U"漢字 カ ゝ 1", U"漢字 カ ゝ 1"},
         {"TwoSmallTsu", U"っっか", U"kkka"}, {"MarksTogether", U"。、", U".,"});

// Hepburn prints Japanese punctuation as romanised text has it: a blank after . , ? ! before
// a word, none at a line's end or before a blank or closing mark.
ORV_ROWS(HepburnWrite, Punctuation,
         {"Greeting", U"こんにちは。げんき？「はい」・ＡＢＣ１２３",
          U"konnichiha. genki? “hai” ABC123"},
         {"CommaBeforeWord", U"はい、そう", U"hai, sō"}, {"StopAtEnd", U"です。", U"desu."},
         {"StopBeforeNewline", U"です。\nはい", U"desu.\nhai"},
         {"NoSecondBlank", U"です。 はい", U"desu. hai"},
         {"StopBeforeClosingQuote", U"「はい。」と", U"“hai.” to"},
         {"BlanksOutsideQuotes", U"かれは「はい」といった。", U"kareha “hai” toitta."},
         {"QuoteAtStartAndEnd", U"「はい」", U"“hai”"},
         {"QuoteAfterQuote", U"「はい」『いいえ』", U"“hai” ‘iie’"},
         {"QuoteBeforeStop", U"「はい」。", U"“hai”."},
         {"QuoteAfterBlank", U"は 「い」", U"ha “i”"},
         {"QuoteAfterLongMark", U"こーひー「い」", U"kōhī “i”"},
         {"QuoteAfterKanjiKeptAsIs", U"漢字「い」", U"漢字“i”"},
         {"FullWidthBrackets", U"みっか（すい）です", U"mikka (sui) desu"},
         {"MarksInARow", U"ほんと？！", U"honto?!"}, {"InnerQuotes", U"『ゆき』", U"‘yuki’"},
         {"BlankBeforeOpeningQuote", U"はい。「いいえ」", U"hai. “iie”"},
         {"BlankBeforeKanji", U"はい。漢字", U"hai. 漢字"},
         {"IdeographicSpace", U"あ\u3000い", U"a i"}, {"MiddleDot", U"きむ・じょん", U"kimu jon"},
         {"FullWidthLettersAndDigits", U"ＪＲ１２３", U"JR123"},
         {"FullWidthStop", U"です．はい", U"desu. hai"},
         {"NBeforeMarks", U"ほん。ほん、ほん？", U"hon. hon, hon?"},
         {"NBeforeFullWidthVowel", U"んＡ", U"n'A"});
// Passport prints punctuation as Hepburn does; Kunrei and Nihon keep Japanese punctuation as
// it is; the input method writes its keys for the marks it types and leaves full-width letters.
TEST(Punctuation, OnlyTheHepburnsPrintIt) {
  EXPECT_EQ(Utf8(WriteRomaji(U"はい。「ＡＢ」？", RomajiStyle::Passport)), "hai. “AB”?");
  for (RomajiStyle style : {RomajiStyle::Kunrei, RomajiStyle::Nihon}) {
    EXPECT_EQ(Utf8(WriteRomaji(U"はい。「ＡＢ」？", style)), "hai。「ＡＢ」？")
        << kana::RomajiStyleName(style);
  }
  EXPECT_EQ(Utf8(WriteRomaji(U"はい。「ＡＢ」？", RomajiStyle::Ime)), "hai.[ＡＢ]?");
}

// The input method's spellings.
ORV_ROWS(ImeWrite, Spellings, {"WoWyiWye", U"を ゐ ゑ", U"wo wyi wye"},
         {"DiDu", U"ぢ づ", U"di du"}, {"SmallKana", U"ぁ ゃ ゎ ゕ ゖ", U"xa xya xwa xka xke"},
         {"Loanwords", U"てぃ でぃ とぅ どぅ うぁ うぉ", U"thi dhi twu dwu wha who"},
         {"Marks", U"。、「」〜かー", U".,[]~ka-"},
         {"Keys", U"なに？はい！あ・い", U"nani?hai!a/i"},
         {"ZKeys", U"←↓↑→…‥『』", U"zhzjzkzlz.z,z[z]"}, {"Dya", U"ぢゃ", U"dya"},
         {"Vu", U"ゔぁ ゔ", U"va vu"});

// ん and っ for an input method.
ORV_ROWS(ImeWrite, NAndSmallTsu, {"NBeforeVowel", U"きんえん", U"kin'enn"},
         {"NBeforeY", U"こんや", U"kon'ya"}, {"NBeforeN", U"おんな", U"onnna"},
         {"NBeforeNn", U"んん", U"nnnn"}, {"NElsewhere", U"しんぶん", U"shinbunn"},
         {"NBeforeSmall", U"んぁ", U"nxa"}, {"NBeforeMark", U"ん。", U"n."},
         {"NBeforeZKey", U"ん←", U"nzh"}, {"BeforeZKey", U"っ←", U"zzh"},
         {"BeforeKey", U"っ？", U"xtsu?"}, {"Doubles", U"まって", U"matte"},
         {"DoublesCh", U"まっちゃ", U"maccha"}, {"DoublesM", U"っま", U"mma"},
         {"BeforeVowel", U"っあ", U"xtsua"}, {"BeforeN", U"っな", U"xtsuna"},
         {"BeforeSmall", U"っぁ", U"xtsuxa"}, {"AtEnd", U"あっ", U"axtsu"},
         {"BeforeMark", U"っー", U"xtsu-"}, {"Run", U"っっか", U"kkka"},
         {"RunBeforeVowel", U"っっあ", U"xtsuxtsua"});

// Pronunciations: only ー makes a macron.
ORV_ROWS(PronunciationWrite, LongMarks, {"Omou", U"おもう", U"omou"},
         {"Tokyo", U"とーきょー", U"tōkyō"}, {"VowelPairsStay", U"とうきょう", U"toukyou"},
         {"Sensei", U"せんせー", U"sensē"});

// The passport's: ー is not written and vowel pairs stay, as said (思う, 井上, 小売店); m
// before b m p, no apostrophe.
ORV_ROWS(PassportPronunciationWrite, AsPassports, {"Omou", U"おもう", U"omou"},
         {"Inoue", U"いのうえ", U"inoue"}, {"Kouriten", U"こうりてん", U"kouriten"},
         {"LongMarks", U"とーきょー おーの", U"tokyo ono"},
         {"MBeforeLabials", U"しんぶん ほんま なんば", U"shimbun homma namba"},
         {"NoApostrophe", U"しんいち きんえん", U"shinichi kinen"},
         {"Matcha", U"まっちゃ", U"matcha"});

TEST(PronunciationWrite, TakesKatakanaMappedToHiragana) {
  EXPECT_EQ(Utf8(kana::WriteHepburnFromPronunciation(kana::ToHiragana(U"トーキョー"))), "tōkyō");
  EXPECT_EQ(Utf8(kana::WriteHepburnFromPronunciation(kana::ToHiragana(U"オモウ"))), "omou");
}

// Classic is HiraToRoma bit for bit.
TEST(ClassicWrite, IsHiraToRoma) {
  for (std::u32string_view in : {U"まっ", U"ふぁいる", U"こーひー", U"きょうと", U"こんや a"}) {
    EXPECT_EQ(WriteRomaji(in, RomajiStyle::Classic), kana::HiraToRoma(in)) << Utf8(in);
  }
}

// Every spelling that the ime writer uses reads back as its kana, alone and between others.
TEST(ImeRoundTrip, EverySpellingReadsBack) {
  for (const kana::spellings::WriteRow& row : kana::spellings::kWriteRows) {
    if ((row.styles & kana::spellings::kIme) == 0) continue;
    EXPECT_EQ(Utf8(ReadRomaji(row.spelling, RomajiStyle::Ime, KanaScript::Hiragana)),
              Utf8(row.kana))
        << Utf8(row.spelling);
    const std::u32string between = std::u32string(U"か") + std::u32string(row.kana) + U"ん";
    EXPECT_EQ(Utf8(ReadRomaji(WriteRomaji(between, RomajiStyle::Ime), RomajiStyle::Ime,
                              KanaScript::Hiragana)),
              Utf8(between));
  }
}

// The characters that the ime writer reads: every hiragana, ー and the marks.
std::u32string ImeAlphabet() {
  std::u32string alphabet;
  for (char32_t c = U'ぁ'; c <= U'ゖ'; ++c) alphabet += c;
  alphabet += U"ー。、「」〜？！・←↓↑→…‥『』";
  return alphabet;
}

// Every text of two characters, and of three where the tricky ones meet, comes back.
TEST(ImeRoundTrip, EveryPairAndTrickyTriple) {
  const std::u32string alphabet = ImeAlphabet();
  const auto check = [](const std::u32string& h) {
    const std::u32string romaji = WriteRomaji(h, RomajiStyle::Ime);
    const std::u32string back = ReadRomaji(romaji, RomajiStyle::Ime, KanaScript::Hiragana);
    if (back != h) ADD_FAILURE() << Utf8(h) << " -> " << Utf8(romaji) << " -> " << Utf8(back);
  };
  for (char32_t a : alphabet) {
    for (char32_t b : alphabet) check({a, b});
  }
  const std::u32string tricky = U"っんーあうぃゃぁいてちしふゔをゐなや。？←";
  for (char32_t a : tricky) {
    for (char32_t b : tricky) {
      for (char32_t c : tricky) check({a, b, c});
    }
  }
}

// A text cut after every place that CanCutAfterInStyle allows converts, piece by piece,
// to what the whole converts to, in every style and direction.
class CutTest : public testing::TestWithParam<Case> {};
TEST_P(CutTest, PiecesGiveTheWhole) {
  const std::u32string_view text = GetParam().in;
  for (RomajiStyle style : kana::kRomajiStyles) {
    const orv_test::InPieces pieces = orv_test::ConvertInPieces(text, style);
    const char* name = kana::RomajiStyleName(style).data();
    EXPECT_EQ(Utf8(pieces.hiragana), Utf8(ReadRomaji(text, style, KanaScript::Hiragana))) << name;
    EXPECT_EQ(Utf8(pieces.katakana), Utf8(ReadRomaji(text, style, KanaScript::Katakana))) << name;
    EXPECT_EQ(Utf8(pieces.romaji), Utf8(WriteRomaji(text, style))) << name;
  }
}
constexpr Case kCutTexts[] = {{"Words", U"kon'ya wa onna no hito to matcha o nomu.", U""},
                              {"Macrons", U"Tōkyō-eki de kōhī, ammari", U""},
                              {"ImeMarks", U"[ra-men],oishii~", U""},
                              {"Kana", U"こんや、まっ。ん ーあ ふぁ「おう」っ", U""},
                              {"Printed", U"a？b！ c？\nはい。", U""},
                              {"Mixed", U"nn'a n a'i kk'a xtsu 1n2", U""},
                              {"Particles", U"Kawa wa ue e, hon o: o-cha wo uwo. E O WA", U""},
                              {"Stems", U"Ōsaka ōkii kōri tōri kakōri 1tōi ōu-", U""}};
INSTANTIATE_TEST_SUITE_P(Texts, CutTest, testing::ValuesIn(kCutTexts), CaseName);

TEST(CanCutAfterInStyle, WhichCharacters) {
  for (RomajiStyle style : {RomajiStyle::Hepburn, RomajiStyle::Ime}) {
    for (char32_t c : std::u32string_view(U" \n1.")) {
      EXPECT_TRUE(kana::CanCutAfterInStyle(c, style)) << Utf8(std::u32string(1, c));
    }
    for (char32_t c : std::u32string_view(U"nkyNKYあんっーアｱﾞ")) {
      EXPECT_FALSE(kana::CanCutAfterInStyle(c, style)) << Utf8(std::u32string(1, c));
    }
  }
  // After a vowel or an apostrophe no spelling goes on; but hepburn reads some words
  // otherwise at their start, so a piece never starts inside one.
  for (char32_t c : std::u32string_view(U"'’aiueoā")) {
    EXPECT_TRUE(kana::CanCutAfterInStyle(c, RomajiStyle::Ime)) << Utf8(std::u32string(1, c));
    EXPECT_FALSE(kana::CanCutAfterInStyle(c, RomajiStyle::Hepburn)) << Utf8(std::u32string(1, c));
  }
  EXPECT_FALSE(kana::CanCutAfterInStyle(U'-', RomajiStyle::Passport));
  // Hepburn's ？ and 」 write a blank after them only where a word follows, and passport's.
  for (char32_t c : std::u32string_view(U"？」）")) {
    EXPECT_FALSE(kana::CanCutAfterInStyle(c, RomajiStyle::Hepburn)) << Utf8(std::u32string(1, c));
    EXPECT_FALSE(kana::CanCutAfterInStyle(c, RomajiStyle::Passport)) << Utf8(std::u32string(1, c));
  }
  EXPECT_TRUE(kana::CanCutAfterInStyle(U'？', RomajiStyle::Ime));
  EXPECT_FALSE(kana::CanCutAfterInStyle(U'a', RomajiStyle::Classic));
  EXPECT_TRUE(kana::CanCutAfterInStyle(U' ', RomajiStyle::Classic));
}

}  // namespace
