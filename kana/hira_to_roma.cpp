#include "kana/hira_to_roma.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "kana/kana_tables.h"

namespace kana {
namespace {

// The syllable table rearranged for this direction, one entry per hiragana ordinal (entry 0
// stands for every character that is not hiragana).
struct Syllable {
  std::array<char32_t, 4> romaji{};  // the row's letters, padded so that all four can be copied
  std::uint8_t length = 0;
  bool small_y = false;  // ゃ ゅ ょ: merge with the syllable before
  bool ends_in_i = false;  // き ぎ し じ ち ぢ に ひ び ぴ み り: consonant + i, which ゃ ゅ ょ replace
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

static_assert(kRomaji[HiraganaOrdinal(kSmallYa)].small_y && kRomaji[HiraganaOrdinal(U'ぢ')].ends_in_i);
static_assert(!kRomaji[HiraganaOrdinal(U'い')].ends_in_i && !kRomaji[HiraganaOrdinal(U'ゐ')].ends_in_i);
static_assert(kRomaji[0].length == 0 && !kRomaji[0].ends_in_i);

// Collects the output in a small local block and hands it to the string a block at a time,
// so a character costs one bounds check and no call. The string is reserved for the longest
// possible result beforehand, so it never reallocates.
class Sink {
 public:
  explicit Sink(std::u32string& out) : out_(out) {}
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;
  ~Sink() { Flush(); }

  void Put(char32_t a) {
    Room(1);
    *w_++ = a;
  }
  // The romaji of `s`, after its first letter once more when `doubled`.
  void Put(const Syllable& s, bool doubled) {
    Room(5);
    *w_ = s.romaji[0];
    w_ += doubled && s.length != 0;
    std::copy(s.romaji.begin(), s.romaji.end(), w_);
    w_ += s.length;
  }
  void Run(const char32_t* p, std::size_t n) {
    if (n > Free()) {
      Flush();
      if (n >= kBlock) {
        out_.append(p, n);
        return;
      }
    }
    w_ = std::copy(p, p + n, w_);
  }
  // Removes the last character put; the caller knows there is one.
  void DropLast() {
    if (w_ != block_) {
      --w_;
    } else if (!out_.empty()) {
      out_.pop_back();
    }
  }

 private:
  static constexpr std::size_t kBlock = 256;
  std::size_t Free() const { return static_cast<std::size_t>(std::end(block_) - w_); }
  void Room(std::size_t n) {
    if (Free() < n) Flush();
  }
  void Flush() {
    out_.append(block_, w_);
    w_ = block_;
  }

  std::u32string& out_;
  char32_t block_[kBlock];
  char32_t* w_ = block_;
};

}  // namespace

std::u32string HiraToRoma(std::u32string_view istr) {
  std::u32string out;
  // A hiragana gives at most four letters (っつ is "ttsu"), any other character itself.
  out.reserve(istr.size() * 4);
  {
    Sink sink(out);
    const char32_t* const s = istr.data();
    const std::size_t n = istr.size();
    std::size_t p = 0;
    while (p < n) {
      const int ordinal = HiraganaOrdinal(s[p]);

      // Everything that is not hiragana is copied as it is; take the whole run at once.
      if (ordinal == 0) {
        std::size_t q = p + 1;
        while (q < n && HiraganaOrdinal(s[q]) == 0) ++q;
        sink.Run(s + p, q - p);
        p = q;
        continue;
      }

      const Syllable& syllable = kRomaji[static_cast<std::size_t>(ordinal)];
      const char32_t prev = p > 0 ? s[p - 1] : 0;
      if (syllable.small_y) {
        // A small ゃ, ゅ or ょ replaces the "i" of a consonant + i syllable before it: きょ is
        // "kyo", not "kiyo"; after し, じ and ち the y goes too (sha, ja, cha), though not after
        // ぢ (jya). After anything else it keeps its whole "ya", "yu" or "yo" and takes nothing
        // away, so no character before it is lost.
        const Syllable& before = kRomaji[static_cast<std::size_t>(HiraganaOrdinal(prev))];
        if (before.ends_in_i) {
          sink.DropLast();
          if (prev == kShi || prev == kJi || prev == kChi) {
            sink.Put(syllable.romaji[1]);
            ++p;
            continue;
          }
        }
        sink.Put(syllable, false);
      } else {
        // After っ a syllable doubles its first letter (っか is "kka"); っ itself has no letters.
        sink.Put(syllable, prev == kSmallTsu);
      }
      ++p;
    }
  }
  return out;
}

}  // namespace kana
