// RomaToHira on UTF-8 bytes. Letters are single bytes and every other byte passes through as
// it stands, so the rules of roma_to_hira_rules.h work on bytes unchanged: each step looks at
// the class of the byte it starts at and of the byte after it (and, for a letter before y, sh,
// ch, ts and letter groups without kana, at one more), and appends the UTF-8 of up to three
// kana, which a table built at compile time from the rules' steps holds ready, padded to
// sixteen bytes and written with one store.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kana/classic/roma_to_hira_rules.h"
#include "kana/kana_ranges.h"
#include "kana/output_buffer.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using Sink = OutputBuffer<char>;

namespace rules = roma_rules;

// A byte's class: the rules' letter class (0 for a non-letter, 1 … 26 for a … z, 27 … 52 for
// A … Z), or 53, 54 for the blank and the line feed: non-letters like 0, but the most common
// ones, whose byte a step then holds ready instead of copying it.
constexpr int kBlankClass = rules::kClasses;
constexpr int kLineFeedClass = rules::kClasses + 1;
constexpr int kClasses = rules::kClasses + 2;
constexpr int ByteClass(unsigned char b) {
  return b == ' ' ? kBlankClass : b == '\n' ? kLineFeedClass : rules::LetterClass(b);
}
// The rules' class of a byte class.
constexpr int RuleClass(int cls) { return cls >= rules::kClasses ? 0 : cls; }
constexpr bool IsLetterClass(int cls) { return RuleClass(cls) != 0; }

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

// The UTF-8 step of a rules' step; `pass_byte` is the byte that a lone non-letter copies
// where its class tells it, or 0.
constexpr Step ToUtf8(const rules::Step& rule, unsigned char pass_byte) {
  Step step;
  step.advance = rule.advance;
  step.third_row = rule.third_row;
  if (rule.third_row != 0) return step;
  if (rule.count == 0) {
    step.flags = kRun;
    return step;
  }
  if (rule.pass_through != 0) {
    step.length = 1;
    step.utf8[0] = pass_byte;
    step.flags = pass_byte != 0 ? 0 : kCopy;
    return step;
  }
  for (int k = 0; k < rule.count; ++k) {
    const char32_t c = rules::KanaOf(rule, k);
    step.utf8[static_cast<std::size_t>(3 * k)] = LeadByte(c);
    step.utf8[static_cast<std::size_t>(3 * k + 1)] = SecondByte(c);
    step.utf8[static_cast<std::size_t>(3 * k + 2)] = ThirdByte(c);
  }
  step.length = static_cast<std::uint8_t>(3 * rule.count);
  return step;
}

constexpr std::size_t PairKey(int cls, int next) {
  return static_cast<std::size_t>(cls * kClasses + next);
}

using StepTable = std::array<Step, kClasses * kClasses>;
constexpr StepTable BuildSteps() {
  StepTable table{};
  for (int cls = 0; cls < kClasses; ++cls) {
    const unsigned char pass_byte = cls == kBlankClass ? ' ' : cls == kLineFeedClass ? '\n' : 0;
    for (int next = 0; next < kClasses; ++next) {
      table[PairKey(cls, next)] =
          ToUtf8(rules::kSteps[rules::PairKey(RuleClass(cls), RuleClass(next))], pass_byte);
    }
  }
  return table;
}
constexpr StepTable kSteps = BuildSteps();

// [row][letter ordinal of the third byte, 0 for a non-letter]: the rules' classes 0 … 26.
constexpr int kThirdColumns = rules::kLetterCount + 1;
using ThirdTable = std::array<std::array<Step, kThirdColumns>, rules::kThirdRows>;
constexpr ThirdTable BuildThirdSteps() {
  ThirdTable table{};
  for (std::size_t row = 0; row < table.size(); ++row) {
    for (std::size_t third = 0; third < table[row].size(); ++third) {
      table[row][third] = ToUtf8(rules::kThirdSteps[row][third], 0);
    }
  }
  return table;
}
constexpr ThirdTable kThirdSteps = BuildThirdSteps();

// Whether a UTF-8 step, decoded, is the rules' step: the same kana, moves and rows, and a
// lone non-letter copied or written as the byte its class stands for.
constexpr bool DecodesTo(const Step& step, const rules::Step& rule, unsigned char pass_byte) {
  if (step.advance != rule.advance || step.third_row != rule.third_row) return false;
  if (rule.third_row != 0) return step.flags == 0 && step.length == 0;
  if (rule.count == 0) return step.flags == kRun;
  if (rule.pass_through != 0) {
    return step.length == 1 &&
           (pass_byte != 0 ? step.flags == 0 && step.utf8[0] == pass_byte : step.flags == kCopy);
  }
  if (step.flags != 0 || step.length != 3 * rule.count) return false;
  for (int k = 0; k < rule.count; ++k) {
    const auto at = static_cast<std::size_t>(3 * k);
    if (ThreeByteCodePoint(step.utf8[at], step.utf8[at + 1], step.utf8[at + 2]) !=
        rules::KanaOf(rule, k))
      return false;
  }
  return true;
}
constexpr bool StepsDecodeToRules() {
  for (int cls = 0; cls < kClasses; ++cls) {
    const unsigned char pass_byte = cls == kBlankClass ? ' ' : cls == kLineFeedClass ? '\n' : 0;
    for (int next = 0; next < kClasses; ++next) {
      if (!DecodesTo(kSteps[PairKey(cls, next)],
                     rules::kSteps[rules::PairKey(RuleClass(cls), RuleClass(next))], pass_byte))
        return false;
    }
  }
  // The walk looks the third byte up by its letter ordinal: its case never matters.
  for (std::size_t row = 0; row < kThirdSteps.size(); ++row) {
    for (int third = 0; third < rules::kClasses; ++third) {
      if (!DecodesTo(kThirdSteps[row][static_cast<std::size_t>(rules::Lower(third))],
                     rules::kThirdSteps[row][static_cast<std::size_t>(third)], 0))
        return false;
    }
  }
  return true;
}
static_assert(StepsDecodeToRules());

// The most bytes a step writes for each byte it moves, which the kernel's room (MostWritten)
// counts on: a step that writes kana or copies a byte moves at least one byte (a run copies
// one byte for each). Bytes that are not UTF-8 are non-letters like any other, so this holds
// for any input.
constexpr std::size_t kMostPerByte = 9;
constexpr bool NoStepWritesMore() {
  const auto fits = [](const Step& step) {
    return step.third_row != 0 || (step.flags & kRun) != 0 ||
           (step.advance != 0 && step.length <= kMostPerByte * step.advance);
  };
  for (const Step& step : kSteps) {
    if (!fits(step)) return false;
  }
  for (const auto& row : kThirdSteps) {
    for (const Step& step : row) {
      if (!fits(step)) return false;
    }
  }
  return true;
}
static_assert(NoStepWritesMore());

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
        const std::size_t part = std::min<std::size_t>(q - p, Sink::kSlice);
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
// A step writes at most kMostPerByte bytes for each byte it moves, and sixteen with its
// padding.
constexpr std::size_t MostWritten(std::size_t bytes) { return kMostPerByte * bytes + 16; }
// A chunk's steps move at most kChunk + 15 bytes: its first step may start past its start.
static_assert(MostWritten(kChunk + 15) <= Sink::kSlice);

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
                       _mm_set1_epi8(rules::kCapital));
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
  while (n - p >= kChunk + 32) {
    sink.Room(MostWritten(kChunk + 15));
    // The chunk starts where the last one's last step ended, a byte or more past its end.
    const unsigned char* const c = s + p;
    // Each byte's class once; the next byte's classes are the same shifted by one lane.
    __m128i here = Classes(Load(c));
    __m128i letters = _mm_setzero_si128();  // lanes that met a letter
    for (std::size_t k = 0; k < kChunk; k += 16) {
      __m128i folded;
      letters = _mm_or_si128(letters, LetterLanes(Load(c + k), folded));
      const __m128i after = Classes(Load(c + k + 16));
      const __m128i next = _mm_or_si128(_mm_srli_si128(here, 1), _mm_slli_si128(after, 15));
      rules::StorePairKeys(here, next, kClasses, keys + k);
      here = after;
    }
    if (_mm_movemask_epi8(letters) == 0) {
      // No letter in the chunk: every byte passes through as typed, and a step ends at the
      // chunk's end, as at any non-letter.
      std::memcpy(sink.w, c, kChunk);
      sink.w += kChunk;
      p += kChunk;
      continue;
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
  const std::size_t n = last ? in.size() : WholeCharactersEnd(s, in.size());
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
