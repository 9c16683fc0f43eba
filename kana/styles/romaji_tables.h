#pragma once
// The compiled tables of the romaji styles, built at compile time from the rows of
// kana/styles/romaji_spellings.h (the spellings and each style's StyleRow) and read by the one
// reader step (romaji_reader.h) and the one writer walk (romaji_writer.h), on code points and
// on UTF-8 alike: the character classes that spellings are made of, the reader's trie with
// its two-character steps, and the writers' tables of single kana, pairs, and how ん, っ,
// marks and long vowels are written.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "kana/classic/kana_tables.h"
#include "kana/kana_ranges.h"
#include "kana/styles/latin_marks.h"
#include "kana/styles/romaji_spellings.h"

namespace kana::romaji_tables {

inline constexpr char32_t kLongMark = U'ー';

// The characters that spellings are made of, each as a class: 0 for every other character,
// 1 … 26 for a … z in either case, then the apostrophes, the nine input-method marks and the
// five long vowels (a macron or circumflex vowel, either case).
inline constexpr int kApostrophe = 27;
inline constexpr int kFirstMark = 28;  // - . , [ ] ~ ? ! / (- first: a word's character)
inline constexpr std::u32string_view kMarks = U"-.,[]~?!/";
inline constexpr int kFirstLong = kFirstMark + static_cast<int>(kMarks.size());  // ā ī ū ē ō
inline constexpr int kClasses = kFirstLong + 5;
inline constexpr std::u32string_view kVowels = U"aiueo";

constexpr int LetterClass(char32_t c) {
  const char32_t folded = (c | 0x20) - (U'a' - 1);
  return folded >= 1 && folded <= 26 ? static_cast<int>(folded) : 0;
}

// The long vowels, five to a row in the order of kVowels.
inline constexpr std::u32string_view kLongVowels = U"āīūēōĀĪŪĒŌâîûêôÂÎÛÊÔ";

// Index into kVowels of a long vowel, or -1.
constexpr int LongVowel(char32_t c) {
  const std::size_t k = kLongVowels.find(c);
  return k == std::u32string_view::npos ? -1 : static_cast<int>(k % kVowels.size());
}

constexpr int ClassOf(char32_t c) {
  if (const int letter = LetterClass(c)) return letter;
  if (c == U'\'' || c == U'’') return kApostrophe;
  if (c < 0x80) {
    const std::size_t mark = kMarks.find(c);
    return mark == std::u32string_view::npos ? 0 : kFirstMark + static_cast<int>(mark);
  }
  const int vowel = LongVowel(c);
  return vowel < 0 ? 0 : kFirstLong + vowel;
}

// Latin-1 and Latin Extended-A (which hold every long vowel) by a table, the rest by ClassOf.
inline constexpr char32_t kTabledClasses = 0x180;
constexpr std::array<std::uint8_t, kTabledClasses> BuildClassTable() {
  std::array<std::uint8_t, kTabledClasses> table{};
  for (char32_t c = 0; c < kTabledClasses; ++c) table[c] = static_cast<std::uint8_t>(ClassOf(c));
  return table;
}
inline constexpr auto kClassTable = BuildClassTable();

inline std::size_t Class(char32_t c) {
  return c < kTabledClasses ? kClassTable[c] : c == U'’' ? kApostrophe : 0;
}
static_assert(ClassOf(U'’') == kApostrophe && ClassOf(U'ー') == 0 && ClassOf(U'〜') == 0);

// What a matched spelling appends, to each script, and how many of its characters it reads.
// Every character that a spelling gives lies in one block of 256 code points with the others
// of its spelling (the kana and marks of U+3000 … U+30FF, or one mark of its own: ？ ！ in
// U+FF00 …, ← ↓ ↑ → in U+2100 …, … ‥ in U+2000 …), so each is kept as its low byte, and the
// block once for the spelling (the code points' high byte, alike for both scripts).
inline constexpr std::size_t kMostKana = 3;
inline constexpr char32_t kKanaBlock = 0x3000;
struct Entry {
  std::array<std::uint8_t, kMostKana> hiragana{};
  std::array<std::uint8_t, kMostKana> katakana{};
  std::uint8_t length = 0;
  std::uint8_t consumed = 1;
  std::uint8_t block = kKanaBlock >> 8;  // the characters are block << 8 | their low byte
};

constexpr std::uint8_t LowByte(char32_t c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t BlockOf(char32_t c) {
  if (c < 0x100 || c > 0xFFFF) throw "a spelling's character outside U+0100 … U+FFFF";
  return static_cast<std::uint8_t>(c >> 8);
}

// The longest spelling is four characters (xtsu); a node's `entry` is 1 + the index of the
// spelling that ends there, or 0.
inline constexpr std::size_t kLongestSpelling = 4;
struct Node {
  std::array<std::uint16_t, kClasses> next{};
  std::uint16_t entry = 0;
  bool leaf = true;  // no spelling goes on from here
};

inline constexpr std::size_t kMaxNodes = 1024;
inline constexpr std::size_t kMaxEntries = 640;

// What the first two characters decide, for every pair of classes: most spellings are one or
// two characters long, so most positions cost one lookup.
struct Step {
  Entry entry;             // the longest spelling within the two (length 0: copy one as typed)
  bool start = false;      // some spelling starts with the first character
  std::uint16_t node = 0;  // the node of both characters if a longer spelling may follow
};
static_assert(sizeof(Step) == 12);

// The characters of a word (kana/styles/romaji_spellings.h, WordRow): the letters, the
// apostrophes, the hyphen and the long vowels.
constexpr std::array<bool, kClasses> BuildInWord() {
  std::array<bool, kClasses> in{};
  for (std::size_t cls = 1; cls <= kApostrophe; ++cls) in[cls] = true;
  in[static_cast<std::size_t>(ClassOf(U'-'))] = true;
  for (std::size_t cls = kFirstLong; cls < kClasses; ++cls) in[cls] = true;
  return in;
}
inline constexpr std::array<bool, kClasses> kInWord = BuildInWord();
// After a word row, an apostrophe ends the word (a closing quote: ‘o’), where before one it is
// of the word (n'): the characters that a word goes on with.
constexpr std::array<bool, kClasses> BuildGoesOn() {
  std::array<bool, kClasses> on = kInWord;
  on[kApostrophe] = false;
  return on;
}
inline constexpr std::array<bool, kClasses> kGoesOn = BuildGoesOn();

// The classes after which a word row may start, in any style: every class not of a word,
// and those of some row's `also_after` (WordEntry::after says which rows). A constant, so that
// the reader asks it of the character before each step without a load.
constexpr std::array<bool, kClasses> BuildWordStartsAfter() {
  std::array<bool, kClasses> after{};
  for (std::size_t cls = 0; cls < kClasses; ++cls) after[cls] = !kInWord[cls];
  for (const spellings::WordRow& row : spellings::kWordRows) {
    for (char32_t c : row.also_after) after[static_cast<std::size_t>(ClassOf(c))] = true;
  }
  return after;
}
inline constexpr std::array<bool, kClasses> kWordStartsAfter = BuildWordStartsAfter();

// What a word row gives: its kana to each script (at most kMostWordKana), how many
// characters it reads, whether the word must end with it, and the classes, as bits, of the
// characters that may stand before it (every class not of a word, and its `also_after`).
inline constexpr std::size_t kMostWordKana = 5;
// The longest spelling of a word row, in bytes of UTF-8: how far a word's start is looked
// past, and so how much a streaming reader may leave for the next slice before a word.
inline constexpr std::size_t kLongestWordBytes = 12;
struct WordEntry {
  std::array<char32_t, kMostWordKana> hiragana{};
  std::array<char32_t, kMostWordKana> katakana{};
  std::uint8_t length = 0;
  std::uint8_t consumed = 0;
  bool whole = false;
  std::uint64_t after = 0;
};

// Whether the row `e` holds where a character of class `before` stands before it and one of
// class `next` (0 at the end of the text) follows it.
constexpr bool WordHolds(const WordEntry& e, std::size_t before, std::size_t next) {
  return (e.after >> before & 1) != 0 && (!e.whole || !kGoesOn[next]);
}

struct WordNode {
  std::array<std::uint16_t, kClasses> next{};
  std::uint8_t entry = 0;  // 1 + the index of the row that ends here, or 0
  bool leaf = true;
};

// The word rows of a style as a trie of classes. `starts`: the classes a row starts with.
inline constexpr std::size_t kMaxWordNodes = 512;
inline constexpr std::size_t kMaxWordEntries = 128;  // (WordNode::entry is a byte)
struct WordTrie {
  std::array<WordNode, kMaxWordNodes> nodes{};
  std::array<WordEntry, kMaxWordEntries> entries{};
  std::array<bool, kClasses> starts{};
  // The classes, as bits, that may come third where a word starts with two classes and a row
  // holds.
  std::array<std::array<std::uint64_t, kClasses>, kClasses> thirds{};
  std::size_t node_count = 1;
  std::size_t entry_count = 0;
};

constexpr std::size_t Utf8Bytes(std::u32string_view s) {
  std::size_t bytes = 0;
  for (char32_t c : s) bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return bytes;
}

constexpr WordTrie BuildWordTrie(std::uint8_t style) {
  WordTrie trie;
  for (const spellings::WordRow& row : spellings::kWordRows) {
    if ((row.styles & style) == 0) continue;
    if (Utf8Bytes(row.spelling) > kLongestWordBytes) throw "a word row longer than its bound";
    if (row.kana.size() > kMostWordKana) throw "a word row with too many kana";
    const char32_t end = row.spelling.back();
    if (kVowels.find(end) == std::u32string_view::npos && LongVowel(end) < 0) {
      throw "a word row that does not end in a vowel";
    }
    static_assert(kClasses <= 64);
    std::uint64_t before = 0;
    for (std::size_t cls = 0; cls < kClasses; ++cls) {
      if (!kInWord[cls]) before |= std::uint64_t{1} << cls;
    }
    for (char32_t c : row.also_after) {
      const auto cls = static_cast<std::size_t>(ClassOf(c));
      if (!kInWord[cls]) throw "a word row's character before it that is not of a word";
      before |= std::uint64_t{1} << cls;
    }
    const auto first = static_cast<std::size_t>(ClassOf(row.spelling[0]));
    // The classes that may follow the row where it holds: any, or none of a word.
    std::uint64_t after = 0;
    for (std::size_t cls = 0; cls < kClasses; ++cls) {
      if (!row.whole || !kGoesOn[cls]) after |= std::uint64_t{1} << cls;
    }
    for (std::size_t second = 0; second < kClasses; ++second) {
      std::uint64_t& thirds = trie.thirds[first][second];
      if (row.spelling.size() == 1) {
        if ((after >> second & 1) != 0) thirds = ~std::uint64_t{0};
      } else if (static_cast<int>(second) == ClassOf(row.spelling[1])) {
        thirds |= row.spelling.size() == 2 ? after : std::uint64_t{1} << ClassOf(row.spelling[2]);
      }
    }
    std::size_t node = 0;
    for (char32_t c : row.spelling) {
      const auto cls = static_cast<std::size_t>(ClassOf(c));
      if (cls == 0) throw "a word row with a character that no spelling reads";
      if (node == 0) trie.starts[cls] = true;
      trie.nodes[node].leaf = false;
      if (trie.nodes[node].next[cls] == 0) {
        if (trie.node_count == kMaxWordNodes) throw "too many word prefixes";
        trie.nodes[node].next[cls] = static_cast<std::uint16_t>(trie.node_count++);
      }
      node = trie.nodes[node].next[cls];
    }
    if (trie.nodes[node].entry != 0) throw "a word row is listed twice for one style";
    if (trie.entry_count == kMaxWordEntries) throw "too many word rows";
    WordEntry& e = trie.entries[trie.entry_count++];
    for (char32_t c : row.kana) {
      if (c < 0x800 || c > 0xFFFF) throw "a word row's kana beyond three bytes of UTF-8";
      e.hiragana[e.length] = c;
      e.katakana[e.length] = KatakanaOf(c);
      ++e.length;
    }
    e.consumed = static_cast<std::uint8_t>(row.spelling.size());
    e.whole = row.whole;
    e.after = before;
    trie.nodes[node].entry = static_cast<std::uint8_t>(trie.entry_count);
  }
  return trie;
}

struct Trie {
  std::array<Node, kMaxNodes> nodes{};
  std::array<std::array<Step, kClasses>, kClasses> steps{};
  std::array<Entry, kMaxEntries> entries{};
  std::size_t node_count = 1;  // node 0 is the root
  std::size_t entry_count = 0;
  // Classes that some spelling reads further than: the matcher may look past them.
  std::array<bool, kClasses> looks_past{};
  // What the style reads otherwise at the start of a word.
  WordTrie words;
  // The classes that end a run of characters copied as typed: those that start a spelling,
  // and where the style reads words, those of a word.
  std::array<bool, kClasses> ends_run{};

  constexpr void Add(const std::array<int, kLongestSpelling>& classes, std::size_t length,
                     std::u32string_view kana, int long_vowel, std::size_t reread) {
    std::size_t node = 0;
    for (std::size_t k = 0; k < length; ++k) {
      const auto cls = static_cast<std::size_t>(classes[k]);
      if (k + 1 < length) looks_past[cls] = true;
      nodes[node].leaf = false;
      if (nodes[node].next[cls] == 0) {
        if (node_count == kMaxNodes) throw "too many spelling prefixes";
        nodes[node].next[cls] = static_cast<std::uint16_t>(node_count++);
      }
      node = nodes[node].next[cls];
    }
    if (nodes[node].entry != 0) throw "a spelling is listed twice for one style";
    if (entry_count == kMaxEntries) throw "too many spellings";
    Entry& e = entries[entry_count++];
    e.block = BlockOf(kana[0]);
    for (char32_t c : kana) {
      if (BlockOf(c) != e.block || BlockOf(KatakanaOf(c)) != e.block) {
        throw "a spelling's characters in more than one block";
      }
      e.hiragana[e.length] = LowByte(c);
      e.katakana[e.length] = LowByte(KatakanaOf(c));
      ++e.length;
    }
    if (long_vowel >= 0) {
      // Hiragana lengthens o with う, every other vowel with itself; katakana with ー.
      constexpr std::u32string_view kLengthening = U"あいうえう";
      e.hiragana[e.length] = LowByte(kLengthening[static_cast<std::size_t>(long_vowel)]);
      e.katakana[e.length] = LowByte(kLongMark);
      ++e.length;
    }
    e.consumed = static_cast<std::uint8_t>(length - reread);
    nodes[node].entry = static_cast<std::uint16_t>(entry_count);
  }
};

constexpr Trie BuildTrie(const spellings::StyleRow& style) {
  Trie trie;
  trie.words = BuildWordTrie(style.rows);
  for (const spellings::ReadRow& row : spellings::kReadRows) {
    if ((row.styles & style.rows) == 0) continue;
    std::array<int, kLongestSpelling> classes{};
    const std::size_t length = row.spelling.size();
    for (std::size_t k = 0; k < length; ++k) classes[k] = ClassOf(row.spelling[k]);
    trie.Add(classes, length, row.kana, -1, row.reread);
    // A style that reads long vowels reads the same spelling with its final vowel long;
    // where that vowel is read again (nnā leaves nā), the length goes with it.
    const std::size_t vowel = kVowels.find(row.spelling.back());
    if (!style.long_vowels_read.empty() && vowel != std::u32string_view::npos) {
      classes[length - 1] = kFirstLong + static_cast<int>(vowel);
      trie.Add(classes, length, row.kana, row.reread == 0 ? static_cast<int>(vowel) : -1,
               row.reread);
    }
  }
  for (char32_t c : spellings::kDoubled) {
    trie.Add({LetterClass(c), LetterClass(c)}, 2, U"っ", -1, 1);
  }
  for (std::size_t first = 0; first < kClasses; ++first) {
    const std::size_t one = trie.nodes[0].next[first];
    if (one == 0) continue;
    for (std::size_t second = 0; second < kClasses; ++second) {
      Step& step = trie.steps[first][second];
      step.start = true;
      std::uint16_t entry = trie.nodes[one].entry;
      if (const std::size_t two = trie.nodes[one].next[second]; two != 0) {
        if (trie.nodes[two].entry != 0) entry = trie.nodes[two].entry;
        if (!trie.nodes[two].leaf) step.node = static_cast<std::uint16_t>(two);
      }
      if (entry != 0) step.entry = trie.entries[entry - 1u];
    }
  }
  for (std::size_t cls = 0; cls < kClasses; ++cls) {
    trie.ends_run[cls] =
        trie.nodes[0].next[cls] != 0 || (trie.words.entry_count != 0 && kInWord[cls]);
  }
  return trie;
}

inline constexpr Trie kHepburnTrie = BuildTrie(spellings::kHepburnRow);
inline constexpr Trie kImeTrie = BuildTrie(spellings::kImeRow);
inline constexpr Trie kKunreiTrie = BuildTrie(spellings::kKunreiRow);
inline constexpr Trie kNihonTrie = BuildTrie(spellings::kNihonRow);
inline constexpr Trie kPassportTrie = BuildTrie(spellings::kPassportRow);
// Each style's trie, in the order of RomajiStyle (classic has none).
inline constexpr const Trie* kTries[] = {nullptr,      &kHepburnTrie, &kImeTrie,
                                         &kKunreiTrie, &kNihonTrie,   &kPassportTrie};

// No spelling goes on after a vowel: a text may be cut after one (CanCutAfterInStyle).
constexpr bool LooksPastAVowel(const Trie& trie) {
  for (char32_t v : kVowels) {
    if (trie.looks_past[static_cast<std::size_t>(LetterClass(v))]) return true;
  }
  return false;
}
static_assert(!LooksPastAVowel(kHepburnTrie) && !LooksPastAVowel(kImeTrie) &&
              !LooksPastAVowel(kKunreiTrie) && !LooksPastAVowel(kNihonTrie) &&
              !LooksPastAVowel(kPassportTrie));
static_assert(kHepburnTrie.looks_past[static_cast<std::size_t>(LetterClass(U'n'))]);

// Writing: each kana looked up once; っ and ん look ahead, a small kana looks back.

inline constexpr char32_t kFirstKana = U'ぁ';
inline constexpr char32_t kLastKana = U'ゖ';
inline constexpr std::size_t kKanaCount = kLastKana - kFirstKana + 1;
inline constexpr std::u32string_view kSmallKana =
    U"ぁぃぅぇぉゃゅょゎ";  // what joins a kana before it

// 1 + the kana's place in ぁ … ゖ, or 0.
constexpr std::size_t KanaIndex(char32_t c) {
  return c >= kFirstKana && c <= kLastKana ? c - kFirstKana + 1 : 0;
}

inline constexpr std::uint8_t kNoVowel = 5;

constexpr std::uint8_t VowelIndex(char32_t c) {
  const std::size_t k = kVowels.find(c);
  return k == std::u32string_view::npos ? kNoVowel : static_cast<std::uint8_t>(k);
}

constexpr bool IsVowel(char32_t c) { return VowelIndex(c) != kNoVowel; }

// A spelling of lower-case ASCII, padded so that all four can be copied.
struct Spelling {
  std::array<std::uint8_t, 4> text{};
  std::uint8_t length = 0;
  std::uint8_t vowel = kNoVowel;  // the vowel it ends in, by its index in kVowels
};

constexpr Spelling MakeSpelling(std::u32string_view s) {
  Spelling sp;
  for (char32_t c : s) {
    if (c >= 0x80 || sp.length == 4) throw "a written spelling is at most four ASCII letters";
    sp.text[sp.length++] = static_cast<std::uint8_t>(c);
  }
  sp.vowel = VowelIndex(s.back());
  return sp;
}

// The vowels, by their index in kVowels, that the vowel kana c lengthens as the kana after
// them in a style's merged pairs (StyleRow::merged: "oう" is う after o).
constexpr unsigned Lengthens(char32_t c, std::u32string_view merged) {
  unsigned bits = 0;
  for (std::size_t k = 0; k + 1 < merged.size(); k += 2) {
    if (merged[k + 1] == c) bits |= 1u << VowelIndex(merged[k]);
  }
  return bits;
}

// One hiragana as the writers see it: its own spelling; flags for っ and ん, which depend on
// what follows, for the small kana that may join the kana before them, and, from bit
// kLengthensShift on, Lengthens of the kana; and, for those small kana (ぁ ぃ ぅ ぇ ぉ ゃ ゅ
// ょ), their column in the pair table (every other character has the column kNoPair, which
// is empty).
inline constexpr std::uint8_t kIsSmallTsu = 1;
inline constexpr std::uint8_t kIsN = 2;
inline constexpr std::uint8_t kJoins = 4;
inline constexpr unsigned kLengthensShift = 3;
inline constexpr std::size_t kNoPair = kSmallKana.size();
struct Kana {
  Spelling single;
  std::uint8_t flags = 0;
  std::uint8_t small = kNoPair;
};
static_assert(sizeof(Kana) == 8);
static_assert(kLengthensShift + kNoVowel >= 8);  // "no vowel" reads a bit past the flags

// The first letter of what follows a ん or a っ, as the writers see it (0 at the end, a
// lower-case letter, an apostrophe, a mark's key, or any other character), by its slot in
// the tables below: ASCII by itself, ’ and every other character after it.
inline constexpr std::size_t kCurlyApostropheSlot = 0x80;
inline constexpr std::size_t kOtherSlot = 0x81;
inline constexpr std::size_t kNextSlots = 0x82;
constexpr std::size_t NextSlot(char32_t next) {
  return next < 0x80 ? next : next == U'’' ? kCurlyApostropheSlot : kOtherSlot;
}

// A long vowel as the writers put it in place of the plain vowel written last: the
// character, and its UTF-8 (one or two bytes).
struct LongVowelText {
  char32_t c = 0;
  std::array<unsigned char, 2> utf8{};
  std::uint8_t length = 0;  // 0: the style writes no long vowel
};

constexpr LongVowelText MakeLongVowel(char32_t c) {
  LongVowelText v;
  v.c = c;
  if (c < 0x80) {
    v.utf8 = {static_cast<unsigned char>(c), 0};
    v.length = 1;
  } else if (c < 0x800) {
    v.utf8 = {static_cast<unsigned char>(0xC0 | c >> 6),
              static_cast<unsigned char>(0x80 | (c & 0x3F))};
    v.length = 2;
  } else {
    throw "a long vowel beyond two bytes of UTF-8";
  }
  return v;
}

// How a style writes a mark: one character (its key, or a printed mark), or an input method's
// z-key, z and a second ASCII character; `first` 0: the mark stays as it is.
struct MarkText {
  char32_t first = 0;
  char32_t second = 0;  // 0: one character
};

// The full-width forms of ASCII's printable characters (！ … ～), U+FF01 … U+FF5E.
inline constexpr char32_t kFirstFullWidth = U'\uFF01';
inline constexpr char32_t kLastFullWidth = U'\uFF5E';
inline constexpr char32_t kFullWidthOffset = kFirstFullWidth - U'!';
inline constexpr std::size_t kFullWidthCount = kLastFullWidth - kFirstFullWidth + 1;
// The marks that a style writes beyond U+3000 … U+30FF and the full-width forms lie in
// U+2000 … U+2FFF (… ‥ ← ↓ ↑ →), a few to a style.
inline constexpr char32_t kFirstOtherMark = U'\u2000';
inline constexpr std::size_t kMostOtherMarks = 8;

struct WriteTable {
  std::array<Kana, kKanaCount + 1> kana{};  // entry 0: not hiragana
  std::array<std::array<Spelling, kNoPair + 1>, kKanaCount + 1> pair{};
  // Whether a ん or っ before the kana sees the first letter of its own spelling, whatever
  // follows it: true for every kana but っ, ん and those whose pairs start otherwise (い, う).
  std::array<bool, kKanaCount + 1> first_is_own{};
  // How ん is written before each first letter (NextSlot; 0 is the end).
  std::array<Spelling, kNextSlots> n_before{};
  // The letter that a っ writes before a syllable that starts with each ASCII character, or 0
  // where there is nothing to double; then it writes `small_tsu_alone`.
  std::array<char32_t, 0x80> small_tsu_letter{};
  Spelling small_tsu_alone;
  // How the style writes each mark of U+3000 … U+30FF, by its low byte, each full-width form,
  // and the few marks of U+2000 … U+2FFF it writes.
  std::array<MarkText, 0x100> mark_key{};
  std::array<MarkText, kFullWidthCount> full_width_key{};
  std::array<char32_t, kMostOtherMarks> other_mark{};
  std::array<MarkText, kMostOtherMarks> other_mark_key{};
  std::size_t other_mark_count = 0;
  // Whether 。、？！ are written as Latin marks with a blank before a word after them (and the
  // quotes of `marks` with blanks outside them), and the full-width forms as ASCII.
  bool printed = false;
  // The long vowels, by their index in kVowels.
  std::array<LongVowelText, 5> long_vowel{};
};

constexpr bool Contains(std::u32string_view set, char32_t c) {
  return set.find(c) != std::u32string_view::npos;
}

constexpr void SetMark(WriteTable& table, char32_t mark, MarkText text) {
  if (mark >= kKanaBlock && mark <= kKanaBlock + 0xFF) {
    table.mark_key[mark - kKanaBlock] = text;
  } else if (mark >= kFirstFullWidth && mark <= kLastFullWidth) {
    table.full_width_key[mark - kFirstFullWidth] = text;
  } else if (mark >= kFirstOtherMark && mark < kKanaBlock) {
    if (table.other_mark_count == kMostOtherMarks) throw "too many marks beyond the kana block";
    table.other_mark[table.other_mark_count] = mark;
    table.other_mark_key[table.other_mark_count++] = text;
  } else {
    throw "a mark outside U+2000 … U+30FF and the full-width forms";
  }
}

constexpr WriteTable BuildWriteTable(const spellings::StyleRow& style) {
  WriteTable table;
  for (const spellings::WriteRow& row : spellings::kWriteRows) {
    if ((row.styles & style.rows) == 0) continue;
    const std::size_t first = KanaIndex(row.kana[0]);
    if (first == 0) throw "a write row that is not hiragana";
    std::size_t small = kNoPair;
    if (row.kana.size() > 1) {
      small = kSmallKana.find(row.kana[1]);
      if (row.kana.size() > 2 || small == std::u32string_view::npos) {
        throw "a pair must end in a small kana";
      }
    }
    Spelling& spelling = small == kNoPair ? table.kana[first].single : table.pair[first][small];
    if (spelling.length != 0) throw "a kana is written twice in one style";
    spelling = MakeSpelling(row.spelling);
  }
  for (std::size_t k = 1; k <= kKanaCount; ++k) {
    const char32_t c = kFirstKana + static_cast<char32_t>(k - 1);
    Kana& kana = table.kana[k];
    kana.flags =
        static_cast<std::uint8_t>((c == kSmallTsu ? kIsSmallTsu : 0) | (c == kN ? kIsN : 0) |
                                  Lengthens(c, style.merged) << kLengthensShift);
    if ((kana.flags & (kIsSmallTsu | kIsN)) == 0 && kana.single.length == 0) {
      throw "a kana without a spelling";
    }
    if (const std::size_t small = kSmallKana.find(c); small != std::u32string_view::npos) {
      kana.small = static_cast<std::uint8_t>(small);
      kana.flags |= kJoins;
      // The writers take a small kana's pair for the kana before without asking whether it
      // lengthens that kana's vowel.
      if ((kana.flags >> kLengthensShift) != 0) throw "a small kana that lengthens a vowel";
    }
    bool own = (kana.flags & (kIsSmallTsu | kIsN)) == 0;
    for (const Spelling& pair : table.pair[k]) {
      if (pair.length != 0 && pair.text[0] != kana.single.text[0]) own = false;
    }
    table.first_is_own[k] = own;
  }
  const Spelling apart = MakeSpelling(U"n'");
  const Spelling doubled = MakeSpelling(U"nn");
  const Spelling single = MakeSpelling(U"n");
  const Spelling as_m = MakeSpelling(U"m");
  table.n_before[0] = MakeSpelling(style.n_at_end);
  for (std::size_t slot = 1; slot < kNextSlots; ++slot) {
    const char32_t next = slot == kCurlyApostropheSlot ? U'’'
                          : slot == kOtherSlot         ? U'\uFFFF'
                                                       : static_cast<char32_t>(slot);
    table.n_before[slot] = Contains(style.n_apart_before, next)     ? apart
                           : Contains(style.n_doubled_before, next) ? doubled
                           : Contains(style.n_as_m_before, next)    ? as_m
                                                                    : single;
  }
  for (char32_t c = U'b'; c <= U'z'; ++c) {
    if (IsVowel(c) || c == U'n' || Contains(style.small_tsu_keeps, c)) continue;
    table.small_tsu_letter[c] = c;
  }
  for (std::size_t k = 0; k + 1 < style.small_tsu_pairs.size(); k += 2) {
    table.small_tsu_letter[style.small_tsu_pairs[k]] = style.small_tsu_pairs[k + 1];
  }
  table.small_tsu_alone = MakeSpelling(style.small_tsu_alone);
  table.printed = style.printed;
  if (style.printed) {
    for (char32_t c = kFirstFullWidth; c <= kLastFullWidth; ++c) {
      SetMark(table, c, {c - kFullWidthOffset});
    }
    for (char32_t c : kJapaneseMarks) SetMark(table, c, {LatinMark(c)});
  }
  for (std::size_t k = 0; k + 1 < style.marks.size(); k += 2) {
    SetMark(table, style.marks[k], {style.marks[k + 1]});
  }
  for (std::size_t k = 0; k + 1 < style.z_marks.size(); k += 2) {
    if (style.z_marks[k + 1] >= 0x80) throw "a z-key is ASCII";
    SetMark(table, style.z_marks[k], {U'z', style.z_marks[k + 1]});
  }
  if (!style.long_vowels.empty() && style.long_vowels.size() != kVowels.size()) {
    throw "a style writes five long vowels or none";
  }
  if (style.long_vowels.empty() && !style.merged.empty()) throw "a merged pair needs long vowels";
  for (std::size_t v = 0; v < style.long_vowels.size(); ++v) {
    table.long_vowel[v] = MakeLongVowel(style.long_vowels[v]);
  }
  return table;
}

inline constexpr WriteTable kHepburnWrite = BuildWriteTable(spellings::kHepburnRow);
inline constexpr WriteTable kImeWrite = BuildWriteTable(spellings::kImeRow);
inline constexpr WriteTable kKunreiWrite = BuildWriteTable(spellings::kKunreiRow);
inline constexpr WriteTable kNihonWrite = BuildWriteTable(spellings::kNihonRow);
inline constexpr WriteTable kPassportWrite = BuildWriteTable(spellings::kPassportRow);
inline constexpr WriteTable kPronunciationWrite = BuildWriteTable(spellings::kPronunciationRow);
inline constexpr WriteTable kPassportPronunciationWrite =
    BuildWriteTable(spellings::kPassportPronunciationRow);
// Each style's writer table, in the order of RomajiStyle (classic has none).
inline constexpr const WriteTable* kWriteTables[] = {
    nullptr, &kHepburnWrite, &kImeWrite, &kKunreiWrite, &kNihonWrite, &kPassportWrite};

// write.template operator()<table>() for the table of the style at `style` in kWriteTables
// (one that has a table), given as a constant: the writers are compiled for each style.
template <std::size_t kStyle = 1, class Write>
decltype(auto) WithWriteTable(std::size_t style, Write&& write) {
  if constexpr (kStyle + 1 < std::size(kWriteTables)) {
    if (style != kStyle) return WithWriteTable<kStyle + 1>(style, write);
  }
  return write.template operator()<*kWriteTables[kStyle]>();
}

// How the style writes c where c is a mark of the style (`first` 0 for any other character).
// Every mark lies at U+2000 or beyond, so ASCII, the most common other character, is told
// apart first.
constexpr MarkText MarkKey(const WriteTable& table, char32_t c) {
  if (c < kFirstOtherMark) return {};
  if (c < kKanaBlock) {
    for (std::size_t k = 0; k < table.other_mark_count; ++k) {
      if (table.other_mark[k] == c) return table.other_mark_key[k];
    }
    return {};
  }
  if (c <= kKanaBlock + 0xFF) return table.mark_key[c - kKanaBlock];
  if (c >= kFirstFullWidth && c <= kLastFullWidth) return table.full_width_key[c - kFirstFullWidth];
  return {};
}

// Whether the style writes c as a Latin mark or closing quote that takes a blank before a
// word after it.
constexpr bool SpacedMark(const WriteTable& table, char32_t c) {
  return table.printed && ClosesWithBlank(MarkKey(table, c).first);
}

// Whether the style writes c as an opening quote that takes a blank after a word before it.
constexpr bool OpeningMark(const WriteTable& table, char32_t c) {
  return table.printed && OpensWithBlank(MarkKey(table, c).first);
}

// Below this, no character is read by the writers: it is copied as it is.
inline constexpr char32_t kFirstRead = kFirstOtherMark;
static_assert(kIdeographicSpace >= kFirstRead && U'、' >= kFirstRead && U'。' >= kFirstRead &&
              U'「' >= kFirstRead && U'〜' >= kFirstRead && kLongMark >= kFirstRead &&
              U'‥' >= kFirstRead && U'→' >= kFirstRead);

}  // namespace kana::romaji_tables
