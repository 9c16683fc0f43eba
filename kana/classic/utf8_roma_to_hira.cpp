// RomaToHira on UTF-8 bytes. Letters are single bytes and every other byte passes through as
// it stands, so the walk of the code-point version works on bytes unchanged: each step looks
// at the class of the byte it starts at and of the byte after it (and, for sh, ch, ts, a
// letter before y and letter groups without kana, of one more), and appends the UTF-8 of up
// to three kana, which a table built at compile time holds ready, padded to sixteen bytes and
// written with one store.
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

#include "kana/classic/kana_tables.h"
#include "kana/utf8/utf8_conversions.h"
#include "kana/utf8/utf8_sink.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using detail::Sink;

constexpr int kLetterA = LetterOrdinal(U'a');
constexpr int kLetterJ = LetterOrdinal(U'j');
constexpr int kLetterO = LetterOrdinal(U'o');
constexpr int kLetterU = LetterOrdinal(U'u');
constexpr int kLetterY = LetterOrdinal(U'y');
constexpr int kOrdinalNi = HiraganaOrdinal(kNi);  // the letter table's kana for n

// Whether hiragana ordinal m is one of the full-size vowels あ い う え お.
constexpr bool IsVowelKana(int m) {
  return m == HiraganaOrdinal(U'あ') || m == HiraganaOrdinal(U'い') ||
         m == HiraganaOrdinal(U'う') || m == HiraganaOrdinal(U'え') || m == HiraganaOrdinal(U'お');
}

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

// A byte's class: 0 for a non-letter, 1 … 26 for a … z and 27 … 52 for A … Z (step 7 needs
// the case), and 53, 54 for the blank and the line feed: non-letters like 0, but the most
// common ones, whose byte a step then holds ready instead of copying it.
constexpr int kClasses = 55;
constexpr int kCapital = 26;
constexpr int kBlankClass = 53;
constexpr int kLineFeedClass = 54;
constexpr int ByteClass(unsigned char b) {
  if (b == ' ') return kBlankClass;
  if (b == '\n') return kLineFeedClass;
  const int letter = LetterOrdinal(b);
  return letter != 0 && (b & 0x20) == 0 ? letter + kCapital : letter;
}
constexpr bool IsLetterClass(int cls) { return cls >= 1 && cls <= 2 * kCapital; }
// The letter ordinal of a class (0 for a non-letter).
constexpr int Lower(int cls) {
  return !IsLetterClass(cls) ? 0 : cls > kCapital ? cls - kCapital : cls;
}

template <int (*kOf)(unsigned char)>
constexpr std::array<std::uint8_t, 256> ByteTable() {
  std::array<std::uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[static_cast<std::size_t>(b)] =
        static_cast<std::uint8_t>(kOf(static_cast<unsigned char>(b)));
  }
  return table;
}
constexpr int LetterOf(unsigned char b) { return LetterOrdinal(b); }
constexpr auto kClass = ByteTable<ByteClass>();
constexpr auto kLetter = ByteTable<LetterOf>();

// What one step appends, as code points, and how far it moves.
struct Action {
  std::array<char32_t, 3> kana{};
  char32_t small_first = 0;  // kana[0] after a kana made for a following y
  int count = 0;             // 0: a run of non-letters
  int advance = 0;
  bool y_prefix = false;        // this kana was made for a following y
  bool pass_through = false;    // a lone non-letter, copied as typed
  unsigned char pass_byte = 0;  // that non-letter, where the class tells it
  int third_row = 0;            // the row of the third-letter table that decides, or 0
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
// ch, ts; rows kYRows + 1 … kYRows + 26 are a letter before y (below).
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

// A letter before y gives its kana for the y (steps 4 and 5), and the y then makes a small
// kana only where ya, yu or yo follow (step 3 after such a kana): so the step takes the y and
// its vowel along when they do, and no state is carried from one step to the next. A ya, yu
// or yo that starts a step is then always the full-size や, ゆ, よ.
constexpr int kYRows = 4;
constexpr int kThirdRows = kYRows + 27;

// A vowel's step does not depend on what follows it: two vowels are one step.
constexpr bool IsVowel(int letter) { return IsVowelKana(FromRoma(letter)); }

// Every step for a byte of class `cls` followed by one of class `next`.
constexpr Action StepFor(int cls, int next) {
  // 1. Anything but a letter passes through as typed; a run of them is copied at once.
  if (!IsLetterClass(cls)) {
    Action act;
    if (IsLetterClass(next)) {
      act.count = 1;
      act.advance = 1;
      act.pass_through = true;
      act.pass_byte = cls == kBlankClass ? ' ' : cls == kLineFeedClass ? '\n' : 0;
    }
    return act;
  }
  const int letter = Lower(cls);
  const int next_letter = Lower(next);
  if (Action act = Steps2To6(letter, next_letter); act.count != 0) {
    if (act.y_prefix) {
      act.third_row = kYRows + letter;
    } else if (IsVowel(letter) && IsVowel(next_letter)) {
      act = Append(2, KanaOfOrdinal(FromRoma(letter)), KanaOfOrdinal(FromRoma(next_letter)));
    }
    return act;
  }
  // 7. A letter typed twice in a row (case and all) doubles the consonant.
  if (next == cls) return Append(1, kSmallTsu);
  // 8, 9: with no letter after it, a letter is three 〓 on its own; otherwise the third
  // letter decides.
  if (next_letter == 0) return Append(1, kFiller, kFiller, kFiller);
  Action act;
  act.count = 3;
  act.third_row = ThirdRow(letter, next_letter);
  return act;
}

// The step of a third-letter row for the letter ordinal `third` (0 for a non-letter).
constexpr Action ThirdStepFor(int row, int third) {
  if (row < kYRows + 1)
    return Steps8To9(kThirdPairs[static_cast<std::size_t>(row)][0],
                     kThirdPairs[static_cast<std::size_t>(row)][1], third);
  const Action kana = Steps2To6(row - kYRows, LetterOrdinal(U'y'));
  if (const char32_t small = SmallYKana(third); small != 0) return Append(3, kana.kana[0], small);
  return Append(1, kana.kana[0]);
}

// A step as the walks use it: the UTF-8 of its kana, padded to sixteen bytes so that it is
// written with one store, and what the walk needs to go on.
constexpr std::uint8_t kRun = 1;   // a run of non-letters, copied as it stands
constexpr std::uint8_t kCopy = 2;  // a lone non-letter, copied
struct Step {
  std::array<unsigned char, 9> utf8{};
  std::uint8_t length = 0;     // bytes of utf8 written
  std::uint8_t advance = 0;    // bytes of input consumed
  std::uint8_t flags = 0;      // kRun, kCopy
  std::uint8_t third_row = 0;  // the row of kThirdSteps that decides, or 0
  std::array<std::uint8_t, 3> unused{};
};
static_assert(sizeof(Step) == 16);

constexpr Step ToStep(const Action& act) {
  Step step;
  step.advance = static_cast<std::uint8_t>(act.advance);
  step.third_row = static_cast<std::uint8_t>(act.third_row);
  if (act.third_row != 0) return step;
  if (act.count == 0) {
    step.flags = kRun;
    return step;
  }
  if (act.pass_through) {
    step.length = 1;
    step.utf8[0] = act.pass_byte;
    step.flags = act.pass_byte != 0 ? 0 : kCopy;
    return step;
  }
  for (int k = 0; k < act.count; ++k) {
    // Every kana the steps make lies in U+3000 … U+30FF: E3 8x xx.
    const char32_t c = act.kana[static_cast<std::size_t>(k)];
    step.utf8[static_cast<std::size_t>(3 * k)] = 0xE3;
    step.utf8[static_cast<std::size_t>(3 * k + 1)] =
        static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    step.utf8[static_cast<std::size_t>(3 * k + 2)] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  step.length = static_cast<std::uint8_t>(3 * act.count);
  return step;
}

constexpr std::size_t PairKey(int cls, int next) {
  return static_cast<std::size_t>(cls * kClasses + next);
}

using StepTable = std::array<Step, kClasses * kClasses>;
constexpr StepTable BuildSteps() {
  StepTable table{};
  for (int cls = 0; cls < kClasses; ++cls) {
    for (int next = 0; next < kClasses; ++next)
      table[PairKey(cls, next)] = ToStep(StepFor(cls, next));
  }
  return table;
}
constexpr StepTable kSteps = BuildSteps();

// [row][letter ordinal of the third byte, 0 for a non-letter].
using ThirdTable = std::array<std::array<Step, 27>, kThirdRows>;
constexpr ThirdTable BuildThirdSteps() {
  ThirdTable table{};
  for (int row = 1; row < kThirdRows; ++row) {
    for (int third = 0; third <= 26; ++third) {
      table[static_cast<std::size_t>(row)][static_cast<std::size_t>(third)] =
          ToStep(ThirdStepFor(row, third));
    }
  }
  return table;
}
constexpr ThirdTable kThirdSteps = BuildThirdSteps();

// The step at byte p of s, whose next two bytes are `next` and `after` (0 past the end).
inline const Step& StepAt(unsigned char here, unsigned char next, unsigned char after) {
  const Step& step = kSteps[PairKey(kClass[here], kClass[next])];
  return step.third_row == 0 ? step : kThirdSteps[step.third_row][kLetter[after]];
}

// The scalar code: steps from p to the end of s[0, n), checking every read against n. With
// `last` false it stops before a letter that has fewer than two bytes after it, whose step may
// depend on what follows. Returns where it stopped.
std::size_t ScalarWalk(const unsigned char* s, std::size_t n, std::size_t p, bool last,
                       Sink& sink) {
  while (p < n) {
    if (!last && n - p < 3 && IsLetterClass(kClass[s[p]])) break;
    const Step& step = StepAt(s[p], p + 1 < n ? s[p + 1] : 0, p + 2 < n ? s[p + 2] : 0);
    if ((step.flags & kRun) != 0) {
      std::size_t q = p + 1;
      while (q < n && kLetter[s[q]] == 0) ++q;
      while (p < q) {
        const std::size_t part = std::min<std::size_t>(q - p, detail::kSliceBytes);
        sink.Room(part);
        std::memcpy(sink.w, s + p, part);
        sink.w += part;
        p += part;
      }
      continue;
    }
    sink.Room(16);
    std::memcpy(sink.w, &step, 16);
    if ((step.flags & kCopy) != 0) *sink.w = static_cast<char>(s[p]);
    sink.w += step.length;
    p += step.advance;
  }
  return p;
}

#if defined(__SSE2__)
// The kernel reads the text a chunk at a time: first the pair key of every byte is worked
// out, sixteen at a time, with no dependence from one byte to the next; then the steps walk
// the keys, each step's lookup depending only on where the step before ended. That chain of
// loads is what bounds a walk, so a chunk is cut into kStreams parts that are walked side by
// side, each into its own buffer, and then joined. A part starts at a letter after a
// non-letter: no step reaches across a non-letter.
constexpr std::size_t kChunk = 1024;
constexpr int kStreams = 4;  // the side-by-side loop below is written out for four
constexpr std::size_t kPart = kChunk / kStreams;
constexpr std::size_t kCutWindow = 48;  // how far after a part's nominal start its cut is sought
// A step writes at most nine bytes for each byte it moves, and sixteen with its padding.
constexpr std::size_t MostWritten(std::size_t bytes) { return 9 * bytes + 16; }
// A chunk's steps move at most kChunk + 15 bytes: its first step may start past its start.
static_assert(MostWritten(kChunk + 15) <= detail::kSliceBytes);

inline __m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// -1 in the lanes of letters, and their letter ordinals: (b | 0x20) − 0x61 is below 26 only
// for a … z and A … Z.
inline __m128i LetterLanes(__m128i b, __m128i& folded) {
  folded = _mm_sub_epi8(_mm_or_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x61));
  return _mm_cmpeq_epi8(_mm_min_epu8(folded, _mm_set1_epi8(25)), folded);
}

// ByteClass of sixteen bytes.
inline __m128i Classes(__m128i b) {
  __m128i folded;
  const __m128i letter = LetterLanes(b, folded);
  const __m128i capital =
      _mm_andnot_si128(_mm_cmpeq_epi8(_mm_and_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x20)),
                       _mm_set1_epi8(kCapital));
  const __m128i letters =
      _mm_and_si128(letter, _mm_add_epi8(_mm_add_epi8(folded, _mm_set1_epi8(1)), capital));
  const __m128i blank =
      _mm_and_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(' ')), _mm_set1_epi8(kBlankClass));
  const __m128i line_feed =
      _mm_and_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\n')), _mm_set1_epi8(kLineFeedClass));
  return _mm_or_si128(letters, _mm_or_si128(blank, line_feed));
}

// A bit for each of the sixteen bytes from p that is a letter.
inline unsigned LetterBits(const unsigned char* p) {
  __m128i folded;
  return static_cast<unsigned>(_mm_movemask_epi8(LetterLanes(Load(p), folded)));
}

// The first letter after a non-letter in [from, from + kCutWindow), or 0 when there is none.
inline std::size_t FindCut(const unsigned char* s, std::size_t from) {
  for (std::size_t k = 0; k < kCutWindow; k += 16) {
    const unsigned starts = LetterBits(s + from + k) & ~LetterBits(s + from + k - 1);
    if (starts != 0) return from + k + static_cast<std::size_t>(std::countr_zero(starts));
  }
  return 0;
}

// One walk through a chunk's keys: its offset in the chunk and where it writes.
struct Stream {
  std::size_t p;
  char* w;
};

// One step of a walk; keys[i] is the pair key of byte i of the chunk at s.
inline void StepOnce(const unsigned char* s, const std::uint16_t* keys, Stream& st) {
  const Step* step = &kSteps[keys[st.p]];
  if (step->third_row != 0) step = &kThirdSteps[step->third_row][kLetter[s[st.p + 2]]];
  if (step->flags != 0) [[unlikely]] {
    if ((step->flags & kCopy) != 0) {
      *st.w++ = static_cast<char>(s[st.p++]);
      return;
    }
    // At least the two bytes at p are no letters; the run goes up to the first letter among
    // the sixteen, or past all of them.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(st.w), Load(s + st.p));
    const auto run = static_cast<std::size_t>(std::countr_zero(LetterBits(s + st.p) | 0x10000u));
    st.w += run;
    st.p += run;
    return;
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(st.w),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(step)));
  st.w += step->length;
  st.p += step->advance;
}

// The SSE2 kernel: goes on while a whole chunk and 32 bytes after it lie before n. Returns
// where it stopped, where the scalar code goes on.
std::size_t Sse2Walk(const unsigned char* s, std::size_t n, Sink& sink) {
  alignas(16) std::uint16_t keys[kChunk];
  alignas(16) char parts[kStreams - 1][MostWritten(kPart + kCutWindow + 15)];
  std::size_t p = 0;
  const __m128i zero = _mm_setzero_si128();
  const __m128i classes_per_row = _mm_set1_epi16(kClasses);
  while (n - p >= kChunk + 32) {
    sink.Room(MostWritten(kChunk + 15));
    // The chunk starts where the last one's last step ended, a byte or more past its end.
    const unsigned char* const c = s + p;
    // Each byte's class once; the next byte's classes are the same shifted by one lane.
    __m128i here = Classes(Load(c));
    for (std::size_t k = 0; k < kChunk; k += 16) {
      const __m128i after = Classes(Load(c + k + 16));
      const __m128i next = _mm_or_si128(_mm_srli_si128(here, 1), _mm_slli_si128(after, 15));
      const auto key8 = [&](__m128i h, __m128i x) {
        return _mm_add_epi16(_mm_mullo_epi16(h, classes_per_row), x);
      };
      _mm_store_si128(reinterpret_cast<__m128i*>(keys + k),
                      key8(_mm_unpacklo_epi8(here, zero), _mm_unpacklo_epi8(next, zero)));
      _mm_store_si128(reinterpret_cast<__m128i*>(keys + k + 8),
                      key8(_mm_unpackhi_epi8(here, zero), _mm_unpackhi_epi8(next, zero)));
      here = after;
    }
    std::size_t ends[kStreams];
    Stream st[kStreams];
    st[0] = {0, sink.w};
    bool cut = true;
    for (int j = 1; j < kStreams; ++j) {
      const std::size_t q = FindCut(c, static_cast<std::size_t>(j) * kPart);
      cut = cut && q != 0;
      ends[j - 1] = q;
      st[j] = {q, parts[j - 1]};
    }
    // The last step may end past the chunk (a syllable or a run that straddles it).
    ends[kStreams - 1] = kChunk;
    if (!cut) {
      // A long run of letters: one walk.
      while (st[0].p < kChunk) StepOnce(c, keys, st[0]);
      sink.w = st[0].w;
      p += st[0].p;
      continue;
    }
    // Side by side for as many rounds as no part can finish in (a step moves at most sixteen
    // bytes), then again for what is left, then each part to its end alone.
    for (;;) {
      std::size_t left = ends[0] - st[0].p;
      for (int j = 1; j < kStreams; ++j) left = std::min(left, ends[j] - st[j].p);
      std::size_t rounds = left / 16;
      if (rounds < 4) break;
      do {
        StepOnce(c, keys, st[0]);
        StepOnce(c, keys, st[1]);
        StepOnce(c, keys, st[2]);
        StepOnce(c, keys, st[3]);
      } while (--rounds != 0);
    }
    for (int j = 0; j < kStreams; ++j) {
      while (st[j].p < ends[j]) StepOnce(c, keys, st[j]);
    }
    sink.w = st[0].w;
    for (int j = 1; j < kStreams; ++j) {
      const auto length = static_cast<std::size_t>(st[j].w - parts[j - 1]);
      std::memcpy(sink.w, parts[j - 1], length);
      sink.w += length;
    }
    p += st[kStreams - 1].p;
  }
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
  std::size_t p = 0;
#if defined(__SSE2__)
  if constexpr (kUseKernel) p = Sse2Walk(s, n, sink);
#endif
  p = ScalarWalk(s, n, p, last, sink);
  sink.Finish();
  return p;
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
