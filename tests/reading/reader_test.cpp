#include "reading/reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "convert/convert.h"
#include "convert/furigana_format.h"
#include "kana/styles/romaji_style.h"
#include "tests/reading/number_sentences.h"
#include "tests/support/text_cases.h"

namespace {

using orv_test::Utf8;
using reading::Kana;
using reading::Reader;

#ifdef ORV_HAVE_MECAB

// The reader every test shares, opened once: opening loads the whole dictionary.
class ReaderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { reader_ = Reader::Open(&why_).release(); }
  static void TearDownTestSuite() {
    delete reader_;
    reader_ = nullptr;
  }
  void SetUp() override {
    if (reader_ == nullptr)
      GTEST_SKIP() << "no dictionary (" << reading::kDictionaryPackage << "): " << why_;
  }
  static Reader& reader() { return *reader_; }

 private:
  static inline Reader* reader_ = nullptr;
  static inline std::string why_;
};

// One sentence and what each reading gives for it: `romaji` is what Hiragana to Romaji with
// the reader shows in the hepburn style (the pronounced text written out), and `ime` the same
// in the ime style (every word's reading, written as an input method reads it back).
struct Sentence {
  const char* name;
  std::u32string_view in, hiragana, pronounced, all;
  std::string_view romaji, ime;
};
void PrintTo(const Sentence& s, std::ostream* os) { *os << s.name; }

// Every row is read as a careful reader of Japanese would, unless its comment says otherwise.
// clang-format off
constexpr Sentence kSentences[] = {
    {"GoToTokyo", U"東京へ行きます", U"とうきょうへいきます",
     U"とーきょー え いきます", U"とうきょうへいきます",
     "Tōkyō e ikimasu",
     "toukyou he ikimasu"},
    {"NewsCabinet", U"政府は来年度の予算案を閣議で決定した。", U"せいふはらいねんどのよさんあんをかくぎでけっていした。",
     U"せいふ わ らいねんど の よさんあん お かくぎ で けってい した。", U"せいふはらいねんどのよさんあんをかくぎでけっていした。",
     "Seifu wa rainendo no yosan'an o kakugi de kettei shita.",
     "seifu ha rainendo no yosan'an wo kakugi de kettei shita."},
    {"NewsPopulation", U"東京都の人口は約千四百万人です。", U"とうきょうとのじんこうはやくせんよんひゃくまんにんです。",
     U"とーきょーと の じんこー わ やくせんよんひゃくまんにん です。", U"とうきょうとのじんこうはやくせんよんひゃくまんにんです。",
     "Tōkyōto no jinkō wa yakusen'yonhyakumannin desu.",
     "toukyouto no jinkou ha yakusen'yonhyakumannnin desu."},
    {"AskTheWay", U"すみません、駅はどこですか？", U"すみません、えきはどこですか？",
     U"すみません、 えき わ どこ です か？", U"すみません、えきはどこですか？",
     "Sumimasen, eki wa doko desu ka?",
     "sumimasen, eki ha doko desu ka?"},
    {"CoffeeWithAFriend", U"昨日、友達と駅前の喫茶店でコーヒーを飲みました。", U"きのう、ともだちとえきまえのきっさてんでコーヒーをのみました。",
     U"きのー、 ともだち と えきまえ の きっさてん で こーひー お のみました。", U"きのう、ともだちとえきまえのきっさてんでこーひーをのみました。",
     "Kinō, tomodachi to ekimae no kissaten de kōhī o nomimashita.",
     "kinou, tomodachi to ekimae no kissaten de ko-hi- wo nomimashita."},
    {"KatakanaWordAndVerb", U"コーヒーを飲みます", U"コーヒーをのみます",
     U"こーひー お のみます", U"こーひーをのみます",
     "Kōhī o nomimasu",
     "ko-hi- wo nomimasu"},
    {"VerbPolite", U"私は毎朝パンを食べます。", U"わたしはまいあさパンをたべます。",
     U"わたし わ まいあさ ぱん お たべます。", U"わたしはまいあさぱんをたべます。",
     "Watashi wa maiasa pan o tabemasu.",
     "watashi ha maiasa pan wo tabemasu."},
    {"VerbPastNegative", U"昨日は何も食べなかった。", U"きのうはなにもたべなかった。",
     U"きのー わ なに も たべなかった。", U"きのうはなにもたべなかった。",
     "Kinō wa nani mo tabenakatta.",
     "kinou ha nani mo tabenakatta."},
    {"VerbProgressive", U"今、ご飯を食べています。", U"いま、ごはんをたべています。",
     U"いま、 ごはん お たべています。", U"いま、ごはんをたべています。",
     "Ima, gohan o tabeteimasu.",
     "ima, gohan wo tabeteimasu."},
    {"VerbVolitional", U"一緒に食べましょう。", U"いっしょにたべましょう。",
     U"いっしょ に たべましょー。", U"いっしょにたべましょう。",
     "Issho ni tabemashō.",
     "issho ni tabemashou."},
    {"VerbDesire", U"水を飲みたい", U"みずをのみたい",
     U"みず お のみたい", U"みずをのみたい",
     "Mizu o nomitai",
     "mizu wo nomitai"},
    {"VerbConditional", U"早く行けば間に合う", U"はやくいけばまにあう",
     U"はやく いけば まにあう", U"はやくいけばまにあう",
     "Hayaku ikeba maniau",
     "hayaku ikeba maniau"},
    {"VerbTeFormChain", U"先生に手紙を書いて、郵便局へ持って行った。", U"せんせいにてがみをかいて、ゆうびんきょくへもっていった。",
     U"せんせい に てがみ お かいて、 ゆーびんきょく え もっていった。", U"せんせいにてがみをかいて、ゆうびんきょくへもっていった。",
     "Sensei ni tegami o kaite, yūbinkyoku e motteitta.",
     "sensei ni tegami wo kaite, yuubinkyoku he motteitta."},
    {"CopulaConjecture", U"明日は雨が降るでしょう。", U"あしたはあめがふるでしょう。",
     U"あした わ あめ が ふる でしょー。", U"あしたはあめがふるでしょう。",
     "Ashita wa ame ga furu deshō.",
     "ashita ha ame ga furu deshou."},
    {"CounterTsu", U"りんごを三つ買いました。", U"りんごをみっつかいました。",
     U"りんご お みっつ かいました。", U"りんごをみっつかいました。",
     "Ringo o mittsu kaimashita.",
     "ringo wo mittsu kaimashita."},
    {"CounterSatsu", U"本を五冊読んだ。", U"ほんをごさつよんだ。",
     U"ほん お ごさつ よんだ。", U"ほんをごさつよんだ。",
     "Hon o gosatsu yonda.",
     "hon wo gosatsu yonda."},
    {"CounterJi", U"会議は午後三時に始まります。", U"かいぎはごごさんじにはじまります。",
     U"かいぎ わ ごご さんじ に はじまります。", U"かいぎはごごさんじにはじまります。",
     "Kaigi wa gogo sanji ni hajimarimasu.",
     "kaigi ha gogo sanji ni hajimarimasu."},
    {"CounterHiki", U"犬が二匹います。", U"いぬがにひきいます。",
     U"いぬ が にひき います。", U"いぬがにひきいます。",
     "Inu ga nihiki imasu.",
     "inu ga nihiki imasu."},
    // Digits with their counters are read, each number and counter as one word.
    {"DigitsAndCounters", U"5月3日", U"ごがつみっか",
     U"ごがつ みっか", U"ごがつみっか",
     "Gogatsu mikka",
     "gogatsu mikka"},
    // A name the dictionary does not know: 冴 and 羽 are read as the words they also are
    // (a careful reader says さえばりょう, "Saeba Ryō"), and 獠, unknown, keeps its character.
    {"UnknownName", U"冴羽獠が来た", U"さえはね獠がきた",
     U"さえ はね 獠 が きた", U"さえはね獠がきた",
     "Sae hane 獠 ga kita",
     "sae hane 獠 ga kita"},
    {"UnknownKatakanaName", U"ヴァシリーサさんです", U"ヴァシリーサさんです",
     U"ゔぁしりーささん です", U"ゔぁしりーささんです",
     "Vashirīsasan desu",
     "vashiri-sasan desu"},
    {"NoKanji", U"ありがとうございます。", U"ありがとうございます。",
     U"ありがとー ございます。", U"ありがとうございます。",
     "Arigatō gozaimasu.",
     "arigatou gozaimasu."},
    {"NoKanjiShort", U"はい、そうです。", U"はい、そうです。",
     U"はい、 そー です。", U"はい、そうです。",
     "Hai, sō desu.",
     "hai, sou desu."},
};
// clang-format on

class SentenceTest : public ReaderTest, public testing::WithParamInterface<Sentence> {};

TEST_P(SentenceTest, ReadsKanjiToHiragana) {
  EXPECT_EQ(Utf8(reader().ReadKanji(GetParam().in, Kana::Hiragana)), Utf8(GetParam().hiragana));
}
TEST_P(SentenceTest, ReadsForHepburn) {
  EXPECT_EQ(Utf8(reader().ReadForHepburn(GetParam().in)), Utf8(GetParam().pronounced));
}
TEST_P(SentenceTest, ReadsEveryWord) {
  EXPECT_EQ(Utf8(reader().ReadAll(GetParam().in)), Utf8(GetParam().all));
}
TEST_P(SentenceTest, GivesHepburnRomaji) {
  const orv::Options options{kana::RomajiStyle::Hepburn, &reader()};
  for (const orv::Script from : {orv::Script::Hiragana, orv::Script::Katakana}) {
    EXPECT_EQ(Utf8(orv::Convert(from, orv::Script::Romaji, GetParam().in, options)),
              GetParam().romaji);
  }
}
TEST_P(SentenceTest, GivesImeRomajiThatReadsBackToTheReading) {
  const orv::Options options{kana::RomajiStyle::Ime, &reader()};
  const std::u32string ime =
      orv::Convert(orv::Script::Hiragana, orv::Script::Romaji, GetParam().in, options);
  EXPECT_EQ(Utf8(ime), GetParam().ime);
  // Read back, it is every word's reading again, but for the blanks between words (and ? and !,
  // which an input method turns into ？ and ！ as it is told).
  std::u32string back = kana::ReadRomaji(ime, kana::RomajiStyle::Ime, kana::KanaScript::Hiragana);
  std::erase(back, U' ');
  for (char32_t& c : back) c = c == U'?' ? U'？' : c == U'!' ? U'！' : c;
  EXPECT_EQ(Utf8(back), Utf8(GetParam().all));
}
INSTANTIATE_TEST_SUITE_P(Sentences, SentenceTest, testing::ValuesIn(kSentences),
                         [](const testing::TestParamInfo<Sentence>& i) { return i.param.name; });

// Numbers with their counters, dates and times, read as a careful reader says them, through the
// dispatch as the window and the filter run it.
class NumberSentenceTest : public ReaderTest,
                           public testing::WithParamInterface<orv_test::NumberSentence> {};
TEST_P(NumberSentenceTest, ReadsToHiragana) {
  const orv::Options options{kana::RomajiStyle::Classic, &reader()};
  EXPECT_EQ(
      Utf8(orv::Convert(orv::Script::Hiragana, orv::Script::Hiragana, GetParam().in, options)),
      Utf8(GetParam().hiragana));
}
TEST_P(NumberSentenceTest, GivesHepburnRomaji) {
  const orv::Options options{kana::RomajiStyle::Hepburn, &reader()};
  EXPECT_EQ(Utf8(orv::Convert(orv::Script::Hiragana, orv::Script::Romaji, GetParam().in, options)),
            GetParam().romaji);
}
INSTANTIATE_TEST_SUITE_P(Numbers, NumberSentenceTest, testing::ValuesIn(orv_test::kNumberSentences),
                         orv_test::RowName{});

// The dispatch with a reader takes the text as Japanese writing whichever of Hiragana and
// Katakana From is: every word comes out in the To script, nothing is stripped, and Romaji as
// From ignores the reader.
struct Dispatched {
  const char* name;
  orv::Script from, to;
  std::u32string_view in, out;
};
void PrintTo(const Dispatched& d, std::ostream* os) { *os << d.name; }
class DispatchTest : public ReaderTest, public testing::WithParamInterface<Dispatched> {};
TEST_P(DispatchTest, ConvertsEveryWord) {
  const orv::Options options{kana::RomajiStyle::Classic, &reader()};
  const Dispatched& d = GetParam();
  EXPECT_EQ(Utf8(orv::Convert(d.from, d.to, d.in, options)), Utf8(d.out));
}
using orv::Script;
// clang-format off
constexpr Dispatched kDispatched[] = {
    {"HiraganaToKatakana", Script::Hiragana, Script::Katakana, U"コーヒーを飲みます", U"コーヒーヲノミマス"},
    {"KatakanaToHiragana", Script::Katakana, Script::Hiragana, U"コーヒーを飲みます", U"こーひーをのみます"},
    {"HiraganaToHiragana", Script::Hiragana, Script::Hiragana, U"東京タワー", U"とうきょうたわー"},
    {"KatakanaToKatakana", Script::Katakana, Script::Katakana, U"東京へ", U"トウキョウヘ"},
    {"NoSpacesStripped", Script::Katakana, Script::Hiragana, U"  東京  ", U"  とうきょう  "},
    {"ClassicRomaji", Script::Katakana, Script::Romaji, U"東京へ行きます", U"toukyou he ikimasu"},
    {"RomajiIgnoresTheReader", Script::Romaji, Script::Hiragana, U"東京 kyou", U"東京 きょう"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Dispatch, DispatchTest, testing::ValuesIn(kDispatched),
                         [](const testing::TestParamInfo<Dispatched>& i) { return i.param.name; });

using orv_test::Case;
using orv_test::CaseName;

// ReadKanji to hiragana leaves katakana as written, half-width kana with their voicing marks
// too, however the readings around them are turned into hiragana.
class HiraganaTest : public ReaderTest, public testing::WithParamInterface<Case> {};
TEST_P(HiraganaTest, ReadsKanjiToHiragana) {
  EXPECT_EQ(Utf8(reader().ReadKanji(GetParam().in, Kana::Hiragana)), Utf8(GetParam().out));
}
constexpr Case kHiragana[] = {
    {"KatakanaStays", U"東京タワー", U"とうきょうタワー"},
    {"HalfWidthVoicedBeforeReadings", U"ｳﾞ東京ｶﾞ大阪", U"ｳﾞとうきょうｶﾞおおさか"},
};
INSTANTIATE_TEST_SUITE_P(Hiragana, HiraganaTest, testing::ValuesIn(kHiragana), CaseName);

// ReadKanji to katakana: readings in katakana, hiragana and katakana words as written.
class KatakanaTest : public ReaderTest, public testing::WithParamInterface<Case> {};
TEST_P(KatakanaTest, ReadsKanjiToKatakana) {
  EXPECT_EQ(Utf8(reader().ReadKanji(GetParam().in, Kana::Katakana)), Utf8(GetParam().out));
}
constexpr Case kKatakana[] = {
    {"GoToTokyo", U"東京へ行きます", U"トウキョウへイキます"},
    {"HiraganaStays", U"コーヒーを飲みます", U"コーヒーをノミます"},
    {"UnknownKanjiStays", U"獠が来た", U"獠がキた"},
    {"NumberWithItsCounter", U"鉛筆3本と三冊", U"エンピツサンボンとサンサツ"},
};
INSTANTIATE_TEST_SUITE_P(Katakana, KatakanaTest, testing::ValuesIn(kKatakana), CaseName);

// With the reader, classic romaji is readable too: words apart as in hepburn, particles as
// written, 。、？！ as . , ? !, and a long vowel ー spelled out as the vowel before it, as
// classic romaji has no mark for it; a ー after no kana stays.
class ClassicRomajiTest : public ReaderTest, public testing::WithParamInterface<Case> {};
TEST_P(ClassicRomajiTest, WritesWordsApartWithLatinMarks) {
  const orv::Options options{kana::RomajiStyle::Classic, &reader()};
  for (const orv::Script from : {orv::Script::Hiragana, orv::Script::Katakana}) {
    EXPECT_EQ(Utf8(orv::Convert(from, orv::Script::Romaji, GetParam().in, options)),
              Utf8(GetParam().out));
  }
}
constexpr Case kClassicRomaji[] = {
    {"LongVowelsSpelledOut", U"コーヒーを飲みました。", U"koohii o nomimashita."},
    {"ParticlesAsWritten", U"東京へ行きます", U"toukyou he ikimasu"},
    {"CommaAndQuestionMark", U"すみません、駅はどこですか？", U"sumimasen, eki ha doko desu ka?"},
    {"ExclamationMark", U"昨日は何も食べなかった！", U"kinou ha nani mo tabenakatta!"},
    {"LongVowelsInKatakanaWords", U"ラーメンとケーキ", U"raamen to keeki"},
    {"LongMarkAfterNoKana", U"ー", U"ー"},
    // The analyser cuts these kana inside a syllable; a blank there would lose the っ or
    // leave a small kana or ー alone.
    {"SmallTsuBeforeACutKeepsDoubling", U"あっは", U"ahha"},
    {"SmallKanaAfterACutJoinsItsSyllable", U"ぢゃ", U"jya"},
    {"LongMarkAfterACutJoinsItsVowel", U"こーひー", U"koo hii"},
};
INSTANTIATE_TEST_SUITE_P(Classic, ClassicRomajiTest, testing::ValuesIn(kClassicRomaji), CaseName);

// Hepburn and the other styles on real text: kunrei and nihon every word's reading, words
// apart, as classic does (long vowels their writers' own: tôkyô), passport the pronounced text
// as hepburn does, without macrons.
struct Styled {
  const char* name;
  kana::RomajiStyle style;
  std::u32string_view in, out;
};
void PrintTo(const Styled& s, std::ostream* os) { *os << s.name; }
class StyledRomajiTest : public ReaderTest, public testing::WithParamInterface<Styled> {};
TEST_P(StyledRomajiTest, WritesWordsApartWithLatinMarks) {
  const orv::Options options{GetParam().style, &reader()};
  EXPECT_EQ(Utf8(orv::Convert(orv::Script::Hiragana, orv::Script::Romaji, GetParam().in, options)),
            Utf8(GetParam().out));
}
// clang-format off
constexpr Styled kStyled[] = {
    {"KunreiCircumflexAndSi", kana::RomajiStyle::Kunrei, U"コーヒーを飲みました。", U"Kôhî o nomimasita."},
    {"KunreiParticlesAsWritten", kana::RomajiStyle::Kunrei, U"東京へ行きます", U"Tôkyô he ikimasu"},
    {"NihonWo", kana::RomajiStyle::Nihon, U"コーヒーを飲みました。", U"Kôhî wo nomimasita."},
    {"PassportNoMacrons", kana::RomajiStyle::Passport, U"東京へ行きます。", U"Tokyo e ikimasu."},
    {"PassportParticleWa", kana::RomajiStyle::Passport, U"大阪は遠い", U"Osaka wa toi"},
    {"PassportPreferredReadings", kana::RomajiStyle::Passport, U"日本中を旅した日本人", U"Nihonju o tabi shita nihonjin"},
    {"KunreiPreferredReadings", kana::RomajiStyle::Kunrei, U"今日中に日本へ", U"Kyôzyû ni Nihon he"},
    // Only a ー of the pronunciation is a long vowel, which the passport does not write.
    {"PassportVowelPairsAsSaid", kana::RomajiStyle::Passport, U"そう思う。井上さんの小売店", U"So omou. Inouesan no kouriten"},
    // The first word of each sentence and every proper noun (固有名詞) start with a capital.
    {"HepburnCapitals", kana::RomajiStyle::Hepburn, U"東京へ行きます。山田太郎です。昨日、富士山を見た。",
     U"Tōkyō e ikimasu. Yamada Tarō desu. Kinō, Fujisan o mita."},
    {"HepburnCapitalAfterALineBreak", kana::RomajiStyle::Hepburn, U"はい。\nいいえ", U"Hai.\nIie"},
    // A word written in Latin letters keeps them as typed, at a sentence's start too.
    {"HepburnLatinWordsKeepTheirCase", kana::RomajiStyle::Hepburn, U"iPhoneを買った。ok、3km歩く",
     U"iPhone o katta. ok, 3km aruku"},
    // Latin letters and digits written together stay together, where the analyser cuts them.
    {"HepburnLettersAndDigitsTogether", kana::RomajiStyle::Hepburn, U"A4の紙とH2Oとmp3とＡＢＣ１２３",
     U"A4 no kami to H2O to mp3 to ABC123"},
    // ASCII brackets have blanks outside them beside a word, as full-width ones have, but not
    // inside Latin text written together.
    {"HepburnAsciiBrackets", kana::RomajiStyle::Hepburn, U"傘(かさ)です。f(x)を書く", U"Kasa (kasa) desu. f(x) o kaku"},
    {"KunreiAsciiBrackets", kana::RomajiStyle::Kunrei, U"東京[とうきょう]です", U"Tôkyô [tô kyô] desu"},
    {"ClassicFullWidthLettersAndDigitsTogether", kana::RomajiStyle::Classic, U"ＡＢＣ１２３です", U"ＡＢＣ１２３ desu"},
    {"KunreiLatinWordKeepsItsCase", kana::RomajiStyle::Kunrei, U"iPadです", U"iPad desu"},
    // Numbers the dictionary also holds as a name or an adverb are read as numbers; 億万 is no
    // number.
    {"HepburnNumbersTheDictionaryNamesOtherwise", kana::RomajiStyle::Hepburn, U"答えは九十九です。千万円の億万長者",
     U"Kotae wa kyūjūkyū desu. Senman'en no okuman chōja"},
    // 何 is なん before the sounds of the た, だ and な rows but に, なに elsewhere.
    {"HepburnWhatSaidNan", kana::RomajiStyle::Hepburn, U"何ですか。何でもいい。何を食べる？何にする？",
     U"Nan desu ka. Nan demo ii. Nani o taberu? Nani ni suru?"},
    // Counters a class uses: pages, wins and losses, games.
    {"HepburnCountersOfTheClassroom", kana::RomajiStyle::Hepburn, U"教科書の10ページを開いて。一勝一敗で一試合残る",
     U"Kyōkasho no juppēji o hiraite. Isshō ippai de isshiai nokoru"},
    {"HepburnAddressAndCar", kana::RomajiStyle::Hepburn, U"銀座1丁目で1号車に乗る",
     U"Ginza itchōme de ichigōsha ni noru"},
    // A sign that ends a number ends its word: the next word is apart.
    {"HepburnBlankAfterPercent", kana::RomajiStyle::Hepburn, U"10%の人が５０％オフで買った", U"10% no hito ga 50% ofu de katta"},
    {"ClassicBlankAfterDegrees", kana::RomajiStyle::Classic, U"30℃の水", U"30℃ no mizu"},
    // And a sign that starts a number starts its word.
    {"HepburnBlankBeforeDollarsAndYen", kana::RomajiStyle::Hepburn, U"価格は$100です。これは￥500、〒100-0001へ",
     U"Kakaku wa $100 desu. Kore wa ￥500, 〒100-0001 e"},
    {"KunreiCapitals", kana::RomajiStyle::Kunrei, U"山田さんは東京にいます。", U"Yamadasan ha Tôkyô ni imasu."},
    // A word written in kana keeps its writing, not the analyser's pronunciation, with the
    // long vowels the kana writer gives it.
    {"HepburnKatakanaWordAsWritten", kana::RomajiStyle::Hepburn, U"ヴァイオリンを弾きます。", U"Vaiorin o hajikimasu."},
    {"HepburnKanaLongVowelOu", kana::RomajiStyle::Hepburn, U"ありがとうございます。", U"Arigatō gozaimasu."},
    {"HepburnKanaLongVowelsOoAndKatakanaOu", kana::RomajiStyle::Hepburn, U"おおきいボウル", U"Ōkii bōru"},
    {"HepburnKanaEiStays", kana::RomajiStyle::Hepburn, U"せんせい", U"Sensei"},
    {"PassportKatakanaWordAsWritten", kana::RomajiStyle::Passport, U"ヴァイオリン", U"Vaiorin"},
    // A ー of the pronunciation where the reading has an い after an i or e (新潟 ニーガタ, read
    // ニイガタ) is that い, the second time too, when the word comes from the cache; any other ー
    // is a long vowel.
    {"HepburnPronouncedIiAsRead", kana::RomajiStyle::Hepburn, U"新潟のお兄さんは新潟にいる。", U"Niigata no oniisan wa Niigata ni iru."},
    {"PassportPronouncedIiAsRead", kana::RomajiStyle::Passport, U"新潟のお兄さん", U"Niigata no oniisan"},
    {"HepburnPronouncedAaAndEeLong", kana::RomajiStyle::Hepburn, U"お母さんとお姉さん", U"Okāsan to onēsan"},
    // A word written in kana says a は, へ or を as its pronunciation does (こんにちは コンニチワ).
    {"HepburnKanaHaSaidWa", kana::RomajiStyle::Hepburn, U"こんにちは。こんばんは。それではまた", U"Konnichiwa. Konbanwa. Soredewa mata"},
    {"PassportKanaHaSaidWa", kana::RomajiStyle::Passport, U"こんばんは", U"Kombanwa"},
    {"HepburnKanaHaSaidHa", kana::RomajiStyle::Hepburn, U"はやくはしる", U"Hayaku hashiru"},
    {"HepburnKanaHaSaidWaBesideHalfWidthKana", kana::RomajiStyle::Hepburn, U"ｶﾞｯｺｳの新潟、こんにちは", U"Gakkō no Niigata, konnichiwa"},
    {"KunreiKanaHaAsWritten", kana::RomajiStyle::Kunrei, U"こんにちは", U"Konnitiha"},
    {"HepburnSmallKanaAfterACut", kana::RomajiStyle::Hepburn, U"ぢゃ", U"Ja"},
    {"HepburnLongMarkAfterACut", kana::RomajiStyle::Hepburn, U"らーめん", U"Rā men"},
    {"ImeSmallTsuBeforeACut", kana::RomajiStyle::Ime, U"あっは", U"ahha"},
    // Pronunciations and kana words written side by side, with half-width kana in the line and
    // without: each comes out in hiragana for the romaji writer.
    {"HepburnHalfWidthKanaBesideKanji", kana::RomajiStyle::Hepburn, U"ｶﾞｯｺｳの先生とコーヒーを飲む", U"Gakkō no sensei to kōhī o nomu"},
    {"HepburnHalfWidthLongVowelsAfterAVoicingMark", kana::RomajiStyle::Hepburn, U"ｺﾞｳｶｸしたﾎﾞｳﾙ", U"Gōkaku shita bōru"},
    {"HepburnKatakanaBesideKanji", kana::RomajiStyle::Hepburn, U"東京のコーヒーと大阪のお茶", U"Tōkyō no kōhī to Ōsaka no ocha"},
    // A word written before is written again as the reader kept it, with the blank and capital
    // of its new place: up to a number and after it, as beside half-width kana, which the
    // reader does not keep; and each word of the unknown words that share their features as
    // itself.
    {"HepburnWordsAgainBesideNumbers", kana::RomajiStyle::Hepburn, U"犬が二匹います。犬がいます。二匹の犬と三匹の猫を見ました。",
     U"Inu ga nihiki imasu. Inu ga imasu. Nihiki no inu to sanbiki no neko o mimashita."},
    {"HepburnLatinWordAgainKeepsItsCase", kana::RomajiStyle::Hepburn, U"iPhoneを買った。東京でiPhoneを買った。iPhoneを買った。",
     U"iPhone o katta. Tōkyō de iPhone o katta. iPhone o katta."},
    {"HepburnVolitionalAgain", kana::RomajiStyle::Hepburn, U"東京へ行きましょう。東京へ行こう。東京へ行きましょう。",
     U"Tōkyō e ikimashō. Tōkyō e ikō. Tōkyō e ikimashō."},
    {"HepburnHalfWidthKanaBetweenNumbers", kana::RomajiStyle::Hepburn, U"お茶を二杯飲んだ。ｺｰﾋｰを二杯飲んだ。お茶を二杯飲んだ。",
     U"Ocha o nihai nonda. Kōhī o nihai nonda. Ocha o nihai nonda."},
    {"HepburnUnknownWordsEachItself", kana::RomajiStyle::Hepburn, U"ズンドコとペケポンとズンドコ", U"Zundoko to pekepon to Zundoko"},
    {"HepburnUnknownWordsEachItselfBesideNumbers", kana::RomajiStyle::Hepburn, U"ズンドコが二匹とペケポンが三匹とズンドコとペケポン",
     U"Zundoko ga nihiki to pekepon ga sanbiki to zundoko to Pekepon"},
    // After a number the words are written as before from a few words on: a weekday in
    // brackets after a day and 頃 is still the day's, a number far after another or at the
    // line's end still a number, and a word seen before the number still itself.
    {"HepburnWeekdayAfterDayAbout", kana::RomajiStyle::Hepburn, U"5月1日頃（月）に会いましょう。",
     U"Gogatsu tsuitachigoro (getsu) ni aimashō."},
    {"HepburnNumbersFarApartAndAtLineEnd", kana::RomajiStyle::Hepburn,
     U"今日は猫が三匹います。それから犬が家の前で寝ています。犬が二匹",
     U"Kyō wa neko ga sanbiki imasu. Sorekara inu ga ie no mae de neteimasu. Inu ga nihiki"},
    {"HepburnTimeLengthFarAfterNumber", kana::RomajiStyle::Hepburn,
     U"三匹の猫と犬がいますが、とても静かな家の中で二匹の犬と十分後に寝ました。",
     U"Sanbiki no neko to inu ga imasu ga, totemo shizuka na ie no naka de nihiki no inu to "
     U"juppungo ni nemashita."},
    // Hepburn and passport print punctuation as they do without reading kanji: quotes with
    // blanks outside them, full-width forms as ASCII, ・ and the ideographic space a blank.
    {"HepburnQuotes", kana::RomajiStyle::Hepburn, U"彼は「はい」と言った。", U"Kare wa “hai” to itta."},
    {"HepburnFullWidthAndBlanks", kana::RomajiStyle::Hepburn, U"ＡＢＣです！　本当？『そう』・ね",
     U"ABC desu! Hontō? ‘Sō’ ne"},
    {"PassportQuotes", kana::RomajiStyle::Passport, U"彼は「はい」と言った。", U"Kare wa “hai” to itta."},
    // The other styles keep the marks that they keep without reading kanji, but for 。、？！.
    {"KunreiKeepsQuotes", kana::RomajiStyle::Kunrei, U"彼は「はい」と言った。", U"Kare ha「hai」to itta."},
    {"ImeQuotesAsKeys", kana::RomajiStyle::Ime, U"彼は「はい」と言った？", U"kare ha[hai]to itta?"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Styled, StyledRomajiTest, testing::ValuesIn(kStyled), orv_test::RowName());

// Blanks, tabs, line breaks and control characters come out exactly where they were, in all
// three readings; none of them gets a blank added beside it, but for the one that the
// pronounced text puts after a full stop, comma, question or exclamation mark.
struct Kept {
  const char* name;
  std::u32string_view in, hiragana, pronounced;
};
void PrintTo(const Kept& k, std::ostream* os) { *os << k.name; }
class KeptTest : public ReaderTest, public testing::WithParamInterface<Kept> {};
TEST_P(KeptTest, KeepsCharactersInPlace) {
  EXPECT_EQ(Utf8(reader().ReadKanji(GetParam().in, Kana::Hiragana)), Utf8(GetParam().hiragana));
  EXPECT_EQ(Utf8(reader().ReadAll(GetParam().in)), Utf8(GetParam().hiragana));
  EXPECT_EQ(Utf8(reader().ReadForHepburn(GetParam().in)), Utf8(GetParam().pronounced));
}
constexpr Kept kKept[] = {
    {"Empty", U"", U"", U""},
    {"BlanksAround", U"  東京  ", U"  とうきょう  ", U"  とーきょー  "},
    {"BlankBetweenWords", U"東京 大阪", U"とうきょう おおさか", U"とーきょー おーさか"},
    {"FullWidthSpace", U"東京\u3000大阪", U"とうきょう\u3000おおさか", U"とーきょー\u3000おーさか"},
    {"Tabs", U"\t東京\t\t大阪\t", U"\tとうきょう\t\tおおさか\t", U"\tとーきょー\t\tおーさか\t"},
    {"LineBreaks", U"東京\n\n大阪\n", U"とうきょう\n\nおおさか\n", U"とーきょー\n\nおーさか\n"},
    {"CrLf", U"東京\r\n大阪\r\n", U"とうきょう\r\nおおさか\r\n", U"とーきょー\r\nおーさか\r\n"},
    {"Nul", std::u32string_view(U"東京\0大阪", 5), std::u32string_view(U"とうきょう\0おおさか", 10),
     std::u32string_view(U"とーきょー\0おーさか", 10)},
    {"Controls", U"\x01東京\x1B\x7F\u0085大阪", U"\x01とうきょう\x1B\x7F\u0085おおさか",
     U"\x01とーきょー\x1B\x7F\u0085おーさか"},
    {"LineSeparator", U"東京\u2028大阪", U"とうきょう\u2028おおさか", U"とーきょー\u2028おーさか"},
    {"LoneSurrogateAndBeyondUnicode", U"東京\xD800大阪\x110000",
     U"とうきょう\xD800おおさか\x110000", U"とーきょー\xD800おーさか\x110000"},
    {"EmojiBetweenWords", U"東京😀大阪", U"とうきょう😀おおさか", U"とーきょー😀おーさか"},
    {"LoneCombiningMark", U"\u0301東京\u0301", U"\u0301とうきょう\u0301",
     U"\u0301とーきょー\u0301"},
    {"LatinAndDigits", U"Tokyo 2024", U"Tokyo 2024", U"Tokyo 2024"},
    {"Punctuation", U"「東京」、大阪。", U"「とうきょう」、おおさか。",
     U"「とーきょー」、 おーさか。"},
};
INSTANTIATE_TEST_SUITE_P(Kept, KeptTest, testing::ValuesIn(kKept),
                         [](const testing::TestParamInfo<Kept>& i) { return i.param.name; });

constexpr bool IsKanjiOrKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F) ||
         (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000 ||
         c == U'々' || c == U'〆';
}
// The text without kanji and kana, and without the blanks ReadForHepburn may add.
std::u32string Rest(std::u32string_view text, bool drop_blanks) {
  std::u32string rest;
  for (char32_t c : text) {
    if (!IsKanjiOrKana(c) && !(drop_blanks && c == U' ')) rest.push_back(c);
  }
  return rest;
}

// Every character that is neither kanji nor kana comes out, in the same order, whatever it
// sits between; but the digits of a number with a counter, which are read (2024年 にせん…).
struct Others {
  const char* name;
  std::u32string_view in, rest;  // what stays of `in` beside the kanji, kana and blanks
};
void PrintTo(const Others& o, std::ostream* os) { *os << o.name; }
class OthersTest : public ReaderTest, public testing::WithParamInterface<Others> {};
TEST_P(OthersTest, KeepsEveryOtherCharacterInOrder) {
  const std::u32string_view text = GetParam().in, rest = GetParam().rest;
  EXPECT_EQ(Utf8(Rest(reader().ReadKanji(text, Kana::Hiragana), false)), Utf8(rest));
  EXPECT_EQ(Utf8(Rest(reader().ReadKanji(text, Kana::Katakana), false)), Utf8(rest));
  EXPECT_EQ(Utf8(Rest(reader().ReadAll(text), false)), Utf8(rest));
  EXPECT_EQ(Utf8(Rest(reader().ReadForHepburn(text), true)), Utf8(Rest(rest, true)));
}
// clang-format off
constexpr Others kOthers[] = {
    {"DatesAndSymbols", U"2024年5月3日（金）、東京で😀ABCが\t３件。\n次は？ ok!",
     U"（）、😀ABC\t。\n？ ok!"},
    {"AccentsAndWidths", U"é東\u0301京ｱｲｳ漢字ＡＢＣ１２", U"é\u0301ＡＢＣ１２"},
    {"Marks", U"!!東京!!行く??", U"!!!!??"},
    {"PostalAddress", U"〒100-0001 東京都千代田区千代田1-1", U"〒100-0001 1-1"},
    {"LatinBetween", U"a東b京c\r\n\r\nd", U"abc\r\n\r\nd"},
    {"NumbersLeftAsWritten", U"電話は03-1234-5678、ok 123、2024", U"03-1234-5678、ok 123、2024"},
    {"TooLongToSay", U"12345678901234567円", U"12345678901234567"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Others, OthersTest, testing::ValuesIn(kOthers),
                         [](const testing::TestParamInfo<Others>& i) { return i.param.name; });

// A line longer than one analysis is cut after punctuation, so every sentence reads as it
// does alone; a line with nowhere to cut is cut anyway, and loses nothing.
TEST_F(ReaderTest, ReadsAVeryLongLine) {
  std::u32string line, expected;
  for (int i = 0; i < 3000; ++i) {
    line += U"東京へ行きます。";
    expected += U"とうきょうへいきます。";
  }
  EXPECT_EQ(reader().ReadKanji(line, Kana::Hiragana), expected);

  const std::u32string kana(20000, U'あ');
  EXPECT_EQ(reader().ReadKanji(kana, Kana::Hiragana), kana);
  EXPECT_EQ(Utf8(Rest(reader().ReadForHepburn(kana), true)), "");
}

// Many lines read as each line does alone, with their breaks in place.
TEST_F(ReaderTest, ReadsManyLines) {
  std::u32string text, expected;
  for (int i = 0; i < 2000; ++i) {
    text += i % 2 ? U"昨日は何も食べなかった。\n" : U"東京へ行きます\r\n";
    expected += i % 2 ? U"きのー わ なに も たべなかった。\n" : U"とーきょー え いきます\r\n";
  }
  EXPECT_EQ(Utf8(reader().ReadForHepburn(text)), Utf8(expected));
}

// Furigana from the analyser's words: each kanji word's reading over its kanji, compounds of
// a word and its suffix, prefix or number under one reading, and every character kept.
class FuriganaTest : public ReaderTest, public testing::WithParamInterface<Case> {};
TEST_P(FuriganaTest, PutsTheReadingsOverTheKanji) {
  const std::u32string_view text = GetParam().in;
  const std::u32string parens = orv::WithFurigana(reader(), text, orv::FuriganaFormat::Parens,
                                                  Script::Hiragana, kana::RomajiStyle::Classic);
  EXPECT_EQ(Utf8(parens), Utf8(GetParam().out));
}
// clang-format off
constexpr Case kFurigana[] = {
    {"GoToTokyo", U"東京へ行きます", U"東京(とうきょう)へ行(い)きます"},
    {"KanaInsideAWord", U"引っ越しの準備", U"引(ひ)っ越(こ)しの準備(じゅんび)"},
    {"PrefixInKana", U"お茶を飲みましょう", U"お茶(ちゃ)を飲(の)みましょう"},
    {"Suffix", U"説明書を読む", U"説明書(せつめいしょ)を読(よ)む"},
    {"PrefixInKanji", U"全世界で", U"全世界(ぜんせかい)で"},
    {"Numbers", U"三十人", U"三十人(さんじゅうにん)"},
    {"RepeatMark", U"時々佐々木さんに会う", U"時々(ときどき)佐々木(ささき)さんに会(あ)う"},
    {"WholeReadingOfAWholeRun", U"今日は大人が来た", U"今日(きょう)は大人(おとな)が来(き)た"},
    {"KatakanaInAWord", U"消しゴムとタバコ", U"消(け)しゴムとタバコ"},
    {"WordsAtTheEndsOfLines", U"東京\r\n大阪\n", U"東京(とうきょう)\r\n大阪(おおさか)\n"},
    {"NoKanji", U"すしを ください。", U"すしを ください。"},
    {"UnknownKanjiKept", U"獠が来た", U"獠が来(き)た"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Furigana, FuriganaTest, testing::ValuesIn(kFurigana), CaseName);

// The readings a learner expects where the dictionary reads otherwise (reading/preferred.h),
// through the dispatch as the window and the filter run it: 中 said じゅう all through a span of
// time or a place, ちゅう in the course of something (those the dictionary reads so as well),
// and 日本 said にほん; each in hiragana, in hepburn romaji and as furigana.
struct Preferred {
  const char* name;
  std::u32string_view in, hiragana;
  std::string_view romaji;
  std::u32string_view furigana;
};
void PrintTo(const Preferred& p, std::ostream* os) { *os << p.name; }
// clang-format off
constexpr Preferred kPreferred[] = {
    {"AllThroughToday", U"今日中に終わらせます。", U"きょうじゅうにおわらせます。", "Kyōjū ni owarasemasu.", U"今日中(きょうじゅう)に終(お)わらせます。"},
    {"AllThroughThisYear", U"今年中に引っ越します。", U"ことしじゅうにひっこします。", "Kotoshijū ni hikkoshimasu.", U"今年中(ことしじゅう)に引(ひ)っ越(こ)します。"},
    {"AllDayLong", U"一日中雨でした。", U"いちにちじゅうあめでした。", "Ichinichijū ame deshita.", U"一日中(いちにちじゅう)雨(あめ)でした。"},
    {"AllYearRound", U"一年中暖かい。", U"いちねんじゅうあたたかい。", "Ichinenjū atatakai.", U"一年中(いちねんじゅう)暖(あたた)かい。"},
    {"AllOverTheWorld", U"世界中の人が見た。", U"せかいじゅうのひとがみた。", "Sekaijū no hito ga mita.", U"世界中(せかいじゅう)の人(ひと)が見(み)た。"},
    {"AllOverJapan", U"噂は日本中に広まった。", U"うわさはにほんじゅうにひろまった。", "Uwasa wa Nihonjū ni hiromatta.", U"噂(うわさ)は日本中(にほんじゅう)に広(ひろ)まった。"},
    {"AllOverTheRoom", U"部屋中が暗い。", U"へやじゅうがくらい。", "Heyajū ga kurai.", U"部屋中(へやじゅう)が暗(くら)い。"},
    {"InAMeeting", U"会議中です。", U"かいぎちゅうです。", "Kaigichū desu.", U"会議中(かいぎちゅう)です。"},
    {"DuringClass", U"授業中に寝た。", U"じゅぎょうちゅうにねた。", "Jugyōchū ni neta.", U"授業中(じゅぎょうちゅう)に寝(ね)た。"},
    {"UnderConstruction", U"工事中の道", U"こうじちゅうのみち", "Kōjichū no michi", U"工事中(こうじちゅう)の道(みち)"},
    {"OpenForBusiness", U"営業中の店", U"えいぎょうちゅうのみせ", "Eigyōchū no mise", U"営業中(えいぎょうちゅう)の店(みせ)"},
    {"DuringAMeal", U"食事中に話す。", U"しょくじちゅうにはなす。", "Shokujichū ni hanasu.", U"食事中(しょくじちゅう)に話(はな)す。"},
    {"InTheAir", U"空気中の水分", U"くうきちゅうのすいぶん", "Kūkichū no suibun", U"空気中(くうきちゅう)の水分(すいぶん)"},
    {"InTheMorning", U"午前中に来てください。", U"ごぜんちゅうにきてください。", "Gozenchū ni kitekudasai.", U"午前中(ごぜんちゅう)に来(き)てください。"},
    {"LineBusy", U"ただいま話し中です。", U"ただいまはなしちゅうです。", "Tadaima hanashichū desu.", U"ただいま話(はな)し中(ちゅう)です。"},
    {"Japan", U"日本へ行きます。", U"にほんへいきます。", "Nihon e ikimasu.", U"日本(にほん)へ行(い)きます。"},
    {"Japanese", U"彼は日本人です。", U"かれはにほんじんです。", "Kare wa nihonjin desu.", U"彼(かれ)は日本人(にほんじん)です。"},
    {"JapaneseLanguage", U"日本語を話す。", U"にほんごをはなす。", "Nihongo o hanasu.", U"日本語(にほんご)を話(はな)す。"},
    // Far after a number, where the pronounced text has gone back to the analyser's words.
    {"FarAfterANumber", U"鉛筆を三本買って、友達と一緒に家へ帰り、今日中に終わらせて、日本へ行きます。",
     U"えんぴつをさんぼんかって、ともだちといっしょにいえへかえり、きょうじゅうにおわらせて、にほんへいきます。",
     "Enpitsu o sanbon katte, tomodachi to issho ni ie e kaeri, kyōjū ni owarasete, Nihon e ikimasu.",
     U"鉛筆(えんぴつ)を三本(さんぼん)買(か)って、友達(ともだち)と一緒(いっしょ)に家(いえ)へ帰(かえ)り、今日中(きょうじゅう)に終(お)わらせて、日本(にほん)へ行(い)きます。"},
    // 日本一 is a word of the dictionary, read as it reads it.
    {"NumberOneInJapan", U"日本一の山", U"にっぽんいちのやま", "Nippon'ichi no yama", U"日本一(にっぽんいち)の山(やま)"},
};
// clang-format on
class PreferredTest : public ReaderTest, public testing::WithParamInterface<Preferred> {};
TEST_P(PreferredTest, ReadsToHiragana) {
  const orv::Options options{kana::RomajiStyle::Classic, &reader()};
  EXPECT_EQ(
      Utf8(orv::Convert(orv::Script::Hiragana, orv::Script::Hiragana, GetParam().in, options)),
      Utf8(GetParam().hiragana));
}
TEST_P(PreferredTest, GivesHepburnRomaji) {
  const orv::Options options{kana::RomajiStyle::Hepburn, &reader()};
  EXPECT_EQ(Utf8(orv::Convert(orv::Script::Hiragana, orv::Script::Romaji, GetParam().in, options)),
            GetParam().romaji);
}
TEST_P(PreferredTest, PutsTheReadingOverTheKanji) {
  EXPECT_EQ(Utf8(orv::WithFurigana(reader(), GetParam().in, orv::FuriganaFormat::Parens,
                                   orv::Script::Hiragana, kana::RomajiStyle::Classic)),
            Utf8(GetParam().furigana));
}
INSTANTIATE_TEST_SUITE_P(Preferred, PreferredTest, testing::ValuesIn(kPreferred),
                         orv_test::RowName{});

// The UTF-8 calls append to what `out` holds and judge blanks and long vowels by their own
// text alone; a byte that is not UTF-8 is copied through on its own and ends the run.
TEST_F(ReaderTest, AppendsUtf8AndCopiesBytesThatAreNotUtf8) {
  std::string out = "あ";
  reader().ReadForHepburn("東京へ", out);
  EXPECT_EQ(out, "あとーきょー え");
  out = "x";
  reader().ReadKanji("東京\xFF大阪\xE3\x81", Kana::Hiragana, out);
  EXPECT_EQ(out, "xとうきょう\xFFおおさか\xE3\x81");
}

// A text read in parts, each behind what the last call left, gives what the whole gives, in
// every reading, wherever the parts end (inside a character too); and no call leaves more
// than one run of at most 4,096 characters and a cut-off character unread.
TEST_F(ReaderTest, ReadsATextInPartsAsAWhole) {
  using Reading = Reader::Reading;
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "昨日、友達と駅前の喫茶店でコーヒーを飲みました。東京へ行きましょう。\n";
  for (int i = 0; i < 800; ++i) text += "本を三冊読んだ。か\u3099ﾊﾞ 食べましょう？";
  text += "\n終わり";
  for (const Reading reading :
       {Reading::kKanjiToHiragana, Reading::kKanjiToKatakana, Reading::kAll, Reading::kHepburn}) {
    std::string whole;
    reader().ReadPart(reading, text, whole, true);
    for (const std::size_t part : {7u, 1000u, 20000u}) {
      SCOPED_TRACE(part);
      std::string out, carry;
      for (std::size_t at = 0; at < text.size(); at += part) {
        carry.append(text, at, part);
        const bool last = at + part >= text.size();
        carry.erase(0, reader().ReadPart(reading, carry, out, last));
        EXPECT_LE(carry.size(), 4096u * 4 + 3);
      }
      EXPECT_EQ(carry, "");
      EXPECT_EQ(out, whole);
    }
  }
}

// A blank between words never goes inside a grapheme cluster: not before a voicing or
// combining mark or a variation selector, nor after a zero-width joiner.
TEST_F(ReaderTest, PutsNoBlankInsideAGraphemeCluster) {
  for (const std::u32string_view text : {U"か\u3099", U"東京\u3099行く", U"東京\u0301です",
                                         U"行く\u200D東京", U"葛\uFE0F飾区", U"ｶﾞｷﾞ東京"}) {
    const std::string pronounced = Utf8(reader().ReadForHepburn(text));
    for (std::string_view after_blank : {" \u3099", " \u0301", " \uFE0F", "\u200D ", " ﾞ"})
      EXPECT_EQ(pronounced.find(after_blank), std::string::npos) << pronounced;
  }
}

// Readers made from one model on several threads at once read as one reader does.
TEST_F(ReaderTest, ReadersOnThreadsShareOneModel) {
  std::string why;
  const std::shared_ptr<const reading::Model> model = reading::Model::Open(&why);
  ASSERT_NE(model, nullptr) << why;
  std::string text;
  for (int i = 0; i < 200; ++i) text += "昨日、友達と駅前の喫茶店でコーヒーを飲みました。\n";
  std::string expected;
  reader().ReadForHepburn(text, expected);
  constexpr int kThreads = 4;
  std::string got[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::unique_ptr<Reader> own = model->NewReader();
      if (own) own->ReadForHepburn(text, got[t]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& g : got) EXPECT_EQ(g, expected);
}

#endif  // ORV_HAVE_MECAB

// MeCab takes its settings from the file MECABRC names. When that file or the dictionary it
// names is missing, Open fails with a one-line reason naming what is missing, and the program
// goes on; a build without MeCab always fails with a reason.
struct Missing {
  const char* name;
  const char* settings;  // what the settings file holds; nullptr: there is no such file
  const char* named;     // what the reason names
};
void PrintTo(const Missing& m, std::ostream* os) { *os << m.name; }
class OpenTest : public testing::TestWithParam<Missing> {};

TEST_P(OpenTest, FailsWithAReason) {
  const std::string dir = testing::TempDir();
  const std::string rc = dir + "/reading-test-mecabrc-" + GetParam().name;
  if (GetParam().settings != nullptr) {
    std::ofstream(rc) << GetParam().settings;
  } else {
    std::remove(rc.c_str());
  }
  const char* old = std::getenv("MECABRC");
  const std::string saved = old != nullptr ? old : "";
  setenv("MECABRC", rc.c_str(), 1);
  std::string why;
  const std::unique_ptr<Reader> reader = Reader::Open(&why);
  const bool opened_without_reason = Reader::Open(nullptr) != nullptr;
  if (old != nullptr) {
    setenv("MECABRC", saved.c_str(), 1);
  } else {
    unsetenv("MECABRC");
  }
  std::remove(rc.c_str());

  EXPECT_EQ(reader, nullptr);
  EXPECT_FALSE(opened_without_reason);
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(why.find('\n'), std::string::npos) << why;
  if (reading::CompiledIn()) {
    EXPECT_NE(why.find(GetParam().named), std::string::npos) << why;
  }
}
constexpr Missing kMissing[] = {
    {"NoSettingsFile", nullptr, "reading-test-mecabrc-NoSettingsFile"},
    {"NoDictionary", "dicdir = /nonexistent/orv-dictionary\n", "/nonexistent/orv-dictionary"},
};
INSTANTIATE_TEST_SUITE_P(Missing, OpenTest, testing::ValuesIn(kMissing),
                         [](const testing::TestParamInfo<Missing>& i) { return i.param.name; });

}  // namespace
