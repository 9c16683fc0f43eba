#pragma once
// The reader of the romaji styles, written once: a longest match over a style's compiled trie
// (kana/styles/romaji_tables.h), left to right, for a text given as code points (kana/styles/
// romaji_style.cpp) or as UTF-8 bytes (kana/styles/utf8_romaji_style.cpp, whose SSE2 kernel
// hands this step every character beyond ASCII). The text type says how a character is
// classed; the output type how a run is copied and a spelling's kana are put. Only the UTF-8
// text streams: for it a step that would look past the end of a slice is not taken, and that
// check is compiled in there alone.
//
// The first two characters decide most steps with one lookup (Trie::steps); a longer spelling
// walks on along the trie. A position that no spelling starts from is copied as typed (mapped
// to katakana when katakana is asked for), together with the run of such characters after it
// (up to a character of a word, where the style reads words: a slice may stop before it).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "kana/styles/romaji_tables.h"

namespace kana::romaji_tables {

// A character's class for the reader and its length in the text's units.
struct Classed {
  std::uint8_t cls;
  std::uint8_t length;
};

// Which entry a step found: the two-character step (a, b), or entries[entry - 1].
struct Found {
  std::size_t a;
  std::size_t b;
  std::uint16_t entry;
};

// Text: size(), ClassAt(p) → Classed, ClassBefore(p) (the class of the character before p, 0
// at p = 0), and kStreams.
// Out: CopyRun(p, q) (as typed, or mapped to katakana), CopyChar(p, length), Put(found,
// entry) (the spelling's kana) and PutWord(entry) (a word row's kana); a streaming Out also
// Mark() (where it writes) and Reset(mark) (takes back what it wrote since).

// The word row that holds at p, after a character of class `before` (0: a word's start, where
// every row may hold): 1 + its index, or 0; `end` is where it ends. `more`: a streaming text
// with `last` false ends before it can be told.
struct WordFound {
  std::size_t end = 0;
  std::uint8_t entry = 0;
  bool more = false;
};

template <class Text>
WordFound MatchWord(const Text& text, std::size_t p, bool last, std::size_t before,
                    const WordTrie& words) {
  const std::size_t n = text.size();
  WordFound found;
  std::size_t node = 0;
  std::size_t q = p;
  for (;;) {
    const WordNode& at = words.nodes[node];
    if (q >= n) {
      if (Text::kStreams && !last &&
          (!at.leaf || (at.entry != 0 && words.entries[at.entry - 1u].whole))) {
        found.more = true;
        return found;
      }
      if (at.entry != 0 && WordHolds(words.entries[at.entry - 1u], before, 0)) {
        found = {q, at.entry, false};
      }
      return found;
    }
    const Classed c = text.ClassAt(q);
    if (at.entry != 0 && WordHolds(words.entries[at.entry - 1u], before, c.cls)) {
      found = {q, at.entry, false};
    }
    const std::size_t next = at.next[c.cls];
    if (next == 0) return found;
    node = next;
    q += c.length;
  }
}
//
// One step at p (< size): returns the position after it, or p itself when the text streams,
// `last` is false and the step would look at a character past the end. A run that starts no
// spelling is copied no further than `stop`.
template <class Text, class Out>
std::size_t ReadStep(const Text& text, std::size_t p, bool last, std::size_t stop, const Trie& trie,
                     Out& out) {
  const std::size_t n = text.size();
  const std::array<std::uint16_t, kClasses>& starts = trie.nodes[0].next;
  const Classed here = text.ClassAt(p);
  if (starts[here.cls] == 0) {
    // Nothing starts here: copy the run of such characters at once.
    std::size_t q = p + here.length;
    while (q < stop) {
      const Classed c = text.ClassAt(q);
      if (trie.ends_run[c.cls]) break;
      q += c.length;
    }
    out.CopyRun(p, q);
    return q;
  }
  // (Laid out after the ordinary step, which most steps are.)
  if (trie.words.starts[here.cls]) [[unlikely]] {
    if (const std::size_t before = text.ClassBefore(p); kWordStartsAfter[before]) {
      const WordFound word = MatchWord(text, p, last, before, trie.words);
      if (word.more) return p;
      if (word.entry != 0) {
        out.PutWord(trie.words.entries[word.entry - 1u]);
        return word.end;
      }
    }
  }
  // ends[k]: where the k-th character from p ends.
  std::array<std::size_t, kLongestSpelling + 1> ends{};
  ends[0] = p;
  ends[1] = p + here.length;
  if constexpr (Text::kStreams) {
    if (ends[1] >= n && !last) return p;
  }
  const Classed next = ends[1] < n ? text.ClassAt(ends[1]) : Classed{0, 0};
  ends[2] = ends[1] + next.length;
  Found found{here.cls, next.cls, 0};
  const Step& step = trie.steps[here.cls][next.cls];
  const Entry* e = &step.entry;
  if (step.node != 0) {
    // A longer spelling may follow: walk on while the text goes on along the table.
    std::size_t node = step.node;
    for (std::size_t k = 2; k < kLongestSpelling; ++k) {
      if (ends[k] >= n) {
        if constexpr (Text::kStreams) {
          if (!last) return p;
        }
        break;
      }
      const Classed c = text.ClassAt(ends[k]);
      node = trie.nodes[node].next[c.cls];
      if (node == 0) break;
      ends[k + 1] = ends[k] + c.length;
      if (const std::uint16_t entry = trie.nodes[node].entry; entry != 0) {
        found.entry = entry;
        e = &trie.entries[entry - 1u];
      }
    }
  }
  if (e->length == 0) {
    // The start of a spelling that does not go on: the character stays as typed.
    out.CopyChar(p, here.length);
    return ends[1];
  }
  out.Put(found, *e);
  return ends[e->consumed];
}

// Steps from p to the end of the text; a streaming text with `last` false stops before a
// step that would look past its end. Returns where it stopped. Each step has room for
// Out::kMostStepWritten units, and copies a run no longer than Out::kMostCopied.
//
// The next slice starts as a word does (a streaming text cannot look before its start), so a
// walk that stops inside a word (or after a hyphen, where only some rows hold) stops where
// that makes no difference: where no word row can start, or where every row fails on what is
// there; at the end of the slice, where nothing follows yet, only after a character not of a
// word. Elsewhere it goes back to the last such place and takes back what it wrote since.
template <class Text>
bool SafeToStop(const Text& text, std::size_t p, const Trie& trie) {
  if (trie.words.entry_count == 0 || !kInWord[text.ClassBefore(p)]) return true;
  if (p >= text.size()) return false;
  if (!trie.words.starts[text.ClassAt(p).cls]) return true;
  const WordFound word = MatchWord(text, p, false, 0, trie.words);
  return !word.more && word.entry == 0;
}

template <class Text, class Out>
std::size_t ReadWalk(const Text& text, std::size_t p, bool last, const Trie& trie, Out& out) {
  const std::size_t n = text.size();
  [[maybe_unused]] std::size_t safe = p;
  [[maybe_unused]] std::size_t safe_mark = 0;
  if constexpr (Text::kStreams) safe_mark = out.Mark();
  while (p < n) {
    out.Room(Out::kMostStepWritten);
    const std::size_t stop = p + std::min(n - p, Out::kMostCopied);
    const std::size_t q = ReadStep(text, p, last, stop, trie, out);
    if (q == p) break;
    p = q;
    if constexpr (Text::kStreams) {
      if (!last && p < n && SafeToStop(text, p, trie)) {
        safe = p;
        safe_mark = out.Mark();
      }
    }
  }
  if constexpr (Text::kStreams) {
    if (!last && !SafeToStop(text, p, trie)) {
      out.Reset(safe_mark);
      return safe;
    }
  }
  return p;
}

}  // namespace kana::romaji_tables
