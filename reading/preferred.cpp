/*
 * Gives listed words a fixed reading, as groups placed among the number groups already found,
 * which are left unchanged. FindPreferred walks words and groups in step, so both must be in text
 * order, and tries a word with 中 before the word alone. MayStartPreferred tests one UTF-8 word
 * against the same tables without seeing its neighbours, so after kBeforeMiddle the caller must
 * still look for 中.
 */
#include "reading/preferred.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reading/characters.h"

namespace reading {
namespace {

// The reading of the row of `table` written `text`, or empty.
std::u32string_view ReadingIn(std::span<const PreferredReading> table, std::u32string_view text) {
  for (const PreferredReading& row : table) {
    if (row.written == text) return row.reading;
  }
  // Callers take an empty result as no match, so a row needs a non-empty reading.
  return {};
}

// What 中 after a word says, with the table the word is a row of.
struct Middle {
  std::span<const PreferredReading> before;
  std::u32string_view said;
};
constexpr Middle kMiddles[] = {{preferred::kBeforeJuu, U"じゅう"},
                               {preferred::kBeforeChuu, U"ちゅう"}};

// The longest word of the tables, in characters.
constexpr std::size_t kLongest = [] {
  // Computed from the rows, so a longer word widens MayStartPreferred's buffer too; 日本人 makes it
  // 3.
  std::size_t n = 0;
  for (const PreferredReading& row : preferred::kWords)
    n = row.written.size() > n ? row.written.size() : n;
  for (const Middle& m : kMiddles) {
    for (const PreferredReading& row : m.before)
      n = row.written.size() > n ? row.written.size() : n;
  }
  return n;
}();

}  // namespace

void FindPreferred(std::span<const NumberWord> words, std::vector<NumberGroup>& groups,
                   std::u32string& readings) {
  std::size_t next = 0;  // the first of `groups` that ends after word i
  for (std::size_t i = 0; i < words.size(); ++i) {
    while (next < groups.size() && groups[next].last <= i) ++next;
    if (next < groups.size() && groups[next].first <= i) continue;  // in a number
    const std::u32string_view text = words[i].surface;
    const std::size_t begin = readings.size();
    std::size_t last = i + 1;
    // The two views must touch, so a blank before 中 prevents the pair, as does a number group
    // starting at 中.
    const bool middle_after = last < words.size() && words[last].surface == U"中" &&
                              text.data() + text.size() == words[last].surface.data() &&
                              (next == groups.size() || groups[next].first > last);
    if (middle_after) {
      for (const Middle& m : kMiddles) {
        if (const std::u32string_view r = ReadingIn(m.before, text); !r.empty()) {
          readings += r;
          readings += m.said;
          ++last;
          break;
        }
      }
    }
    // No pair matched. 日本 + 中 as words 0 and 1 would already have given group [0, 2), にほんじゅう.
    if (last == i + 1) {
      const std::u32string_view r = ReadingIn(preferred::kWords, text);
      if (r.empty()) continue;
      readings += r;
    }
    // groups[next] starts later, so inserting before it keeps the order.
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(next),
                  {i, last, begin, readings.size()});
    ++next;
    i = last - 1;
  }
}

PreferredStart MayStartPreferred(std::string_view surface) {
  char32_t text[kLongest];
  std::size_t n = 0;
  for (std::size_t i = 0; i < surface.size(); ++n) {
    char32_t c = 0;
    const std::size_t length = NextCharacter(surface, i, c);
    // Checked before the write, so a fourth character ends the search instead of overrunning
    // `text`.
    if (length == 0 || n == kLongest) return PreferredStart::kNone;
    text[n] = c;
    i += length;
  }
  const std::u32string_view word(text, n);
  // 日本 is also in kBeforeJuu; kAlone comes first because it needs no 中.
  if (!ReadingIn(preferred::kWords, word).empty()) return PreferredStart::kAlone;
  for (const Middle& m : kMiddles) {
    if (!ReadingIn(m.before, word).empty()) return PreferredStart::kBeforeMiddle;
  }
  return PreferredStart::kNone;
}

}  // namespace reading
