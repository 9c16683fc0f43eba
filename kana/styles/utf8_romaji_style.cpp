// The hepburn and ime romaji styles on UTF-8 bytes, by the compiled tables of the code-point
// readers and writers (kana/romaji_tables.h), walked over bytes instead of code points.
//
// Reading: every character that a spelling is made of is ASCII, a long vowel (two bytes, C3 …
// C5 xx) or the apostrophe ’ (E2 80 99), so a character's class is read from its first one
// or two bytes, and everything else is class 0 and copied as it stands (hiragana mapped to
// katakana when katakana is asked for). The kana of each spelling are held ready as UTF-8,
// padded so that they are written with one store. The reader keeps no state from one step to
// the next: a slice may end before any step whose characters are not all there yet.
//
// Writing: every hiragana and mark that the writers read is E3 xx xx, every spelling they
// write is ASCII, and a macron vowel (two bytes) replaces the one ASCII vowel written last. A
// slice ends at the last character before which the writer's state is what a fresh start
// gives (no vowel that a following kana or ー could lengthen, no kana that a small kana after
// it joins) and whose look-ahead lies inside the slice.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "kana/classic/kana_tables.h"
#include "kana/styles/romaji_style.h"
#include "kana/styles/romaji_tables.h"
#include "kana/utf8/utf8_conversions.h"
#include "kana/utf8/utf8_sink.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana::utf8 {
namespace {

using detail::Sink;
using namespace romaji_tables;

// ---------------------------------------------------------------------------------------
// Reading.

// The kana that a spelling gives, as UTF-8, padded to sixteen bytes; and how many characters
// of the text it reads (Entry::consumed).
struct Kana8 {
  std::array<unsigned char, 12> bytes{};
  std::uint8_t length = 0;
  std::uint8_t consumed = 1;
  std::array<std::uint8_t, 2> unused{};
};
static_assert(sizeof(Kana8) == 16);

// Each kana lies in U+3000 … U+30FF and is kept as its low byte: E3, 80 + (low >> 6), 80 +
// (low & 3F).
constexpr Kana8 ToUtf8(const std::array<std::uint8_t, kMostKana>& low, std::uint8_t length,
                       std::uint8_t consumed) {
  Kana8 k;
  for (std::size_t m = 0; m < length; ++m) {
    k.bytes[3 * m] = 0xE3;
    k.bytes[3 * m + 1] = static_cast<unsigned char>(0x80 + (low[m] >> 6));
    k.bytes[3 * m + 2] = static_cast<unsigned char>(0x80 + (low[m] & 0x3F));
  }
  k.length = static_cast<std::uint8_t>(3 * length);
  k.consumed = consumed;
  return k;
}

// A trie's steps and entries as UTF-8, [0] for hiragana and [1] for katakana. The kernel's
// steps for a first character in ASCII also say what to do where no spelling is made: copy
// that one byte (length 1, and no kana's UTF-8 is one byte long).
struct Reader8 {
  std::array<std::array<std::array<Kana8, kClasses>, kClasses>, 2> steps{};
  std::array<std::array<Kana8, kMaxEntries>, 2> entries{};
  std::array<std::array<std::array<Kana8, kClasses>, kClasses>, 2> ascii_steps{};
};

constexpr Reader8 BuildReader8(const Trie& trie) {
  Reader8 r;
  for (std::size_t script = 0; script < 2; ++script) {
    const auto of = script == 0 ? &Entry::hiragana : &Entry::katakana;
    for (std::size_t a = 0; a < kClasses; ++a) {
      for (std::size_t b = 0; b < kClasses; ++b) {
        const Entry& e = trie.steps[a][b].entry;
        r.steps[script][a][b] = ToUtf8(e.*of, e.length, e.consumed);
        Kana8& k = r.ascii_steps[script][a][b];
        k = r.steps[script][a][b];
        if (trie.nodes[0].next[a] == 0 || e.length == 0) {
          k = Kana8{};
          k.length = 1;
        }
      }
    }
    for (std::size_t k = 0; k < trie.entry_count; ++k) {
      const Entry& e = trie.entries[k];
      r.entries[script][k] = ToUtf8(e.*of, e.length, e.consumed);
    }
  }
  return r;
}

constexpr Reader8 kHepburnReader8 = BuildReader8(kHepburnTrie);
constexpr Reader8 kImeReader8 = BuildReader8(kImeTrie);

// A character's class for the reader and its length in bytes (within n − i).
struct Classed {
  std::uint8_t cls;
  std::uint8_t length;
};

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
  return {0, static_cast<std::uint8_t>(
                 std::min(detail::SequenceLength(static_cast<unsigned char>(b)), n - i))};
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
static_assert(kMostStepWritten <= detail::kSliceBytes);

// One step of the reader at p (< n), as one turn of the code-point Read: a spelling's kana,
// a character that starts a spelling but no spelling it is part of, or a run of characters
// that start none, copied up to `stop` at most (the next step goes on with the run). Writes
// at w, which has room for kMostStepWritten bytes. Returns the position after the step, or p
// itself when `last` is false and the step would look at a character past n.
template <bool kKatakana>
std::size_t ReadStep(const unsigned char* s, std::size_t n, std::size_t p, bool last,
                     std::size_t stop, const Trie& trie, const Reader8& r8, char*& w) {
  const std::array<std::uint16_t, kClasses>& starts = trie.nodes[0].next;
  const Classed here = ClassAt(s, p, n);
  if (starts[here.cls] == 0) {
    // Nothing starts here: copy the run of such characters at once.
    std::size_t q = p + here.length;
    while (q < stop) {
      const Classed c = ClassAt(s, q, n);
      if (starts[c.cls] != 0) break;
      q += c.length;
    }
    w = CopyRun<kKatakana>(s, p, q, w);
    return q;
  }
  // ends[k]: where the k-th character from p ends.
  std::array<std::size_t, kLongestSpelling + 1> ends{};
  ends[0] = p;
  ends[1] = p + here.length;
  if (ends[1] >= n && !last) return p;
  const Classed next = ends[1] < n ? ClassAt(s, ends[1], n) : Classed{0, 0};
  ends[2] = ends[1] + next.length;
  const Kana8* e = &r8.steps[kKatakana ? 1 : 0][here.cls][next.cls];
  if (const std::size_t first = trie.steps[here.cls][next.cls].node; first != 0) {
    // A longer spelling may follow: walk on while the text goes on along the table.
    std::size_t node = first;
    for (std::size_t k = 2; k < kLongestSpelling; ++k) {
      if (ends[k] >= n) {
        if (!last) return p;
        break;
      }
      const Classed c = ClassAt(s, ends[k], n);
      node = trie.nodes[node].next[c.cls];
      if (node == 0) break;
      ends[k + 1] = ends[k] + c.length;
      if (const std::uint16_t entry = trie.nodes[node].entry; entry != 0) {
        e = &r8.entries[kKatakana ? 1 : 0][entry - 1u];
      }
    }
  }
  if (e->length == 0) {
    // The start of a spelling that does not go on: the character stays as typed.
    std::memcpy(w, s + p, here.length);
    w += here.length;
    return ends[1];
  }
  std::memcpy(w, e->bytes.data(), e->bytes.size());
  w += e->length;
  return ends[e->consumed];
}

// The scalar code: steps from p to the end of s[0, n); with `last` false it stops before a
// step that would look past n. Returns where it stopped.
template <bool kKatakana>
std::size_t ScalarReadWalk(const unsigned char* s, std::size_t n, std::size_t p, bool last,
                           const Trie& trie, const Reader8& r8, Sink& sink) {
  while (p < n) {
    sink.Room(kMostStepWritten);
    const std::size_t stop = p + std::min(n - p, kMostCopied);
    const std::size_t q = ReadStep<kKatakana>(s, n, p, last, stop, trie, r8, sink.w);
    if (q == p) break;
    p = q;
  }
  return p;
}

#if defined(__SSE2__)
// The kernel takes a chunk of bytes at a time: first the class of every byte, sixteen at a
// time (kWide for the bytes of any character beyond ASCII); then the steps walk the classes,
// each spelling that starts with an ASCII character with one lookup for its first two
// characters, as the scalar code does with its own; a long vowel or ’ inside a spelling is
// classed where it is met. A step that starts at a character beyond ASCII (a long vowel, ’,
// kana, …) is the scalar code's step.
//
// Each step's lookups depend on where the step before ended, and that chain is what bounds a
// walk; so a chunk is cut into kStreams parts that are walked side by side, each into its own
// buffer, and then joined. A part starts at a character that starts a spelling right after
// an ASCII character of class 0 (a blank, a line break, a digit): no spelling holds such a
// character, and a run copied before it ends there.
constexpr std::uint8_t kWide = 0xFF;
constexpr std::size_t kReadChunk = 1024;
constexpr int kStreams = 4;  // the side-by-side loop below is written out for four
constexpr std::size_t kPart = kReadChunk / kStreams;
constexpr std::size_t kCutWindow = 64;  // how far after a part's nominal start its cut is sought
// A step reads at most four characters of four bytes; in the kernel it moves at most
// kMostStep bytes: four characters of a spelling (three bytes at most each), or a run copied
// up to kLookAhead bytes and the character that reaches past them.
constexpr std::size_t kLookAhead = 16;
constexpr std::size_t kMostStep = kLookAhead + 3;
// The steps write at most three bytes for each byte they read (a vowel, ā, ye, kk), and a
// step's store sixteen; a generic step copies no further than the end of its part.
constexpr std::size_t MostWritten(std::size_t bytes) { return 3 * (bytes + kLookAhead) + 32; }
static_assert(MostWritten(kReadChunk) <= detail::kSliceBytes);

inline __m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// kClassTable of sixteen bytes below 0x80, kWide for the others: the letters by (b | 0x20) −
// 0x61, which is below 26 only for a … z and A … Z, then the apostrophe and the six marks.
inline __m128i AsciiClasses(__m128i b) {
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
  return _mm_or_si128(cls, _mm_cmplt_epi8(b, _mm_setzero_si128()));
}
static_assert(kMarks == U"-.,[]~");
static_assert(kClassTable['a'] == 1 && kClassTable['Z'] == 26 && kClassTable['\''] == kApostrophe);

// One walk through part of a chunk: where it is (from the chunk's start) and where it writes.
struct Stream {
  std::size_t q;
  char* w;
};

template <bool kKatakana>
class ReadKernel {
 public:
  ReadKernel(const unsigned char* s, std::size_t n, const Trie& trie, const Reader8& r8)
      : s_(s),
        n_(n),
        trie_(trie),
        r8_(r8),
        starts_(trie.nodes[0].next),
        steps_(r8.ascii_steps[kKatakana ? 1 : 0]),
        entries_(r8.entries[kKatakana ? 1 : 0]) {}

  // Goes on while a whole chunk and kLookAhead bytes after it lie before n, so that every
  // step started in the chunk has the characters it may look at. Returns where it stopped.
  std::size_t Walk(std::size_t p, Sink& sink) {
    while (n_ - p >= kReadChunk + kLookAhead) {
      sink.Room(MostWritten(kReadChunk));
      c_ = s_ + p;
      for (std::size_t k = 0; k < kReadChunk + kLookAhead; k += 16) {
        _mm_store_si128(reinterpret_cast<__m128i*>(cls_ + k), AsciiClasses(Load(c_ + k)));
      }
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
      // Side by side for as many rounds as no part can finish in, then each part to its end
      // alone.
      for (;;) {
        std::size_t left = ends[0] - st[0].q;
        for (int j = 1; j < kStreams; ++j) left = std::min(left, ends[j] - st[j].q);
        std::size_t rounds = left / kMostStep;
        if (rounds < 4) break;
        do {
          StepOnce(st[0], ends[0]);
          StepOnce(st[1], ends[1]);
          StepOnce(st[2], ends[2]);
          StepOnce(st[3], ends[3]);
        } while (--rounds != 0);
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
  // The first place in [from, from + kCutWindow) where a spelling starts with an ASCII
  // character right after an ASCII character of class 0, or 0 when there is none.
  std::size_t FindCut(std::size_t from) const {
    for (std::size_t q = from; q < from + kCutWindow; ++q) {
      if (cls_[q - 1] == 0 && cls_[q] != kWide && starts_[cls_[q]] != 0) return q;
    }
    return 0;
  }

  Classed At(std::size_t i) const {
    return cls_[i] != kWide ? Classed{cls_[i], 1} : ClassAt(s_, c_ - s_ + i, n_);
  }

  // A step at a character beyond ASCII: the scalar code's step, which has every character it
  // may look at before n.
  [[gnu::noinline]] void WideStep(Stream& st, std::size_t end) {
    const auto at = static_cast<std::size_t>(c_ - s_) + st.q;
    const std::size_t stop = at + std::min(end - st.q, kLookAhead);
    st.q = ReadStep<kKatakana>(s_, n_, at, true, stop, trie_, r8_, st.w) -
           static_cast<std::size_t>(c_ - s_);
  }

  // One step of a walk that ends at `end`: a run that starts no spelling is copied no further,
  // and no more than kLookAhead bytes at once.
  [[gnu::always_inline]] void StepOnce(Stream& st, std::size_t end) {
    const std::size_t q = st.q;
    const std::size_t c0 = cls_[q];
    if (c0 == kWide) [[unlikely]] {
      WideStep(st, end);
      return;
    }
    // ends[k]: where the k-th character from q ends.
    std::size_t ends[kLongestSpelling + 1];
    ends[0] = q;
    ends[1] = q + 1;
    const Classed next = At(q + 1);
    ends[2] = q + 1 + next.length;
    const Kana8* e = &steps_[c0][next.cls];
    if (std::size_t node = trie_.steps[c0][next.cls].node; node != 0) {
      for (std::size_t k = 2; k < kLongestSpelling; ++k) {
        const Classed c = At(ends[k]);
        node = trie_.nodes[node].next[c.cls];
        if (node == 0) break;
        ends[k + 1] = ends[k] + c.length;
        if (const std::uint16_t entry = trie_.nodes[node].entry; entry != 0) {
          e = &entries_[entry - 1u];
        }
      }
    }
    // Where no spelling is made (a character that starts none, or the start of one that does
    // not go on), the ASCII byte stays as typed, to katakana too.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(st.w),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(e)));
    // A copy's first byte is 0 in the table, a kana's E3; the mask keeps the typed byte only
    // for a copy, without a branch.
    const std::size_t length = e->length;
    const unsigned copy = 0u - static_cast<unsigned>(length == 1);
    st.w[0] = static_cast<char>(e->bytes[0] | (c_[q] & copy));
    st.w += length;
    st.q = ends[e->consumed];
  }

  const unsigned char* s_;
  std::size_t n_;
  const Trie& trie_;
  const Reader8& r8_;
  const std::array<std::uint16_t, kClasses>& starts_;
  const std::array<std::array<Kana8, kClasses>, kClasses>& steps_;
  const std::array<Kana8, kMaxEntries>& entries_;
  const unsigned char* c_ = nullptr;  // the chunk
  alignas(16) std::uint8_t cls_[kReadChunk + kLookAhead];
  alignas(16) char parts_[kStreams - 1][MostWritten(kPart + kCutWindow)];
};
#endif

template <bool kUseKernel>
std::size_t Read(std::string_view in, std::string& out, bool last, const Trie& trie,
                 const Reader8& r8, KanaScript to) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = last ? in.size() : detail::WholeCharactersEnd(s, in.size());
  // Most romaji gives one kana (three bytes) for every two letters or so; a vowel alone gives
  // three bytes for one, which the string grows for when it comes.
  Sink sink(out, n + n / 2 + 16);
  std::size_t p = 0;
  const bool katakana = to == KanaScript::Katakana;
#if defined(__SSE2__)
  if constexpr (kUseKernel) {
    p = katakana ? ReadKernel<true>(s, n, trie, r8).Walk(p, sink)
                 : ReadKernel<false>(s, n, trie, r8).Walk(p, sink);
  }
#endif
  p = katakana ? ScalarReadWalk<true>(s, n, p, last, trie, r8, sink)
               : ScalarReadWalk<false>(s, n, p, last, trie, r8, sink);
  sink.Finish();
  return p;
}

// ---------------------------------------------------------------------------------------
// Writing.

// Any character that is neither ASCII, nor E3 xx xx, nor ’: the writers copy it, and it is no
// letter to a ん or っ before it.
constexpr char32_t kOther = 0x110000;

struct Char8 {
  char32_t c;
  std::uint8_t length;
};

inline Char8 CharAt(const unsigned char* s, std::size_t i, std::size_t n) {
  const unsigned b = s[i];
  if (b < 0x80) return {b, 1};
  if (b == 0xE3 && n - i >= 3) {
    return {0x3000u | (s[i + 1] & 0x3Fu) << 6 | (s[i + 2] & 0x3Fu), 3};
  }
  if (b == 0xE2 && n - i >= 3 && s[i + 1] == 0x80 && s[i + 2] == 0x99) return {U'’', 3};
  return {kOther, static_cast<std::uint8_t>(
                      std::min(detail::SequenceLength(static_cast<unsigned char>(b)), n - i))};
}

// The macron vowels as UTF-8, by their index in kVowels: ā ī ū ē ō.
constexpr std::array<std::array<unsigned char, 2>, 5> kMacrons = {
    {{0xC4, 0x81}, {0xC4, 0xAB}, {0xC5, 0xAB}, {0xC4, 0x93}, {0xC5, 0x8D}}};
static_assert(kLongVowels[0] == 0x101 && kLongVowels[1] == 0x12B && kLongVowels[2] == 0x16B &&
              kLongVowels[3] == 0x113 && kLongVowels[4] == 0x14D);

class Writer8 {
 public:
  Writer8(const unsigned char* s, std::size_t n, bool ime, bool merge_vowels)
      : s_(s),
        n_(n),
        ime_(ime),
        table_(ime ? kImeWrite : kHepburnWrite),
        lengthens_(merge_vowels ? 0xFFu << kLengthensShift : 0u) {}

  // Writes s[0, n) into the sink; with `last` false, stops at the last place where the rest
  // may be written afresh, and returns it.
  std::size_t Run(std::string& out, bool last) {
    // Where a fresh start would write the same: the place in the text and in the output.
    std::size_t cut = 0;
    std::size_t cut_out = out.size();
    // xtsu is the most that three bytes write; every other character writes its own bytes.
    Sink sink(out, n_ / 3 * 4 + 16);
    std::size_t p = 0;
    std::uint8_t vowel = kNoVowel;
    while (p < n_) {
      const Char8 ch = CharAt(s_, p, n_);
      const std::size_t index = KanaIndex(ch.c);
      if (!last) {
        if (Fresh(ch.c, index, p, vowel)) {
          cut = p;
          cut_out = static_cast<std::size_t>(sink.w - out.data());
        }
        if (!Ahead(ch.c, p)) break;
      }
      sink.Room(8);
      if (index == 0) {
        if (ch.c < kFirstRead || ch.c == kOther) {
          std::memcpy(sink.w, s_ + p, ch.length);
          sink.w += ch.length;
        } else if (ch.c != kLongMark) {
          const char32_t mark = ime_ ? ImeMark(ch.c) : 0;
          if (mark != 0) {
            *sink.w++ = static_cast<char>(mark);
          } else {
            std::memcpy(sink.w, s_ + p, ch.length);
            sink.w += ch.length;
          }
        } else if (!ime_ && vowel != kNoVowel) {
          // A macron on the vowel before, where there is a plain one.
          sink.w[-1] = static_cast<char>(kMacrons[vowel][0]);
          *sink.w++ = static_cast<char>(kMacrons[vowel][1]);
        } else {
          *sink.w++ = '-';
        }
        p += ch.length;
        vowel = kNoVowel;
        continue;
      }
      const Kana& kana = table_.kana[index];
      const unsigned flags = kana.flags;
      if ((flags & (kIsSmallTsu | kIsN | kJoins)) != 0) {
        if ((flags & kIsN) != 0) {
          Put(NSpelling(p + 3), sink);
          vowel = kNoVowel;
          p += 3;
          continue;
        }
        if ((flags & kIsSmallTsu) != 0) {
          // A run of っ all double the consonant after them, or none can.
          const auto [unit, q] = SmallTsuRun(p);
          for (; p < q; p += 3) {
            sink.Room(8);
            Put(unit, sink);
          }
          vowel = kNoVowel;
          continue;
        }
        // A small kana that makes one syllable with the kana before takes back that kana's
        // spelling and writes theirs.
        const std::size_t before = Before(p);
        const Spelling& pair = table_.pair[before][kana.small];
        const Spelling& spelling = pair.length != 0 ? pair : kana.single;
        if (pair.length != 0) sink.w -= table_.kana[before].single.length;
        Put(spelling, sink);
        vowel = spelling.vowel;
        p += 3;
        continue;
      }
      if (((flags & lengthens_) >> (kLengthensShift + vowel) & 1) != 0 && !Joined(index, p + 3)) {
        sink.w[-1] = static_cast<char>(kMacrons[vowel][0]);
        *sink.w++ = static_cast<char>(kMacrons[vowel][1]);
        vowel = kNoVowel;
        p += 3;
        continue;
      }
      Put(kana.single, sink);
      vowel = kana.single.vowel;
      p += 3;
    }
    if (!last) {
      sink.w = out.data() + cut_out;
      p = cut;
    }
    sink.Finish();
    return p;
  }

 private:
  static void Put(const Spelling& sp, Sink& sink) {
    std::memcpy(sink.w, sp.text.data(), 4);
    sink.w += sp.length;
  }

  std::size_t IndexAt(std::size_t p) const { return p < n_ ? KanaIndex(CharAt(s_, p, n_).c) : 0; }

  // The kana index of the character that ends just before byte p, or 0.
  std::size_t Before(std::size_t p) const {
    if (p < 3 || s_[p - 3] != 0xE3) return 0;
    return KanaIndex(0x3000u | (s_[p - 2] & 0x3Fu) << 6 | (s_[p - 1] & 0x3Fu));
  }

  // Whether a fresh start at p writes what the walk writes from there: the character reads
  // neither the vowel just written nor the kana before it.
  bool Fresh(char32_t c, std::size_t index, std::size_t p, std::uint8_t vowel) const {
    if (index == 0) return c != kLongMark || ime_ || vowel == kNoVowel;
    const Kana& kana = table_.kana[index];
    if ((kana.flags & kJoins) != 0) return table_.pair[Before(p)][kana.small].length == 0;
    if (((kana.flags & lengthens_) >> (kLengthensShift + vowel) & 1) == 0) return true;
    return p + 3 < n_ && Joined(index, p + 3);
  }

  // Whether what the character at p writes is decided by characters before n: ん and っ look
  // past a run of っ to two characters after it. (A vowel that may be lengthened looks at the
  // one character after it, and when that is missing, the vowel is the last character, which
  // is written again with the next slice anyway.)
  bool Ahead(char32_t c, std::size_t p) const {
    if (c != kN && c != kSmallTsu) return true;
    std::size_t q = p + 3;
    while (q < n_ && CharAt(s_, q, n_).c == kSmallTsu) q += 3;
    return q < n_ && q + CharAt(s_, q, n_).length < n_;
  }

  Spelling NSpelling(std::size_t p) const {
    const std::size_t index = IndexAt(p);
    const char32_t next =
        table_.first_is_own[index] ? table_.kana[index].single.text[0] : FirstLetter(p);
    return romaji_tables::NSpelling(next, ime_);
  }

  std::pair<Spelling, std::size_t> SmallTsuRun(std::size_t p) const {
    const auto [letter, q] = SmallTsuLetter(p);
    return {romaji_tables::SmallTsuSpelling(letter, ime_), q};
  }

  bool Joined(std::size_t index, std::size_t p) const { return Pair(index, p) != nullptr; }

  const Spelling* Pair(std::size_t index, std::size_t p) const {
    if (p >= n_) return nullptr;
    const Spelling& pair = table_.pair[index][table_.kana[IndexAt(p)].small];
    return pair.length != 0 ? &pair : nullptr;
  }

  std::pair<char32_t, std::size_t> SmallTsuLetter(std::size_t p) const {
    std::size_t q = p + 3;
    while (q < n_ && CharAt(s_, q, n_).c == kSmallTsu) q += 3;
    const char32_t next = FirstLetter(q);
    const bool consonant = next >= U'b' && next <= U'z' && !IsVowel(next) && next != U'n';
    if (!consonant || (ime_ && (next == U'x' || next == U'l'))) return {0, q};
    return {!ime_ && next == U'c' ? U't' : next, q};
  }

  char32_t FirstLetter(std::size_t p) const {
    if (p >= n_) return 0;
    const Char8 ch = CharAt(s_, p, n_);
    const char32_t c = ch.c;
    const std::size_t index = KanaIndex(c);
    if (index == 0) {
      if (c == kLongMark) return U'-';
      if (ime_) {
        if (const char32_t mark = ImeMark(c)) return mark;
      }
      return LetterClass(c) != 0 ? (c | 0x20) : c;
    }
    const Kana& kana = table_.kana[index];
    if (c == kN) return U'n';
    if (c == kSmallTsu) {
      const char32_t letter = SmallTsuLetter(p).first;
      return letter != 0 ? letter : ime_ ? U'x' : U'\'';
    }
    if (const Spelling* pair = Pair(index, p + 3)) return pair->text[0];
    return kana.single.text[0];
  }

  const unsigned char* s_;
  std::size_t n_;
  bool ime_;
  const WriteTable& table_;
  unsigned lengthens_;
};

template <bool kUseKernel>
std::size_t Write(std::string_view in, std::string& out, bool last, bool ime, bool merge) {
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = last ? in.size() : detail::WholeCharactersEnd(s, in.size());
  (void)kUseKernel;
  return Writer8(s, n, ime, merge).Run(out, last);
}

template <bool kUseKernel>
std::size_t ReadIn(std::string_view in, std::string& out, bool last, RomajiStyle style,
                   KanaScript to) {
  switch (style) {
    case RomajiStyle::Hepburn:
      return Read<kUseKernel>(in, out, last, kHepburnTrie, kHepburnReader8, to);
    case RomajiStyle::Ime:
      return Read<kUseKernel>(in, out, last, kImeTrie, kImeReader8, to);
    case RomajiStyle::Classic:
      break;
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
  switch (style) {
    case RomajiStyle::Hepburn:
      return Write<kUseKernel>(in, out, last, false, true);
    case RomajiStyle::Ime:
      return Write<kUseKernel>(in, out, last, true, false);
    case RomajiStyle::Classic:
      break;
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
  return Write<true>(in, out, last, false, false);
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
  return Write<false>(in, out, last, false, false);
}
}  // namespace scalar

}  // namespace kana::utf8
