// The romaji styles on UTF-8 bytes: the one reader step (kana/styles/romaji_reader.h) and the
// one writer walk (kana/styles/romaji_writer.h) over bytes instead of code points, on the
// compiled tables of kana/styles/romaji_tables.h, an SSE2 kernel for the reader, and for the
// writer an SSE2 kernel of 64-byte windows (Utf8Text::Kernel, below) and a copy of the runs
// of ASCII that the walk meets.
//
// Reading: every character that a spelling is made of is ASCII, a long vowel (two bytes, C3 …
// C5 xx) or the apostrophe ’ (E2 80 99), so a character's class is read from its first one
// or two bytes, and everything else is class 0 and copied as it stands (hiragana mapped to
// katakana when katakana is asked for). The kana of each spelling are held ready as UTF-8,
// padded so that they are written with one store. The reader keeps no state from one step to
// the next: a slice may end before any step whose characters are not all there yet, and each
// slice is read as if a word started it, so one that would end inside a word ends where no
// word row can start (ReadWalk).
//
// Writing: every hiragana and mark that the writers read is E3 xx xx, every spelling they
// write is ASCII, and a long vowel (ASCII or two bytes) replaces the ASCII vowel written last. A
// slice ends at the last character before which the writer's state is what a fresh start
// gives (no vowel that a following kana or ー could lengthen, no kana that a small kana after
// it joins) and whose look-ahead lies inside the slice.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "kana/classic/kana_tables.h"
#include "kana/output_buffer.h"
#include "kana/styles/romaji_reader.h"
#include "kana/styles/romaji_style.h"
#include "kana/styles/romaji_tables.h"
#include "kana/styles/romaji_writer.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using Sink = OutputBuffer<char>;
using namespace romaji_tables;

// ---------------------------------------------------------------------------------------
// Reading.

// The kana that a spelling gives, as UTF-8, padded to sixteen bytes; how many characters of
// the text it reads (Entry::consumed); and, in the kernel's steps, the step's node (Step::node),
// so that one lookup gives both.
struct Kana8 {
  std::array<unsigned char, 12> bytes{};
  std::uint8_t length = 0;
  std::uint8_t consumed = 1;
  std::uint16_t node = 0;
};
static_assert(sizeof(Kana8) == 16);

// Each character lies in U+0800 … U+FFFF, three bytes of UTF-8, kept as its low byte in the
// block of its spelling (Entry::block).
constexpr Kana8 ToUtf8(const std::array<std::uint8_t, kMostKana>& low, std::uint8_t length,
                       std::uint8_t consumed, std::uint8_t block) {
  Kana8 k;
  for (std::size_t m = 0; m < length; ++m) {
    const char32_t c = static_cast<char32_t>(block) << 8 | low[m];
    if (c < 0x800) throw "a spelling's character of fewer than three bytes";
    k.bytes[3 * m] = LeadByte(c);
    k.bytes[3 * m + 1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
    k.bytes[3 * m + 2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
  }
  k.length = static_cast<std::uint8_t>(3 * length);
  k.consumed = consumed;
  return k;
}

// A word row's kana as UTF-8, padded to sixteen bytes.
struct Word8 {
  std::array<unsigned char, 16> bytes{};
  std::uint8_t length = 0;
};
static_assert(3 * kMostWordKana <= 16);

// The kernel's classes (below) are the reader's classes at the first byte of each character
// of a spelling, and four of its own: ’, the bytes after the first of any character, the
// first byte of any other character beyond ASCII, and a row of its steps that stands for a
// place where a word row may start.
inline constexpr std::uint8_t kCurly = kClasses;       // ’ (E2 80 99), the apostrophe
inline constexpr std::uint8_t kInside = kClasses + 1;  // a byte after a character's first
inline constexpr std::uint8_t kOther = kClasses + 2;   // any other character beyond ASCII
inline constexpr std::uint8_t kWordAt = kClasses + 3;  // (a row of steps, no byte's class)
inline constexpr std::size_t kKernelRows = kClasses + 4;
// A step's key is its first character's kernel class times kStepRow plus the next byte's: a
// shift, not a product.
inline constexpr std::size_t kStepRow = 64;
static_assert(kOther < kStepRow);

// The reader's class and the length in bytes of a character of each kernel class (length 0:
// the class does not tell, ClassAt does). Every long vowel is two bytes of UTF-8.
constexpr Classed KernelClassed(std::size_t k) {
  if (k < static_cast<std::size_t>(kFirstLong)) return {static_cast<std::uint8_t>(k), 1};
  if (k < static_cast<std::size_t>(kClasses)) return {static_cast<std::uint8_t>(k), 2};
  if (k == kCurly) return {static_cast<std::uint8_t>(kApostrophe), 3};
  return {0, 0};
}
static_assert(Utf8Bytes(kLongVowels) == 2 * kLongVowels.size());

// A step of the kernel: the UTF-8 of its kana, or of the character it copies as typed where it
// makes no spelling; how many bytes it writes and reads; and what else it asks for: kGoesOn,
// a longer spelling may follow (from `node`); kScalar, the scalar step; kWord, a word row may
// start here; kTyped, the character is copied as typed but its class does not tell its bytes
// (a letter, which has two cases, or a long vowel); kThird, the step of the first two
// characters (both ASCII) is the third's, in row `third` of the kernel's third steps, where
// the same flags say what is left to do.
inline constexpr std::uint8_t kGoesOn = 1;
inline constexpr std::uint8_t kScalar = 2;
inline constexpr std::uint8_t kWord = 4;
inline constexpr std::uint8_t kTyped = 8;
inline constexpr std::uint8_t kThird = 16;
struct alignas(16) Step8 {
  std::array<unsigned char, 10> bytes{};
  std::uint16_t node = 0;
  std::uint8_t length = 0;
  std::uint8_t advance = 0;
  std::uint8_t flags = 0;
  std::uint8_t third = 0;
};
// The third steps: a row for each pair of classes that a longer spelling may follow, by the
// kernel class of the third character.
inline constexpr std::size_t kThirdRow = kOther + 1;
inline constexpr std::size_t kMaxThirdRows = 48;
static_assert(sizeof(Step8) == 16 && 3 * kMostKana < 10);

// The kernel's steps: a row of kStepRow for each kernel class of the first character, by the
// kernel class of the byte after it; then one for each ASCII byte of class 0, which is copied
// as it stands whatever follows. A key is the byte offset of its step.
inline constexpr std::size_t kByteSteps = kKernelRows * kStepRow;
inline constexpr std::size_t kKernelSteps = kByteSteps + 0x80;
static_assert(kKernelSteps * sizeof(Step8) <= 0x10000);
constexpr std::uint16_t StepKey(std::size_t a, std::size_t b) {
  return static_cast<std::uint16_t>((a * kStepRow + b) * sizeof(Step8));
}

// The reader's class and the length of each kernel class, as a table for the kernel.
constexpr std::array<Classed, kKernelRows> BuildKernelClassed() {
  std::array<Classed, kKernelRows> t{};
  for (std::size_t k = 0; k < kKernelRows; ++k) t[k] = KernelClassed(k);
  return t;
}
inline constexpr std::array<Classed, kKernelRows> kKernelClassed = BuildKernelClassed();

// Whether what a spelling that starts with class `a` gives does not depend on the character
// after it (a long vowel's or ’'s step, keyed with the byte after its first).
constexpr std::array<bool, kClasses> IgnoresNext(const Trie& trie) {
  std::array<bool, kClasses> ignores{};
  for (std::size_t a = 0; a < kClasses; ++a) {
    ignores[a] = true;
    const Step& first = trie.steps[a][0];
    for (std::size_t b = 0; b < kClasses; ++b) {
      const Step& s = trie.steps[a][b];
      if (s.node != 0 || s.entry.consumed != 1 || s.entry.length != first.entry.length ||
          s.entry.hiragana != first.entry.hiragana || s.entry.katakana != first.entry.katakana) {
        ignores[a] = false;
      }
    }
  }
  return ignores;
}

// The bytes of a character of class `cls` where the class tells them (an apostrophe or a
// mark: one character each), for a step that copies it.
constexpr bool PutOwnBytes(Step8& k, std::size_t cls) {
  if (cls == kCurly) {
    k.bytes = {0xE2, 0x80, 0x99};
    return true;
  }
  if (cls == static_cast<std::size_t>(kApostrophe)) {
    k.bytes[0] = '\'';
    return true;
  }
  if (cls >= static_cast<std::size_t>(kFirstMark) && cls < static_cast<std::size_t>(kFirstLong)) {
    k.bytes[0] = static_cast<unsigned char>(kMarks[cls - kFirstMark]);
    return true;
  }
  return false;
}

constexpr Step8 KernelStep(const Trie& trie, const std::array<bool, kClasses>& ignores,
                           const Kana8& kana, std::size_t a, std::size_t b) {
  Step8 k;
  if (a >= kInside || a == 0) {
    // (Class 0 is keyed by its byte.)
    k.flags = a == kWordAt && b == 0 ? kWord : kScalar;
    return k;
  }
  const Classed here = KernelClassed(a);
  Classed next = KernelClassed(b);
  if (a >= static_cast<std::size_t>(kFirstLong) && !ignores[here.cls]) {
    // The byte after a long vowel's first is not always the next character's first.
    throw "a long vowel's step that depends on what follows";
  }
  if (b == kInside || b == kWordAt || b >= kKernelRows) {
    // After the first byte of a long vowel or ’ (or no column at all).
    if (b != kInside || !ignores[here.cls]) {
      k.flags = kScalar;
      return k;
    }
    next = {0, 0};
  }
  const Step& step = trie.steps[here.cls][next.cls];
  k.node = step.node;
  k.flags = step.node != 0 ? kGoesOn : 0;
  if (trie.nodes[0].next[here.cls] == 0 || step.entry.length == 0) {
    k.length = k.advance = here.length;
    if (!PutOwnBytes(k, a)) k.flags |= kTyped;
    return k;
  }
  for (std::size_t m = 0; m < kana.length; ++m) k.bytes[m] = kana.bytes[m];
  k.length = kana.length;
  if (step.entry.consumed > 2 || (step.entry.consumed == 2 && next.length == 0)) {
    throw "a two-character step that reads what is not a character of a spelling";
  }
  k.advance = static_cast<std::uint8_t>(here.length + (step.entry.consumed == 2 ? next.length : 0));
  return k;
}

// A trie's steps and entries as UTF-8, [0] for hiragana and [1] for katakana, and the
// kernel's tables.
struct Reader8 {
  std::array<std::array<Word8, kMaxWordEntries>, 2> words{};
  std::array<std::array<std::array<Kana8, kClasses>, kClasses>, 2> steps{};
  std::array<std::array<Kana8, kMaxEntries>, 2> entries{};
  // Whether a word row may begin with the kernel classes a, b and c, as bit c of
  // word_thirds[a][b]: WordTrie::thirds where a word starts with a (and a spelling does), every
  // bit where b or c does not tell the character (the byte after a long vowel's first, a
  // character beyond ASCII), so that the kernel asks once.
  std::array<std::array<std::uint64_t, kKernelRows>, kClasses> word_thirds{};
};

// The reader's class that a kernel class stands for in a word's first three, or -1 for any.
constexpr int WordClass(std::size_t k) {
  return k < kClasses ? static_cast<int>(k) : k == kCurly ? kApostrophe : -1;
}

constexpr Reader8 BuildReader8(const Trie& trie) {
  Reader8 r;
  for (std::size_t script = 0; script < 2; ++script) {
    const auto of = script == 0 ? &Entry::hiragana : &Entry::katakana;
    for (std::size_t a = 0; a < kClasses; ++a) {
      for (std::size_t b = 0; b < kClasses; ++b) {
        const Entry& e = trie.steps[a][b].entry;
        r.steps[script][a][b] = ToUtf8(e.*of, e.length, e.consumed, e.block);
      }
    }
    for (std::size_t k = 0; k < trie.entry_count; ++k) {
      const Entry& e = trie.entries[k];
      r.entries[script][k] = ToUtf8(e.*of, e.length, e.consumed, e.block);
    }
    for (std::size_t k = 0; k < trie.words.entry_count; ++k) {
      const WordEntry& e = trie.words.entries[k];
      Word8& w = r.words[script][k];
      for (std::size_t m = 0; m < e.length; ++m) {
        const char32_t c = script == 0 ? e.hiragana[m] : e.katakana[m];
        w.bytes[3 * m] = static_cast<unsigned char>(0xE0 | c >> 12);
        w.bytes[3 * m + 1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        w.bytes[3 * m + 2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      }
      w.length = static_cast<std::uint8_t>(3 * e.length);
    }
  }
  for (std::size_t a = 0; a < kClasses; ++a) {
    // (The reader asks for a word only where a spelling starts, too.)
    if (!trie.words.starts[a] || trie.nodes[0].next[a] == 0) continue;
    for (std::size_t b = 0; b < kKernelRows; ++b) {
      const int second = WordClass(b);
      std::uint64_t& bits = r.word_thirds[a][b];
      if (second < 0) {
        bits = ~std::uint64_t{0};
        continue;
      }
      const std::uint64_t thirds = trie.words.thirds[a][static_cast<std::size_t>(second)];
      bits = thirds;
      if ((thirds >> kApostrophe & 1) != 0) bits |= std::uint64_t{1} << kCurly;
      bits |= std::uint64_t{1} << kInside | std::uint64_t{1} << kOther;
    }
  }
  return r;
}

// The kernel's steps and third steps of one script.
struct Kernel8 {
  std::array<Step8, kKernelSteps> steps{};
  std::array<Step8, kMaxThirdRows * kThirdRow> thirds{};
};

constexpr Kernel8 BuildKernel8(const Trie& trie, const Reader8& r8, std::size_t script) {
  Kernel8 kernel;
  const std::array<bool, kClasses> ignores = IgnoresNext(trie);
  std::size_t rows = 0;
  for (std::size_t a = 0; a < kKernelRows; ++a) {
    for (std::size_t b = 0; b < kStepRow; ++b) {
      Step8& k = kernel.steps[a * kStepRow + b];
      if (b >= kThirdRow) {
        k.flags = kScalar;  // (no byte's class)
        continue;
      }
      const Classed here = KernelClassed(a), next = KernelClassed(b);
      const Kana8& kana = r8.steps[script][here.cls][b == kInside ? 0 : next.cls];
      k = KernelStep(trie, ignores, kana, a, b);
      if ((k.flags & kGoesOn) == 0 || here.length != 1 || next.length != 1) continue;
      // Both characters are ASCII: the third is at the byte after them.
      if (rows == kMaxThirdRows) throw "too many pairs that a longer spelling follows";
      const Step8 two = k;
      k.flags = kThird;
      k.third = static_cast<std::uint8_t>(rows);
      for (std::size_t c = 0; c < kThirdRow; ++c) {
        Step8& t = kernel.thirds[rows * kThirdRow + c];
        const Classed third = KernelClassed(c);
        const std::size_t node = third.length == 0 ? 0 : trie.nodes[two.node].next[third.cls];
        t = two;
        t.flags = two.flags & kTyped;
        if (node == 0) continue;
        if (!trie.nodes[node].leaf) {
          // A fourth character may follow: the walk along the trie.
          t.flags |= kGoesOn;
          continue;
        }
        const std::uint16_t entry = trie.nodes[node].entry;
        if (entry == 0) throw "a leaf of the trie with no spelling";
        const Kana8& kana3 = r8.entries[script][entry - 1u];
        t = Step8{};
        for (std::size_t m = 0; m < kana3.length; ++m) t.bytes[m] = kana3.bytes[m];
        t.length = kana3.length;
        t.advance =
            static_cast<std::uint8_t>(kana3.consumed < 3 ? kana3.consumed : 2 + third.length);
      }
      ++rows;
    }
  }
  for (std::size_t byte = 0; byte < 0x80; ++byte) {
    Step8& k = kernel.steps[kByteSteps + byte];
    if (kClassTable[byte] != 0) {
      k.flags = kScalar;
      continue;
    }
    k.bytes[0] = static_cast<unsigned char>(byte);
    k.length = k.advance = 1;
  }
  return kernel;
}

constexpr Reader8 kHepburnReader8 = BuildReader8(kHepburnTrie);
constexpr Reader8 kImeReader8 = BuildReader8(kImeTrie);
constexpr Reader8 kKunreiReader8 = BuildReader8(kKunreiTrie);
constexpr Reader8 kNihonReader8 = BuildReader8(kNihonTrie);
constexpr Reader8 kPassportReader8 = BuildReader8(kPassportTrie);
// Each style's UTF-8 tables, in the order of RomajiStyle (and of kTries).
constexpr const Reader8* kReaders8[] = {nullptr,         &kHepburnReader8, &kImeReader8,
                                        &kKunreiReader8, &kNihonReader8,   &kPassportReader8};
static_assert(std::size(kReaders8) == std::size(kTries));
// One object for each style and script, as the work of building each is bounded.
constexpr Kernel8 kHepburnHiragana8 = BuildKernel8(kHepburnTrie, kHepburnReader8, 0);
constexpr Kernel8 kHepburnKatakana8 = BuildKernel8(kHepburnTrie, kHepburnReader8, 1);
constexpr Kernel8 kImeHiragana8 = BuildKernel8(kImeTrie, kImeReader8, 0);
constexpr Kernel8 kImeKatakana8 = BuildKernel8(kImeTrie, kImeReader8, 1);
constexpr Kernel8 kKunreiHiragana8 = BuildKernel8(kKunreiTrie, kKunreiReader8, 0);
constexpr Kernel8 kKunreiKatakana8 = BuildKernel8(kKunreiTrie, kKunreiReader8, 1);
constexpr Kernel8 kNihonHiragana8 = BuildKernel8(kNihonTrie, kNihonReader8, 0);
constexpr Kernel8 kNihonKatakana8 = BuildKernel8(kNihonTrie, kNihonReader8, 1);
constexpr Kernel8 kPassportHiragana8 = BuildKernel8(kPassportTrie, kPassportReader8, 0);
constexpr Kernel8 kPassportKatakana8 = BuildKernel8(kPassportTrie, kPassportReader8, 1);
// Each style's kernel tables, to hiragana and to katakana, in the order of kTries.
constexpr const Kernel8* kKernels8[][2] = {{nullptr, nullptr},
                                           {&kHepburnHiragana8, &kHepburnKatakana8},
                                           {&kImeHiragana8, &kImeKatakana8},
                                           {&kKunreiHiragana8, &kKunreiKatakana8},
                                           {&kNihonHiragana8, &kNihonKatakana8},
                                           {&kPassportHiragana8, &kPassportKatakana8}};
static_assert(std::size(kKernels8) == std::size(kTries));

// A character's class for the reader and its length in bytes (within n − i).
inline Classed ClassAt(const unsigned char* s, std::size_t i, std::size_t n) {
  const unsigned b = s[i];
  if (b < 0x80) return {kClassTable[b], 1};
  if (b >= 0xC2 && b <= 0xC5 && n - i >= 2) {
    // U+0080 … U+017F, Latin-1 and Latin Extended-A, where every long vowel lies.
    return {kClassTable[(b & 0x1Fu) << 6 | (s[i + 1] & 0x3Fu)], 2};
  }
  if (b == 0xE2 && n - i >= 3 && s[i + 1] == 0x80 && s[i + 2] == 0x99) {
    return {static_cast<std::uint8_t>(kApostrophe), 3};
  }
  return {
      0, static_cast<std::uint8_t>(std::min(SequenceLength(static_cast<unsigned char>(b)), n - i))};
}

// Copies s[p, q) as it stands to w, or with every hiragana ぁ … ゖ, ゝ ゞ (E3 81 81 … E3 82 96,
// E3 82 9D, E3 82 9E) made its katakana, 0x60 further on: bit 5 of the last byte flips and
// the middle byte grows by one, and by one more where that bit was set. Returns the new w.
template <bool kKatakana>
char* CopyRun(const unsigned char* s, std::size_t p, std::size_t q, char* w) {
  std::memcpy(w, s + p, q - p);
  if constexpr (kKatakana) {
    auto* u = reinterpret_cast<unsigned char*>(w);
    for (std::size_t k = 0; k + 2 < q - p; ++k) {
      if (u[k] != 0xE3) continue;
      const unsigned b1 = u[k + 1], b2 = u[k + 2];
      if ((b1 == 0x81 && b2 >= 0x81) || (b1 == 0x82 && (b2 <= 0x96 || b2 == 0x9D || b2 == 0x9E))) {
        u[k + 1] = static_cast<unsigned char>(b1 + 1 + ((b2 >> 5) & 1));
        u[k + 2] = static_cast<unsigned char>(b2 ^ 0x20);
      }
      k += 2;
    }
  }
  return w + (q - p);
}

// What one step may write: a run copied up to `stop` (at most kMostCopied bytes past the
// step's start, and the character that reaches past it), or a spelling's kana with the
// padding of their store.
constexpr std::size_t kMostCopied = 1024;
constexpr std::size_t kMostStepWritten = kMostCopied + 4 + sizeof(Kana8);
static_assert(kMostStepWritten <= Sink::kSlice);

// The reader's text as UTF-8 (romaji_reader.h).
class Utf8ReadText {
 public:
  static constexpr bool kStreams = true;
  Utf8ReadText(const unsigned char* s, std::size_t n) : s_(s), n_(n) {}
  std::size_t size() const { return n_; }
  Classed ClassAt(std::size_t p) const { return kana::utf8::ClassAt(s_, p, n_); }
  // The character before p is read from its first byte, at most four back.
  std::size_t ClassBefore(std::size_t p) const {
    if (p == 0) return 0;
    std::size_t start = p - 1;
    while (start > 0 && p - start < 4 && IsContinuation(s_[start])) --start;
    return kana::utf8::ClassAt(s_, start, p).cls;
  }

 private:
  const unsigned char* s_;
  std::size_t n_;
};

// Writes at w, which the sink (when there is one) makes room for.
template <bool kKatakana>
class Utf8ReadOut {
 public:
  static constexpr std::size_t kMostStepWritten = utf8::kMostStepWritten;
  static constexpr std::size_t kMostCopied = utf8::kMostCopied;

  Utf8ReadOut(const unsigned char* s, const Reader8& r8, char*& w, Sink* sink)
      : s_(s), r8_(r8), w_(w), sink_(sink) {}
  void Room(std::size_t count) { sink_->Room(count); }
  void CopyRun(std::size_t p, std::size_t q) { w_ = utf8::CopyRun<kKatakana>(s_, p, q, w_); }
  void CopyChar(std::size_t p, std::size_t length) {
    std::memcpy(w_, s_ + p, length);
    w_ += length;
  }
  void Put(const Found& found, const Entry&) {
    constexpr std::size_t script = kKatakana ? 1 : 0;
    const Kana8& k = found.entry != 0 ? r8_.entries[script][found.entry - 1u]
                                      : r8_.steps[script][found.a][found.b];
    std::memcpy(w_, k.bytes.data(), k.bytes.size());
    w_ += k.length;
  }
  // Every kana of a word row lies in U+0800 … U+FFFF: three bytes each.
  void PutWord(const WordEntry& e) {
    const std::array<char32_t, kMostWordKana>& kana = kKatakana ? e.katakana : e.hiragana;
    for (std::size_t k = 0; k < e.length; ++k) {
      const char32_t c = kana[k];
      *w_++ = static_cast<char>(0xE0 | c >> 12);
      *w_++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      *w_++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  std::size_t Mark() const { return sink_->Written(); }
  void Reset(std::size_t mark) { sink_->Rewind(mark); }

 private:
  const unsigned char* s_;
  const Reader8& r8_;
  char*& w_;
  Sink* sink_;
};

#if defined(__SSE2__)
// The kernel takes a chunk of bytes at a time. First, sixteen at a time, the kernel class of
// every byte: an ASCII byte's class, kInside for the bytes after a character's first, kOther
// for the other bytes beyond ASCII; then, one by one, the first bytes that may start a long
// vowel or ’ get their classes. Then, sixteen at a time, each byte's step key, from its class
// and the next byte's; where a word row may start (a style with word rows, after a character
// not of a word or a hyphen, and the first three classes allow it), the key of kWordAt
// instead. Then the steps walk the keys, as classic's walk does: one lookup gives the kana
// and how far the step goes, and one branch, seldom taken, asks for more (a third character,
// a longer spelling, a word row, a character that the class does not tell, which is the
// scalar code's step).
//
// Each step's lookups depend on where the step before ended, and that chain is what bounds a
// walk; so a chunk is cut into kStreams parts that are walked side by side, each into its own
// buffer, and then joined. A part starts at a character that starts a spelling right after
// an ASCII character of class 0 (a blank, a line break, a digit): no spelling holds such a
// character, and a run copied before it ends there.
constexpr std::size_t kReadChunk = 1024;
constexpr int kStreams = 4;  // the side-by-side loop below is written out for four
constexpr std::size_t kPart = kReadChunk / kStreams;
constexpr std::size_t kCutWindow = 64;  // how far after a part's nominal start its cut is sought
// A step reads at most four characters of four bytes; in the kernel it reads no further than
// kLookAhead bytes past its start and the character that reaches past them: four characters
// of a spelling (three bytes at most each), a word row and the character after it, or a run
// copied up to kLookAhead bytes.
constexpr std::size_t kLookAhead = 16;
// The steps write at most three bytes for each byte they read (a vowel, ā, ye, kk), and a
// step's store sixteen; a generic step copies no further than the end of its part.
constexpr std::size_t MostWritten(std::size_t bytes) { return 3 * (bytes + kLookAhead) + 32; }
static_assert(MostWritten(kReadChunk) <= Sink::kSlice);
// A word row and the character after it lie within the look-ahead.
static_assert(kLongestWordBytes + 4 <= kLookAhead);
constexpr std::size_t kWalkAfter = 64;
constexpr std::size_t kClassed = kReadChunk + kLookAhead;
constexpr std::size_t kLeadWords = (kClassed + 63) / 64;
static_assert(kClassed % 16 == 0);

// The classes of ASCII characters of a word are 1 … kLastAsciiInWord (the letters, ' and -),
// the hyphen last.
constexpr std::uint8_t kLastAsciiInWord = kFirstMark;
constexpr bool AsciiInWordIsARange() {
  for (unsigned b = 0; b < 0x80; ++b) {
    const unsigned cls = kClassTable[b];
    if (kInWord[cls] != (cls >= 1 && cls <= kLastAsciiInWord)) return false;
  }
  return true;
}
static_assert(AsciiInWordIsARange());
static_assert(kLastAsciiInWord == kClassTable['-']);
// Whether a word row may start after a byte of kernel class `before`, as the SIMD pass asks
// it: not after a letter or an apostrophe; after the hyphen, a byte inside a character or
// one beyond ASCII, the word pass asks again.
constexpr bool MayStartAfter(std::uint8_t before) {
  return static_cast<std::uint8_t>(before - 1) >= kLastAsciiInWord - 1;
}
constexpr bool SeesEveryWordStart() {
  for (std::size_t cls = 0; cls < kFirstLong; ++cls) {
    if (kWordStartsAfter[cls] && !MayStartAfter(static_cast<std::uint8_t>(cls))) return false;
  }
  return MayStartAfter(kInside) && MayStartAfter(kOther);
}
static_assert(SeesEveryWordStart());
// kWordStartsAfter of the kernel classes; after a byte of a character beyond ASCII, WordStep
// asks again.
constexpr std::array<bool, kKernelRows> BuildKernelWordStartsAfter() {
  std::array<bool, kKernelRows> after{};
  for (std::size_t cls = 0; cls < kClasses; ++cls) after[cls] = kWordStartsAfter[cls];
  after[kCurly] = kWordStartsAfter[kApostrophe];
  after[kInside] = after[kOther] = true;
  return after;
}
inline constexpr std::array<bool, kKernelRows> kKernelWordStartsAfter =
    BuildKernelWordStartsAfter();
inline constexpr std::uint16_t kWordKey = StepKey(kWordAt, 0);
inline __m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The kernel classes of sixteen bytes below 0x80, kOther for the others (ClassBeyondAscii
// tells them apart): kClassTable, the letters by (b | 0x20) − 0x61, which is below 26 only
// for a … z and A … Z, then the apostrophe and the nine marks.
inline __m128i Classes(__m128i b) {
  const __m128i folded = _mm_sub_epi8(_mm_or_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(0x61));
  const __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(folded, _mm_set1_epi8(25)), folded);
  __m128i cls = _mm_and_si128(letter, _mm_add_epi8(folded, _mm_set1_epi8(1)));
  const auto mark = [&](char c, int value) {
    const __m128i is = _mm_cmpeq_epi8(b, _mm_set1_epi8(c));
    cls = _mm_or_si128(cls, _mm_and_si128(is, _mm_set1_epi8(static_cast<char>(value))));
  };
  mark('\'', kApostrophe);
  mark('-', kFirstMark);
  mark('.', kFirstMark + 1);
  mark(',', kFirstMark + 2);
  mark('[', kFirstMark + 3);
  mark(']', kFirstMark + 4);
  mark('~', kFirstMark + 5);
  mark('?', kFirstMark + 6);
  mark('!', kFirstMark + 7);
  mark('/', kFirstMark + 8);
  const __m128i high = _mm_cmplt_epi8(b, _mm_setzero_si128());
  return _mm_or_si128(cls, _mm_and_si128(high, _mm_set1_epi8(static_cast<char>(kOther))));
}

// The first bytes that may start a long vowel (C2 … C5) or ’ (E2).
inline __m128i MayBeOfASpelling(__m128i b) {
  const __m128i from_c2 = _mm_sub_epi8(b, _mm_set1_epi8(static_cast<char>(0xC2)));
  const __m128i two = _mm_cmpeq_epi8(_mm_min_epu8(from_c2, _mm_set1_epi8(3)), from_c2);
  return _mm_or_si128(two, _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(0xE2))));
}
static_assert(kMarks == U"-.,[]~?!/");
static_assert(kClassTable['a'] == 1 && kClassTable['Z'] == 26 && kClassTable['\''] == kApostrophe);
// Class 0 starts no spelling in any style: the kernel copies a chunk of it as it stands.
static_assert(kHepburnTrie.nodes[0].next[0] == 0 && kImeTrie.nodes[0].next[0] == 0 &&
              kKunreiTrie.nodes[0].next[0] == 0 && kNihonTrie.nodes[0].next[0] == 0 &&
              kPassportTrie.nodes[0].next[0] == 0);

// One walk through part of a chunk: where it is (from the chunk's start) and where it writes.
struct Stream {
  std::size_t q;
  char* w;
};

template <bool kKatakana>
class ReadKernel {
 public:
  ReadKernel(const unsigned char* s, std::size_t n, const Trie& trie, const Reader8& r8,
             const Kernel8& kernel)
      : s_(s),
        n_(n),
        trie_(trie),
        r8_(r8),
        starts_(trie.nodes[0].next),
        steps_(kernel.steps),
        thirds_(kernel.thirds),
        entries_(r8.entries[kKatakana ? 1 : 0]) {}

  // Goes on while a whole chunk and kLookAhead bytes after it lie before n, so that every
  // step started in the chunk has the characters it may look at, and kWalkAfter more, so
  // that the scalar walk after it has places to stop at inside a word (ReadWalk). Returns
  // where it stopped.
  std::size_t Walk(std::size_t p, Sink& sink) {
    while (n_ - p >= kReadChunk + kLookAhead + kWalkAfter) {
      sink.Room(MostWritten(kReadChunk));
      c_ = s_ + p;
      // The class of the byte before the chunk, for a word's start at its first byte (and of
      // the one before it, for the second: a byte inside a character, which tells nothing).
      cls_before_[14] = kInside;
      cls_before_[15] = p == 0 ? 0 : s_[p - 1] < 0x80 ? kClassTable[s_[p - 1]] : kInside;
      __m128i any = _mm_setzero_si128();
      __m128i high = _mm_setzero_si128();
      for (std::size_t k = 0; k < kClassed; k += 16) {
        const __m128i b = Load(c_ + k);
        const __m128i cls = Classes(b);
        any = _mm_or_si128(any, cls);
        high = _mm_or_si128(high, b);
        _mm_store_si128(reinterpret_cast<__m128i*>(cls_ + k), cls);
      }
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) {
        // ASCII that no spelling holds (digits, blanks, line breaks), and so are the bytes
        // after it that a step could look at: the chunk is copied as it stands.
        std::memcpy(sink.w, c_, kReadChunk);
        sink.w += kReadChunk;
        p += kReadChunk;
        continue;
      }
      if (_mm_movemask_epi8(high) != 0) ClassBeyondAscii();
      StoreKeys();
      if (trie_.words.entry_count != 0) MarkWordStarts();
      std::size_t ends[kStreams];
      Stream st[kStreams];
      st[0] = {0, sink.w};
      bool cut = true;
      for (int j = 1; j < kStreams; ++j) {
        const std::size_t q = FindCut(static_cast<std::size_t>(j) * kPart);
        cut = cut && q != 0;
        ends[j - 1] = q;
        st[j] = {q, parts_[j - 1]};
      }
      // The last step may end past the chunk (a spelling that straddles it).
      ends[kStreams - 1] = kReadChunk;
      if (!cut) {
        // Few places to cut (a long run of letters, or of other characters): one walk.
        while (st[0].q < kReadChunk) StepOnce(st[0], kReadChunk);
        sink.w = st[0].w;
        p += st[0].q;
        continue;
      }
      // Side by side while no part has finished (a step never goes past the end of its part,
      // which is a place where a step starts), then each part to its end alone.
      while ((st[0].q < ends[0]) & (st[1].q < ends[1]) & (st[2].q < ends[2]) &
             (st[3].q < ends[3])) {
        StepOnce(st[0], ends[0]);
        StepOnce(st[1], ends[1]);
        StepOnce(st[2], ends[2]);
        StepOnce(st[3], ends[3]);
      }
      for (int j = 0; j < kStreams; ++j) {
        while (st[j].q < ends[j]) StepOnce(st[j], ends[j]);
      }
      sink.w = st[0].w;
      for (int j = 1; j < kStreams; ++j) {
        const auto length = static_cast<std::size_t>(st[j].w - parts_[j - 1]);
        std::memcpy(sink.w, parts_[j - 1], length);
        sink.w += length;
      }
      p += st[kStreams - 1].q;
    }
    return p;
  }

 private:
  // The bytes beyond ASCII told apart: those after a character's first (80 … BF) kInside,
  // sixteen at a time, then the first bytes of long vowels and ’ classed as ClassAt classes
  // them (the others stay kOther). In valid UTF-8 the bytes after those are kInside; where
  // they are not, the walk, which reads characters as ClassAt does, never starts a step
  // there, and cuts are sought only where no character may hold the byte before (FindCut).
  [[gnu::noinline]] void ClassBeyondAscii() {
    std::uint64_t leads[kLeadWords] = {};
    for (std::size_t k = 0; k < kClassed; k += 16) {
      const __m128i b = Load(c_ + k);
      const __m128i inside =
          _mm_cmpeq_epi8(_mm_and_si128(b, _mm_set1_epi8(static_cast<char>(0xC0))),
                         _mm_set1_epi8(static_cast<char>(0x80)));
      auto* at = reinterpret_cast<__m128i*>(cls_ + k);
      const __m128i cls = _mm_load_si128(at);
      _mm_store_si128(at, _mm_or_si128(_mm_andnot_si128(inside, cls),
                                       _mm_and_si128(inside, _mm_set1_epi8(kInside))));
      const auto lead = static_cast<unsigned>(_mm_movemask_epi8(MayBeOfASpelling(b)));
      leads[k / 64] |= std::uint64_t{lead} << (k % 64);
    }
    for (std::size_t word = 0; word < kLeadWords; ++word) {
      for (std::uint64_t lead = leads[word]; lead != 0; lead &= lead - 1) {
        const std::size_t i = 64 * word + static_cast<std::size_t>(std::countr_zero(lead));
        const unsigned b = c_[i];
        std::uint8_t cls;
        if (b == 0xE2) {
          cls = c_[i + 1] == 0x80 && c_[i + 2] == 0x99 ? kCurly : kOther;
        } else {
          cls = kClassTable[(b & 0x1Fu) << 6 | (c_[i + 1] & 0x3Fu)];
          if (cls == 0) cls = kOther;
        }
        cls_[i] = cls;
      }
    }
  }

  // keys_[q] = StepKey(cls_[q], cls_[q + 1]), or for a byte of class 0 its own step's,
  // sixteen at a time.
  void StoreKeys() {
    const __m128i zero = _mm_setzero_si128();
    const __m128i byte_base = _mm_set1_epi16(static_cast<short>(kByteSteps * sizeof(Step8)));
    static_assert(sizeof(Step8) == 16 && kStepRow == 64);
    for (std::size_t k = 0; k < kReadChunk; k += 16) {
      const __m128i here = _mm_load_si128(reinterpret_cast<const __m128i*>(cls_ + k));
      const __m128i next = Load(cls_ + k + 1);
      const __m128i bytes = Load(c_ + k);
      const __m128i is0 = _mm_cmpeq_epi8(here, zero);
      const auto key = [&](__m128i h, __m128i x, __m128i b, __m128i copy) {
        const __m128i pair = _mm_or_si128(_mm_slli_epi16(h, 10), _mm_slli_epi16(x, 4));
        const __m128i own = _mm_add_epi16(_mm_slli_epi16(b, 4), byte_base);
        return _mm_or_si128(_mm_andnot_si128(copy, pair), _mm_and_si128(copy, own));
      };
      _mm_store_si128(reinterpret_cast<__m128i*>(keys_ + k),
                      key(_mm_unpacklo_epi8(here, zero), _mm_unpacklo_epi8(next, zero),
                          _mm_unpacklo_epi8(bytes, zero), _mm_unpacklo_epi8(is0, is0)));
      _mm_store_si128(reinterpret_cast<__m128i*>(keys_ + k + 8),
                      key(_mm_unpackhi_epi8(here, zero), _mm_unpackhi_epi8(next, zero),
                          _mm_unpackhi_epi8(bytes, zero), _mm_unpackhi_epi8(is0, is0)));
    }
  }

  // The key of kWordAt where a word row may start: a letter or a long vowel after a byte that
  // MayStartAfter but the second byte of a long vowel, where the word's first three classes
  // allow a row and the byte before does (WordStep reads the character before from its first
  // byte where that byte is not ASCII).
  [[gnu::noinline]] void MarkWordStarts() {
    const __m128i one = _mm_set1_epi8(1);
    const __m128i least = _mm_set1_epi8(kLastAsciiInWord - 1);
    const __m128i most = _mm_set1_epi8(static_cast<char>(kClasses - 2));
    const __m128i inside = _mm_set1_epi8(kInside);
    const __m128i first_long = _mm_set1_epi8(kFirstLong);
    const __m128i longs = _mm_set1_epi8(kClasses - kFirstLong - 1);
    for (std::size_t k = 0; k < kReadChunk; k += 64) {
      std::uint64_t starts = 0;
      for (std::size_t j = 0; j < 64; j += 16) {
        const __m128i here = _mm_load_si128(reinterpret_cast<const __m128i*>(cls_ + k + j));
        const __m128i before = Load(cls_before_ + 15 + k + j);
        const __m128i two_before = Load(cls_before_ + 14 + k + j);
        // MayStartAfter(before) but after a long vowel, and here a class of the reader's but 0.
        const __m128i b1 = _mm_sub_epi8(before, one);
        const __m128i v = _mm_sub_epi8(two_before, first_long);
        const __m128i after_long = _mm_and_si128(_mm_cmpeq_epi8(before, inside),
                                                 _mm_cmpeq_epi8(_mm_min_epu8(v, longs), v));
        const __m128i after_ok =
            _mm_andnot_si128(after_long, _mm_cmpeq_epi8(_mm_max_epu8(b1, least), b1));
        const __m128i h1 = _mm_sub_epi8(here, one);
        const __m128i here_ok = _mm_cmpeq_epi8(_mm_min_epu8(h1, most), h1);
        starts |= static_cast<std::uint64_t>(
                      static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(after_ok, here_ok))))
                  << j;
      }
      for (; starts != 0; starts &= starts - 1) {
        const std::size_t q = k + static_cast<std::size_t>(std::countr_zero(starts));
        const auto may = (r8_.word_thirds[cls_[q]][cls_[q + 1]] >> cls_[q + 2] & 1) &
                         std::uint64_t{kKernelWordStartsAfter[cls_before_[15 + q]]};
        keys_[q] = may != 0 ? kWordKey : keys_[q];
      }
    }
  }

  // The first place in [from, from + kCutWindow) where a spelling starts with an ASCII
  // character right after an ASCII character of class 0, or 0 when there is none. (That
  // character is no byte of one before it: none of the three bytes before it starts one, as
  // they may in text that is not UTF-8.)
  std::size_t FindCut(std::size_t from) const {
    for (std::size_t q = from; q < from + kCutWindow; ++q) {
      if (cls_[q - 1] == 0 && cls_[q] < kFirstLong && starts_[cls_[q]] != 0 && c_[q - 2] < 0xC0 &&
          c_[q - 3] < 0xC0 && c_[q - 4] < 0xC0) {
        return q;
      }
    }
    return 0;
  }

  [[gnu::always_inline]] Classed At(std::size_t i) const {
    const Classed c = kKernelClassed[cls_[i]];
    return c.length != 0 ? c : ClassAt(s_, static_cast<std::size_t>(c_ - s_) + i, n_);
  }

  // A step that the classes do not tell: the scalar code's, which has every character it may
  // look at before n.
  [[gnu::noinline]] void ScalarStep(Stream& st, std::size_t end) {
    const auto at = static_cast<std::size_t>(c_ - s_) + st.q;
    const std::size_t stop = at + std::min(end - st.q, kLookAhead);
    Utf8ReadOut<kKatakana> out(s_, r8_, st.w, nullptr);
    st.q = ReadStep(Utf8ReadText(s_, n_), at, true, stop, trie_, out) -
           static_cast<std::size_t>(c_ - s_);
  }

  // Where a word row may start: the word row that holds there, written. False where none
  // holds: the step is an ordinary one.
  bool WordStep(Stream& st) {
    const std::size_t q = st.q;
    const WordTrie& words = trie_.words;
    std::size_t before = cls_before_[15 + q];
    if (before >= kCurly)
      before = Utf8ReadText(s_, n_).ClassBefore(static_cast<std::size_t>(c_ - s_) + q);
    std::size_t node = 0;
    std::size_t k = q;
    std::size_t found = 0;
    std::size_t found_end = q;
    for (;;) {
      const Classed c = At(k);
      const WordNode& at = words.nodes[node];
      if (at.entry != 0 && WordHolds(words.entries[at.entry - 1u], before, c.cls)) {
        found = at.entry;
        found_end = k;
      }
      node = at.next[c.cls];
      if (node == 0) break;
      k += c.length;
    }
    if (found == 0) return false;
    const Word8& word = r8_.words[kKatakana ? 1 : 0][found - 1u];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(st.w),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(word.bytes.data())));
    st.w += word.length;
    st.q = found_end;
    return true;
  }

  // Writes step e's bytes at w (with its padding).
  static void Put(char* w, const Step8* e) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(e)));
  }

  // A spelling longer than two characters from step e's node: written over e's where one
  // holds.
  [[gnu::always_inline]] void GoOn(Stream& st, const Step8* e) {
    const std::size_t q = st.q;
    std::size_t ends[kLongestSpelling + 1];
    ends[0] = q;
    ends[1] = q + At(q).length;
    ends[2] = ends[1] + At(ends[1]).length;
    const Kana8* found = nullptr;
    std::size_t node = e->node;
    for (std::size_t k = 2; k < kLongestSpelling; ++k) {
      const Classed c = At(ends[k]);
      node = trie_.nodes[node].next[c.cls];
      if (node == 0) break;
      ends[k + 1] = ends[k] + c.length;
      const Node& at = trie_.nodes[node];
      if (at.entry != 0) found = &entries_[at.entry - 1u];
      if (at.leaf) break;  // (shi, tsu: nothing is looked at after them)
    }
    if (found == nullptr) {
      st.w += e->length;
      st.q = q + e->advance;
      return;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(st.w),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(found)));
    st.w += found->length;
    st.q = ends[found->consumed];
  }

  // The third step of a pair of ASCII characters that a longer spelling may follow.
  const Step8* Third(const Step8* e, std::size_t q) const {
    return &thirds_[e->third * kThirdRow + cls_[q + 2]];
  }

  // A step whose key asks for more than its lookup (Step8::flags), its bytes written.
  [[gnu::noinline]] void Unusual(Stream& st, std::size_t end, const Step8* e) {
    const std::size_t q = st.q;
    if ((e->flags & kWord) != 0) {
      if (WordStep(st)) return;
      e = &steps_[cls_[q] * kStepRow + cls_[q + 1]];
      if ((e->flags & kThird) != 0) e = Third(e, q);
      Put(st.w, e);
    }
    if ((e->flags & kScalar) != 0) {
      ScalarStep(st, end);
      return;
    }
    if ((e->flags & kTyped) != 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(st.w), Load(c_ + q));
    }
    if ((e->flags & kGoesOn) != 0) {
      GoOn(st, e);
      return;
    }
    st.w += e->length;
    st.q = q + e->advance;
  }

  // One step of a walk that ends at `end`: a run that starts no spelling is copied no further,
  // and no more than kLookAhead bytes at once.
  [[gnu::always_inline]] void StepOnce(Stream& st, std::size_t end) {
    const std::size_t q = st.q;
    const auto* e = reinterpret_cast<const Step8*>(
        reinterpret_cast<const unsigned char*>(steps_.data()) + keys_[q]);
    Put(st.w, e);
    if (e->flags != 0) [[unlikely]] {
      if (e->flags == kThird) {
        e = Third(e, q);
        Put(st.w, e);
      }
      if (e->flags != 0) {
        Unusual(st, end, e);
        return;
      }
    }
    st.w += e->length;
    st.q = q + e->advance;
  }

  const unsigned char* s_;
  std::size_t n_;
  const Trie& trie_;
  const Reader8& r8_;
  const std::array<std::uint16_t, kClasses>& starts_;
  const std::array<Step8, kKernelSteps>& steps_;
  const std::array<Step8, kMaxThirdRows * kThirdRow>& thirds_;
  const std::array<Kana8, kMaxEntries>& entries_;
  const unsigned char* c_ = nullptr;  // the chunk
  // The classes of the chunk, and before them the class of the byte before it: the byte before
  // q has the class cls_before_[15 + q].
  alignas(16) std::uint8_t cls_before_[16 + kClassed];
  std::uint8_t* const cls_ = cls_before_ + 16;
  alignas(16) std::uint16_t keys_[kReadChunk];
  alignas(16) char parts_[kStreams - 1][MostWritten(kPart + kCutWindow)];
};
#endif

template <bool kUseKernel>
std::size_t Read(std::string_view in, std::string& out, bool last, const Trie& trie,
                 const Reader8& r8, [[maybe_unused]] const Kernel8* const* kernel, KanaScript to) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = last ? in.size() : WholeCharactersEnd(s, in.size());
  // Most romaji gives one kana (three bytes) for every two letters or so; a vowel alone gives
  // three bytes for one, which the string grows for when it comes.
  Sink sink(out, n + n / 2 + 16);
  std::size_t p = 0;
  const bool katakana = to == KanaScript::Katakana;
#if defined(__SSE2__)
  if constexpr (kUseKernel) {
    p = katakana ? ReadKernel<true>(s, n, trie, r8, *kernel[1]).Walk(p, sink)
                 : ReadKernel<false>(s, n, trie, r8, *kernel[0]).Walk(p, sink);
  }
#endif
  const Utf8ReadText text(s, n);
  if (katakana) {
    Utf8ReadOut<true> o(s, r8, sink.w, &sink);
    p = ReadWalk(text, p, last, trie, o);
  } else {
    Utf8ReadOut<false> o(s, r8, sink.w, &sink);
    p = ReadWalk(text, p, last, trie, o);
  }
  sink.Finish();
  return p;
}

// ---------------------------------------------------------------------------------------
// Writing.

// The writer's text as UTF-8 (romaji_writer.h): every hiragana, ー and mark that the writer
// reads is E3 xx xx, the full-width forms (EF BC xx, EF BD xx) and the characters of U+2000 …
// U+2FFF (E2 xx xx: ’, … ‥ ← ↓ ↑ →) are the other characters beyond ASCII that it tells apart;
// any other character is kOtherCharacter, copied as it stands. With kRuns (the kernel), a run
// of ASCII, which no writer reads, is copied sixteen bytes at a time.
class Utf8Out;
template <bool kRuns>
class Utf8Text {
 public:
  static constexpr bool kStreams = true;
  Utf8Text(const unsigned char* s, std::size_t n) : s_(s), n_(n) {}
  std::size_t size() const { return n_; }
  [[gnu::always_inline]] TextChar At(std::size_t i) const {
    const unsigned b = s_[i];
    // Kana first: the writers' text is mostly kana.
    if (b == 0xE3 && n_ - i >= 3) [[likely]] {
      return {0x3000u | (s_[i + 1] & 0x3Fu) << 6 | (s_[i + 2] & 0x3Fu), 3};
    }
    if (b < 0x80) return {b, 1};
    if (b == 0xE2 && n_ - i >= 3) return {ThreeByteCodePoint(b, s_[i + 1], s_[i + 2]), 3};
    if (b == 0xEF && n_ - i >= 3 && (s_[i + 1] == 0xBC || s_[i + 1] == 0xBD)) {
      return {ThreeByteCodePoint(b, s_[i + 1], s_[i + 2]), 3};
    }
    return {kOtherCharacter, static_cast<std::uint8_t>(
                                 std::min(SequenceLength(static_cast<unsigned char>(b)), n_ - i))};
  }
  std::size_t KanaBefore(std::size_t p) const {
    if (p < 3 || s_[p - 3] != 0xE3) return 0;
    return KanaIndex(0x3000u | (s_[p - 2] & 0x3Fu) << 6 | (s_[p - 1] & 0x3Fu));
  }
  [[gnu::always_inline]] inline std::size_t CopyFrom(std::size_t p, Utf8Out& out, bool whole) const;
#if defined(__SSE2__)
  // The writer's kernel (below): writes from p (a character start) what the walk
  // would, up to some character before `to`, and returns where it stopped, with the walk's
  // state there.
  template <const WriteTable& kTable>
  std::size_t Kernel(std::size_t p, std::size_t to, Utf8Out& out, std::uint8_t& vowel,
                     std::size_t& before) const requires kRuns;
#endif

 private:
  // The end of the run of ASCII from p (which is ASCII), within `end`.
  std::size_t AsciiRunEnd(std::size_t p, std::size_t end) const;

  const unsigned char* s_;
  std::size_t n_;
};

class Utf8Out {
 public:
  // The write position and its limit are kept here, where the walk's stores cannot be taken
  // to change them, and handed to the sink only when it grows and at the end.
  Utf8Out(std::string& out, Sink& sink) : out_(&out), sink_(&sink), w_(sink.w) { Limit(); }
  void Room(std::size_t count) {
    if (limit_ - w_ < static_cast<std::ptrdiff_t>(count)) {
      w_ = sink_->Room(w_, count);
      Limit();
    }
  }
  void Put(const Spelling& spelling) {
    std::memcpy(w_, spelling.text.data(), 4);
    w_ += spelling.length;
  }
  void PutAscii(char32_t c) { *w_++ = static_cast<char>(c); }
  // ASCII or a character of U+0800 … U+FFFF (a quotation mark).
  void PutChar(char32_t c) {
    if (c < 0x80) {
      PutAscii(c);
      return;
    }
    *w_++ = static_cast<char>(0xE0 | c >> 12);
    *w_++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *w_++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  void PutBytes(const unsigned char* bytes, std::size_t length) {
    std::memcpy(w_, bytes, length);
    w_ += length;
  }
  void Retract(std::size_t count) { w_ -= count; }
  // The write position, which the kernel writes through.
  char*& Cursor() { return w_; }
  void Lengthen(const LongVowelText& vowel) {
    std::memcpy(w_ - 1, vowel.utf8.data(), 2);
    w_ += vowel.length - 1;
  }
  std::size_t Mark() const { return static_cast<std::size_t>(w_ - out_->data()); }
  void Reset(std::size_t mark) { w_ = out_->data() + mark; }
  void Finish() { sink_->Finish(w_); }

 private:
  void Limit() { limit_ = sink_->limit + Sink::kSlack; }

  std::string* out_;
  Sink* sink_;
  char* w_;
  char* limit_ = nullptr;
};

// The most bytes of ASCII copied at once.
constexpr std::size_t kMostRun = 1024;
static_assert(kMostRun <= Sink::kSlice);

template <bool kRuns>
[[gnu::noinline]] std::size_t Utf8Text<kRuns>::AsciiRunEnd(std::size_t p, std::size_t end) const {
  std::size_t q = p + 1;
#if defined(__SSE2__)
  for (; end - q >= 16; q += 16) {
    const auto high = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s_ + q))));
    if (high != 0) return q + static_cast<unsigned>(std::countr_zero(high));
  }
#endif
  while (q < end && s_[q] < 0x80) ++q;
  return q;
}

template <bool kRuns>
std::size_t Utf8Text<kRuns>::CopyFrom(std::size_t p, Utf8Out& out, bool whole) const {
  if constexpr (kRuns) {
    if (s_[p] < 0x80) {
      if (n_ - p == 1 || s_[p + 1] >= 0x80) {
        // Most often the blank between two words: not worth a run.
        out.PutAscii(s_[p]);
        return p + 1;
      }
      std::size_t q = AsciiRunEnd(p, p + std::min(n_ - p, kMostRun));
      if (!whole && q - p > 1) --q;
      out.Room(q - p);
      out.PutBytes(s_ + p, q - p);
      return q;
    }
  }
  const std::size_t length = At(p).length;
  out.PutBytes(s_ + p, length);
  return p + length;
}

#if defined(__SSE2__)
// The writer's kernel (Utf8Text::Kernel) takes a window of 64 bytes at a time, as classic's
// HiraToRoma does (kana/classic/utf8_hira_to_roma.cpp). The code of every byte is worked out
// sixteen at a time: a hiragana's KanaIndex (1 … kKanaCount) at its first byte, 128 + the
// byte for ASCII, kKernelStop for any other byte. Then each character that starts in the
// window is written from tables built from the style's WriteTable, with no branch on what it
// is: its own spelling, or, chosen by selects, the pair that it makes with the kana before (a
// small kana), the long vowel in place of the vowel before (a vowel kana of a merged pair
// that no small kana after it joins), what ん or っ writes before the character after it, or
// the ASCII character itself. What passes from one character to the next is the walk's state:
// the kana before, the vowel that it writes and whether it lengthened the one before it
// instead. Whatever the tables do not decide stops the kernel before it, for the walk: any
// other character (ー, marks, katakana, kanji, …), a ん or っ before one whose first letter
// depends on what follows it (い, う, っ: the walk's FirstLetter) or before any other
// character beyond ASCII, and bytes that are not UTF-8.
constexpr std::uint8_t kKernelStop = kKanaCount + 1;
constexpr unsigned kAsciiCode = 128;
constexpr std::size_t kKernelCodes = 256;  // (a vowel's row in long_vowel is 256 × the vowel)
static_assert(kKernelStop < kAsciiCode);
constexpr std::size_t kWriteWindow = 64;
// The characters written from a window start in its first kWriteStarts bytes, so that every
// byte of them and of the character after each lies in its first 64, whose codes it works
// out (from the bytes up to 66 past its start).
constexpr unsigned kWriteStarts = kWriteWindow - 5;
constexpr std::size_t kWriteNeeds = kWriteWindow + 16;
// Each character moves the write position by at most four and stores eight bytes.
constexpr std::size_t kWriteMostWritten = 4 * kWriteWindow + 8;
static_assert(kWriteMostWritten <= Sink::kSlice);

// What a character writes, as one word: its bytes (at most four, the low ones), how much it
// takes back of what the character before wrote (bits 40 …), and how far it moves the write
// position (bits 56 …); in KernelTable::next also bit 32 where the kernel leaves the character
// to the walk, and bit 33 where the character after joins it, so that it lengthens no vowel.
// The word is stored whole: the bytes past its length are written over by what follows.
constexpr std::uint64_t kStopBit = std::uint64_t{1} << 32;
constexpr int kJoinedShift = 33;
constexpr int kBackShift = 40;
constexpr int kLengthShift = 56;
constexpr std::uint64_t KernelWord(std::uint64_t bytes, unsigned length, unsigned back = 0) {
  if (length > 4) throw "a kernel word longer than four bytes";
  return bytes | std::uint64_t{back} << kBackShift | std::uint64_t{length} << kLengthShift;
}

// What a character of one code writes by itself (`own`, 0 for ん and っ), and the vowel it
// leaves, which a kana after it may lengthen (as 256 × its index in kVowels); where in
// KernelTable::next its row lies, which it reads by the code of the character after it (ん
// and っ, what they write; a kana that lengthens a vowel, whether a small kana after it joins
// it; the first row, all 0, for the others; the last, which stops everywhere, for
// kKernelStop); its pair column, and its row in KernelTable::pair as the kana before.
struct KernelEntry {
  std::uint64_t own = 0;
  std::uint16_t next_row = 0;
  std::uint16_t pair_row = 0;
  std::uint16_t vowel_row = kNoVowel << 8;
  std::uint8_t small = kNoPair;
  std::uint8_t bytes = 1;  // how many bytes of the text it is
};
static_assert(sizeof(KernelEntry) == 16);
constexpr std::size_t kPairColumns = 16;
static_assert(kNoPair < kPairColumns);

constexpr std::size_t kNRow = 1;
constexpr std::size_t kTsuRow = 2;
constexpr std::size_t kStopRow = 3;
constexpr std::size_t kMostNextRows = 16;
struct KernelTable {
  std::array<KernelEntry, kKernelCodes> code{};
  // By row and the code of the character after.
  std::array<std::uint64_t, kMostNextRows * kKernelCodes> next{};
  // A kana's pair with a small kana after it, by the kana's row and the pair column, which
  // takes back the kana's spelling; 0 where they make no pair.
  std::array<std::uint64_t, (kKanaCount + 1) * kPairColumns> pair{};
  // The long vowel that a kana writes in place of the vowel before, by 256 × the vowel and
  // its code; 0 where it lengthens none.
  std::array<std::uint64_t, (kNoVowel + 1) * kKernelCodes> long_vowel{};
};

constexpr std::uint64_t SpellingBytes(const Spelling& spelling) {
  std::uint64_t bytes = 0;
  for (std::size_t k = 0; k < spelling.length; ++k) {
    bytes |= std::uint64_t{spelling.text[k]} << (8 * k);
  }
  return bytes;
}

constexpr std::uint64_t SpellingWord(const Spelling& spelling, unsigned back = 0) {
  return KernelWord(SpellingBytes(spelling), spelling.length, back);
}

// The first letter of the character of code `c` as ん and っ before it see it (the walk's
// FirstLetter), or 0 where it depends on more than the character.
constexpr char32_t KernelFirstLetter(const WriteTable& t, std::size_t c) {
  if (c >= kAsciiCode) {
    const auto b = static_cast<char32_t>(c - kAsciiCode);
    return LetterClass(b) != 0 ? (b | 0x20) : b;
  }
  if (c == 0 || c > kKanaCount) return 0;
  if (c == KanaIndex(kN)) return U'N';
  return t.first_is_own[c] ? t.kana[c].single.text[0] : 0;
}

// The pair column of the character of code `c` (kNoPair for any but a small kana).
constexpr std::size_t KernelSmall(const WriteTable& t, std::size_t c) {
  return c >= 1 && c <= kKanaCount ? t.kana[c].small : kNoPair;
}

constexpr KernelTable BuildKernelTable(const WriteTable& t) {
  KernelTable kt;
  std::size_t rows = kStopRow + 1;
  for (std::size_t c = 0; c < kKernelCodes; ++c) {
    KernelEntry& e = kt.code[c];
    if (c >= kAsciiCode) {
      e.own = KernelWord(c - kAsciiCode, 1);
      continue;
    }
    if (c == 0 || c > kKanaCount) {
      e.next_row = kStopRow * kKernelCodes;
      continue;
    }
    const Kana& kana = t.kana[c];
    e.pair_row = static_cast<std::uint16_t>(c * kPairColumns);
    e.bytes = 3;
    if ((kana.flags & (kIsN | kIsSmallTsu)) != 0) {
      // What they write comes from their row.
      e.next_row = ((kana.flags & kIsN) != 0 ? kNRow : kTsuRow) * kKernelCodes;
      continue;
    }
    e.own = SpellingWord(kana.single);
    e.vowel_row = static_cast<std::uint16_t>(kana.single.vowel << 8);
    e.small = kana.small;
    const unsigned lengthens = kana.flags >> kLengthensShift;
    if (lengthens == 0) continue;
    for (std::size_t v = 0; v < kNoVowel; ++v) {
      if ((lengthens >> v & 1) == 0) continue;
      const LongVowelText& long_vowel = t.long_vowel[v];
      kt.long_vowel[v * kKernelCodes + c] =
          KernelWord(std::uint64_t{long_vowel.utf8[0]} | std::uint64_t{long_vowel.utf8[1]} << 8,
                     long_vowel.length, 1);
    }
    if (rows == kMostNextRows) throw "too many kana that lengthen a vowel";
    e.next_row = static_cast<std::uint16_t>(rows * kKernelCodes);
    for (std::size_t after = 0; after < kKernelCodes; ++after) {
      if (t.pair[c][KernelSmall(t, after)].length != 0) {
        kt.next[rows * kKernelCodes + after] = std::uint64_t{1} << kJoinedShift;
      }
    }
    ++rows;
  }
  for (std::size_t c = 0; c < kKernelCodes; ++c) {
    kt.next[kStopRow * kKernelCodes + c] = kStopBit;
    const char32_t letter = KernelFirstLetter(t, c);
    std::uint64_t& n = kt.next[kNRow * kKernelCodes + c];
    std::uint64_t& tsu = kt.next[kTsuRow * kKernelCodes + c];
    if (letter == 0) {
      n = kStopBit;
      tsu = kStopBit;
      continue;
    }
    n = SpellingWord(t.n_before[NextSlot(letter)]);
    const char32_t doubled = letter < 0x80 ? t.small_tsu_letter[letter] : 0;
    tsu = doubled != 0 ? KernelWord(doubled, 1) : SpellingWord(t.small_tsu_alone);
  }
  for (std::size_t before = 0; before <= kKanaCount; ++before) {
    for (std::size_t s = 0; s < kNoPair; ++s) {
      const Spelling& pair = t.pair[before][s];
      if (pair.length == 0) continue;
      // The kernel takes the vowel a small kana leaves from its own spelling.
      if (pair.vowel != t.kana[KanaIndex(kSmallKana[s])].single.vowel) {
        throw "a pair that ends in another vowel than its small kana";
      }
      kt.pair[before * kPairColumns + s] = SpellingWord(pair, t.kana[before].single.length);
    }
  }
  return kt;
}

template <const WriteTable& kTable>
inline constexpr KernelTable kKernelTable = BuildKernelTable(kTable);

template <bool kRuns>
template <const WriteTable& kTable>
std::size_t Utf8Text<kRuns>::Kernel(std::size_t p, std::size_t to, Utf8Out& out,
                                    std::uint8_t& vowel_state,
                                    std::size_t& before_state) const requires kRuns {
  const KernelTable& kt = kKernelTable<kTable>;
  alignas(16) std::uint8_t codes[kWriteWindow];
  // The vowel that the character before writes where it lengthens none (as 256 × the vowel),
  // and whether it lengthened one: its own vowel is then no longer the last written. Each
  // character's vowel is known from its code, so that only the one bit passes from one
  // character's choice to the next.
  std::size_t vowel_row = std::size_t{vowel_state} << 8;
  std::uint64_t lengthened_before = 0;
  std::size_t pair_row = before_state * kPairColumns;
  std::size_t i = p;
  const __m128i lead = _mm_set1_epi8(static_cast<char>(0xE3));
  const __m128i zero = _mm_setzero_si128();
  while (i + kWriteNeeds <= to) {
    out.Room(kWriteMostWritten);
    char* w = out.Cursor();
    const unsigned char* const at = s_ + i;
    const auto* const window = reinterpret_cast<const __m128i*>(at);
    const __m128i v[4] = {_mm_loadu_si128(window), _mm_loadu_si128(window + 1),
                          _mm_loadu_si128(window + 2), _mm_loadu_si128(window + 3)};
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]))) == 0) {
      // 64 ASCII characters, copied as they are.
      for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(w) + k, v[k]);
      out.Cursor() = w + kWriteWindow;
      vowel_row = std::size_t{kNoVowel} << 8;
      lengthened_before = 0;
      pair_row = 0;
      i += kWriteWindow;
      continue;
    }
    std::uint64_t cont = 0;
    std::uint64_t kana_lead = 0;
    std::uint64_t ascii = 0;
    for (std::size_t q = 0; q < kWriteWindow; q += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + q));
      const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + q + 1));
      const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + q + 2));
      // The KanaIndex of E3 b1 b2 where b1 and b2 are continuation bytes: b2 − 0x80, and 64
      // more after 82, kept where it lies in 1 … kKanaCount (as offset − 1 ≤ kKanaCount − 1,
      // unsigned).
      const __m128i second = _mm_cmpeq_epi8(b1, _mm_set1_epi8(static_cast<char>(0x82)));
      const __m128i offset = _mm_add_epi8(_mm_sub_epi8(b2, _mm_set1_epi8(static_cast<char>(0x80))),
                                          _mm_and_si128(second, _mm_set1_epi8(64)));
      const __m128i below = _mm_sub_epi8(offset, _mm_set1_epi8(1));
      const __m128i in_range =
          _mm_cmpeq_epi8(_mm_min_epu8(below, _mm_set1_epi8(kKanaCount - 1)), below);
      const __m128i is_kana = _mm_and_si128(
          _mm_and_si128(in_range, _mm_cmpeq_epi8(bytes, lead)),
          _mm_or_si128(second, _mm_cmpeq_epi8(b1, _mm_set1_epi8(static_cast<char>(0x81)))));
      const __m128i kana = _mm_and_si128(offset, is_kana);
      const __m128i is_wide = _mm_cmplt_epi8(bytes, zero);  // 0x80 and above
      // ASCII: the byte with its top bit set; kana: the index; else kKernelStop.
      const __m128i code = _mm_or_si128(
          _mm_andnot_si128(is_wide, _mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(0x80)))),
          _mm_and_si128(is_wide,
                        _mm_or_si128(kana, _mm_andnot_si128(is_kana, _mm_set1_epi8(kKernelStop)))));
      _mm_store_si128(reinterpret_cast<__m128i*>(codes + q), code);
      const __m128i top2 = _mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xC0)));
      const auto bits = [](__m128i x) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(x)));
      };
      cont |= bits(_mm_cmpeq_epi8(top2, _mm_set1_epi8(static_cast<char>(0x80)))) << q;
      kana_lead |= bits(is_kana) << q;
      ascii |= (bits(is_wide) ^ 0xFFFF) << q;
    }
    // The characters start where no continuation byte stands. Those written are the ones
    // before the first that is not kana or ASCII, and before any byte where the continuation
    // bytes are not those of the kana before it (the walk takes three bytes for E3 whatever
    // follows): there the kernel stops, before the kana that such a byte may be part of and
    // the kana before that one, which reads its code.
    const std::uint64_t starts = ~cont;
    const std::uint64_t stop_starts = starts & ~kana_lead & ~ascii;
    const auto first_stop =
        static_cast<unsigned>(std::countr_zero(stop_starts | std::uint64_t{1} << kWriteStarts));
    const std::uint64_t mismatch =
        (cont ^ (kana_lead << 1 | kana_lead << 2)) & ((std::uint64_t{2} << first_stop) - 1);
    const auto first_mismatch = static_cast<unsigned>(std::countr_zero(mismatch));
    const unsigned limit =
        std::min(first_stop, mismatch == 0 ? kWriteStarts : std::max(first_mismatch, 5u) - 5);
    std::uint64_t todo = starts & ((std::uint64_t{1} << limit) - 1);
    bool stopped = limit < kWriteStarts;
    std::size_t next = 0;
    while (todo != 0) {
      const auto k = static_cast<std::size_t>(std::countr_zero(todo));
      todo &= todo - 1;
      const std::size_t c = codes[k];
      const KernelEntry& e = kt.code[c];
      const std::uint64_t after = kt.next[std::size_t{e.next_row} + codes[k + 3]];
      if ((after & kStopBit) != 0) [[unlikely]] {
        stopped = true;
        next = k;
        break;
      }
      // A small kana that joins the kana before writes their pair in place of that kana's
      // spelling; a vowel kana lengthens the vowel before where no small kana after it joins
      // it. Each is a select, not a branch, which would be wrong too often.
      std::uint64_t word = e.own | after;
      const std::uint64_t pair = kt.pair[pair_row + e.small];
      word = pair != 0 ? pair : word;
      const std::uint64_t long_vowel = kt.long_vowel[vowel_row + c];
      const std::uint64_t lengthened =
          (long_vowel != 0) & ~(after >> kJoinedShift) & ~lengthened_before & 1;
      word = lengthened != 0 ? long_vowel : word;
      w -= (word >> kBackShift) & 0xFF;
      Store8(w, word);
      w += word >> kLengthShift;
      lengthened_before = lengthened;
      vowel_row = e.vowel_row;
      pair_row = e.pair_row;
      next = k + e.bytes;
    }
    out.Cursor() = w;
    i += next;
    if (stopped) break;
  }
  vowel_state = lengthened_before != 0 ? kNoVowel : static_cast<std::uint8_t>(vowel_row >> 8);
  before_state = pair_row / kPairColumns;
  return i;
}
#endif

template <bool kUseKernel, const WriteTable& kTable>
std::size_t Write(std::string_view in, std::string& out, bool last) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = last ? in.size() : WholeCharactersEnd(s, in.size());
  // xtsu is the most that three bytes write; every other character writes its own bytes.
  Sink sink(out, n / 3 * 4 + 16);
  Utf8Out o(out, sink);
  const Utf8Text<kUseKernel> text(s, n);
  const std::size_t used = Writer<Utf8Text<kUseKernel>, Utf8Out, kTable>(text).Run(o, last);
  o.Finish();
  return used;
}

template <bool kUseKernel>
std::size_t ReadIn(std::string_view in, std::string& out, bool last, RomajiStyle style,
                   KanaScript to) {
  const auto index = static_cast<std::size_t>(style);
  if (const Trie* trie = kTries[index]) {
    return Read<kUseKernel>(in, out, last, *trie, *kReaders8[index], kKernels8[index], to);
  }
  const auto roma_to_hira = kUseKernel ? &utf8::RomaToHira : &utf8::scalar::RomaToHira;
  if (to == KanaScript::Hiragana) return roma_to_hira(in, out, last);
  // Everything RomaToHira writes for what it consumed is final: its katakana is ToKatakana of
  // it, which maps each character by itself.
  std::string hiragana;
  const std::size_t used = roma_to_hira(in, hiragana, last);
  (kUseKernel ? &utf8::ToKatakana : &utf8::scalar::ToKatakana)(hiragana, out, true);
  return used;
}

template <bool kUseKernel>
std::size_t WriteIn(std::string_view in, std::string& out, bool last, RomajiStyle style) {
  if (const auto index = static_cast<std::size_t>(style); kWriteTables[index] != nullptr) {
    return WithWriteTable(index, [&]<const WriteTable & kTable>() {
      return Write<kUseKernel, kTable>(in, out, last);
    });
  }
  return kUseKernel ? utf8::HiraToRoma(in, out, last) : utf8::scalar::HiraToRoma(in, out, last);
}

}  // namespace

std::size_t ReadRomaji(std::string_view in, std::string& out, bool last, RomajiStyle style,
                       KanaScript to) {
  return ReadIn<true>(in, out, last, style, to);
}
std::size_t WriteRomaji(std::string_view in, std::string& out, bool last, RomajiStyle style) {
  return WriteIn<true>(in, out, last, style);
}
std::size_t WriteHepburnFromPronunciation(std::string_view in, std::string& out, bool last) {
  return Write<true, kPronunciationWrite>(in, out, last);
}
std::size_t WritePassportFromPronunciation(std::string_view in, std::string& out, bool last) {
  return Write<true, kPassportPronunciationWrite>(in, out, last);
}

namespace scalar {
std::size_t ReadRomaji(std::string_view in, std::string& out, bool last, RomajiStyle style,
                       KanaScript to) {
  return ReadIn<false>(in, out, last, style, to);
}
std::size_t WriteRomaji(std::string_view in, std::string& out, bool last, RomajiStyle style) {
  return WriteIn<false>(in, out, last, style);
}
std::size_t WriteHepburnFromPronunciation(std::string_view in, std::string& out, bool last) {
  return Write<false, kPronunciationWrite>(in, out, last);
}
std::size_t WritePassportFromPronunciation(std::string_view in, std::string& out, bool last) {
  return Write<false, kPassportPronunciationWrite>(in, out, last);
}
}  // namespace scalar

}  // namespace kana::utf8
