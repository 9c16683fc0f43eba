#include "reading/numbers.h"

#include <algorithm>
#include <array>

#include "reading/characters.h"
#include "reading/words.h"

namespace reading {
namespace {

constexpr std::uint64_t kBeyond = 10'000'000'000'000'000ULL;  // 10^16: 一京, past 兆's range

// The digit a character writes, or -1.
constexpr int DigitOf(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'０' && c <= U'９') return static_cast<int>(c - U'０');
  // The position in this string is the digit's value, so the order must stay.
  constexpr std::u32string_view kKanji = U"〇一二三四五六七八九";
  const std::size_t k = kKanji.find(c);
  if (k != std::u32string_view::npos) return static_cast<int>(k);
  switch (c) {
    case U'零':
      return 0;
    case U'壱':
      return 1;
    case U'弐':
      return 2;
    case U'参':
      return 3;
    default:
      return -1;
  }
}

// Leaves out kanji digits, so ParseNumber refuses 一,〇〇〇 and 三.五.
constexpr bool IsDigitCharacter(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}
constexpr bool IsThousands(char32_t c) { return c == U',' || c == U'，'; }
constexpr bool IsPoint(char32_t c) { return c == U'.' || c == U'．'; }

// The units inside a group of four digits, and the units of the groups.
constexpr std::uint64_t SmallUnit(char32_t c) {
  return c == U'十' ? 10 : c == U'百' ? 100 : c == U'千' ? 1000 : 0;
}
// The result is also the index into kGroupUnit and the bit number in Number::one_thousand; 0 means
// no such unit.
constexpr int BigUnit(char32_t c) { return c == U'万' ? 1 : c == U'億' ? 2 : c == U'兆' ? 3 : 0; }

constexpr std::uint64_t kGroupUnit[] = {1, 10'000, 100'000'000, 1'000'000'000'000ULL};

// Where the last element of what was spelled begins in the output, and what it is.
struct Tail {
  // AppendCounter cuts the output back to here when an irregular reading replaces the last
  // element.
  std::size_t begin;
  Last last;
};

constexpr std::u32string_view kDigitReadings[] = {U"ぜろ", U"いち", U"に",   U"さん", U"よん",
                                                  U"ご",   U"ろく", U"なな", U"はち", U"きゅう"};

// Depends on the order of kUnits: 十 百 千 come first, and AppendWhole computes positions for the
// rest.
constexpr const Counter& Unit(std::size_t i) { return counters::kUnits[i]; }
constexpr const Counter& kTen = Unit(0);
constexpr const Counter& kHundred = Unit(1);
constexpr const Counter& kThousand = Unit(2);
// 万 億 兆 are units 3, 4 and 5; a decimal point is said てん, which doubles like a さ/た counter.
constexpr Counter kPoint = {U".", U"てん", Doubling::kSaTa};

constexpr bool Doubles(Doubling d, Last last) {
  switch (d) {
    case Doubling::kNone:
      return false;
    case Doubling::kKa:
    case Doubling::kHa:
      return last == Last::k1 || last == Last::k6 || last == Last::k8 || last == Last::k10 ||
             last == Last::k100;
    case Doubling::kSaTa:
      return last == Last::k1 || last == Last::k8 || last == Last::k10;
  }
  return false;
}

// The kana of the か, さ, た and は rows, each with its voiced form and, for the は row, its
// p form.
constexpr std::u32string_view kUnvoiced = U"かきくけこさしすせそたちつてとはひふへほ";
// The three strings run in parallel: Voice finds a kana's position in kUnvoiced and takes the kana
// at that position here or in kPRow. kPRow differs from kUnvoiced only in its last five, so other
// rows pass through it unchanged.
constexpr std::u32string_view kVoiced = U"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
constexpr std::u32string_view kPRow = U"かきくけこさしすせそたちつてとぱぴぷぺぽ";

char32_t Voice(char32_t c, std::u32string_view to) {
  const std::size_t k = kUnvoiced.find(c);
  return k == std::u32string_view::npos ? c : to[k];
}

// Appends counter `c` after a number whose last element is `tail`, with the sound changes of
// its row (see reading/counters.h).
void AppendCounter(Tail tail, const Counter& c, std::u32string& out) {
  // An irregular reading covers the last element and the counter together, so it is looked for
  // before any regular sound change.
  for (const Irregular& irregular : c.irregular) {
    if (irregular.match == Match::kLast && irregular.key == counters::L(tail.last)) {
      out.resize(tail.begin);
      out += irregular.reading;
      return;
    }
  }
  const std::size_t first = out.size();
  out += c.reading;
  // The changes below touch the kana on each side of the join, so both must exist.
  if (first == 0 || c.reading.empty()) return;
  if (Doubles(c.doubling, tail.last)) {
    // The number's last kana gives way to っ, and under kHa the counter also takes its p form: いち
    // and ほん become いっぽん.
    out[first - 1] = U'っ';
    if (c.doubling == Doubling::kHa) out[first] = Voice(out[first], kPRow);
  } else if (out[first - 1] == U'ん' && tail.last != Last::k4) {
    // The ん is read from the output, so this covers さん and なん alike; よん also ends in ん but is
    // excluded above.
    if (c.after_n == AfterN::kVoiced) out[first] = Voice(out[first], kVoiced);
    if (c.after_n == AfterN::kP) out[first] = Voice(out[first], kPRow);
  }
}

// Appends a group of four digits (1–9999).
Tail AppendGroup(std::uint64_t g, bool one_thousand, std::u32string& out) {
  Tail tail{out.size(), Last::k0};
  const std::uint64_t places[] = {g / 1000, g / 100 % 10, g / 10 % 10};
  constexpr const Counter* kPlaceUnits[] = {&kThousand, &kHundred, &kTen};
  constexpr Last kPlaceLasts[] = {Last::k1000, Last::k100, Last::k10};
  for (std::size_t p = 0; p < 3; ++p) {
    const std::uint64_t d = places[p];
    if (d == 0) continue;
    const std::size_t begin = out.size();
    // A 1 is not said before its unit, except in the thousands place when the text wrote 一千. For
    // 2150 this gives に with 千, then 百 alone, then ご with 十, and the tail is left at the ご with
    // k10.
    if (d == 1 && !(p == 0 && one_thousand)) {
      out += kPlaceUnits[p]->reading;
    } else {
      out += kDigitReadings[d];
      AppendCounter({begin, static_cast<Last>(d)}, *kPlaceUnits[p], out);
    }
    tail = {begin, kPlaceLasts[p]};
  }
  if (const std::uint64_t d = g % 10; d != 0) {
    tail = {out.size(), static_cast<Last>(d)};
    out += kDigitReadings[d];
  }
  return tail;
}

Tail AppendWhole(const Number& n, std::u32string& out) {
  const std::size_t begin = out.size();
  if (n.what >= 0) {
    out += U"なん";
    Tail tail{begin, Last::kWhat};
    constexpr Last kLasts[] = {Last::k10,  Last::k100, Last::k1000,
                               Last::kMan, Last::kOku, Last::kCho};
    for (const int place : {n.what, n.what_then}) {
      if (place <= 0) continue;
      // The unit of 10^place: 十 百 千 for 1–3, 万 億 兆 for 4, 8 and 12.
      const std::size_t unit =
          place < 4 ? static_cast<std::size_t>(place - 1) : static_cast<std::size_t>(2 + place / 4);
      // For 何百万 the places are 2 and 4, so units 1 and 3 follow なん. Updating tail.last after each
      // one lets 万 see 百, not 何, as what comes before it.
      AppendCounter(tail, Unit(unit), out);
      tail.last = kLasts[unit];
    }
    return tail;
  }
  const std::uint64_t whole = n.value;
  if (whole == 0) {
    // Zero is れい written 〇 or 零, and before a decimal point (0.5 れいてんご).
    out += n.rei || n.fraction_digits > 0 ? U"れい" : U"ぜろ";
    return {begin, Last::k0};
  }
  Tail tail{begin, Last::k0};
  // Goes from 兆 down to the ones and skips empty groups: 20,003 has 2 in group 1 and 3 in group 0,
  // so it is に, 万, さん.
  for (int g = 3; g >= 0; --g) {
    const std::uint64_t group = whole / kGroupUnit[g] % 10'000;
    if (group == 0) continue;
    tail = AppendGroup(group, (n.one_thousand >> g) & 1, out);
    if (g > 0) {
      AppendCounter(tail, Unit(static_cast<std::size_t>(2 + g)), out);
      // Relies on kMan, kOku and kCho following k1000 directly in Last, in that order.
      tail.last = static_cast<Last>(static_cast<int>(Last::k1000) + g);
    }
  }
  return tail;
}

// Appends the digits after a decimal point, each said on its own: 3.14 さんてんいちよん.
Tail AppendFraction(const Number& n, Tail whole, std::u32string& out) {
  AppendCounter(whole, kPoint, out);
  Tail tail = whole;
  for (std::uint8_t i = 0; i < n.fraction_digits; ++i) {
    // The fraction is kept as an integer with its digit count, so leading zeros survive: .05 is 5
    // with two digits, giving 5 / 10 = 0 and then 5.
    std::uint64_t d = n.fraction;
    for (std::uint8_t k = i + 1; k < n.fraction_digits; ++k) d /= 10;
    d %= 10;
    tail = {out.size(), static_cast<Last>(d)};
    out += kDigitReadings[d];
  }
  return tail;
}

// Tells a month of the year from a span of months: 月 and 九月 count, ヶ月 does not, so a day after ヶ月
// is not taken as a date.
bool EndsWithMonth(std::u32string_view word) {
  if (word.empty() || word.back() != U'月') return false;
  if (word.size() == 1) return true;
  constexpr std::u32string_view kSpanMarks = U"かヶカケヵ箇";
  return kSpanMarks.find(word[word.size() - 2]) == std::u32string_view::npos;
}

// Compares addresses, so the surfaces must be views into one text; a space between two words makes
// them not adjacent.
bool Adjacent(const NumberWord& a, const NumberWord& b) {
  return a.surface.data() + a.surface.size() == b.surface.data();
}

// Whether a word is written in kanji and kana only: a counter the table does not have that the
// number is read before (3羽, 3キロ), unlike a symbol (5%, 5ｍ), before which digits stay.
bool IsKanjiOrKana(std::u32string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == U'々' ||
           (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー';
  });
}

bool IsOneOf(std::u32string_view word, std::span<const std::u32string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// A word of the dictionary that is a number and a counter, read as the two where the word
// after it says it is a length of time (see counters::kTimeLengthWords).
bool ReadTimeLength(std::span<const NumberWord> words, std::size_t i, std::u32string& readings) {
  if (i + 1 >= words.size() || !Adjacent(words[i], words[i + 1]) ||
      !IsOneOf(words[i].surface, counters::kTimeLengthWords) ||
      !IsOneOf(words[i + 1].surface, counters::kAfterTimeLength))
    return false;
  const std::u32string_view w = words[i].surface;
  std::size_t k = 0;
  while (k < w.size() && IsNumeral(w[k])) ++k;
  const std::optional<Number> n = ParseNumber(w.substr(0, k));
  const Counter* c = FindCounter(w.substr(k));
  // AppendNumber comes last because it is the one step that writes; if it refuses, `readings` is
  // still unchanged.
  return n && c != nullptr && AppendNumber(*n, c, Place::kAny, readings);
}

bool IsNumberPart(const NumberWord& w) {
  if (w.surface.empty()) return false;
  bool money_form = false;
  for (char32_t c : w.surface) {
    if (!IsNumeral(c) && !IsThousands(c) && !IsPoint(c)) return false;
    money_form |= c == U'壱' || c == U'弐' || c == U'参';
  }
  // 何 before a counter is a number whatever the analyser tags it (何月 なんがつ), and so are
  // the words of counters::kNumbersTaggedOtherwise.
  return w.kind == NumberWord::Kind::kNumber || money_form || w.surface == U"何" ||
         IsOneOf(w.surface, counters::kNumbersTaggedOtherwise);
}

}  // namespace

namespace {

constexpr bool IsNumeralCharacter(char32_t c) {
  return DigitOf(c) >= 0 || SmallUnit(c) != 0 || BigUnit(c) != 0 || c == U'何';
}

// IsNumeralCharacter for the kana and kanji, U+3000–U+9FFF, one bit each, built once as the
// program starts: the reader asks it of the characters of words with kanji.
constexpr char32_t kBitsFirst = 0x3000, kBitsEnd = 0xA000;
struct NumeralBits {
  std::uint64_t words[(kBitsEnd - kBitsFirst) / 64] = {};
};
const NumeralBits kNumeralBits = [] {
  NumeralBits bits;
  for (char32_t c = kBitsFirst; c < kBitsEnd; ++c) {
    if (IsNumeralCharacter(c)) bits.words[(c - kBitsFirst) / 64] |= std::uint64_t{1} << (c % 64);
  }
  return bits;
}();

}  // namespace

bool MayBeInNumber(std::string_view word) {
  for (std::size_t i = 0; i < word.size();) {
    char32_t c = 0;
    const std::size_t length = CharacterIn(word, i, c);
    if (length != 0 && (IsNumeral(c) || IsThousands(c) || IsPoint(c))) return true;
    i += length == 0 ? 1 : length;
  }
  return false;
}

bool IsNumeral(char32_t c) {
  if (c >= kBitsFirst && c < kBitsEnd)
    return ((kNumeralBits.words[(c - kBitsFirst) / 64] >> (c % 64)) & 1) != 0;
  return IsNumeralCharacter(c);
}

std::optional<Number> ParseNumber(std::u32string_view text) {
  Number n;
  if (text.empty()) return std::nullopt;
  if (text[0] == U'何') {
    if (text.size() == 1) {
      n.what = 0;
      return n;
    }
    // 何 with a unit, and a unit of groups after it: 何百 なんびゃく, 何百万 なんびゃくまん.
    std::size_t k = 1;
    n.what = 0;
    if (const std::uint64_t small = SmallUnit(text[k]); small != 0) {
      n.what = small == 10 ? 1 : small == 100 ? 2 : 3;
      ++k;
    }
    if (k < text.size() && BigUnit(text[k]) != 0) {
      (n.what == 0 ? n.what : n.what_then) = static_cast<std::int8_t>(4 * BigUnit(text[k]));
      ++k;
    }
    if (k != text.size() || n.what == 0) return std::nullopt;
    return n;
  }
  if (text.size() == 1 && (text[0] == U'〇' || text[0] == U'零')) {
    n.rei = true;
    return n;
  }
  // A kanji number does not start with 〇 (二〇二四 does): 〇〇 is a placeholder, まるまる.
  if (text[0] == U'〇') return std::nullopt;
  std::uint64_t total = 0, section = 0, current = 0;
  int current_digits = 0;
  bool current_is_kanji_one = false, pending_one_thousand = false, kanji = false, any = false;
  std::uint64_t last_small = 10'000;
  int last_big = 4;
  std::size_t point = std::u32string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (const int d = DigitOf(c); d >= 0) {
      if (++current_digits > 16) return std::nullopt;
      kanji |= !IsDigitCharacter(c);
      current = current * 10 + static_cast<std::uint64_t>(d);
      current_is_kanji_one = current_digits == 1 && c == U'一';
      any = true;
    } else if (IsThousands(c)) {
      // Only between digits, before exactly three of them: 1,000 and 12,345,678.
      if (i == 0 || !IsDigitCharacter(text[i - 1]) || i + 3 >= text.size()) return std::nullopt;
      for (std::size_t k = i + 1; k <= i + 3; ++k) {
        if (!IsDigitCharacter(text[k])) return std::nullopt;
      }
      if (i + 4 < text.size() && IsDigitCharacter(text[i + 4])) return std::nullopt;
    } else if (IsPoint(c)) {
      // One decimal point, between digits, in a number with no kanji unit.
      if (point != std::u32string_view::npos || i == 0 || !IsDigitCharacter(text[i - 1]) ||
          i + 1 >= text.size() || last_small != 10'000 || last_big != 4)
        return std::nullopt;
      point = i;
      break;
    } else if (const std::uint64_t unit = SmallUnit(c); unit != 0) {
      kanji = true;
      const std::uint64_t m = current_digits == 0 ? 1 : current;
      if (unit >= last_small || m == 0 || m > 9) return std::nullopt;
      pending_one_thousand |= unit == 1000 && current_is_kanji_one;
      section += m * unit;
      last_small = unit;
      current = 0;
      current_digits = 0;
      any = true;
    } else if (const int big = BigUnit(c); big != 0) {
      kanji = true;
      if (big >= last_big || (last_small < 10'000 && current >= last_small)) return std::nullopt;
      std::uint64_t group = section + current;
      if (group == 0) {
        // 〇万; and a bare 万 after 億 or 兆 (億万 おくまん is a word, not 一億一万).
        if (current_digits > 0 || total > 0) return std::nullopt;
        group = 1;  // 万 alone is 一万
      }
      if (group > 9999) return std::nullopt;
      total += group * kGroupUnit[big];
      if (pending_one_thousand) n.one_thousand |= static_cast<std::uint8_t>(1U << big);
      pending_one_thousand = false;
      last_big = big;
      last_small = 10'000;
      section = current = 0;
      current_digits = 0;
      any = true;
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  if (last_small < 10'000 && current >= last_small) return std::nullopt;
  const std::uint64_t ones = section + current;
  if (total > 0 && ones > 9999) return std::nullopt;
  if (ones >= kBeyond || total >= kBeyond - ones) return std::nullopt;
  n.value = total + ones;
  if (pending_one_thousand) n.one_thousand |= 1;
  if (point != std::u32string_view::npos) {
    for (std::size_t i = point + 1; i < text.size(); ++i) {
      if (!IsDigitCharacter(text[i]) || n.fraction_digits == 8) return std::nullopt;
      n.fraction = n.fraction * 10 + static_cast<std::uint64_t>(DigitOf(text[i]));
      ++n.fraction_digits;
    }
  }
  n.digits = !kanji;
  return n;
}

namespace {

// The places of the rows of counters::kCounters in the order of their first characters, rows
// with the same first character in the table's order: FindCounter looks only at those.
constexpr std::size_t kCounterRows = std::size(counters::kCounters);
static_assert(kCounterRows <= 0xFF);
constexpr std::array<std::uint8_t, kCounterRows> kCountersByFirst = [] {
  std::array<std::uint8_t, kCounterRows> order{};
  for (std::size_t i = 0; i < kCounterRows; ++i) {
    std::size_t k = i;  // inserted after every row whose first character is not later
    for (;
         k > 0 && counters::kCounters[order[k - 1]].written[0] > counters::kCounters[i].written[0];
         --k)
      order[k] = order[k - 1];
    order[k] = static_cast<std::uint8_t>(i);
  }
  return order;
}();

}  // namespace

const Counter* FindCounter(std::u32string_view text) {
  if (text.empty()) return nullptr;
  const auto first = std::lower_bound(
      kCountersByFirst.begin(), kCountersByFirst.end(), text[0],
      [](std::uint8_t row, char32_t c) { return counters::kCounters[row].written[0] < c; });
  for (auto it = first; it != kCountersByFirst.end(); ++it) {
    const Counter& c = counters::kCounters[*it];
    if (c.written[0] != text[0]) break;
    if (c.written == text) return &c;
  }
  return nullptr;
}

bool AppendNumber(const Number& n, const Counter* counter, Place place, std::u32string& out) {
  if (counter != nullptr && n.what < 0 && n.fraction_digits == 0) {
    for (const Irregular& irregular : counter->irregular) {
      // A match gives number and counter in one reading, so nothing more is spelled. Numbers with
      // 何 or a fraction do not get here.
      const bool whole = irregular.match == Match::kWhole ||
                         (irregular.match == Match::kDateWhole && place == Place::kDayOfMonth);
      if (whole && irregular.key == n.value) {
        out += irregular.reading;
        return true;
      }
    }
  }
  // Refuses before anything is appended, which lets callers try another reading on the same
  // string.
  if (counter != nullptr && counter->only_irregular) return false;
  Tail tail = AppendWhole(n, out);
  if (n.fraction_digits > 0) tail = AppendFraction(n, tail, out);
  if (counter != nullptr) AppendCounter(tail, *counter, out);
  return true;
}

bool MayStartNumber(const NumberWord& word) {
  return IsNumberPart(word) || IsOneOf(word.surface, counters::kTimeLengthWords);
}

void FindNumbers(std::span<const NumberWord> words, std::vector<NumberGroup>& groups,
                 std::u32string& readings) {
  std::size_t i = 0;
  while (i < words.size()) {
    if (const std::size_t begin = readings.size(); ReadTimeLength(words, i, readings)) {
      groups.push_back({i, i + 1, begin, readings.size()});
      ++i;
      continue;
    }
    if (!IsNumberPart(words[i])) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < words.size() && IsNumberPart(words[j]) && Adjacent(words[j - 1], words[j])) ++j;
    const std::u32string_view text(
        words[i].surface.data(),
        static_cast<std::size_t>(words[j - 1].surface.data() + words[j - 1].surface.size() -
                                 words[i].surface.data()));
    const std::optional<Number> number = ParseNumber(text);
    const bool next = j < words.size() && Adjacent(words[j - 1], words[j]);
    const Counter* counter = next ? FindCounter(words[j].surface) : nullptr;
    const Place place =
        i > 0 && Adjacent(words[i - 1], words[i]) && EndsWithMonth(words[i - 1].surface)
            ? Place::kDayOfMonth
            : Place::kAny;
    const std::size_t begin = readings.size();
    const bool after_fraction = !groups.empty() && groups.back().last == i &&
                                groups.back().particle > 0 && Adjacent(words[i - 1], words[i]);
    bool read = false, with_counter = false;
    if (number) {
      if (counter != nullptr && AppendNumber(*number, counter, place, readings)) {
        read = with_counter = true;
      } else if (number->what < 0 && (!number->digits || after_fraction ||
                                      (next && words[j].kind == NumberWord::Kind::kCounter &&
                                       IsKanjiOrKana(words[j].surface)))) {
        // A number in kanji, in digits before a counter the table does not have (3羽), or
        // after a fraction's 分の (3分の2), is read on its own; the counter keeps the
        // analyser's reading.
        read = AppendNumber(*number, nullptr, place, readings);
      } else if (number->what == 0 && text.size() == 1 && next && !words[j].surface.empty() &&
                 counters::kWhatSaidNanBefore.find(words[j].surface[0]) !=
                     std::u32string_view::npos) {
        readings += U"なん";  // 何 before です, でも, の, と…
        read = true;
      }
    }
    if (read) {
      std::size_t last = with_counter ? j + 1 : j;
      const bool date = with_counter && counter->written == U"日";
      const bool word_after = last < words.size() && Adjacent(words[last - 1], words[last]);
      if (with_counter && word_after && counter->throughout && number->value == 1 &&
          number->what < 0 && words[last].surface == U"中") {
        readings += U"じゅう";
        ++last;
      } else if (with_counter && word_after) {
        for (const auto& [written, reading] : counters::kAfterCounter) {
          if (words[last].surface == written) {
            readings += reading;
            ++last;
            break;
          }
        }
      }
      groups.push_back({i, last, begin, readings.size(), with_counter ? counter->particle : 0U});
      i = last;
      if (date && i + 2 < words.size() && Adjacent(words[i - 1], words[i]) &&
          Adjacent(words[i], words[i + 1]) && Adjacent(words[i + 1], words[i + 2]) &&
          (words[i].surface == U"（" || words[i].surface == U"(") &&
          (words[i + 2].surface == U"）" || words[i + 2].surface == U")")) {
        for (const auto& [written, reading] : counters::kWeekdays) {
          if (words[i + 1].surface == written) {
            const std::size_t weekday = readings.size();
            readings += reading;
            groups.push_back({i + 1, i + 2, weekday, readings.size()});
            break;
          }
        }
      }
    } else {
      i = j;
    }
  }
}

void AppendPronounced(std::string_view reading, std::string& out) {
  char32_t vowel = 0;  // that of the kana before
  for (std::size_t i = 0, length = 0; i < reading.size(); i += length) {
    char32_t c = 0xFFFD;  // a byte that is not a character is copied as it is
    length = CharacterIn(reading, i, c);
    if (length == 0) length = 1;
    if (PairAfter(vowel, c) == VowelPair::kLong) {
      out.append("ー");
    } else {
      out.append(reading, i, length);
    }
    vowel = VowelOf(c);
  }
}

}  // namespace reading
