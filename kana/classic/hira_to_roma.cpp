#include "kana/classic/hira_to_roma.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "kana/classic/kana_tables.h"
#include "kana/classic/output_block.h"

namespace kana {
namespace {

// The syllable table rearranged for this direction, one entry per hiragana ordinal (entry 0
// stands for every character that is not hiragana).
struct Syllable {
  std::array<char32_t, 4> romaji{};  // the row's letters, padded so that all four can be copied
  std::uint8_t length = 0;
  bool small_y = false;  // ゃ ゅ ょ: merge with the syllable before
  // き ぎ し じ ち ぢ に ひ び ぴ み り: consonant + i, whose i a following ゃ ゅ ょ replaces
  bool ends_in_i = false;
};

constexpr std::array<Syllable, kHiraganaCount + 1> BuildSyllables() {
  std::array<Syllable, kHiraganaCount + 1> table{};
  for (int ordinal = 1; ordinal <= kHiraganaCount; ++ordinal) {
    const std::string_view row = IntToString(ordinal);
    Syllable& s = table[static_cast<std::size_t>(ordinal)];
    for (std::size_t k = 0; k < row.size(); ++k) s.romaji[k] = static_cast<char32_t>(row[k]);
    s.length = static_cast<std::uint8_t>(row.size());
    const char32_t kana = KanaOfOrdinal(ordinal);
    s.small_y = kana == kSmallYa || kana == kSmallYu || kana == kSmallYo;
    s.ends_in_i = row.size() >= 2 && row.back() == 'i';
  }
  return table;
}
constexpr auto kRomaji = BuildSyllables();

static_assert(kRomaji[HiraganaOrdinal(kSmallYa)].small_y &&
              kRomaji[HiraganaOrdinal(U'ぢ')].ends_in_i);
static_assert(!kRomaji[HiraganaOrdinal(U'い')].ends_in_i &&
              !kRomaji[HiraganaOrdinal(U'ゐ')].ends_in_i);
static_assert(kRomaji[0].length == 0 && !kRomaji[0].ends_in_i);

// Every hiragana first makes room in the output block for the at most five characters that it
// writes (a doubled letter and a padded row of four).
constexpr std::size_t kMostWritten = 5;

}  // namespace

std::u32string HiraToRoma(std::u32string_view istr) {
  std::u32string out;
  // A hiragana gives at most four letters (っつ is "ttsu"), any other character itself: the
  // string never grows again.
  out.reserve(istr.size() * 4);

  OutputBlock block(out);
  char32_t* w = block.Start();

  const char32_t* const s = istr.data();
  const std::size_t n = istr.size();
  std::size_t p = 0;
  while (p < n) {
    const int ordinal = HiraganaOrdinal(s[p]);

    // Everything that is not hiragana is copied as it is; take the whole run at once.
    if (ordinal == 0) {
      std::size_t q = p + 1;
      while (q < n && HiraganaOrdinal(s[q]) == 0) ++q;
      if (q - p == 1) {
        // Most often the blank between two words: not worth a call to copy.
        w = block.Room(w, 1);
        *w++ = s[p];
      } else {
        w = block.Append(w, s + p, s + q);
      }
      p = q;
      continue;
    }

    w = block.Room(w, kMostWritten);
    const Syllable& syllable = kRomaji[static_cast<std::size_t>(ordinal)];
    const char32_t prev = p > 0 ? s[p - 1] : 0;
    if (!syllable.small_y) {
      // After っ a syllable doubles its first letter (っか is "kka"); っ itself has no letters.
      *w = syllable.romaji[0];
      w += prev == kSmallTsu && syllable.length != 0;
      std::copy(syllable.romaji.begin(), syllable.romaji.end(), w);
      w += syllable.length;
      ++p;
      continue;
    }

    // A small ゃ, ゅ or ょ replaces the "i" of a consonant + i syllable before it: きょ is
    // "kyo", not "kiyo"; after し, じ and ち the y goes too (sha, ja, cha), though not after ぢ
    // (jya). After anything else it keeps its whole "ya", "yu" or "yo" and takes nothing away,
    // so no character before it is lost.
    if (kRomaji[static_cast<std::size_t>(HiraganaOrdinal(prev))].ends_in_i) {
      // That "i" was the last character written.
      w = block.DropLast(w);
      if (prev == kShi || prev == kJi || prev == kChi) {
        *w++ = syllable.romaji[1];
        ++p;
        continue;
      }
    }
    w[0] = syllable.romaji[0];
    w[1] = syllable.romaji[1];
    w += 2;
    ++p;
  }
  block.Flush(w);
  return out;
}

}  // namespace kana
