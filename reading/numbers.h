#pragma once
// Numbers and counters read as Japanese says them. The analyser reads each numeral on its own
// (三 サン, 百 ヒャク, 本 ホン: さんひゃくほん); here a run of numerals is one number with a value
// (三百 = 300), spelled with the sound changes inside a number (さんびゃく), and read together
// with the counter after it from the table in reading/counters.h (三百本 さんびゃっぽん).
//
// Plain functions on plain data, no analyser: the reader hands over the words of its best
// path and gets back which words form a number and how they are read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reading/counters.h"

namespace reading {

// A number as written: digits (ASCII or full-width, with , or ， between groups of three and
// . or ． before decimals),
// kanji numerals (〇 一 … 九, 十 百 千 万 億 兆, 零, and 壱 弐 参), or 何 with at most one unit.
struct Number {
  std::uint64_t value = 0;        // below 10^16: 兆's range
  std::uint8_t one_thousand = 0;  // bit g: 一 is written before the 千 of group g (一千万)
  std::int8_t what = -1;          // 何 stands for this power of ten (何 0, 何百 2), else -1
  std::int8_t what_then = 0;      // and is followed by the unit of this power (何百万: 4)
  bool rei = false;               // the number is 〇 or 零 alone, said れい
  bool digits = false;            // written with digits only, no kanji numeral
  std::uint64_t fraction = 0;     // the digits after a decimal point (3.14: 14), if any
  std::uint8_t fraction_digits = 0;
};

// The number `text` writes, or nothing when it is not one number or is beyond 兆's range.
std::optional<Number> ParseNumber(std::u32string_view text);

// The counter row written `text`, or nullptr.
const Counter* FindCounter(std::u32string_view text);

// Whether a number stands before the counter as a day after a month (the 1日 of 5月1日).
enum class Place : std::uint8_t { kAny, kDayOfMonth };

// Appends `n` read in hiragana, followed by `counter` when one is given. False (with nothing
// appended) when the counter is not said after this number (十一つ).
bool AppendNumber(const Number& n, const Counter* counter, Place place, std::u32string& out);

// A word of the analyser's best path, as numbers see it. `surface` views the analysed text:
// two words are next to each other when one's view ends where the other's begins.
struct NumberWord {
  enum class Kind : std::uint8_t {
    kOther,
    kNumber,   // tagged as a number (名詞,数)
    kCounter,  // tagged as a counter (名詞,接尾,助数詞)
  };
  std::u32string_view surface;
  Kind kind = Kind::kOther;
};

// Words [first, last) read together; their reading is readings[begin, end) of FindNumbers.
struct NumberGroup {
  std::size_t first, last;
  std::size_t begin, end;
  std::size_t particle = 0;  // the reading ends in a particle of this many kana (Counter::particle)
};

// Finds the numbers among `words`, in order, and appends their groups to `groups` and their
// readings in hiragana to `readings`. A number is a run of adjacent words tagged as numbers
// whose characters are all numerals (壱 弐 参 need no tag); with the counter after it when the
// table has that counter. A run in digits only is read only with a counter after it (3本
// さんぼん; a phone number or a year written alone stays as written); one in kanji numerals
// always (三百五十 さんびゃくごじゅう). A word the analyser made of a numeral and more (一緒,
// 一番, 十分 "enough", 三日月, 一日中) is a word of the dictionary and is left to it: only
// words the analyser split into number and counter are regrouped (十 + 分 じゅっぷん), and a
// word of counters::kTimeLengthWords before a word that follows only a length of time (十分後
// じゅっぷんご). 中 after one day, year or night is じゅう (一日中 いちにちじゅう). 何 with no
// counter is a group of its own, なん, before a word of counters::kWhatSaidNanBefore (何ですか).
void FindNumbers(std::span<const NumberWord> words, std::vector<NumberGroup>& groups,
                 std::u32string& readings);

// Whether `word` may begin a number of FindNumbers (its first word, or a word of
// counters::kTimeLengthWords): a text with no such word has none.
bool MayStartNumber(const NumberWord& word);

// Whether `word` (UTF-8) has a character a number is written with, a separator included: a
// word with none is never part of a number's run of words, nor one of counters::kTimeLengthWords.
bool MayBeInNumber(std::string_view word);

// How many words after a run of number parts FindNumbers reads at most: the counter, the word
// after it (kAfterCounter, 中), then a weekday in brackets ( 月 ). When this many words in a row
// fail MayBeInNumber, the numbers before them are found alike whatever follows them.
inline constexpr std::size_t kWordsReadAfterNumber = 5;

// Appends a reading in hiragana as it is pronounced, each long vowel of VowelPair::kLong as ー
// (じゅうじ → じゅーじ, とおか → とーか), for Hepburn romaji.
void AppendPronounced(std::string_view reading, std::string& out);

// Whether `c` is a character a number is written with (not the separators).
bool IsNumeral(char32_t c);

}  // namespace reading
