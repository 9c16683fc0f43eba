// The kunrei, nihon and passport styles, both ways, grouped by rule: the spellings that set
// them apart from hepburn, their long vowels, ん and っ; and the round trip of kunrei and
// nihon, whose every spelling reads back as the kana it was written for.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kana/styles/romaji_spellings.h"
#include "kana/styles/romaji_style.h"
#include "tests/support/romaji_cases.h"
#include "tests/support/text_cases.h"

namespace {

using kana::KanaScript;
using kana::ReadRomaji;
using kana::RomajiStyle;
using kana::WriteRomaji;
using orv_test::Case;
using orv_test::CaseName;
using orv_test::Utf8;

using orv_test::RomajiRead;
using orv_test::RomajiWrite;

class KunreiWrite : public RomajiWrite<RomajiStyle::Kunrei> {};
TEST_P(KunreiWrite, Writes) { Check(); }
class KunreiRead : public RomajiRead<RomajiStyle::Kunrei> {};
TEST_P(KunreiRead, Reads) { Check(); }
class NihonWrite : public RomajiWrite<RomajiStyle::Nihon> {};
TEST_P(NihonWrite, Writes) { Check(); }
class NihonRead : public RomajiRead<RomajiStyle::Nihon> {};
TEST_P(NihonRead, Reads) { Check(); }
class PassportWrite : public RomajiWrite<RomajiStyle::Passport> {};
TEST_P(PassportWrite, Writes) { Check(); }
class PassportRead : public RomajiRead<RomajiStyle::Passport> {};
TEST_P(PassportRead, Reads) { Check(); }

// Kunrei-shiki as Japanese schools teach it (the cabinet's first table).
ORV_ROWS(KunreiWrite, Syllables, {"SiTiTu", U"し ち つ", U"si ti tu"},
         {"HuZi", U"ふじさん", U"huzisan"}, {"Zisin", U"じしん", U"zisin"},
         {"Sya", U"しゃしん", U"syasin"}, {"TyaTyuTyo", U"ちゃ ちゅ ちょ", U"tya tyu tyo"},
         {"ZyaZyuZyo", U"じゃ じゅ じょ", U"zya zyu zyo"},
         {"DiDuAsZiZu", U"はなぢ つづく", U"hanazi tuzuku"}, {"DyaAsZya", U"ぢゃ", U"zya"},
         {"WoAsO", U"ほんをよむ", U"hon'oyomu"}, {"WiWeAsIE", U"ゐ ゑ", U"i e"},
         {"Kwa", U"くゎし", U"kuxwasi"}, {"Tikatetu", U"ちかてつ", U"tikatetu"},
         {"Hutatu", U"ふたつ", U"hutatu"});
ORV_ROWS(KunreiWrite, LongVowels, {"Ou", U"とうきょう", U"tôkyô"},
         {"OoStays", U"おおさか", U"oosaka"}, {"Uu", U"くうき", U"kûki"},
         {"Aa", U"おかあさん", U"okâsan"}, {"Ee", U"おねえさん", U"onêsan"},
         {"IiStays", U"おにいさん", U"oniisan"}, {"EiStays", U"せんせい", U"sensei"},
         {"LongMark", U"こーひー", U"kôhî"}, {"Youon", U"きょう", U"kyô"});
ORV_ROWS(KunreiWrite, NAndSmallTsu, {"KonYa", U"こんや", U"kon'ya"},
         {"KinEn", U"きんえん", U"kin'en"}, {"Onna", U"おんな", U"onna"},
         {"NBeforeN", U"ほんんん", U"hon'n'n"}, {"Sinbun", U"しんぶん", U"sinbun"},
         {"Kitte", U"きって", U"kitte"}, {"Mattya", U"まっちゃ", U"mattya"},
         {"Mittu", U"みっつ", U"mittu"}, {"SmallTsuBeforeM", U"あっま", U"amma"},
         {"LoneSmallTsu", U"あっ", U"axtu"}, {"SmallTsuBeforeVowel", U"あっあ", U"axtua"},
         {"SmallAlone", U"ぁ ゃ ゎ", U"xa xya xwa"});
ORV_ROWS(KunreiWrite, Loanwords, {"Fa", U"ふぁいる", U"fairu"}, {"Thi", U"てぃ でぃ", U"thi dhi"},
         {"Twu", U"とぅ", U"twu"}, {"Tye", U"ちぇ しぇ じぇ", U"tye sye zye"},
         {"Wi", U"うぃ うぇ うぉ", U"wi we who"}, {"KatakanaStays", U"コーヒー", U"コーヒー"});

// Reading Kunrei takes the Hepburn spellings too; ti and tu are ち and つ.
ORV_ROWS(KunreiRead, Spellings, {"SiTiTu", U"si ti tu", U"し ち つ"},
         {"Tikatetu", U"tikatetu", U"ちかてつ"}, {"Huzisan", U"huzisan", U"ふじさん"},
         {"Syasin", U"syasin", U"しゃしん"}, {"TyaZya", U"tya zya", U"ちゃ じゃ"},
         {"DiDu", U"di du", U"ぢ づ"},
         {"HepburnToo", U"shinbun chizu tsuzuku", U"しんぶん ちず つずく"},
         {"Circumflex", U"Tôkyô", U"とうきょう"}, {"Macron", U"Tōkyō", U"とうきょう"},
         {"Capitals", U"SUSI", U"すし"}, {"KonYa", U"kon'ya", U"こんや"},
         {"Onna", U"onna", U"おんな"}, {"Kitte", U"kitte", U"きって"},
         {"MmIsSmallTsu", U"amma", U"あっま"}, {"Wo", U"wo", U"を"}, {"Kwa", U"kwa", U"くぁ"},
         {"Xtu", U"axtu", U"あっ"});

// Nihon-shiki: Kunrei with ぢ づ を ゐ ゑ くゎ kept apart.
ORV_ROWS(NihonWrite, Syllables, {"DiDu", U"はなぢ つづく", U"hanadi tuduku"},
         {"Dya", U"ぢゃ ぢゅ ぢょ", U"dya dyu dyo"}, {"Wo", U"ほんをよむ", U"honwoyomu"},
         {"WiWe", U"ゐ ゑ", U"wi we"}, {"KwaGwa", U"くゎし ぐゎ", U"kwasi gwa"},
         {"SiTiTuHu", U"し ち つ ふ", U"si ti tu hu"}, {"Zi", U"じ", U"zi"},
         {"SyaTyaZya", U"しゃ ちゃ じゃ", U"sya tya zya"}, {"Ou", U"とうきょう", U"tôkyô"},
         {"OoStays", U"おおきい", U"ookii"}, {"KonYa", U"こんや", U"kon'ya"},
         {"Mattya", U"まっちゃ", U"mattya"}, {"SmallTsuBeforeWo", U"っを", U"wwo"},
         {"UiApartFromWi", U"うぃ うぇ", U"whi whe"}, {"KuaApartFromKwa", U"くぁ ぐぁ", U"qa guxa"},
         {"LoneSmallTsu", U"っ", U"xtu"});
ORV_ROWS(NihonRead, Spellings, {"DiDu", U"hanadi tuduku", U"はなぢ つづく"},
         {"Dya", U"dya", U"ぢゃ"}, {"Wo", U"wo", U"を"}, {"WiWe", U"wi we", U"ゐ ゑ"},
         {"KwaGwa", U"kwasi gwa", U"くゎし ぐゎ"}, {"SiTi", U"si ti", U"し ち"},
         {"Circumflex", U"Tôkyô", U"とうきょう"}, {"WhiWhe", U"whi whe", U"うぃ うぇ"},
         {"Qa", U"qa", U"くぁ"}, {"Capitals", U"DU", U"づ"}, {"NApostrophe", U"kon'ya", U"こんや"},
         {"Doubled", U"mattya", U"まっちゃ"}, {"HepburnToo", U"shi chi", U"し ち"},
         {"Xtu", U"xtu", U"っ"});

// The passport's Hepburn: no macron, m before b m p, no apostrophe.
ORV_ROWS(PassportWrite, LongVowels, {"Tokyo", U"とうきょう", U"tokyo"},
         {"Osaka", U"おおさか", U"osaka"}, {"Ono", U"おおの", U"ono"}, {"Yuko", U"ゆうこ", U"yuko"},
         {"Ryu", U"りゅう", U"ryu"}, {"Oji", U"おうじ", U"oji"},
         {"AaStays", U"おかあさん", U"okaasan"}, {"IiStays", U"にいがた", U"niigata"},
         {"EeStays", U"おねえさん", U"oneesan"}, {"EiStays", U"せんせい", U"sensei"},
         {"LongMarkDropped", U"らーめん", U"ramen"}, {"Kohi", U"こーひー", U"kohi"});
ORV_ROWS(PassportWrite, NAndSmallTsu, {"Namba", U"なんば", U"namba"},
         {"Homma", U"ほんま", U"homma"}, {"Shimbun", U"しんぶん", U"shimbun"},
         {"Kanda", U"かんだ", U"kanda"}, {"NoApostrophe", U"しんいち", U"shinichi"},
         {"Konya", U"こんや", U"konya"}, {"Matcha", U"まっちゃ", U"matcha"},
         {"Hattori", U"はっとり", U"hattori"}, {"Kappa", U"かっぱ", U"kappa"});
ORV_ROWS(PassportWrite, Syllables, {"ShiChiTsuFuJi", U"し ち つ ふ じ", U"shi chi tsu fu ji"},
         {"DiDu", U"ぢ づ", U"ji zu"}, {"Wo", U"を", U"o"}, {"Kyoko", U"きょうこ", U"kyoko"},
         {"Ja", U"じゃ", U"ja"}, {"Fairu", U"ふぁいる", U"fairu"});
// Reading passport romaji back is reading Hepburn: Ono may be おの or おおの and is read おの;
// shinichi, with no apostrophe, is read しにち.
ORV_ROWS(PassportRead, AsHepburn, {"Namba", U"Namba", U"なんば"}, {"Homma", U"Homma", U"ほんま"},
         {"Matcha", U"matcha", U"まっちゃ"}, {"OnoIsOno", U"Ono", U"おの"},
         {"Shimbun", U"shimbun", U"しんぶん"}, {"Macron", U"Tōkyō", U"とうきょう"},
         {"TiIsLoanword", U"ti", U"てぃ"}, {"ShinichiLikeShi", U"shinichi", U"しにち"});

// Every spelling that kunrei and nihon write reads back as its kana, alone and between
// others.
TEST(SchoolRoundTrip, EverySpellingReadsBack) {
  for (const auto& [style, bit] : {std::pair{RomajiStyle::Kunrei, kana::spellings::kKunrei},
                                   std::pair{RomajiStyle::Nihon, kana::spellings::kNihon}}) {
    for (const kana::spellings::WriteRow& row : kana::spellings::kWriteRows) {
      if ((row.styles & bit) == 0) continue;
      const std::u32string between = std::u32string(U"か") + std::u32string(row.kana) + U"ん";
      const std::u32string romaji = WriteRomaji(between, style);
      const std::u32string back = ReadRomaji(romaji, style, KanaScript::Hiragana);
      // Kunrei writes ぢ づ を ゐ ゑ as じ ず お い え do.
      if (style == RomajiStyle::Kunrei &&
          std::u32string_view(U"ぢづをゐゑ").find(row.kana[0]) != std::u32string_view::npos) {
        continue;
      }
      EXPECT_EQ(Utf8(back), Utf8(between)) << kana::RomajiStyleName(style) << " " << Utf8(romaji);
    }
  }
}

}  // namespace
