// RomaToHira on UTF-8 bytes. Letters are single bytes and every other byte passes through as
// it stands, so the walk of the code-point version works on bytes unchanged: each step looks
// at the class of the byte it starts at and of the byte after it (and, for sh, ch, ts and
// letter groups without kana, of one more), and appends the UTF-8 of up to three kana, which
// a table built at compile time holds ready, padded to sixteen bytes and written with one
// store.
//
// The steps, in the order they are tried (as in the code-point version):
//   1. anything but a letter passes through as typed;
//   2. a vowel is its full-size kana;
//   3. a two-letter syllable of the table (ya, yu, yo small after a kana made for the y);
//   4. n is に before y, else ん;
//   5. a consonant before y is its i-column kana, the y making a small kana next;
//   6. j before a, u, o is じゃ, じゅ, じょ, else three 〓;
//   7. a letter typed twice (case and all) is っ;
//   8. shi, chi, tsu;
//   9. sha … sho and cha … cho; any other group of up to three letters is three 〓.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kana/kana_tables.h"
#include "kana/utf8_conversions.h"
#include "kana/utf8_sink.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using detail::Sink;

constexpr int kLetterA = 1;
constexpr int kLetterJ = 10;
constexpr int kLetterO = 15;
constexpr int kLetterU = 21;
constexpr int kLetterY = 25;
constexpr int kOrdinalNi = 43;  // the letter table's kana for n

constexpr bool IsVowelKana(int m) { return m == 2 || m == 4 || m == 6 || m == 8 || m == 10; }

constexpr char32_t SmallYKana(int v) {
  return v == kLetterA ? kSmallYa : v == kLetterU ? kSmallYu : v == kLetterO ? kSmallYo : 0;
}

// The kana of a two-letter syllable row, after a kana made for a following y or not.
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

// A byte's class: 0 for anything but a letter, 1 … 26 for a … z and 27 … 52 for A … Z
// (step 7 needs the case).
constexpr int kClasses = 53;
constexpr int kCapital = 26;
constexpr int LetterClass(unsigned char b) {
  const int letter = LetterOrdinal(b);
  return letter != 0 && (b & 0x20) == 0 ? letter + kCapital : letter;
}
constexpr int Lower(int cls) { return cls > kCapital ? cls - kCapital : cls; }

constexpr std::array<std::uint8_t, 256> BuildClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int b = 0; b < 256; ++b) {
    classes[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(LetterClass(static_cast<unsigned char>(b)));
  }
  return classes;
}
constexpr auto kClass = BuildClasses();

// What one step appends, as code points, and how far it moves.
struct Action {
  std::array<char32_t, 3> kana{};
  char32_t small_first = 0;  // kana[0] after a kana made for a following y
  int count = 0;             // 0: a run of non-letters
  int advance = 0;
  bool y_prefix = false;     // this kana was made for a following y
  bool pass_through = false;  // a lone non-letter, copied as typed
  int third_row = 0;         // the row of the third-letter table that decides, or 0
};

constexpr Action Append(int advance, char32_t a, char32_t b = 0, char32_t c = 0) {
  Action act;
  act.kana = {a, b, c};
  act.small_first = a;
  act.count = 1 + (b != 0) + (c != 0);
  act.advance = advance;
  return act;
}

// Steps 2 to 6 for a letter and the letter after it (0 where none follows); count 0 where
// none of them applies.
constexpr Action Steps2To6(int letter, int next) {
  const int m = FromRoma(letter);
  if (IsVowelKana(m)) return Append(1, KanaOfOrdinal(m));
  if (const int row = TwoLetterRow(letter, next); row != 0) {
    Action act = Append(2, SyllableKana(row, false));
    act.small_first = SyllableKana(row, true);
    return act;
  }
  if (m == kOrdinalNi) {
    Action act = Append(1, next == kLetterY ? kNi : kN);
    act.y_prefix = next == kLetterY;
    return act;
  }
  if (next == kLetterY) {
    Action act = Append(1, KanaOfOrdinal(m));
    act.y_prefix = true;
    return act;
  }
  if (letter == kLetterJ) {
    if (const char32_t small = SmallYKana(next); small != 0) return Append(2, kJi, small);
    return Append(next != 0 ? 2 : 1, kFiller, kFiller, kFiller);
  }
  return Action{};
}

// Steps 8 and 9 for two letters that steps 2 to 7 leave and the letter after them (0 where
// none follows).
constexpr Action Steps8To9(int letter, int next, int third) {
  const auto lower = [](int ordinal) { return static_cast<char32_t>(U'a' - 1 + ordinal); };
  if (third != 0) {
    if (const int row = ThreeLetterRow(lower(letter), lower(next), lower(third)); row != 0) {
      return Append(3, KanaOfOrdinal(row));
    }
  }
  if (next == LetterOrdinal(U'h') &&
      (letter == LetterOrdinal(U's') || letter == LetterOrdinal(U'c'))) {
    if (const char32_t small = SmallYKana(third); small != 0) {
      return Append(3, letter == LetterOrdinal(U's') ? kShi : kChi, small);
    }
  }
  return Append(third == 0 ? 2 : 3, kFiller, kFiller, kFiller);
}

// The letter pairs whose step depends on a third letter: row 1 stands for every pair whose
// outcome depends only on whether a third letter follows (checked below), rows 2 … 4 are sh,
// ch, ts.
constexpr std::array<std::array<int, 2>, 5> kThirdPairs = {
    {{0, 0}, {24, 24}, {19, 8}, {3, 8}, {20, 19}}};

constexpr int ThirdRow(int letter, int next) {
  for (std::size_t k = 2; k < kThirdPairs.size(); ++k) {
    if (kThirdPairs[k][0] == letter && kThirdPairs[k][1] == next) return static_cast<int>(k);
  }
  return 1;
}

constexpr bool SameAsRowOne(int letter) {
  for (int next = 1; next <= 26; ++next) {
    if (ThirdRow(letter, next) != 1) continue;
    for (int third = 0; third <= 26; ++third) {
      const Action a = Steps8To9(letter, next, third), b = Steps8To9(24, 24, third);
      if (a.kana != b.kana || a.count != b.count || a.advance != b.advance) return false;
    }
  }
  return true;
}
static_assert(SameAsRowOne(1) && SameAsRowOne(2) && SameAsRowOne(3) && SameAsRowOne(4));
static_assert(SameAsRowOne(5) && SameAsRowOne(6) && SameAsRowOne(7) && SameAsRowOne(8));
static_assert(SameAsRowOne(9) && SameAsRowOne(10) && SameAsRowOne(11) && SameAsRowOne(12));
static_assert(SameAsRowOne(13) && SameAsRowOne(14) && SameAsRowOne(15) && SameAsRowOne(16));
static_assert(SameAsRowOne(17) && SameAsRowOne(18) && SameAsRowOne(19) && SameAsRowOne(20));
static_assert(SameAsRowOne(21) && SameAsRowOne(22) && SameAsRowOne(23) && SameAsRowOne(24));
static_assert(SameAsRowOne(25) && SameAsRowOne(26));

// Every step for a byte of class `cls` followed by one of class `next`.
constexpr Action StepFor(int cls, int next) {
  if (cls == 0) {
    Action act;
    if (next != 0) {
      act.count = 1;
      act.advance = 1;
      act.pass_through = true;
    }
    return act;
  }
  const int letter = Lower(cls);
  const int next_letter = Lower(next);
  if (const Action act = Steps2To6(letter, next_letter); act.count != 0) return act;
  if (next == cls) return Append(1, kSmallTsu);
  if (next == 0) return Append(1, kFiller, kFiller, kFiller);
  Action act;
  act.count = 3;
  act.third_row = ThirdRow(letter, next_letter);
  return act;
}

// A step as the walk uses it: the UTF-8 of its kana, padded to sixteen bytes so that it is
// written with one store, and what the walk needs to go on.
constexpr std::uint8_t kYPrefix = 1;  // this kana was made for a following y
constexpr std::uint8_t kRun = 2;      // a run of non-letters, copied as it stands
struct Step {
  std::array<unsigned char, 9> utf8{};
  std::uint8_t length = 0;     // bytes of utf8 written
  std::uint8_t advance = 0;    // bytes of input consumed
  std::uint8_t flags = 0;      // kYPrefix, kRun
  std::uint8_t third_row = 0;  // the row of kThirdSteps that decides, or 0
  std::uint8_t copy = 0;       // FF: utf8[0] is the input byte (a lone non-letter)
  std::uint8_t small = 0;      // 1: after a y prefix, utf8[2] is one less (ゃ for や)
  std::uint8_t unused = 0;
};
static_assert(sizeof(Step) == 16);

constexpr Step ToStep(const Action& act) {
  Step step;
  step.advance = static_cast<std::uint8_t>(act.advance);
  step.third_row = static_cast<std::uint8_t>(act.third_row);
  step.flags = act.y_prefix ? kYPrefix : 0;
  if (act.count == 0) {
    step.flags = kRun;
    return step;
  }
  if (act.pass_through) {
    step.length = 1;
    step.copy = 0xFF;
    return step;
  }
  if (act.third_row != 0) return step;
  for (int k = 0; k < act.count; ++k) {
    // Every kana the steps make lies in U+3000 … U+30FF: E3 8x xx.
    const char32_t c = act.kana[static_cast<std::size_t>(k)];
    step.utf8[static_cast<std::size_t>(3 * k)] = 0xE3;
    step.utf8[static_cast<std::size_t>(3 * k + 1)] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    step.utf8[static_cast<std::size_t>(3 * k + 2)] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  step.length = static_cast<std::uint8_t>(3 * act.count);
  step.small = act.small_first == act.kana[0] ? 0 : 1;
  return step;
}

// The small kana that a y prefix selects is the code point before the full-size one, in the
// same 64: only the last byte differs.
constexpr bool SmallIsOneBefore() {
  for (int cls = 0; cls < kClasses; ++cls) {
    for (int next = 0; next < kClasses; ++next) {
      const Action act = StepFor(cls, next);
      if (act.count == 0 || act.small_first == act.kana[0]) continue;
      if (act.small_first + 1 != act.kana[0] || (act.kana[0] & 0x3F) == 0) return false;
    }
  }
  return true;
}
static_assert(SmallIsOneBefore());

constexpr std::size_t PairKey(int cls, int next) { return static_cast<std::size_t>(cls * kClasses + next); }

using StepTable = std::array<Step, kClasses * kClasses>;
constexpr StepTable BuildSteps() {
  StepTable table{};
  for (int cls = 0; cls < kClasses; ++cls) {
    for (int next = 0; next < kClasses; ++next) table[PairKey(cls, next)] = ToStep(StepFor(cls, next));
  }
  return table;
}
constexpr StepTable kSteps = BuildSteps();

using ThirdTable = std::array<std::array<Step, kClasses>, kThirdPairs.size()>;
constexpr ThirdTable BuildThirdSteps() {
  ThirdTable table{};
  for (std::size_t k = 1; k < table.size(); ++k) {
    for (int third = 0; third < kClasses; ++third) {
      table[k][static_cast<std::size_t>(third)] =
          ToStep(Steps8To9(kThirdPairs[k][0], kThirdPairs[k][1], Lower(third)));
    }
  }
  return table;
}
constexpr ThirdTable kThirdSteps = BuildThirdSteps();

// Writes a step that is no run at w: its padded bytes in one store, the input byte `b` in
// place of the first where the step copies it, the small kana where the step before made a
// kana for a following y (y_prefix is 0 or 1). Returns the new w.
inline char* Write(const Step& step, unsigned char b, unsigned y_prefix, char* w) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t low, high;
    std::memcpy(&low, &step, 8);
    std::memcpy(&high, reinterpret_cast<const unsigned char*>(&step) + 8, 8);
    low ^= (low ^ b) & step.copy;
    low -= static_cast<std::uint64_t>(y_prefix & step.small) << 16;
    detail::Store8(w, low);
    detail::Store8(w + 8, high);
  } else {
    unsigned char bytes[16];
    std::memcpy(bytes, &step, 16);
    if (step.copy != 0) bytes[0] = b;
    bytes[2] = static_cast<unsigned char>(bytes[2] - (y_prefix & step.small));
    std::memcpy(w, bytes, 16);
  }
  return w + step.length;
}

// The state between steps: where the walk is, and whether the step before made a kana for
// a following y.
struct Walk {
  std::size_t p;
  unsigned y_prefix;
};

// The scalar code: steps from w.p to the end of s[0, n), checking every read against n.
// With `last` false it stops before a letter that has fewer than two bytes after it (its
// step may depend on what follows), and one step further back where the step before made a
// kana for that letter. Returns where it stopped.
std::size_t ScalarWalk(const unsigned char* s, std::size_t n, Walk walk, bool last, Sink& sink) {
  std::size_t p = walk.p;
  unsigned y_prefix = walk.y_prefix;
  while (p < n) {
    const int cls = kClass[s[p]];
    if (!last && cls != 0 && n - p < 3) break;
    const int next = p + 1 < n ? kClass[s[p + 1]] : 0;
    const Step* step = &kSteps[PairKey(cls, next)];
    if (step->third_row != 0) {
      const int third = p + 2 < n ? kClass[s[p + 2]] : 0;
      step = &kThirdSteps[step->third_row][static_cast<std::size_t>(third)];
    }
    if ((step->flags & kRun) != 0) {
      std::size_t q = p + 1;
      while (q < n && kClass[s[q]] == 0) ++q;
      while (p < q) {
        const std::size_t part = std::min<std::size_t>(q - p, detail::kSliceBytes);
        sink.Room(part);
        std::memcpy(sink.w, s + p, part);
        sink.w += part;
        p += part;
      }
      y_prefix = 0;
      continue;
    }
    sink.Room(16);
    sink.w = Write(*step, s[p], y_prefix, sink.w);
    p += step->advance;
    y_prefix = step->flags & kYPrefix;
  }
  if (p < n && y_prefix != 0) {
    // The letter at p is the y that the step before made its kana for (steps 4 and 5: one
    // letter, one kana); that step did not depend on the state before it, so the next slice
    // starts there.
    sink.w -= 3;
    p -= 1;
  }
  return p;
}

#if defined(__SSE2__)
constexpr std::size_t kChunk = 256;

inline __m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The classes of sixteen bytes, by the arithmetic of LetterClass: (b | 0x20) − 0x61 is below
// 26 only for a … z and A … Z.
inline __m128i Classes(__m128i b) {
  const __m128i folded = _mm_sub_epi8(_mm_or_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x61));
  const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(folded, _mm_set1_epi8(25)), folded);
  const __m128i capital = _mm_andnot_si128(
      _mm_cmpeq_epi8(_mm_and_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x20)),
      _mm_set1_epi8(kCapital));
  return _mm_and_si128(letter, _mm_add_epi8(_mm_add_epi8(folded, _mm_set1_epi8(1)), capital));
}

// The SSE2 kernel: the pair keys of a chunk of bytes are worked out sixteen at a time, with
// no dependence from one byte to the next; then the steps walk them, each step's lookup
// depending only on where the step before ended, and a run of non-letters is copied sixteen
// bytes at a time. It goes on while a whole chunk and 32 bytes after it lie before n, and
// stops where the next step does not depend on the state (the scalar code goes on from there
// with none). Returns where it stopped.
std::size_t Sse2Walk(const unsigned char* s, std::size_t n, Sink& sink) {
  alignas(16) std::uint16_t keys[kChunk];
  std::size_t p = 0;
  unsigned y_prefix = 0;
  char* w = sink.w;
  const __m128i zero = _mm_setzero_si128();
  const __m128i classes_per_row = _mm_set1_epi16(kClasses);
  while (n - p >= kChunk + 32) {
    // A step writes at most nine bytes for each byte it moves, and sixteen with its padding;
    // the chunk's steps move at most kChunk + 15 bytes (the first may start past its start).
    sink.w = w;
    sink.Room(9 * (kChunk + 15) + 16);
    w = sink.w;
    const std::size_t base = p;
    for (std::size_t k = 0; k < kChunk; k += 16) {
      const __m128i here = Classes(Load(s + base + k));
      const __m128i next = Classes(Load(s + base + k + 1));
      const auto key8 = [&](__m128i h, __m128i x) {
        return _mm_add_epi16(_mm_mullo_epi16(h, classes_per_row), x);
      };
      _mm_store_si128(reinterpret_cast<__m128i*>(keys + k),
                      key8(_mm_unpacklo_epi8(here, zero), _mm_unpacklo_epi8(next, zero)));
      _mm_store_si128(reinterpret_cast<__m128i*>(keys + k + 8),
                      key8(_mm_unpackhi_epi8(here, zero), _mm_unpackhi_epi8(next, zero)));
    }
    // A step may end past the chunk (a syllable or a run that straddles it); the next chunk
    // starts there.
    const std::size_t end = base + kChunk;
    while (p < end) {
      const Step* step = &kSteps[keys[p - base]];
      if (step->third_row != 0) step = &kThirdSteps[step->third_row][kClass[s[p + 2]]];
      if ((step->flags & kRun) != 0) {
        // At least the two bytes at p are no letters; the run goes up to the first letter
        // among the sixteen, or past all of them.
        const __m128i bytes = Load(s + p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), bytes);
        const auto letters = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(Classes(bytes), zero)));
        const auto run = static_cast<std::size_t>(std::countr_zero(letters | 0x10000u));
        w += run;
        p += run;
        y_prefix = 0;
        continue;
      }
      w = Write(*step, s[p], y_prefix, w);
      p += step->advance;
      y_prefix = step->flags & kYPrefix;
    }
  }
  // One more step where the next one would read the state: ya, yu or yo after a kana made
  // for the y. That step leaves no state.
  if (y_prefix != 0) {
    const Step& step = kSteps[PairKey(kClass[s[p]], kClass[s[p + 1]])];
    if (step.third_row == 0 && step.small != 0) {
      w = Write(step, s[p], y_prefix, w);
      p += step.advance;
    }
  }
  sink.w = w;
  return p;
}
#endif

template <bool kUseKernel>
std::size_t Convert(std::string_view in, std::string& out, bool last) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  // A slice that is not the last may end inside a character, which waits for the next one.
  const std::size_t n = last ? in.size() : detail::WholeCharactersEnd(s, in.size());
  // Most romaji gives one kana (three bytes) for every two letters or so; a vowel alone gives
  // three bytes for one, which the string grows for when it comes.
  Sink sink(out, n + n / 2 + 16);
  Walk walk{0, 0};
#if defined(__SSE2__)
  if constexpr (kUseKernel) walk.p = Sse2Walk(s, n, sink);
#endif
  const std::size_t end = ScalarWalk(s, n, walk, last, sink);
  sink.Finish();
  return end;
}

}  // namespace

std::size_t RomaToHira(std::string_view in, std::string& out, bool last) {
  return Convert<true>(in, out, last);
}

namespace scalar {
std::size_t RomaToHira(std::string_view in, std::string& out, bool last) {
  return Convert<false>(in, out, last);
}
}  // namespace scalar

}  // namespace kana::utf8
