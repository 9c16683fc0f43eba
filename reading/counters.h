#pragma once
// How Japanese says a number before a counter, as data: one row per counter (and per unit of a
// number, 十 百 千 万 億 兆, which follow the same rules inside a number). A row gives the
// counter's plain reading, its sound-change class and its irregular forms; reading/numbers.cpp
// applies them, so a new counter is a new row and needs no new code.
//
// The sound changes, in the order they are tried:
// 1. A whole-number form (人: 1 ひとり, 2 ふたり; 日: 2 ふつか … 10 とおか, 20 はつか; 歳: 20
// はたち)
//    replaces the number and the counter together. A form marked for a date is used only after
//    a month (1日 after 5月 is ついたち, alone いちにち).
// 2. A last-element form (人: …4 よにん; 時: …4 よじ, …7 しちじ, …9 くじ; 円: …4 よえん)
//    replaces the number's last element and the counter: 14人 じゅう+よにん.
// 3. The class: where the number ends in いち ろく はち じゅう ひゃく, its last sound doubles as
//    っ before a counter of the class (いっこ, ろっぽん, じゅっぷん), and a counter in the は row
//    then starts with p (いっぽん, はっぴき). Where the number ends in ん (さん, せん, まん, なん;
//    not よん) the counter's first sound is voiced (さんぼん, さんがい) or takes p (さんぷん), as
//    the row says.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace reading {

// What a number ends in, as a counter sees it: its last digit (0–9) when that digit is in the
// ones place, else its last unit, or 何 on its own.
// clang-format off
enum class Last : std::uint8_t {
  k0, k1, k2, k3, k4, k5, k6, k7, k8, k9,
  k10, k100, k1000, kMan, kOku, kCho,
  kWhat,  // 何, as in 何本 なんぼん
};
// clang-format on

// Which last elements double their last sound before the counter.
enum class Doubling : std::uint8_t {
  kNone,  // 枚 台 円: いちまい, ろくまい, はちまい
  kKa,  // か–こ starts: 1 6 8 10 100 double (いっこ, ろっかい, はっけん, じゅっかい, ひゃっこ)
  kSaTa,  // さ and た rows: 1 8 10 double (いっさつ, はっさい, じゅってん); 6 and 100 do not
  kHa,  // は row: 1 6 8 10 100 double and the counter takes p (いっぽん, ひゃっぴき)
};

// What the counter's first sound becomes after さん, せん, まん and なん.
enum class AfterN : std::uint8_t {
  kPlain,   // さんかい, さんさつ
  kVoiced,  // さんぼん, さんがい, さんぞく, さんぜん
  kP,       // さんぷん, さんぱく
};

enum class Match : std::uint8_t {
  kLast,       // the number ends in `key` (a Last)
  kWhole,      // the number is `key`
  kDateWhole,  // the number is `key`, and it is a day after a month
};

struct Irregular {
  Match match;
  std::uint8_t key;
  std::u32string_view
      reading;  // of the whole number and counter, or of the last element and counter
};

struct Counter {
  std::u32string_view written;
  std::u32string_view reading;  // in hiragana
  Doubling doubling = Doubling::kNone;
  AfterN after_n = AfterN::kPlain;
  std::span<const Irregular> irregular = {};
  bool only_irregular = false;  // read with this counter only where an irregular form says how
  bool throughout = false;  // 中 after one of it is "all through" it, じゅう: 一日中 いちにちじゅう
  // How many kana at the end of the reading are a particle, a word of its own in the
  // pronounced text: 三分の一 "sanbun no ichi".
  std::uint8_t particle = 0;
};

namespace counters {

constexpr std::uint8_t L(Last last) { return static_cast<std::uint8_t>(last); }

// clang-format off
inline constexpr Irregular kPeople[] = {
    {Match::kWhole, 1, U"ひとり"}, {Match::kWhole, 2, U"ふたり"}, {Match::kLast, L(Last::k4), U"よにん"}};
inline constexpr Irregular kThings[] = {
    {Match::kWhole, 1, U"ひとつ"}, {Match::kWhole, 2, U"ふたつ"}, {Match::kWhole, 3, U"みっつ"},
    {Match::kWhole, 4, U"よっつ"}, {Match::kWhole, 5, U"いつつ"}, {Match::kWhole, 6, U"むっつ"},
    {Match::kWhole, 7, U"ななつ"}, {Match::kWhole, 8, U"やっつ"}, {Match::kWhole, 9, U"ここのつ"},
    {Match::kWhole, 10, U"とお"}};
inline constexpr Irregular kDays[] = {
    {Match::kDateWhole, 1, U"ついたち"},
    {Match::kWhole, 2, U"ふつか"}, {Match::kWhole, 3, U"みっか"}, {Match::kWhole, 5, U"いつか"},
    {Match::kWhole, 6, U"むいか"}, {Match::kWhole, 7, U"なのか"}, {Match::kWhole, 8, U"ようか"},
    {Match::kWhole, 9, U"ここのか"}, {Match::kWhole, 10, U"とおか"}, {Match::kWhole, 20, U"はつか"},
    {Match::kLast, L(Last::k4), U"よっか"}, {Match::kLast, L(Last::k7), U"しちにち"},
    {Match::kLast, L(Last::k9), U"くにち"}};
inline constexpr Irregular kDaySpans[] = {
    {Match::kWhole, 2, U"ふつかかん"}, {Match::kWhole, 3, U"みっかかん"}, {Match::kWhole, 5, U"いつかかん"},
    {Match::kWhole, 6, U"むいかかん"}, {Match::kWhole, 7, U"なのかかん"}, {Match::kWhole, 8, U"ようかかん"},
    {Match::kWhole, 9, U"ここのかかん"}, {Match::kWhole, 10, U"とおかかん"}, {Match::kWhole, 20, U"はつかかん"},
    {Match::kLast, L(Last::k4), U"よっかかん"}};
inline constexpr Irregular kMonths[] = {
    {Match::kLast, L(Last::k4), U"しがつ"}, {Match::kLast, L(Last::k7), U"しちがつ"},
    {Match::kLast, L(Last::k9), U"くがつ"}};
inline constexpr Irregular kHours[] = {
    {Match::kLast, L(Last::k4), U"よじ"}, {Match::kLast, L(Last::k7), U"しちじ"},
    {Match::kLast, L(Last::k9), U"くじ"}, {Match::kLast, L(Last::k0), U"れいじ"}};
inline constexpr Irregular kHalfHours[] = {
    {Match::kLast, L(Last::k4), U"よじはん"}, {Match::kLast, L(Last::k7), U"しちじはん"},
    {Match::kLast, L(Last::k9), U"くじはん"}, {Match::kLast, L(Last::k0), U"れいじはん"}};
// Zero degrees and zero points are れい: 0度 れいど, 0点 れいてん.
inline constexpr Irregular kDegrees[] = {{Match::kLast, L(Last::k0), U"れいど"}};
inline constexpr Irregular kPoints[] = {{Match::kLast, L(Last::k0), U"れいてん"}};
inline constexpr Irregular kHourSpans[] = {
    {Match::kLast, L(Last::k4), U"よじかん"}, {Match::kLast, L(Last::k9), U"くじかん"}};
inline constexpr Irregular kMinutes[] = {{Match::kLast, L(Last::k4), U"よんぷん"}};
inline constexpr Irregular kMinuteSpans[] = {{Match::kLast, L(Last::k4), U"よんぷんかん"}};
inline constexpr Irregular kYen[] = {{Match::kLast, L(Last::k4), U"よえん"}};
inline constexpr Irregular kYears[] = {{Match::kLast, L(Last::k4), U"よねん"}};
inline constexpr Irregular kYearSpans[] = {{Match::kLast, L(Last::k4), U"よねんかん"}};
inline constexpr Irregular kAge[] = {{Match::kWhole, 20, U"はたち"}};
inline constexpr Irregular kNights[] = {{Match::kWhole, 1, U"ひとばん"},
                                        {Match::kWhole, 2, U"ふたばん"},
                                        {Match::kWhole, 3, U"みばん"},
                                        {Match::kLast, L(Last::k4), U"よばん"}};
inline constexpr Irregular kServings[] = {{Match::kLast, L(Last::k4), U"よにんまえ"}};
// The police's telephone number, 110番, is called ひゃくとおばん; the fire brigade's, 119番,
// is read as written, ひゃくじゅうきゅうばん.
inline constexpr Irregular kNumbered[] = {{Match::kWhole, 110, U"ひゃくとおばん"}};

// The units inside a number. 一 before 十, 百 and 千 is not said (百 ひゃく, 千 せん), unless it
// is written before 千 (一千万 いっせんまん).
inline constexpr Counter kUnits[] = {
    {U"十", U"じゅう"},
    {U"百", U"ひゃく", Doubling::kHa,   AfterN::kVoiced},  // さんびゃく ろっぴゃく はっぴゃく
    {U"千", U"せん",   Doubling::kSaTa, AfterN::kVoiced},  // さんぜん はっせん
    {U"万", U"まん"},
    {U"億", U"おく"},
    {U"兆", U"ちょう", Doubling::kSaTa},                    // いっちょう はっちょう
};

inline constexpr Counter kCounters[] = {
    {U"本",   U"ほん",     Doubling::kHa,   AfterN::kVoiced},
    {U"匹",   U"ひき",     Doubling::kHa,   AfterN::kVoiced},
    {U"杯",   U"はい",     Doubling::kHa,   AfterN::kVoiced},
    {U"分",   U"ふん",     Doubling::kHa,   AfterN::kP, kMinutes},
    {U"分間", U"ふんかん", Doubling::kHa,   AfterN::kP, kMinuteSpans},
    {U"泊",   U"はく",     Doubling::kHa,   AfterN::kP},
    {U"発",   U"はつ",     Doubling::kHa,   AfterN::kP},
    {U"歩",   U"ほ",       Doubling::kHa,   AfterN::kP},
    {U"分の", U"ぶんの",   Doubling::kNone, AfterN::kPlain, {}, false, false, 1},  // さんぶんのいち
    {U"回",   U"かい",     Doubling::kKa},
    {U"階",   U"かい",     Doubling::kKa,   AfterN::kVoiced},
    {U"個",   U"こ",       Doubling::kKa},
    {U"曲",   U"きょく",   Doubling::kKa},
    {U"ヶ所", U"かしょ",   Doubling::kKa},
    {U"か所", U"かしょ",   Doubling::kKa},
    {U"カ所", U"かしょ",   Doubling::kKa},
    {U"箇所", U"かしょ",   Doubling::kKa},
    {U"ヶ国", U"かこく",   Doubling::kKa},
    {U"か国", U"かこく",   Doubling::kKa},
    {U"カ国", U"かこく",   Doubling::kKa},
    {U"か月", U"かげつ",   Doubling::kKa},
    {U"ヶ月", U"かげつ",   Doubling::kKa},
    {U"カ月", U"かげつ",   Doubling::kKa},
    {U"ケ月", U"かげつ",   Doubling::kKa},
    {U"ヵ月", U"かげつ",   Doubling::kKa},
    {U"箇月", U"かげつ",   Doubling::kKa},
    {U"軒",   U"けん",     Doubling::kKa,   AfterN::kVoiced},
    {U"件",   U"けん",     Doubling::kKa},
    {U"校",   U"こう",     Doubling::kKa},
    {U"級",   U"きゅう",   Doubling::kKa},
    {U"回戦", U"かいせん", Doubling::kKa},
    {U"冊",   U"さつ",     Doubling::kSaTa},
    {U"歳",   U"さい",     Doubling::kSaTa, AfterN::kPlain, kAge},
    {U"才",   U"さい",     Doubling::kSaTa, AfterN::kPlain, kAge},
    {U"足",   U"そく",     Doubling::kSaTa, AfterN::kVoiced},
    {U"首",   U"しゅ",     Doubling::kSaTa},
    {U"週",   U"しゅう",   Doubling::kSaTa},
    {U"等",   U"とう",     Doubling::kSaTa},
    {U"品",   U"ひん",     Doubling::kHa,   AfterN::kP},
    {U"敗",   U"はい",     Doubling::kHa,   AfterN::kP},      // いっぱい さんぱい ろっぱい
    {U"ページ", U"ぺーじ", Doubling::kHa},                    // いっぺーじ じゅっぺーじ
    {U"週間", U"しゅうかん", Doubling::kSaTa},
    {U"頭",   U"とう",     Doubling::kSaTa},
    {U"通",   U"つう",     Doubling::kSaTa},
    {U"点",   U"てん",     Doubling::kSaTa, AfterN::kPlain, kPoints},
    {U"着",   U"ちゃく",   Doubling::kSaTa},
    {U"勝",   U"しょう",   Doubling::kSaTa},
    {U"丁目", U"ちょうめ", Doubling::kSaTa},
    {U"社",   U"しゃ",     Doubling::kSaTa},
    {U"試合", U"しあい",   Doubling::kSaTa},
    {U"センチ", U"せんち", Doubling::kSaTa},
    {U"台",   U"だい"},
    {U"枚",   U"まい"},
    {U"度",   U"ど",       Doubling::kNone, AfterN::kPlain, kDegrees},
    {U"番",   U"ばん",     Doubling::kNone, AfterN::kPlain, kNumbered},
    {U"番目", U"ばんめ"},
    {U"曜日", U"ようび"},  // 何曜日 なんようび
    {U"秒",   U"びょう"},
    {U"倍",   U"ばい"},
    {U"号",   U"ごう"},
    {U"号車", U"ごうしゃ"},
    {U"名",   U"めい"},
    {U"円",   U"えん",     Doubling::kNone, AfterN::kPlain, kYen},
    {U"年",   U"ねん",     Doubling::kNone, AfterN::kPlain, kYears, false, true},
    {U"年間", U"ねんかん", Doubling::kNone, AfterN::kPlain, kYearSpans},
    {U"時",   U"じ",       Doubling::kNone, AfterN::kPlain, kHours},
    {U"時半", U"じはん",   Doubling::kNone, AfterN::kPlain, kHalfHours},
    {U"時間", U"じかん",   Doubling::kNone, AfterN::kPlain, kHourSpans},
    {U"人",   U"にん",     Doubling::kNone, AfterN::kPlain, kPeople},
    {U"人前", U"にんまえ", Doubling::kNone, AfterN::kPlain, kServings},  // ににんまえ, not ふたり
    {U"つ",   U"つ",       Doubling::kNone, AfterN::kPlain, kThings, true},
    {U"日",   U"にち",     Doubling::kNone, AfterN::kPlain, kDays, false, true},
    {U"晩",   U"ばん",     Doubling::kNone, AfterN::kPlain, kNights, false, true},
    {U"日間", U"にちかん", Doubling::kNone, AfterN::kPlain, kDaySpans},
    {U"月",   U"がつ",     Doubling::kNone, AfterN::kPlain, kMonths},
};

struct AfterCounter {
  std::u32string_view written, reading;
};

// The day of the week in brackets after a date: 5月3日（金） ごがつみっか（きん）.
inline constexpr AfterCounter kWeekdays[] = {
    {U"月", U"げつ"}, {U"火", U"か"}, {U"水", U"すい"}, {U"木", U"もく"}, {U"金", U"きん"},
    {U"土", U"ど"},   {U"日", U"にち"}, {U"祝", U"しゅく"}};

// Words read otherwise after a number and its counter than alone: 3時頃 さんじごろ.
inline constexpr AfterCounter kAfterCounter[] = {{U"頃", U"ごろ"}};

// 何 with no counter is なに (何を, 何が, 何か, 何に), but なん before a word that starts with
// a sound of the た, だ and な rows other than に: 何ですか なんですか, 何でも なんでも, 何の
// なんの, 何と なんと, 何て なんて. These are those first kana.
inline constexpr std::u32string_view kWhatSaidNanBefore = U"たちつてとだぢづでどなぬねの";

// Words the dictionary writes as one, number and counter together, and reads as another word:
// 十分 is じゅうぶん ("enough"). Before a word that follows only a length of time they are the
// number and its counter: 十分後 じゅっぷんご, 十分ほど じゅっぷんほど; anywhere else the
// dictionary's word: 十分です じゅうぶんです.
inline constexpr std::u32string_view kTimeLengthWords[] = {U"十分"};
inline constexpr std::u32string_view kAfterTimeLength[] = {
    U"後", U"前", U"以内", U"ほど", U"程", U"ぐらい", U"くらい", U"おき", U"間", U"過ぎ"};

// Words written only in numerals that the dictionary holds as something else, a name or an
// adverb, and gives the best path when they stand alone: 九十九 ツクモ (a family name), 千万
// センバン ("exceedingly"), 千八 センパチ (a given name). Each is read as the number it writes
// (きゅうじゅうきゅう, せんまん, せんはち), as a text almost always means it.
inline constexpr std::u32string_view kNumbersTaggedOtherwise[] = {U"九十九", U"千万", U"千八"};
// clang-format on

}  // namespace counters
}  // namespace reading
