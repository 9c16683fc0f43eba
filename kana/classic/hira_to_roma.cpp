#include "kana/classic/hira_to_roma.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "kana/classic/hira_to_roma_rules.h"
#include "kana/output_buffer.h"

namespace kana {

using hira_rules::After;

namespace {

// The rules' table with its letters as code points, so that a hiragana's are copied at once.
struct Letters {
  std::array<char32_t, hira_rules::kMostLetters> letters{};
  std::uint32_t length = 0;
  std::uint32_t back = 0;
};
using LettersTable =
    std::array<std::array<Letters, hira_rules::kOrdinals>, hira_rules::kAfterCount>;
constexpr LettersTable BuildLetters() {
  LettersTable table{};
  for (std::size_t a = 0; a < table.size(); ++a) {
    for (std::size_t ordinal = 0; ordinal < table[a].size(); ++ordinal) {
      const hira_rules::Written& e = hira_rules::kWritten[a][ordinal];
      Letters& l = table[a][ordinal];
      for (std::size_t k = 0; k < l.letters.size(); ++k)
        l.letters[k] = static_cast<char32_t>(e.letters[k]);
      l.length = e.length;
      l.back = e.back;
    }
  }
  return table;
}
constexpr LettersTable kWrittenLetters = BuildLetters();

}  // namespace

std::u32string HiraToRoma(std::u32string_view istr) {
  std::u32string out;
  // A hiragana gives at most four letters (っつ is "ttsu"), any other character itself: the
  // string is reserved once for that.
  OutputBuffer<char32_t> buffer(out, istr.size() * hira_rules::kMostLetters);
  char32_t* w = buffer.w;

  const char32_t* const s = istr.data();
  const std::size_t n = istr.size();
  // What the character before p means to the hiragana at p.
  After after = After::kNothing;
  std::size_t p = 0;
  while (p < n) {
    const int ordinal = HiraganaOrdinal(s[p]);

    // Everything that is not hiragana is copied as it is; take the whole run at once.
    if (ordinal == 0) {
      std::size_t q = p + 1;
      while (q < n && HiraganaOrdinal(s[q]) == 0) ++q;
      if (q - p == 1) {
        // Most often the blank between two words: not worth a call to copy.
        w = buffer.Room(w, 1);
        *w++ = s[p];
      } else {
        w = buffer.Append(w, s + p, s + q);
      }
      p = q;
      after = After::kNothing;
      continue;
    }

    const Letters& e =
        kWrittenLetters[static_cast<std::size_t>(after)][static_cast<std::size_t>(ordinal)];
    // The letter taken back was the last one written.
    w = buffer.Room(w, hira_rules::kMostLetters) - e.back;
    std::copy(e.letters.begin(), e.letters.end(), w);
    w += e.length;
    after = hira_rules::kSyllables[static_cast<std::size_t>(ordinal)].after;
    ++p;
  }
  buffer.Finish(w);
  return out;
}

}  // namespace kana
