#include "kana/roma_to_hira.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "kana/kana_tables.h"

namespace kana {
namespace {

constexpr int kLetterA = 1;
constexpr int kLetterJ = 10;
constexpr int kLetterO = 15;
constexpr int kLetterU = 21;
constexpr int kLetterY = 25;
constexpr int kOrdinalNi = 43;  // the letter table's kana for n

constexpr bool IsVowelKana(int m) { return m == 2 || m == 4 || m == 6 || m == 8 || m == 10; }

// The small ゃ, ゅ or ょ that follows じ, し or ち for the vowel with letter ordinal v, or 0.
constexpr char32_t SmallYKana(int v) {
  return v == kLetterA ? kSmallYa : v == kLetterU ? kSmallYu : v == kLetterO ? kSmallYo : 0;
}

// The kana of a two-letter syllable row. "ya", "yu" and "yo" are the small ゃ, ゅ, ょ only
// where the kana before them was made for a following y (kyo, nya); standing alone they are
// the syllables や, ゆ, よ (yama is やま). "wa" is always わ: ゎ never starts a syllable.
constexpr char32_t SyllableKana(int row, bool after_y_prefix) {
  switch (KanaOfOrdinal(row)) {
    case kSmallYa:
      return after_y_prefix ? kSmallYa : kYa;
    case kSmallYu:
      return after_y_prefix ? kSmallYu : kYu;
    case kSmallYo:
      return after_y_prefix ? kSmallYo : kYo;
    case U'ゎ':
      return kWa;
    default:
      return KanaOfOrdinal(row);
  }
}

// Collects the output in a small local block and hands it to the string a block at a time,
// so a step costs one bounds check and no call. The string is reserved for the longest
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
  void Put(char32_t a, char32_t b) {
    Room(2);
    w_[0] = a;
    w_[1] = b;
    w_ += 2;
  }
  void Put(char32_t a, char32_t b, char32_t c) {
    Room(3);
    w_[0] = a;
    w_[1] = b;
    w_[2] = c;
    w_ += 3;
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

std::u32string RomaToHira(std::u32string_view text) {
  std::u32string out;
  // A letter gives at most three characters (three 〓), any other character itself.
  out.reserve(text.size() * 3);
  {
    Sink sink(out);
    const char32_t* const s = text.data();
    const std::size_t n = text.size();
    // Whether the step at the previous position made a kana for a following y (ky, ny, …), so
    // that this position's ya, yu or yo is the small kana.
    bool y_prefix = false;
    std::size_t p = 0;
    while (p < n) {
      const int letter = LetterOrdinal(s[p]);

      // 1. Anything but a letter a–z or A–Z passes through as typed; take the whole run at once.
      if (letter == 0) {
        std::size_t q = p + 1;
        while (q < n && LetterOrdinal(s[q]) == 0) ++q;
        sink.Run(s + p, q - p);
        p = q;
        y_prefix = false;
        continue;
      }
      const bool after_y_prefix = y_prefix;
      y_prefix = false;

      // 2. A vowel is its full-size kana, never a small one.
      const int m = FromRoma(letter);
      if (IsVowelKana(m)) {
        sink.Put(KanaOfOrdinal(m));
        p += 1;
        continue;
      }

      // Capitals count as the same letters in every look-ahead; 0 is "no letter here".
      const int next = p + 1 < n ? LetterOrdinal(s[p + 1]) : 0;

      // 3. A two-letter syllable of the table, the smallest row where rows share a romaji.
      // (A one-letter look-ahead at the end of the text can only be "n", which step 4 gives
      // alike.)
      if (const int row = TwoLetterRow(letter, next); row != 0) {
        sink.Put(SyllableKana(row, after_y_prefix));
        p += 2;
        continue;
      }

      // 4. n is に before y, so that nya is にゃ; before anything else it is ん.
      if (m == kOrdinalNi) {
        y_prefix = next == kLetterY;
        sink.Put(y_prefix ? kNi : kN);
        p += 1;
        continue;
      }

      // 5. A consonant before y is its i-column kana (〓 for l, q, v, x, z); the y then makes
      // the small kana at the next position.
      if (next == kLetterY) {
        sink.Put(KanaOfOrdinal(m));
        y_prefix = true;
        p += 1;
        continue;
      }

      // 6. j before a, u, o is じゃ, じゅ, じょ. Before anything else it is unrecognised: the
      // following letter goes with it, but a following non-letter is kept.
      if (letter == kLetterJ) {
        if (const char32_t small = SmallYKana(next); small != 0) {
          sink.Put(kJi, small);
          p += 2;
        } else {
          sink.Put(kFiller, kFiller, kFiller);
          p += next != 0 ? 2 : 1;
        }
        continue;
      }

      // 7. A letter typed twice in a row (case and all) doubles the consonant: っ, and the
      // second letter starts the next syllable.
      if (p + 1 < n && s[p + 1] == s[p]) {
        sink.Put(kSmallTsu);
        p += 1;
        continue;
      }

      // 8. A three-letter syllable of the table: shi, chi, tsu.
      const int third = p + 2 < n ? LetterOrdinal(s[p + 2]) : 0;
      const auto lower = [](int ordinal) { return static_cast<char32_t>(U'a' - 1 + ordinal); };
      if (next != 0 && third != 0) {
        if (const int row = ThreeLetterRow(lower(letter), lower(next), lower(third)); row != 0) {
          sink.Put(KanaOfOrdinal(row));
          p += 3;
          continue;
        }
      }

      // 9. sha … sho and cha … cho, which the table lacks; any other letter group is three 〓.
      // The group is at most three letters: a non-letter ends it and is kept.
      if (next == LetterOrdinal(U'h') &&
          (letter == LetterOrdinal(U's') || letter == LetterOrdinal(U'c'))) {
        if (const char32_t small = SmallYKana(third); small != 0) {
          sink.Put(letter == LetterOrdinal(U's') ? kShi : kChi, small);
          p += 3;
          continue;
        }
      }
      sink.Put(kFiller, kFiller, kFiller);
      p += next == 0 ? 1 : third == 0 ? 2 : 3;
    }
  }
  return out;
}

}  // namespace kana
