// Reading romaji in the hepburn and ime styles, to hiragana and to katakana, grouped by rule;
// the classic style is RomaToHira itself.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/romaji_style.h"
#include "tests/support/romaji_cases.h"
#include "tests/support/text_cases.h"

namespace {

using kana::KanaScript;
using kana::ReadRomaji;
using kana::RomajiStyle;
using orv_test::Case;
using orv_test::CaseName;
using orv_test::Utf8;

// One fixture per style and script; a row is a romaji text and the kana it reads as.
using orv_test::RomajiRead;
class HepburnToHiragana : public RomajiRead<RomajiStyle::Hepburn> {};
TEST_P(HepburnToHiragana, Reads) { Check(); }
class HepburnToKatakana : public RomajiRead<RomajiStyle::Hepburn, KanaScript::Katakana> {};
TEST_P(HepburnToKatakana, Reads) { Check(); }
class ImeToHiragana : public RomajiRead<RomajiStyle::Ime> {};
TEST_P(ImeToHiragana, Reads) { Check(); }
class ImeToKatakana : public RomajiRead<RomajiStyle::Ime, KanaScript::Katakana> {};
TEST_P(ImeToKatakana, Reads) { Check(); }
// Rows that both styles read alike, to hiragana.
class BothToHiragana : public testing::TestWithParam<Case> {};
TEST_P(BothToHiragana, Reads) {
  for (RomajiStyle style : {RomajiStyle::Hepburn, RomajiStyle::Ime}) {
    EXPECT_EQ(Utf8(ReadRomaji(GetParam().in, style, KanaScript::Hiragana)), Utf8(GetParam().out))
        << kana::RomajiStyleName(style);
  }
}

// The examples that the classic style gets wrong, as a learner types or pastes them.
ORV_ROWS(BothToHiragana, NewUserExamples, {"WatashiWo", U"watashi wo", U"わたし を"},
         {"Fairu", U"fairu", U"ふぁいる"}, {"Shimbun", U"shimbun", U"しんぶん"});
ORV_ROWS(HepburnToHiragana, NewUserExamples, {"Tokyo", U"tōkyō", U"とうきょう"},
         {"KonpyutaHyphensStay", U"konpyu-ta-", U"こんぴゅ-た-"});
ORV_ROWS(ImeToHiragana, NewUserExamples, {"KonpyutaLongMarks", U"konpyu-ta-", U"こんぴゅーたー"});

// Hepburn, Kunrei and Nihon-shiki spell the same syllables; both styles read all three.
ORV_ROWS(BothToHiragana, Syllables,
         {"Hepburn", U"shi chi tsu fu ji sha cha ja", U"し ち つ ふ じ しゃ ちゃ じゃ"},
         {"Kunrei", U"si hu zi sya tya zya", U"し ふ じ しゃ ちゃ じゃ"},
         {"YRows", U"kyo gyu nya hyo byu pyo myu ryo", U"きょ ぎゅ にゃ ひょ びゅ ぴょ みゅ りょ"},
         {"DyAndJy", U"dya jyo", U"ぢゃ じょ"}, {"YaAlone", U"yama", U"やま"},
         {"Capitals", U"SuShI KYOTO", U"すし きょと"});

// ti di tu du: loanword syllables in Hepburn (pātī, dizunī), ち ぢ つ づ for an input method.
ORV_ROWS(HepburnToHiragana, TiDiTuDu, {"Ti", U"ti", U"てぃ"}, {"Di", U"di", U"でぃ"},
         {"Tu", U"tu", U"とぅ"}, {"Du", U"du", U"どぅ"}, {"Dizuni", U"dizunī", U"でぃずにい"});
ORV_ROWS(HepburnToKatakana, TiDiTuDu, {"Pati", U"pātī", U"パーティー"},
         {"Dizuni", U"dizunī", U"ディズニー"});
ORV_ROWS(ImeToHiragana, TiDiTuDu, {"Ti", U"ti", U"ち"}, {"Di", U"di", U"ぢ"}, {"Tu", U"tu", U"つ"},
         {"Du", U"du", U"づ"}, {"Tutomu", U"tutomu", U"つとむ"});

// The input-method spellings, which both styles read.
ORV_ROWS(BothToHiragana, InputMethodSpellings, {"Wo", U"wo", U"を"},
         {"Fa", U"fa fi fe fo", U"ふぁ ふぃ ふぇ ふぉ"}, {"Fya", U"fya fyu fyo", U"ふゃ ふゅ ふょ"},
         {"Thi", U"thi dhi thu dhu", U"てぃ でぃ てゅ でゅ"}, {"Twu", U"twu dwu", U"とぅ どぅ"},
         {"Tsa", U"tsa tsi tse tso", U"つぁ つぃ つぇ つぉ"},
         {"She", U"she che je ye", U"しぇ ちぇ じぇ いぇ"},
         {"Wi", U"wi we wha who", U"うぃ うぇ うぁ うぉ"},
         {"Kwa", U"kwa gwa qa qi qe qo", U"くぁ ぐぁ くぁ くぃ くぇ くぉ"},
         {"Va", U"va vi vu ve vo", U"ゔぁ ゔぃ ゔ ゔぇ ゔぉ"},
         {"Ca", U"ca ci cu ce co", U"か し く せ こ"},
         {"SmallX", U"xa xi xu xe xo xya xyu xyo xwa", U"ぁ ぃ ぅ ぇ ぉ ゃ ゅ ょ ゎ"},
         {"SmallL", U"la li lu le lo lya lwa", U"ぁ ぃ ぅ ぇ ぉ ゃ ゎ"},
         {"SmallTsu", U"xtu xtsu ltu ltsu", U"っ っ っ っ"}, {"SmallKaKe", U"xka xke", U"ゕ ゖ"},
         {"Wyi", U"wyi wye", U"ゐ ゑ"});

// n, n' and nn.
ORV_ROWS(BothToHiragana, LetterN, {"BeforeConsonant", U"kanji", U"かんじ"},
         {"AtEnd", U"hon", U"ほん"}, {"ApostropheAtEnd", U"hon'", U"ほん"},
         {"DoubleAtEnd", U"honn", U"ほん"}, {"DoubleBeforeConsonant", U"sennse", U"せんせ"},
         {"ApostropheBeforeConsonant", U"san'po", U"さんぽ"},
         {"KonApostropheYa", U"kon'ya", U"こんや"}, {"KinApostropheEn", U"kin'en", U"きんえん"},
         {"TypographicApostrophe", U"kon’ya", U"こんや"}, {"NBeforeY", U"konya", U"こにゃ"},
         {"TripleN", U"nnn", U"んん"}, {"DoubleNBeforeNa", U"nnna", U"んな"},
         {"NBeforeBlank", U"n a", U"ん あ"}, {"Xn", U"xn", U"ん"});

// nn before a vowel or y: printed romaji doubles the n of onna; an input method takes nn as
// ん at once, as the keys are typed (konnnyaku for こんにゃく).
ORV_ROWS(HepburnToHiragana, DoubleNBeforeVowel, {"Onna", U"onna", U"おんな"},
         {"Konnichiwa", U"konnichiwa", U"こんにちわ"},
         {"DoubleBeforeY", U"konnyaku", U"こんにゃく"}, {"UpperNN", U"ONNA", U"おんな"});
ORV_ROWS(ImeToHiragana, DoubleNAtOnce, {"Genin", U"genninn", U"げんいん"},
         {"Konyaku", U"konnyaku", U"こんやく"}, {"Konnyaku", U"konnnyaku", U"こんにゃく"},
         {"Onna", U"onnna", U"おんな"}, {"OnnaTypedShort", U"onna", U"おんあ"},
         {"UpperNN", U"ONNNA", U"おんな"});

// The rest of the input methods' tables, and their z-keys.
ORV_ROWS(ImeToHiragana, MoreSpellings, {"Qwa", U"qwa qwi qwe qwo", U"くぁ くぃ くぇ くぉ"},
         {"Qya", U"qya qyu qyo", U"くゃ くゅ くょ"}, {"Gwi", U"gwi gwe gwo", U"ぐぃ ぐぇ ぐぉ"},
         {"Swa", U"swa swi swu swe swo", U"すぁ すぃ すぅ すぇ すぉ"},
         {"Fwa", U"fwa fwi fwu fwe fwo", U"ふぁ ふぃ ふぅ ふぇ ふぉ"},
         {"Kwa", U"kwa kwi kwu kwe kwo", U"くぁ くぃ くぅ くぇ くぉ"},
         {"Hwa", U"hwa hwi hwe hwo hwyu", U"ふぁ ふぃ ふぇ ふぉ ふゅ"},
         {"ZKeys", U"z- z[ z] z/", U"〜 『 』 ・"}, {"ZArrows", U"zh zj zk zl", U"← ↓ ↑ →"},
         {"ZEllipses", U"z. z, z.z.", U"… ‥ ……"}, {"ZKeyAfterN", U"nzh", U"ん←"},
         {"ZKeyDoubled", U"zzh", U"っ←"}, {"SmallKaKe", U"xka xke lka lke", U"ゕ ゖ ゕ ゖ"});
ORV_ROWS(ImeToKatakana, SmallKaKe, {"XkaXke", U"xka xke", U"ヵ ヶ"},
         {"LkaLke", U"lka lke", U"ヵ ヶ"});

// m before b and p; mm differs between the styles.
ORV_ROWS(BothToHiragana, LetterM, {"Shimbun", U"shimbun", U"しんぶん"},
         {"Sampo", U"sampo", U"さんぽ"}, {"MBeforeVowel", U"ma", U"ま"});
ORV_ROWS(HepburnToHiragana, DoubleM, {"Ammari", U"ammari", U"あんまり"});
ORV_ROWS(ImeToHiragana, DoubleM, {"Ammari", U"ammari", U"あっまり"});

// A doubled consonant is っ, whatever the case; tch is っ before ch.
ORV_ROWS(BothToHiragana, Doubled, {"Kka", U"kka", U"っか"}, {"CapitalFirst", U"Kka", U"っか"},
         {"Capitals", U"KKA", U"っか"}, {"Matte", U"matte", U"まって"},
         {"Zasshi", U"zasshi", U"ざっし"}, {"Matcha", U"matcha", U"まっちゃ"},
         {"Maccha", U"maccha", U"まっちゃ"}, {"Tripled", U"kkka", U"っっか"},
         {"SmallAfterDouble", U"xxa", U"っぁ"}, {"DoubledAtEnd", U"kk", U"っk"});

// Letters that no spelling reads stay as typed; other characters pass through.
ORV_ROWS(BothToHiragana, LeftAsTyped, {"QAlone", U"q", U"q"}, {"CapitalQ", U"Q", U"Q"},
         {"KyAtEnd", U"ky", U"ky"}, {"KyBeforeBlank", U"ky yo", U"ky よ"},
         {"LoneApostrophe", U"'a", U"'あ"}, {"ApostropheAfterVowel", U"a'i", U"あ'い"},
         {"XtsBeforeA", U"xtsa", U"xつぁ"}, {"Digits", U"1ka2", U"1か2"},
         {"KanaAndKanji", U"漢a字か", U"漢あ字か"}, {"Empty", U"", U""},
         {"LineBreaks", U"ka\r\nki\n", U"か\r\nき\n"}, {"Emoji", U"😀ka", U"😀か"},
         {"FullWidthLetter", U"ｋａ", U"ｋａ"});

// Hepburn's long vowels: to hiragana the vowel and its length, to katakana the vowel and ー.
ORV_ROWS(HepburnToHiragana, LongVowels, {"Macrons", U"ā ī ū ē ō", U"ああ いい うう ええ おう"},
         {"Circumflexes", U"â î û ê ô", U"ああ いい うう ええ おう"},
         {"CapitalMacrons", U"Ā Ī Ū Ē Ō", U"ああ いい うう ええ おう"},
         {"Tokyo", U"Tōkyō", U"とうきょう"}, {"TokyoStation", U"Tōkyō-eki", U"とうきょう-えき"},
         {"AfterConsonant", U"kō", U"こう"}, {"Shu", U"shūkan", U"しゅうかん"},
         {"NnBeforeLong", U"onnā", U"おんなあ"}, {"PlainPairStays", U"kou", U"こう"},
         {"MarksStay", U"a.b,c", U"あ.b,c"});
ORV_ROWS(HepburnToKatakana, LongVowels, {"Kohi", U"kōhī", U"コーヒー"},
         {"Tokyo", U"Tōkyō", U"トーキョー"}, {"LoneO", U"ō", U"オー"},
         {"PlainPairStays", U"kou", U"コウ"}, {"Circumflex", U"rômen", U"ローメン"},
         {"PassedThroughHiragana", U"あka", U"アカ"});
ORV_ROWS(ImeToHiragana, MacronsStay, {"Tokyo", U"tōkyō", U"tōkyō"});

// A word wa, e, o or wo standing alone is the particle; inside a word, each is what it is.
ORV_ROWS(HepburnToHiragana, Particles,
         {"Wa", U"watashi wa gakusei desu", U"わたし は がくせい です"},
         {"E", U"Tōkyō e ikimasu", U"とうきょう へ いきます"},
         {"O", U"hon o yomu", U"ほん を よむ"}, {"Wo", U"hon wo yomu", U"ほん を よむ"},
         {"Capitals", U"E WA Wa O Wo", U"へ は は を を"},
         {"InsideWords", U"kawa ue oka wae ewa", U"かわ うえ おか わえ えわ"},
         {"WoInsideAWord", U"uwo wōkā", U"ううぉ うぉうかあ"},
         {"Punctuation", U"kore wa? (e) “o”, wa.", U"これ は? (へ) “を”, は."},
         {"ClosingQuote", U"‘o’ 'e' kon'o", U"‘を’ 'え' こんお"}, {"WholeText", U"o", U"を"},
         {"AtTheEnds", U"wa\ne\to", U"は\nへ\tを"},
         {"AfterKanaAndDigits", U"ほんo 3wa", U"ほんを 3は"},
         {"HyphenAndApostrophe", U"o-cha e-hon a'e kon'o", U"お-ちゃ え-ほん あ'え こんお"},
         {"NotAfterAHyphen", U"kore-wa ie-o hon-e -o", U"これ-わ いえ-お ほん-え -お"},
         {"LongVowelsAreNot", U"ō ē", U"おう ええ"});
ORV_ROWS(HepburnToKatakana, Particles, {"Sentence", U"kore wa hon o e", U"コレ ハ ホン ヲ ヘ"},
         {"InsideWords", U"uwo kawa", U"ウウォ カワ"});

// Native words whose long o is おお, at the start of a word; ō elsewhere is おう.
ORV_ROWS(
    HepburnToHiragana, LongOAsOo,
    {"Oo", U"ōkii ōkina ōi ōku ōsaka ōzei ōyake ōkami ōu",
     U"おおきい おおきな おおい おおく おおさか おおぜい おおやけ おおかみ おおう"},
    {"Koo", U"kōri kōru kōrogi", U"こおり こおる こおろぎ"},
    {"Too", U"tōri tōrimasu tōru tōi tōku tōka", U"とおり とおります とおる とおい とおく とおか"},
    {"Hoo", U"honō hōzuki hōzue", U"ほのお ほおずき ほおづえ"},
    {"LaterInTheWord", U"todokōru ikidōru moyōshi", U"とどこおる いきどおる もよおし"},
    {"Compounds", U"ōzumō ōmoji ōkaze", U"おおずもう おおもじ おおかぜ"},
    {"Names", U"Ōno Ōta Ōtsu Ōtsuka Ōshima Ōmiya Ōita Ōhashi Ōtani Ōkawa Ōmori Ōishi",
     U"おおの おおた おおつ おおつか おおしま おおみや おおいた おおはし おおたに おおかわ "
     U"おおもり おおいし"},
    {"MoreNames", U"Ōnishi Ōgaki Ōuchi Ōmura Ōsawa Ōzawa Ōtaki Ōtake Ōsumi Ōshika Ōmachi",
     U"おおにし おおがき おおうち おおむら おおさわ おおざわ おおたき おおたけ おおすみ おおしか "
     U"おおまち"},
    {"NamesOfTheStems", U"Ōhara Ōhira Ōizumi Ōnuma Ōtomo Ōsugi Ōkubo Ōkuma Ōyama",
     U"おおはら おおひら おおいずみ おおぬま おおとも おおすぎ おおくぼ おおくま おおやま"},
    {"MoreWords", U"ōmukashi ōsōji ōzappa ōisogi ōguchi ōzara tōnoku tōboe tōasa",
     U"おおむかし おおそうじ おおざっぱ おおいそぎ おおぐち おおざら とおのく とおぼえ とおあさ"},
    {"WordsAndPlaces", U"ōbaka ōnami ōmizu ōkata ōyoso ōtoro Ōoka Ōedo Ōfuna Ōigawa Kōriyama",
     U"おおばか おおなみ おおみず おおかた おおよそ おおとろ おおおか おおえど おおふな おおいがわ "
     U"こおりやま"},
    {"ShortNamesAlone", U"Ōnō ōtai ōsawagi", U"おうのう おうたい おおさわぎ"},
    {"Capitals", U"Ōsaka ŌSAKA Ôsaka ôkii Kōri", U"おおさか おおさか おおさか おおきい こおり"},
    {"OtherWordsStay", U"ōsama ōmu ōgi ōdō kōritsu tōkyō tōitsu tōkai hō",
     U"おうさま おうむ おうぎ おうどう こうりつ とうきょう とういつ とうかい ほう"},
    {"BesideTheNewStemsStay", U"ōsetsu ōen ōkoku kōkō ōshū ōhi ōtō ōbo tōa tōnan ōyō ōfuku",
     U"おうせつ おうえん おうこく こうこう おうしゅう おうひ おうとう おうぼ とうあ とうなん "
     U"おうよう "
     U"おうふく"},
    {"AfterAHyphen", U"Shin-Ōsaka Higashi-Ōi Naka-Ōta Nishi-Ōmiya Shin-ōkoku",
     U"しん-おおさか ひがし-おおい なか-おおた にし-おおみや しん-おうこく"},
    {"InsideAWord", U"kakōri shitōi", U"かこうり しとうい"}, {"PlainOo", U"ookii", U"おおきい"});
ORV_ROWS(HepburnToKatakana, LongOAsOo, {"Osaka", U"Ōsaka", U"オオサカ"},
         {"Kohi", U"kōhī", U"コーヒー"});

// The input method's marks, and only there.
ORV_ROWS(ImeToHiragana, Marks, {"All", U"-.,[]~?!/", U"ー。、「」〜？！・"},
         {"Question", U"nani?", U"なに？"}, {"NBeforeKey", U"hon!", U"ほん！"},
         {"Sentence", U"[ra-men],oishii.", U"「らーめん」、おいしい。"});
ORV_ROWS(ImeToKatakana, Marks, {"Konpyuta", U"konpyu-ta-", U"コンピューター"}, {"Wo", U"wo", U"ヲ"},
         {"Keys", U"nani?a/zh z.", U"ナニ？ア・← …"}, {"PassedThroughHiragana", U"あka", U"アカ"});
ORV_ROWS(HepburnToHiragana, Marks, {"Stay", U"-.,[]~?!/", U"-.,[]~?!/"});

// Which styles read words otherwise at their start: passport as hepburn does; kunrei and
// nihon, whose o e wa must read back as お え わ, and ime, which reads what is typed, never.
TEST(WordRows, WhichStyles) {
  struct Row {
    RomajiStyle style;
    std::u32string_view out;
  };
  constexpr std::u32string_view kText = U"kore wa ōkii uwo o";
  for (const Row& row : {Row{RomajiStyle::Hepburn, U"これ は おおきい ううぉ を"},
                         Row{RomajiStyle::Passport, U"これ は おおきい ううぉ を"},
                         Row{RomajiStyle::Kunrei, U"これ わ おうきい うを お"},
                         Row{RomajiStyle::Nihon, U"これ わ おうきい うを お"},
                         Row{RomajiStyle::Ime, U"これ わ ōきい うを お"}}) {
    EXPECT_EQ(Utf8(ReadRomaji(kText, row.style, KanaScript::Hiragana)), Utf8(row.out))
        << kana::RomajiStyleName(row.style);
  }
}

// Classic is RomaToHira bit for bit, and ToKatakana of it to katakana.
class ClassicRead : public testing::TestWithParam<Case> {};
TEST_P(ClassicRead, IsRomaToHira) {
  const std::u32string_view in = GetParam().in;
  EXPECT_EQ(ReadRomaji(in, RomajiStyle::Classic, KanaScript::Hiragana), kana::RomaToHira(in));
  EXPECT_EQ(ReadRomaji(in, RomajiStyle::Classic, KanaScript::Katakana),
            kana::ToKatakana(kana::RomaToHira(in)));
}
constexpr Case kClassicTexts[] = {{"WatashiWo", U"watashi wo", U""},
                                  {"Tokyo", U"tōkyō", U""},
                                  {"Kka", U"Kka", U""},
                                  {"Konpyuta", U"konpyu-ta-", U""},
                                  {"KonApostropheYa", U"kon'ya", U""},
                                  {"Mixed", U"Sushi あ 1 xyz", U""}};
INSTANTIATE_TEST_SUITE_P(Texts, ClassicRead, testing::ValuesIn(kClassicTexts), CaseName);

TEST(RomajiStyleName, NamesRoundTrip) {
  for (RomajiStyle style : kana::kRomajiStyles) {
    EXPECT_EQ(kana::ParseRomajiStyle(kana::RomajiStyleName(style)), style);
  }
  EXPECT_EQ(kana::RomajiStyleName(RomajiStyle::Hepburn), "hepburn");
  EXPECT_EQ(kana::RomajiStyleName(RomajiStyle::Passport), "passport");
  EXPECT_FALSE(kana::ParseRomajiStyle("Hepburn").has_value());
  EXPECT_FALSE(kana::ParseRomajiStyle("").has_value());
  EXPECT_FALSE(kana::ParseRomajiStyle("kunrei-shiki").has_value());
}

}  // namespace
