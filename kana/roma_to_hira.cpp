#include "kana/roma_to_hira.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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

// What steps 2 to 6 append for a letter and the letter after it, decided once for every pair
// of letter ordinals (the second 0 where no letter follows) so that a position costs one
// lookup. A count of 0 means that none of these steps applies and steps 7 to 9 decide.
struct Action {
  std::array<char16_t, 3> kana{};  // every kana the core makes lies in the basic plane
  char16_t small_first = 0;        // kana[0] when the step before made a kana for a following y
  std::uint8_t count = 0;
  std::uint8_t advance = 0;
  bool y_prefix = false;  // this kana was made for a following y
};
using ActionTable = std::array<std::array<Action, 27>, 27>;

constexpr Action Append(std::uint8_t advance, char32_t a, char32_t b = 0, char32_t c = 0) {
  Action act;
  act.kana = {static_cast<char16_t>(a), static_cast<char16_t>(b), static_cast<char16_t>(c)};
  act.small_first = static_cast<char16_t>(a);
  act.count = static_cast<std::uint8_t>(1 + (b != 0) + (c != 0));
  act.advance = advance;
  return act;
}

constexpr Action Steps2To6(int letter, int next) {
  // 2. A vowel is its full-size kana, never a small one.
  const int m = FromRoma(letter);
  if (IsVowelKana(m)) return Append(1, KanaOfOrdinal(m));

  // 3. A two-letter syllable of the table, the smallest row where rows share a romaji.
  // (A one-letter look-ahead at the end of the text can only be "n", which step 4 gives
  // alike.)
  if (const int row = TwoLetterRow(letter, next); row != 0) {
    Action act = Append(2, SyllableKana(row, false));
    act.small_first = static_cast<char16_t>(SyllableKana(row, true));
    return act;
  }

  // 4. n is に before y, so that nya is にゃ; before anything else it is ん.
  if (m == kOrdinalNi) {
    Action act = Append(1, next == kLetterY ? kNi : kN);
    act.y_prefix = next == kLetterY;
    return act;
  }

  // 5. A consonant before y is its i-column kana (〓 for l, q, v, x, z); the y then makes
  // the small kana at the next position.
  if (next == kLetterY) {
    Action act = Append(1, KanaOfOrdinal(m));
    act.y_prefix = true;
    return act;
  }

  // 6. j before a, u, o is じゃ, じゅ, じょ. Before anything else it is unrecognised: the
  // following letter goes with it, but a following non-letter is kept.
  if (letter == kLetterJ) {
    if (const char32_t small = SmallYKana(next); small != 0) return Append(2, kJi, small);
    return Append(next != 0 ? 2 : 1, kFiller, kFiller, kFiller);
  }
  return Action{};
}

constexpr ActionTable BuildActions() {
  ActionTable table{};
  for (int letter = 1; letter <= 26; ++letter) {
    for (int next = 0; next <= 26; ++next) {
      table[static_cast<std::size_t>(letter)][static_cast<std::size_t>(next)] =
          Steps2To6(letter, next);
    }
  }
  return table;
}
constexpr ActionTable kActions = BuildActions();

// The output is gathered in a block on the stack and appended to the string a block at a
// time; every step first makes room for the at most three characters that it appends.
constexpr std::size_t kBlock = 512;
constexpr std::size_t kMostPerStep = 3;

}  // namespace

std::u32string RomaToHira(std::u32string_view text) {
  std::u32string out;
  // A letter gives at most three characters (three 〓), any other character itself: the
  // string never grows again.
  out.reserve(text.size() * kMostPerStep);

  char32_t block[kBlock];
  char32_t* w = block;
  const auto flush = [&] {
    out.append(block, w);
    w = block;
  };
  const auto room = [&](std::size_t count) {
    if (static_cast<std::size_t>(std::end(block) - w) < count) flush();
  };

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
      const std::size_t length = q - p;
      if (length > kBlock / 2) {
        flush();
        out.append(s + p, length);
      } else {
        room(length);
        w = std::copy(s + p, s + q, w);
      }
      p = q;
      y_prefix = false;
      continue;
    }

    // Capitals count as the same letters in every look-ahead; 0 is "no letter here".
    const int next = LetterOrdinal(p + 1 < n ? s[p + 1] : 0);

    // 2 to 6: a vowel, a two-letter syllable, n, a consonant before y, j.
    room(kMostPerStep);
    const Action& act = kActions[static_cast<std::size_t>(letter)][static_cast<std::size_t>(next)];
    if (act.count != 0) {
      w[0] = y_prefix ? act.small_first : act.kana[0];
      w[1] = act.kana[1];
      w[2] = act.kana[2];
      w += act.count;
      p += act.advance;
      y_prefix = act.y_prefix;
      continue;
    }
    y_prefix = false;

    // 7. A letter typed twice in a row (case and all) doubles the consonant: っ, and the
    // second letter starts the next syllable.
    if (next != 0 && s[p + 1] == s[p]) {
      *w++ = kSmallTsu;
      p += 1;
      continue;
    }

    // 8. A three-letter syllable of the table: shi, chi, tsu.
    const int third = LetterOrdinal(p + 2 < n ? s[p + 2] : 0);
    const auto lower = [](int ordinal) { return static_cast<char32_t>(U'a' - 1 + ordinal); };
    if (next != 0 && third != 0) {
      if (const int row = ThreeLetterRow(lower(letter), lower(next), lower(third)); row != 0) {
        *w++ = KanaOfOrdinal(row);
        p += 3;
        continue;
      }
    }

    // 9. sha … sho and cha … cho, which the table lacks; any other letter group is three 〓.
    // The group is at most three letters: a non-letter ends it and is kept.
    if (next == LetterOrdinal(U'h') &&
        (letter == LetterOrdinal(U's') || letter == LetterOrdinal(U'c'))) {
      if (const char32_t small = SmallYKana(third); small != 0) {
        w[0] = letter == LetterOrdinal(U's') ? kShi : kChi;
        w[1] = small;
        w += 2;
        p += 3;
        continue;
      }
    }
    w[0] = w[1] = w[2] = kFiller;
    w += 3;
    p += next == 0 ? 1 : third == 0 ? 2 : 3;
  }
  flush();
  return out;
}

}  // namespace kana
