// Numbers and counters without the analyser: the parser, the speller with the counter table,
// and the regrouping of a word list as the analyser would hand it over.

#include "reading/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reading/preferred.h"
#include "tests/support/text_cases.h"

namespace {

using orv_test::RowName;
using orv_test::Utf8;
using reading::Number;
using reading::NumberWord;

// Only the value is compared here. A Number carries more than that: 一千万 and 1000万 have the same
// value but are said いっせんまん and せんまん, which the tables for Say check.
struct Parsed {
  const char* name;
  std::u32string_view text;
  std::uint64_t value;
};
void PrintTo(const Parsed& p, std::ostream* os) { *os << p.name; }

// clang-format off
constexpr Parsed kParsed[] = {
    {"AsciiDigits", U"2024", 2024},
    {"FullWidthDigits", U"２０２４", 2024},
    {"AsciiThousands", U"1,000", 1000},
    {"FullWidthThousands", U"１２，３４５，６７８", 12345678},
    {"KanjiUnits", U"三百五十", 350},
    {"KanjiBigUnits", U"一万二千", 12000},
    {"KanjiPositional", U"二〇二四", 2024},
    {"PositionalBeforeMan", U"三〇〇万", 3000000},
    {"DigitsBeforeMan", U"3万5000", 35000},
    {"ManAlone", U"万", 10000},
    {"MoneyForms", U"壱万弐千参", 12003},
    {"LargestCho", U"九千九百九十九兆九千九百九十九億九千九百九十九万九千九百九十九", 9999999999999999},
    {"SixteenDigits", U"9999999999999999", 9999999999999999},
};
// clang-format on

class ParseTest : public testing::TestWithParam<Parsed> {};
TEST_P(ParseTest, GivesTheValue) {
  const std::optional<Number> n = reading::ParseNumber(GetParam().text);
  // Must stop the test, since reading `value` from an empty optional below would be undefined.
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->value, GetParam().value);
}
INSTANTIATE_TEST_SUITE_P(Numbers, ParseTest, testing::ValuesIn(kParsed), RowName{});

// What is no number, or one too long to say, is not read, so it stays as written.
constexpr orv_test::Case kNotNumbers[] = {
    {"Empty", U"", U""},
    {"BeyondCho", U"一京", U""},
    {"SeventeenDigits", U"10000000000000000", U""},
    {"TenThousandCho", U"一万兆", U""},
    {"UnitsOutOfOrder", U"十百", U""},
    {"BigUnitsOutOfOrder", U"一万一億", U""},
    {"TwoDigitsBeforeHundred", U"十二百", U""},
    {"ThousandsOfTwoDigits", U"1,00", U""},
    {"ThousandsOfFourDigits", U"1,0000", U""},
    {"LeadingSeparator", U",000", U""},
    {"TwoPoints", U"2024.5.1", U""},
    {"PointAfterUnit", U"三万.5", U""},
    {"ZeroMan", U"〇万", U""},
    {"BareManAfterOku", U"億万", U""},
    {"BareManAfterOneOku", U"一億万", U""},
    {"WhatWithDigits", U"何3", U""},
    {"WhatWithTwoSmallUnits", U"何百十", U""},
    {"WhatAfterAUnit", U"百何", U""},
    {"Placeholder", U"〇〇", U""},
    {"LeadingKanjiZero", U"〇一", U""},
    {"NotANumeral", U"三本", U""},
};
class NotNumberTest : public testing::TestWithParam<orv_test::Case> {};
// Only `in` is used. The rows leave `out` empty because there is no value to compare when parsing
// fails.
TEST_P(NotNumberTest, IsRejected) { EXPECT_FALSE(reading::ParseNumber(GetParam().in)); }
INSTANTIATE_TEST_SUITE_P(Numbers, NotNumberTest, testing::ValuesIn(kNotNumbers), RowName{});

// A number and a counter (empty: none), and how they are said together.
struct Said {
  // `reading` is what Say returns, so a row can also expect one of its markers: 十一 with つ expects
  // "(not said)".
  const char* name;
  std::u32string_view number, counter, reading;
};
void PrintTo(const Said& s, std::ostream* os) { *os << s.name; }

// Runs the steps from written text to reading: parse the number, find the counter, then spell the
// two together. A failed step gives a marker in ASCII, which no reading can equal, so a failing
// row shows which step refused.
std::u32string Say(std::u32string_view number, std::u32string_view counter,
                   reading::Place place = reading::Place::kAny) {
  const std::optional<Number> n = reading::ParseNumber(number);
  const reading::Counter* c = reading::FindCounter(counter);
  // An unknown counter is an error only if one was asked for. With an empty counter a null `c` is
  // let through, and AppendNumber then spells the number alone.
  if (!n || (!counter.empty() && c == nullptr)) return U"(none)";
  std::u32string out;
  // The marker takes the place of `out`, so whatever was written to it before the refusal is not
  // seen by the test.
  if (!reading::AppendNumber(*n, c, place, out)) return U"(not said)";
  return out;
}

// clang-format off
constexpr Said kNumbersAlone[] = {
    {"Hundreds", U"三百五十", U"", U"さんびゃくごじゅう"},
    {"Year", U"千九百五十八", U"", U"せんきゅうひゃくごじゅうはち"},
    {"TenThousands", U"一万二千", U"", U"いちまんにせん"},
    {"SixHundred", U"六百", U"", U"ろっぴゃく"},
    {"EightHundred", U"800", U"", U"はっぴゃく"},
    {"ThreeThousand", U"3000", U"", U"さんぜん"},
    {"EightThousand", U"八千", U"", U"はっせん"},
    {"OneThousandSaid", U"一千万", U"", U"いっせんまん"},
    {"OneThousandUnsaid", U"1000万", U"", U"せんまん"},
    {"PositionalYear", U"二〇二四", U"", U"にせんにじゅうよん"},
    {"Million", U"1,000,000", U"", U"ひゃくまん"},
    {"OneCho", U"一兆", U"", U"いっちょう"},
    {"EightCho", U"八兆", U"", U"はっちょう"},
    {"OkuAndMan", U"三億五千万", U"", U"さんおくごせんまん"},
    {"WhatHundred", U"何百", U"", U"なんびゃく"},
    {"WhatThousand", U"何千", U"", U"なんぜん"},
    {"WhatHundredMan", U"何百万", U"", U"なんびゃくまん"},
    {"WhatOku", U"何億", U"", U"なんおく"},
    {"Zero", U"0", U"", U"ぜろ"},
    {"Rei", U"零", U"", U"れい"},
    {"Decimals", U"3.14", U"", U"さんてんいちよん"},
    {"DecimalAfterOne", U"１．５", U"", U"いってんご"},
    {"DecimalAfterZero", U"0.5", U"", U"れいてんご"},
    {"MoneyForms", U"壱万", U"", U"いちまん"},
};

// One row per counter of the table: a number that shows its sound change, and 何 where it is
// said with the counter.
constexpr Said kCounted[] = {
    {"HonOne", U"1", U"本", U"いっぽん"},
    {"HonThree", U"三", U"本", U"さんぼん"},
    {"HonFour", U"四", U"本", U"よんほん"},
    {"HonSix", U"6", U"本", U"ろっぽん"},
    {"HonTen", U"十", U"本", U"じゅっぽん"},
    {"HonHundred", U"百", U"本", U"ひゃっぽん"},
    {"HonThreeHundred", U"三百", U"本", U"さんびゃっぽん"},
    {"HonThousand", U"千", U"本", U"せんぼん"},
    {"HonWhat", U"何", U"本", U"なんぼん"},
    {"HikiEight", U"八", U"匹", U"はっぴき"},
    {"HikiThree", U"3", U"匹", U"さんびき"},
    {"HaiOne", U"一", U"杯", U"いっぱい"},
    {"HaiWhat", U"何", U"杯", U"なんばい"},
    {"FunTen", U"10", U"分", U"じゅっぷん"},
    {"FunThirty", U"30", U"分", U"さんじゅっぷん"},
    {"FunThree", U"三", U"分", U"さんぷん"},
    {"FunFour", U"四", U"分", U"よんぷん"},
    {"FunTwentyFour", U"24", U"分", U"にじゅうよんぷん"},
    {"FunTwo", U"2", U"分", U"にふん"},
    {"FunkanFour", U"4", U"分間", U"よんぷんかん"},
    {"HakuThree", U"三", U"泊", U"さんぱく"},
    {"HatsuOne", U"一", U"発", U"いっぱつ"},
    {"HoThree", U"三", U"歩", U"さんぽ"},
    {"BunnoThree", U"三", U"分の", U"さんぶんの"},
    {"KaiSix", U"六", U"回", U"ろっかい"},
    {"KaiThree", U"三", U"回", U"さんかい"},
    {"KaiHundred", U"百", U"回", U"ひゃっかい"},
    {"FloorThree", U"三", U"階", U"さんがい"},
    {"FloorWhat", U"何", U"階", U"なんがい"},
    {"KoEight", U"8", U"個", U"はっこ"},
    {"KagetsuHiragana", U"1", U"か月", U"いっかげつ"},
    {"KagetsuSmallKe", U"六", U"ヶ月", U"ろっかげつ"},
    {"KagetsuKatakana", U"十", U"カ月", U"じゅっかげつ"},
    {"KenHousesThree", U"三", U"軒", U"さんげん"},
    {"KenMattersThree", U"三", U"件", U"さんけん"},
    {"SatsuOne", U"一", U"冊", U"いっさつ"},
    {"SatsuSix", U"六", U"冊", U"ろくさつ"},
    {"SaiEight", U"8", U"歳", U"はっさい"},
    {"SaiTwenty", U"二十", U"歳", U"はたち"},
    {"SaiTwentyOne", U"21", U"歳", U"にじゅういっさい"},
    {"SaiOtherForm", U"20", U"才", U"はたち"},
    {"SokuThree", U"三", U"足", U"さんぞく"},
    {"ShuOne", U"一", U"首", U"いっしゅ"},
    {"WeeksTen", U"十", U"週間", U"じゅっしゅうかん"},
    {"TouOne", U"一", U"頭", U"いっとう"},
    {"TsuuOne", U"1", U"通", U"いっつう"},
    {"TenHundred", U"100", U"点", U"ひゃくてん"},
    {"TenSix", U"6", U"点", U"ろくてん"},
    {"ChakuOne", U"1", U"着", U"いっちゃく"},
    {"Dai", U"4", U"台", U"よんだい"},
    {"Mai", U"八", U"枚", U"はちまい"},
    {"Do", U"三", U"度", U"さんど"},
    {"Ban", U"2", U"番", U"にばん"},
    {"BanPoliceNumber", U"110", U"番", U"ひゃくとおばん"},
    {"BanPoliceNumberInKanji", U"一一〇", U"番", U"ひゃくとおばん"},
    {"BanFireNumber", U"119", U"番", U"ひゃくじゅうきゅうばん"},
    {"BanHundredEleven", U"111", U"番", U"ひゃくじゅういちばん"},
    {"Banme", U"一", U"番目", U"いちばんめ"},
    {"BanmeHundredTen", U"110", U"番目", U"ひゃくじゅうばんめ"},
    {"Byou", U"5", U"秒", U"ごびょう"},
    {"Bai", U"1.5", U"倍", U"いってんごばい"},
    {"Gou", U"3", U"号", U"さんごう"},
    {"Mei", U"4", U"名", U"よんめい"},
    {"YenFour", U"4", U"円", U"よえん"},
    {"YenThousands", U"1,500", U"円", U"せんごひゃくえん"},
    {"YenMan", U"一万", U"円", U"いちまんえん"},
    {"YearFour", U"2024", U"年", U"にせんにじゅうよねん"},
    {"YearSpanFour", U"4", U"年間", U"よねんかん"},
    {"HourFour", U"四", U"時", U"よじ"},
    {"HourSeven", U"7", U"時", U"しちじ"},
    {"HourNine", U"9", U"時", U"くじ"},
    {"HourFourteen", U"14", U"時", U"じゅうよじ"},
    {"HourZero", U"0", U"時", U"れいじ"},
    {"DegreesZero", U"0", U"度", U"れいど"},
    {"PointsZero", U"0", U"点", U"れいてん"},
    {"YenZero", U"0", U"円", U"ぜろえん"},
    {"NightsTwo", U"二", U"晩", U"ふたばん"},
    {"NightsFour", U"四", U"晩", U"よばん"},
    {"NightsFive", U"五", U"晩", U"ごばん"},
    {"HalfHourFour", U"4", U"時半", U"よじはん"},
    {"HoursFour", U"4", U"時間", U"よじかん"},
    {"HoursNine", U"九", U"時間", U"くじかん"},
    {"PeopleOne", U"1", U"人", U"ひとり"},
    {"PeopleTwo", U"二", U"人", U"ふたり"},
    {"PeopleFour", U"4", U"人", U"よにん"},
    {"PeopleEleven", U"十一", U"人", U"じゅういちにん"},
    {"PeopleTwentyFour", U"24", U"人", U"にじゅうよにん"},
    {"PeopleWhat", U"何", U"人", U"なんにん"},
    {"ServingsTwo", U"二", U"人前", U"ににんまえ"},
    {"ServingsFour", U"4", U"人前", U"よにんまえ"},
    {"KyokuSix", U"六", U"曲", U"ろっきょく"},
    {"KashoOne", U"1", U"ヶ所", U"いっかしょ"},
    {"KakokuTen", U"10", U"か国", U"じゅっかこく"},
    {"ShuuOne", U"1", U"週", U"いっしゅう"},
    {"TouPrizeOne", U"一", U"等", U"いっとう"},
    {"HinThree", U"三", U"品", U"さんぴん"},
    {"HinOne", U"一", U"品", U"いっぴん"},
    {"HaiLossesOne", U"一", U"敗", U"いっぱい"},
    {"HaiLossesThree", U"三", U"敗", U"さんぱい"},
    {"PageOne", U"1", U"ページ", U"いっぺーじ"},
    {"PageTen", U"10", U"ページ", U"じゅっぺーじ"},
    {"PageThree", U"3", U"ページ", U"さんぺーじ"},
    {"KouSchoolsOne", U"一", U"校", U"いっこう"},
    {"KyuuGradeOne", U"一", U"級", U"いっきゅう"},
    {"KaisenRoundOne", U"1", U"回戦", U"いっかいせん"},
    {"ShouWinsOne", U"一", U"勝", U"いっしょう"},
    {"ShaCompaniesOne", U"1", U"社", U"いっしゃ"},
    {"ShiaiGamesEight", U"八", U"試合", U"はっしあい"},
    {"CentimetresOne", U"1", U"センチ", U"いっせんち"},
    {"CentimetresSix", U"6", U"センチ", U"ろくせんち"},
    {"ChoumeOne", U"1", U"丁目", U"いっちょうめ"},
    {"ChoumeEight", U"八", U"丁目", U"はっちょうめ"},
    {"GoushaOne", U"1", U"号車", U"いちごうしゃ"},
    {"ThingsOne", U"一", U"つ", U"ひとつ"},
    {"ThingsNine", U"9", U"つ", U"ここのつ"},
    {"ThingsTen", U"十", U"つ", U"とお"},
    {"ThingsEleven", U"十一", U"つ", U"(not said)"},
    {"DayTwo", U"2", U"日", U"ふつか"},
    {"DayFour", U"四", U"日", U"よっか"},
    {"DayEight", U"8", U"日", U"ようか"},
    {"DayTen", U"十", U"日", U"とおか"},
    {"DayFourteen", U"14", U"日", U"じゅうよっか"},
    {"DaySeventeen", U"17", U"日", U"じゅうしちにち"},
    {"DayNineteen", U"19", U"日", U"じゅうくにち"},
    {"DayTwenty", U"二十", U"日", U"はつか"},
    {"DayTwentyFour", U"24", U"日", U"にじゅうよっか"},
    {"DayThirtyOne", U"31", U"日", U"さんじゅういちにち"},
    {"DayOneAsASpan", U"一", U"日", U"いちにち"},
    {"DayWhat", U"何", U"日", U"なんにち"},
    {"DaysThree", U"三", U"日間", U"みっかかん"},
    {"MonthFour", U"4", U"月", U"しがつ"},
    {"MonthSeven", U"七", U"月", U"しちがつ"},
    {"MonthNine", U"9", U"月", U"くがつ"},
    {"MonthEleven", U"11", U"月", U"じゅういちがつ"},
};
// clang-format on

class SayTest : public testing::TestWithParam<Said> {};
TEST_P(SayTest, SaysTheNumberWithItsCounter) {
  // Both sides are turned into UTF-8 so that a failure can show the kana as text and not as code
  // points.
  EXPECT_EQ(Utf8(Say(GetParam().number, GetParam().counter)), Utf8(GetParam().reading));
}
INSTANTIATE_TEST_SUITE_P(Alone, SayTest, testing::ValuesIn(kNumbersAlone), RowName{});
INSTANTIATE_TEST_SUITE_P(Counted, SayTest, testing::ValuesIn(kCounted), RowName{});

// The first of the month is ついたち only as a date; the other days read the same either way.
TEST(SayTest, FirstOfTheMonthOnlyAsADate) {
  // Place is the only difference between this call and the next; the number and the counter alone
  // cannot tell a date from a span of one day.
  EXPECT_EQ(Utf8(Say(U"1", U"日", reading::Place::kDayOfMonth)), "ついたち");
  EXPECT_EQ(Utf8(Say(U"1", U"日", reading::Place::kAny)), "いちにち");
  // Eleven also ends in one, so this fails if the rule for the first looks at the last digit
  // instead of the whole number.
  EXPECT_EQ(Utf8(Say(U"11", U"日", reading::Place::kDayOfMonth)), "じゅういちにち");
  EXPECT_EQ(Utf8(Say(U"3", U"日", reading::Place::kDayOfMonth)), "みっか");
}

// Every counter row can be found by how it is written, and every row and unit reads in
// hiragana (with ー for a loanword's long vowel, ページ ぺーじ): a row written with a typo in its
// reading would come out as that typo.
TEST(CounterTable, RowsAreFoundAndReadInHiragana) {
  // Accepts ぁ to ゖ, and ー by itself because it lies in the katakana block, outside that range. An
  // empty reading is refused too: the loop would pass it, so the return value checks for it.
  const auto hiragana = [](std::u32string_view s) {
    for (char32_t c : s) {
      if ((c < U'ぁ' || c > U'ゖ') && c != U'ー') return false;
    }
    return !s.empty();
  };
  // The row must be bound by reference: the check below compares addresses, and a copy would have
  // its own.
  for (const reading::Counter& c : reading::counters::kCounters) {
    // Expects this very row and not just an equal one. Two rows with the same `written` would
    // therefore fail for one of them, as the lookup can return only one of the two.
    EXPECT_EQ(reading::FindCounter(c.written), &c) << Utf8(c.written);
    EXPECT_TRUE(hiragana(c.reading)) << Utf8(c.written);
    // The sound changes have readings of their own, beside the counter's regular one, and a typo
    // there would show only for the numbers that use it.
    for (const reading::Irregular& i : c.irregular)
      EXPECT_TRUE(hiragana(i.reading)) << Utf8(c.written);
  }
}

// A word list as the analyser hands it over, written as one text: `/` ends a word, `#` starts
// one tagged as a number, `@` one tagged as a counter, and a blank is a character between
// words that no word covers.
class Words {
 public:
  // Reads the pattern once, copying the characters of words and blanks to `text_` and noting where
  // each word begins and ends. "#三/@本" gives the text 三本 with the words 0 to 1, a number, and 1 to
  // 2, a counter. The marks themselves are not copied, so a word in a pattern cannot contain `#`,
  // `@`, `/` or a blank.
  explicit Words(std::u32string_view pattern) {
    struct Mark {
      std::size_t begin;
      NumberWord::Kind kind;
    };
    std::vector<Mark> marks;
    NumberWord::Kind kind = NumberWord::Kind::kOther;
    std::size_t begin = 0;
    bool open = false;
    // Places are kept as indexes while the text grows, since appending may move its buffer and
    // leave views pointing at the old one.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::vector<NumberWord::Kind> kinds;
    for (char32_t c : pattern) {
      if (c == U'#' || c == U'@') {
        // A mark comes before its word and sets the kind for that word only; the separator after
        // the word puts it back to kOther.
        kind = c == U'#' ? NumberWord::Kind::kNumber : NumberWord::Kind::kCounter;
      } else if (c == U'/' || c == U' ') {
        // Without an open word there is nothing to close, so two separators in a row, or one at
        // the start, add no empty word.
        if (open) {
          spans.emplace_back(begin, text_.size());
          kinds.push_back(kind);
        }
        open = false;
        kind = NumberWord::Kind::kOther;
        // The blank is added after the word has been closed, so it belongs to no word but still
        // takes up a place. In "#三 @本" the words are 0 to 1 and 2 to 3: their views do not touch,
        // which is how the gap shows in a list that holds only words.
        if (c == U' ') text_.push_back(c);
      } else {
        // Only the first character of a word sets its start; the following ones just make the text
        // longer.
        if (!open) begin = text_.size();
        open = true;
        text_.push_back(c);
      }
    }
    // The last word has no separator after it, so it is closed here. A pattern that ends in a
    // separator has no open word left.
    if (open) {
      spans.emplace_back(begin, text_.size());
      kinds.push_back(kind);
    }
    // The text is complete now and its buffer no longer moves, so the views can be taken.
    for (std::size_t i = 0; i < spans.size(); ++i) {
      words_.push_back(
          {std::u32string_view(text_).substr(spans[i].first, spans[i].second - spans[i].first),
           kinds[i]});
    }
  }
  // The words are views into this object's own `text_`, so a copy would hold views into the
  // original and be left dangling when that goes. Declaring this also means the class gets no
  // implicit move, which could go wrong in the same way for a short text kept inside the string
  // object.
  Words(const Words&) = delete;

  // The span and the surfaces in it are valid only as long as this object lives.
  std::span<const NumberWord> List() const { return words_; }

  // Each word, with the words read as numbers (and, with `preferred`, those read from
  // reading/preferred.h) replaced by their reading in brackets.
  std::string Read(bool preferred = false) const {
    // A group covers the words from `first` up to but not including `last`, and its reading is the
    // part of `readings` from `begin` to `end`. All readings share one string, so a group means
    // nothing without it.
    std::vector<reading::NumberGroup> groups;
    std::u32string readings;
    reading::FindNumbers(words_, groups, readings);
    // Comes after FindNumbers and is given the same groups and readings, so it can add its own
    // among those already found. The loop below needs the result in the order of the words.
    if (preferred) reading::FindPreferred(words_, groups, readings);
    std::u32string out;
    std::size_t g = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      // A slash stands between any two items, whether or not a blank was there: "今日 中" comes out
      // as 今日/中.
      if (i > 0) out += U'/';
      // One index moves through the groups beside the words. This works only if the groups are
      // sorted by `first` and do not overlap; a group out of order would never be reached, and its
      // words would appear as written.
      if (g < groups.size() && groups[g].first == i) {
        out += U'[';
        out +=
            std::u32string_view(readings).substr(groups[g].begin, groups[g].end - groups[g].begin);
        out += U']';
        // Goes to the last word of the group, and the loop's own step then passes it. In
        // 鉛筆/を/#三/@本/買い the group is words 2 to 4, so `i` becomes 3 and the next round starts at
        // 4, 買い.
        i = groups[g].last - 1;
        ++g;
      } else {
        out += words_[i].surface;
      }
    }
    return Utf8(out);
  }

 private:
  // Must not change once the constructor is done, since the surfaces in `words_` point into it.
  std::u32string text_;
  std::vector<NumberWord> words_;
};

// clang-format off
constexpr orv_test::Case kRegrouped[] = {
    {"KanjiNumberAndCounter", U"鉛筆/を/#三/@本/買い", U"鉛筆/を/[さんぼん]/買い"},
    {"DigitsAndCounter", U"#1/#0/@時/#3/#0/@分", U"[じゅうじ]/[さんじゅっぷん]"},
    {"KanjiNumberAlone", U"#三/#百/#五/#十/です", U"[さんびゃくごじゅう]/です"},
    {"DigitsAloneStay", U"電話/#0/#3/です", U"電話/0/3/です"},
    {"DigitsBeforeAnUnknownCounter", U"#3/@羽", U"[さん]/羽"},
    {"DigitsBeforeAKatakanaCounter", U"#3/@キロ", U"[さん]/キロ"},
    {"DigitsBeforeASymbolStay", U"#5/@％", U"5/％"},
    {"AboutAnHour", U"#3/@時/頃/に", U"[さんじごろ]/に"},
    {"WeekdayAfterADate", U"#3/@日/（/金/）", U"[みっか]/（/[きん]/）"},
    {"WeekdayInAsciiBrackets", U"#3/@日/(/水/)", U"[みっか]/(/[すい]/)"},
    {"BracketsAfterOtherCounters", U"#3/@人/（/水/）", U"[さんにん]/（/水/）"},
    {"WhatUntagged", U"何/月/#何/@日", U"[なんがつ]/[なんにち]"},
    {"WhatDayOfTheWeek", U"何/曜日/です", U"[なんようび]/です"},
    {"DayAfterAMonth", U"五月/#一/@日", U"五月/[ついたち]"},
    {"DayAfterARegroupedMonth", U"#1/#2/@月/#1/@日", U"[じゅうにがつ]/[ついたち]"},
    {"DayAfterAMonthsSpan", U"#一/@か月/#一/@日", U"[いっかげつ]/[いちにち]"},
    {"DayAlone", U"#一/@日/に", U"[いちにち]/に"},
    {"LexicalWordsKept", U"十分/だ/一番/一緒/三日月", U"十分/だ/一番/一緒/三日月"},
    {"TenMinutesRegrouped", U"#十/@分/待っ", U"[じゅっぷん]/待っ"},
    {"EnoughBeforeATimeWordIsTenMinutes", U"十分/後/に", U"[じゅっぷん]/後/に"},
    {"EnoughBeforeOtherWordsStays", U"十分/間に合う", U"十分/間に合う"},
    {"AllDayLong", U"#一/@日/中/寝", U"[いちにちじゅう]/寝"},
    {"AllNightLong", U"#一/@晩/中", U"[ひとばんじゅう]"},
    {"WithinThreeDaysIsNotAllThrough", U"#三/@日/中", U"[みっか]/中"},
    {"GapEndsTheNumber", U"#三 @本", U"[さん]/本"},
    {"GapBetweenDigits", U"#1 #2/@本", U"1/[にほん]"},
    {"WhatAlone", U"#何/も", U"何/も"},
    {"WhatWithCounter", U"#何/@人", U"[なんにん]"},
    {"WhatSaidNanBeforeTaDaNaRows", U"何/でも/何/の/何/と/何/を", U"[なん]/でも/[なん]/の/[なん]/と/何/を"},
    {"WhatBeforeNiStays", U"何/に/する", U"何/に/する"},
    {"MoneyFormsUntagged", U"金/壱/#万/@円", U"金/[いちまんえん]"},
    {"NumbersTaggedAsANameOrAnAdverb", U"九十九/まで/千万/と/千八", U"[きゅうじゅうきゅう]/まで/[せんまん]/と/[せんはち]"},
    {"GreatRichesStay", U"#億/#万/長者", U"億/万/長者"},
    {"TooLongStays", U"#12345678901234567/@円", U"12345678901234567/円"},
    {"ThingsBeyondTen", U"#十/#一/@つ", U"[じゅういち]/つ"},
    {"Decimal", U"#1/#./#5/@倍", U"[いってんごばい]"},
    {"FractionInDigits", U"#3/@分の/#2/を", U"[さんぶんの]/[に]/を"},
    {"DateWithPointsStays", U"#2/#0/#2/#4/#./#5/#./#1", U"2/0/2/4/./5/./1"},
};
// clang-format on

class RegroupTest : public testing::TestWithParam<orv_test::Case> {};
TEST_P(RegroupTest, ReadsNumbersWithTheirCounters) {
  // The brackets show which words were taken together as well as the reading: [さん]/本 and [さんぼん]
  // differ in their groups. Words left alone appear as written, without their marks.
  EXPECT_EQ(Words(GetParam().in).Read(), Utf8(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Words, RegroupTest, testing::ValuesIn(kRegrouped), RowName{});

// The words read from reading/preferred.h, among numbers: a whole word of its own, and a word
// with the 中 right after it, read together; the word alone, a longer word that holds it, and
// a 中 after a blank stay the dictionary's.
// clang-format off
constexpr orv_test::Case kPreferred[] = {
    {"WholeWord", U"日本/へ/行く", U"[にほん]/へ/行く"},
    {"WholeWordOfPeople", U"彼/は/日本人/です", U"彼/は/[にほんじん]/です"},
    {"LongerWordsKept", U"日本語/と/日本一", U"日本語/と/日本一"},
    {"AllThroughAPlace", U"日本/中/に", U"[にほんじゅう]/に"},
    {"AllThroughADay", U"今日/中/に/部屋/中", U"[きょうじゅう]/に/[へやじゅう]"},
    {"InTheCourseOf", U"午前/中/に/話し/中", U"[ごぜんちゅう]/に/[はなしちゅう]"},
    {"OtherWordsBeforeMiddleKept", U"会議/中/空気/中", U"会議/中/空気/中"},
    {"SpanWithoutMiddleKept", U"今日/は/話し/ます", U"今日/は/話し/ます"},
    {"GapBeforeMiddle", U"今日 中", U"今日/中"},
    {"AmongNumbers", U"#三/@本/日本/中/#一/@日/中/日本", U"[さんぼん]/[にほんじゅう]/[いちにちじゅう]/[にほん]"},
};
// clang-format on

class PreferredTest : public testing::TestWithParam<orv_test::Case> {};
TEST_P(PreferredTest, ReadsTheWordsOfTheTables) {
  // FindNumbers runs here as well, so a row can show that the two kinds of group stand side by
  // side in the right order.
  EXPECT_EQ(Words(GetParam().in).Read(true), Utf8(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Words, PreferredTest, testing::ValuesIn(kPreferred), RowName{});

// The direct paths stop at a word that may start a group: a whole word of its own wherever it
// stands (日本 also starts 日本中), a word before 中 only there; any other word, and a word that
// only begins like a row, goes on.
TEST(MayStartPreferred, KnowsTheWordsOfTheTables) {
  using reading::PreferredStart;
  // 日本 is also the start of 日本中, but the stronger answer is expected: a caller must stop at it
  // whatever word follows.
  for (const std::string_view word : {"日本", "日本人"})
    EXPECT_EQ(reading::MayStartPreferred(word), PreferredStart::kAlone) << word;
  // These count only with 中 right after them, so a caller that gets this answer has to look at the
  // next word before it stops.
  for (const std::string_view word : {"今日", "話し", "午前"})
    EXPECT_EQ(reading::MayStartPreferred(word), PreferredStart::kBeforeMiddle) << word;
  // The last of these is the first two bytes of 日, a character cut short. Like the empty word, and
  // like 日本中国韓国, which begins as a row does, it must match nothing.
  for (const std::string_view word : {"", "日", "日本語", "会議", "日本中国韓国", "\xE6\x97"})
    EXPECT_EQ(reading::MayStartPreferred(word), PreferredStart::kNone) << word;
}

// Every row is read in hiragana, and no word is in both 中
// tables.
TEST(PreferredTables, AreWellFormed) {
  // Stricter than the check of the counter table: ー is not accepted here, so a long vowel has to
  // be written out in hiragana.
  const auto hiragana = [](std::u32string_view s) {
    for (char32_t c : s) {
      if (c < U'ぁ' || c > U'ゖ') return false;
    }
    return !s.empty();
  };
  using Table = std::span<const reading::PreferredReading>;
  // The span type lets tables of different lengths go through one loop. The third table is checked
  // apart, because its rows are also compared with kBeforeJuu.
  for (const Table table :
       {Table(reading::preferred::kWords), Table(reading::preferred::kBeforeJuu)}) {
    for (const reading::PreferredReading& row : table)
      EXPECT_TRUE(hiragana(row.reading)) << Utf8(row.written);
  }
  for (const reading::PreferredReading& row : reading::preferred::kBeforeChuu) {
    EXPECT_TRUE(hiragana(row.reading)) << Utf8(row.written);
    // A word in both tables would have two readings before 中, じゅう as in にほんじゅう and ちゅう as in
    // ごぜんちゅう, and the order of lookup would decide between them.
    for (const reading::PreferredReading& juu : reading::preferred::kBeforeJuu)
      EXPECT_NE(row.written, juu.written);
  }
}

// The reader lists the words after a number only up to kWordsReadAfterNumber words in a row
// with no character of a number (MayBeInNumber): FindNumbers finds in that list the numbers
// it finds there in the whole, the longest look past a number included (a day, 頃, then a
// weekday in brackets).
TEST(ListEndingAfterWordsApart, FindsTheNumbersOfTheWhole) {
  // These add longer stretches of words to the rows of kRegrouped: a weekday in brackets after a
  // day and 頃, and numbers that come again after several words with no number in them.
  std::vector<std::u32string_view> patterns = {U"#5/@月/#1/@日/頃/（/月/）/に/会う",
                                               U"#1/@日/（/月/）/に/#3/@本/の/木/と/花/と/#2/@本",
                                               U"#三/@分の/#2/と/花/と/木/と/草/と/十分/後"};
  for (const orv_test::Case& row : kRegrouped) patterns.push_back(row.in);
  for (const std::u32string_view pattern : patterns) {
    const Words words(pattern);
    const std::span<const NumberWord> list = words.List();
    // If the limit is never reached, `cut` stays at the end of the list, and both runs below get
    // the same words.
    std::size_t apart = 0, cut = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Counts words in a row that cannot belong to a number; one that can sets the count back to
      // 0. Words before the first number are counted too.
      apart = reading::MayBeInNumber(Utf8(list[i].surface)) ? 0 : apart + 1;
      if (apart == reading::kWordsReadAfterNumber) {
        // The word that reaches the limit is still part of the shortened list, so the cut comes
        // just after it.
        cut = i + 1;
        break;
      }
    }
    std::vector<reading::NumberGroup> whole, part;
    std::u32string whole_readings, part_readings;
    reading::FindNumbers(list, whole, whole_readings);
    reading::FindNumbers(list.first(cut), part, part_readings);
    // The shortened list cannot contain groups that start at or after the cut, so they are dropped
    // from the whole. A group that starts before the cut and reaches past it is kept on purpose:
    // it would then differ in `last` or in its reading, which means that the limit is too small.
    std::erase_if(whole, [cut](const reading::NumberGroup& g) { return g.first >= cut; });
    // Has to stop the test, because the loop uses one index for both lists.
    ASSERT_EQ(part.size(), whole.size()) << Utf8(pattern);
    for (std::size_t g = 0; g < part.size(); ++g) {
      EXPECT_EQ(part[g].first, whole[g].first) << Utf8(pattern);
      EXPECT_EQ(part[g].last, whole[g].last) << Utf8(pattern);
      // Compared as well, since the place and the reading of a group could agree while this
      // differs.
      EXPECT_EQ(part[g].particle, whole[g].particle) << Utf8(pattern);
      // Each reading is cut out of its own string. Dropping groups above left `whole_readings` as
      // it was, so the offsets of the remaining ones still hold.
      EXPECT_EQ(Utf8(std::u32string_view(part_readings)
                         .substr(part[g].begin, part[g].end - part[g].begin)),
                Utf8(std::u32string_view(whole_readings)
                         .substr(whole[g].begin, whole[g].end - whole[g].begin)))
          << Utf8(pattern);
    }
  }
}

// A vowel sign becomes ー only where it lengthens the sound before it: in じゅうじさんじゅっぷん the う after
// じゅ does, while the second じゅ is followed by っ and stays. The お of とおか and the う of ようか both
// lengthen an o.
constexpr orv_test::Case kPronounced[] = {
    {"LongU", U"じゅうじさんじゅっぷん", U"じゅーじさんじゅっぷん"},
    {"LongO", U"とおか", U"とーか"},
    {"OAndU", U"ようか", U"よーか"},
    {"ShortVowelsStay", U"ひとりふつか", U"ひとりふつか"},
    {"SmallYoAndU", U"いっちょう", U"いっちょー"},
};
class PronouncedTest : public testing::TestWithParam<orv_test::Case> {};
TEST_P(PronouncedTest, WritesLongVowelsAsBars) {
  std::string out;
  // Takes and gives UTF-8, unlike the spelling functions above, which work on code points; hence
  // the conversion of the row on both sides.
  reading::AppendPronounced(Utf8(GetParam().in), out);
  EXPECT_EQ(out, Utf8(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Readings, PronouncedTest, testing::ValuesIn(kPronounced), RowName{});

}  // namespace
