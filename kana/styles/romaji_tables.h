#pragma once
// The compiled tables of the hepburn and ime styles, built at compile time from the rows of
// kana/romaji_spellings.h and shared by the readers and writers on code points
// (kana/romaji_style.cpp) and on UTF-8 (kana/utf8_romaji_style.cpp): the character classes
// that spellings are made of, the reader's trie with its two-character steps, and the
// writers' tables of single kana and pairs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kana/classic/kana_tables.h"
#include "kana/styles/romaji_spellings.h"

namespace kana::romaji_tables {

inline constexpr char32_t kLongMark = U'ー';

// The characters that spellings are made of, each as a class: 0 for every other character,
// 1 … 26 for a … z in either case, then the apostrophes, the six input-method marks and the
// five long vowels (a macron or circumflex vowel, either case).
inline constexpr int kApostrophe = 27;
inline constexpr int kFirstMark = 28;  // - . , [ ] ~
inline constexpr std::u32string_view kMarks = U"-.,[]~";
inline constexpr int kFirstLong = kFirstMark + 6;  // ā ī ū ē ō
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
// Every kana and mark that a spelling gives lies in U+3000 … U+30FF, so each is kept as its
// low byte.
inline constexpr std::size_t kMostKana = 3;
inline constexpr char32_t kKanaBlock = 0x3000;
struct Entry {
  std::array<std::uint8_t, kMostKana> hiragana{};
  std::array<std::uint8_t, kMostKana> katakana{};
  std::uint8_t length = 0;
  std::uint8_t consumed = 1;
};

constexpr std::uint8_t LowByte(char32_t kana) {
  if (kana < kKanaBlock || kana > kKanaBlock + 0xFF)
    throw "a spelling's kana outside U+3000 … U+30FF";
  return static_cast<std::uint8_t>(kana - kKanaBlock);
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

constexpr char32_t KatakanaOf(char32_t c) {
  return c >= U'ぁ' && c <= U'ゖ' ? c + 0x60 : c == U'ゝ' || c == U'ゞ' ? c + 0x60 : c;
}

// What the first two characters decide, for every pair of classes: most spellings are one or
// two characters long, so most positions cost one lookup.
struct Step {
  Entry entry;             // the longest spelling within the two (length 0: copy one as typed)
  bool start = false;      // some spelling starts with the first character
  std::uint16_t node = 0;  // the node of both characters if a longer spelling may follow
};
static_assert(sizeof(Step) == 12);

struct Trie {
  std::array<Node, kMaxNodes> nodes{};
  std::array<std::array<Step, kClasses>, kClasses> steps{};
  std::array<Entry, kMaxEntries> entries{};
  std::size_t node_count = 1;  // node 0 is the root
  std::size_t entry_count = 0;
  // Classes that some spelling reads further than: the matcher may look past them.
  std::array<bool, kClasses> looks_past{};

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
    for (char32_t c : kana) {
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

constexpr Trie BuildTrie(std::uint8_t style) {
  Trie trie;
  for (const spellings::ReadRow& row : spellings::kReadRows) {
    if ((row.styles & style) == 0) continue;
    std::array<int, kLongestSpelling> classes{};
    const std::size_t length = row.spelling.size();
    for (std::size_t k = 0; k < length; ++k) classes[k] = ClassOf(row.spelling[k]);
    trie.Add(classes, length, row.kana, -1, row.reread);
    // Hepburn reads the same spelling with its final vowel long; where that vowel is read
    // again (nnā leaves nā), the length goes with it.
    const std::size_t vowel = kVowels.find(row.spelling.back());
    if (style == spellings::kHepburn && vowel != std::u32string_view::npos) {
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
  return trie;
}

inline constexpr Trie kHepburnTrie = BuildTrie(spellings::kHepburn);
inline constexpr Trie kImeTrie = BuildTrie(spellings::kIme);
static_assert(kHepburnTrie.node_count <= kMaxNodes && kImeTrie.entry_count <= kMaxEntries);

// No spelling goes on after a vowel: a text may be cut after one (CanCutAfterInStyle).
constexpr bool LooksPastAVowel(const Trie& trie) {
  for (char32_t v : kVowels) {
    if (trie.looks_past[static_cast<std::size_t>(LetterClass(v))]) return true;
  }
  return false;
}
static_assert(!LooksPastAVowel(kHepburnTrie) && !LooksPastAVowel(kImeTrie));
static_assert(kHepburnTrie.looks_past[static_cast<std::size_t>(LetterClass(U'n'))]);

// Writing: each kana looked up once; っ and ん look ahead, a small kana looks back.

inline constexpr char32_t kFirstKana = U'ぁ';
inline constexpr char32_t kLastKana = U'ゖ';
inline constexpr std::size_t kKanaCount = kLastKana - kFirstKana + 1;
inline constexpr std::u32string_view kSmallKana =
    U"ぁぃぅぇぉゃゅょ";  // what joins a kana before it

// 1 + the kana's place in ぁ … ゖ, or 0.
constexpr std::size_t KanaIndex(char32_t c) {
  return c >= kFirstKana && c <= kLastKana ? c - kFirstKana + 1 : 0;
}

inline constexpr std::uint8_t kNoVowel = 5;

constexpr std::uint8_t VowelIndex(char32_t c) {
  const std::size_t k = kVowels.find(c);
  return k == std::u32string_view::npos ? kNoVowel : static_cast<std::uint8_t>(k);
}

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
// them: う after o and u, お after o, あ after a, え after e.
constexpr unsigned Lengthens(char32_t c) {
  return c == U'う'   ? 1u << VowelIndex(U'o') | 1u << VowelIndex(U'u')
         : c == U'お' ? 1u << VowelIndex(U'o')
         : c == U'あ' ? 1u << VowelIndex(U'a')
         : c == U'え' ? 1u << VowelIndex(U'e')
                      : 0u;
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

struct WriteTable {
  std::array<Kana, kKanaCount + 1> kana{};  // entry 0: not hiragana
  std::array<std::array<Spelling, kNoPair + 1>, kKanaCount + 1> pair{};
  // Whether a ん or っ before the kana sees the first letter of its own spelling, whatever
  // follows it: true for every kana but っ, ん and those whose pairs start otherwise (い, う).
  std::array<bool, kKanaCount + 1> first_is_own{};
};

constexpr WriteTable BuildWriteTable(bool ime) {
  WriteTable table;
  for (const spellings::WriteRow& row : spellings::kWriteRows) {
    const std::u32string_view spelling = ime ? row.ime : row.hepburn;
    if (spelling.empty()) continue;
    const std::size_t first = KanaIndex(row.kana[0]);
    if (first == 0) throw "a write row that is not hiragana";
    if (row.kana.size() == 1) {
      table.kana[first].single = MakeSpelling(spelling);
    } else {
      const std::size_t small = kSmallKana.find(row.kana[1]);
      if (small == std::u32string_view::npos) throw "a pair must end in a small kana";
      table.pair[first][small] = MakeSpelling(spelling);
    }
  }
  for (std::size_t k = 1; k <= kKanaCount; ++k) {
    const char32_t c = kFirstKana + static_cast<char32_t>(k - 1);
    Kana& kana = table.kana[k];
    kana.flags = static_cast<std::uint8_t>((c == kSmallTsu ? kIsSmallTsu : 0) |
                                           (c == kN ? kIsN : 0) | Lengthens(c) << kLengthensShift);
    if ((kana.flags & (kIsSmallTsu | kIsN)) == 0 && kana.single.length == 0) {
      throw "a kana without a spelling";
    }
    if (const std::size_t small = kSmallKana.find(c); small != std::u32string_view::npos) {
      kana.small = static_cast<std::uint8_t>(small);
      kana.flags |= kJoins;
    }
    bool own = (kana.flags & (kIsSmallTsu | kIsN)) == 0;
    for (const Spelling& pair : table.pair[k]) {
      if (pair.length != 0 && pair.text[0] != kana.single.text[0]) own = false;
    }
    table.first_is_own[k] = own;
  }
  return table;
}

inline constexpr WriteTable kHepburnWrite = BuildWriteTable(false);
inline constexpr WriteTable kImeWrite = BuildWriteTable(true);

// The marks an input method types with punctuation keys, and those keys.
inline constexpr std::u32string_view kImeMarks = U"。、「」〜";
inline constexpr std::u32string_view kImeMarkKeys = U".,[]~";
constexpr char32_t ImeMark(char32_t c) {
  const std::size_t k = kImeMarks.find(c);
  return k == std::u32string_view::npos ? 0 : kImeMarkKeys[k];
}
// Below this, no character is read by the writers: it is copied as it is.
inline constexpr char32_t kFirstRead = U'\u3001';
static_assert(U'、' >= kFirstRead && U'。' >= kFirstRead && U'「' >= kFirstRead &&
              U'〜' >= kFirstRead && kLongMark >= kFirstRead);

constexpr bool IsVowel(char32_t c) { return VowelIndex(c) != kNoVowel; }

inline constexpr Spelling kNApart = MakeSpelling(U"n'");
inline constexpr Spelling kDoubleN = MakeSpelling(U"nn");
inline constexpr Spelling kSingleN = MakeSpelling(U"n");
inline constexpr Spelling kXtsu = MakeSpelling(U"xtsu");
inline constexpr Spelling kApostropheSpelling = MakeSpelling(U"'");

// How ん is written before `next`, the first letter of what follows it (0 at the end): n'
// before a vowel or y (and, in Hepburn, before the apostrophe of a lone っ, to keep the two
// apart); for an input method nn before n, an apostrophe and at the end; n elsewhere.
constexpr Spelling NSpelling(char32_t next, bool ime) {
  if (IsVowel(next) || next == U'y' || (!ime && next == U'\'')) return kNApart;
  if (ime && (next == U'n' || next == U'\'' || next == U'’' || next == 0)) return kDoubleN;
  return kSingleN;
}

// What a っ writes before a syllable whose consonant is `letter` (a lower-case ASCII letter):
// that letter doubled; where there is none to double (0), xtsu for an input method and an
// apostrophe in Hepburn.
constexpr Spelling SmallTsuSpelling(char32_t letter, bool ime) {
  if (letter == 0) return ime ? kXtsu : kApostropheSpelling;
  Spelling doubled;
  doubled.text[0] = static_cast<std::uint8_t>(letter);
  doubled.length = 1;
  return doubled;
}

}  // namespace kana::romaji_tables
