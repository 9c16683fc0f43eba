#include "kana/romaji_style.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "kana/hira_to_roma.h"
#include "kana/kana_mapping.h"
#include "kana/kana_tables.h"
#include "kana/roma_to_hira.h"
#include "kana/romaji_spellings.h"

namespace kana {
namespace {

constexpr char32_t kLongMark = U'ー';

// The characters that spellings are made of, each as a class: 0 for every other character,
// 1 … 26 for a … z in either case, then the apostrophes, the six input-method marks and the
// five long vowels (a macron or circumflex vowel, either case).
constexpr int kApostrophe = 27;
constexpr int kFirstMark = 28;  // - . , [ ] ~
constexpr std::u32string_view kMarks = U"-.,[]~";
constexpr int kFirstLong = kFirstMark + 6;  // ā ī ū ē ō
constexpr int kClasses = kFirstLong + 5;
constexpr std::u32string_view kVowels = U"aiueo";

constexpr int LetterClass(char32_t c) {
  const char32_t folded = (c | 0x20) - (U'a' - 1);
  return folded >= 1 && folded <= 26 ? static_cast<int>(folded) : 0;
}

// The long vowels, five to a row in the order of kVowels.
constexpr std::u32string_view kLongVowels = U"āīūēōĀĪŪĒŌâîûêôÂÎÛÊÔ";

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
constexpr char32_t kTabledClasses = 0x180;
constexpr std::array<std::uint8_t, kTabledClasses> BuildClassTable() {
  std::array<std::uint8_t, kTabledClasses> table{};
  for (char32_t c = 0; c < kTabledClasses; ++c) table[c] = static_cast<std::uint8_t>(ClassOf(c));
  return table;
}
constexpr auto kClassTable = BuildClassTable();

inline std::size_t Class(char32_t c) {
  return c < kTabledClasses ? kClassTable[c] : c == U'’' ? kApostrophe : 0;
}
static_assert(ClassOf(U'’') == kApostrophe && ClassOf(U'ー') == 0 && ClassOf(U'〜') == 0);

// What a matched spelling appends, to each script, and how many of its characters it reads.
// Every kana and mark that a spelling gives lies in U+3000 … U+30FF, so each is kept as its
// low byte.
constexpr std::size_t kMostKana = 3;
constexpr char32_t kKanaBlock = 0x3000;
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
constexpr std::size_t kLongestSpelling = 4;
struct Node {
  std::array<std::uint16_t, kClasses> next{};
  std::uint16_t entry = 0;
  bool leaf = true;  // no spelling goes on from here
};

constexpr std::size_t kMaxNodes = 1024;
constexpr std::size_t kMaxEntries = 640;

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

constexpr Trie kHepburnTrie = BuildTrie(spellings::kHepburn);
constexpr Trie kImeTrie = BuildTrie(spellings::kIme);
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

// Output gathered in a block on the stack and passed on to the string a block at a time. The
// last kTail characters stay in the block when it is passed on, so that the writers can
// change what the kana before wrote (Retract, Last) wherever the block ends.
class Output {
 public:
  explicit Output(std::u32string& out) : out_(out) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Makes room for `count` more characters (at most kBlock - kTail).
  void Room(std::size_t count) {
    if (static_cast<std::size_t>(std::end(block_) - w_) < count) PassOn();
  }
  void Put(char32_t c) { *w_++ = c; }
  void PutAscii(const std::array<std::uint8_t, 4>& text, std::size_t length) {
    w_[0] = text[0];
    w_[1] = text[1];
    w_[2] = text[2];
    w_[3] = text[3];
    w_ += length;
  }
  // Kana kept as their low bytes in U+3000 … U+30FF.
  void PutKana(const std::array<std::uint8_t, 3>& low, std::size_t length) {
    w_[0] = kKanaBlock + low[0];
    w_[1] = kKanaBlock + low[1];
    w_[2] = kKanaBlock + low[2];
    w_ += length;
  }
  // A run too long for the block goes straight to the string; what was written before it
  // can no longer be changed.
  void PutRun(const char32_t* begin, const char32_t* end) {
    if (static_cast<std::size_t>(end - begin) > kBlock / 2) {
      Flush();
      out_.append(begin, end);
    } else {
      Room(static_cast<std::size_t>(end - begin));
      w_ = std::copy(begin, end, w_);
    }
  }
  // Takes back the last `count` (at most kTail) characters written since the last long run.
  void Retract(std::size_t count) { w_ -= count; }
  // The last character written since the last long run; there is one.
  char32_t& Last() { return w_[-1]; }
  void Flush() {
    out_.append(block_, w_);
    w_ = block_;
  }

  static constexpr std::size_t kBlock = 512;
  static constexpr std::size_t kTail = 4;

 private:
  void PassOn() {
    const std::size_t keep = std::min(kTail, static_cast<std::size_t>(w_ - block_));
    out_.append(block_, w_ - keep);
    w_ = std::copy(w_ - keep, w_, block_);
  }

  std::u32string& out_;
  char32_t block_[kBlock];
  char32_t* w_ = block_;
};

// Longest match over the style's spellings, left to right. A position that no spelling
// starts from is copied as typed (mapped to katakana when katakana is asked for).
std::u32string Read(std::u32string_view text, const Trie& trie, KanaScript to) {
  std::u32string result;
  // A spelling gives at most one more kana than it reads (ā is ああ); copies give one each.
  result.reserve(text.size() * 2);
  Output out(result);
  const bool katakana = to == KanaScript::Katakana;
  const char32_t* const s = text.data();
  const std::size_t n = text.size();
  std::size_t p = 0;
  const std::array<std::uint16_t, kClasses>& starts = trie.nodes[0].next;
  const auto script = katakana ? &Entry::katakana : &Entry::hiragana;
  while (p < n) {
    const Step& step = trie.steps[Class(s[p])][p + 1 < n ? Class(s[p + 1]) : 0];
    if (!step.start) {
      // Nothing starts here: copy the whole run of such characters at once.
      std::size_t q = p + 1;
      while (q < n && starts[Class(s[q])] == 0) ++q;
      if (katakana) {
        for (std::size_t k = p; k < q; ++k) {
          out.Room(1);
          out.Put(KatakanaOf(s[k]));
        }
      } else if (q == p + 1) {
        // Most often the blank between two words: not worth a call to copy.
        out.Room(1);
        out.Put(s[p]);
      } else {
        out.PutRun(s + p, s + q);
      }
      p = q;
      continue;
    }
    const Entry* e = &step.entry;
    if (step.node != 0) {
      // A longer spelling may follow: walk on while the text goes on along the table.
      std::size_t node = step.node;
      const std::size_t limit = std::min(n - p, kLongestSpelling);
      for (std::size_t k = 2; k < limit; ++k) {
        node = trie.nodes[node].next[Class(s[p + k])];
        if (node == 0) break;
        if (const std::uint16_t here = trie.nodes[node].entry; here != 0) {
          e = &trie.entries[here - 1u];
        }
      }
    }
    out.Room(kMostKana);
    if (e->length == 0) {
      // The start of a spelling that does not go on: the letter stays as typed.
      out.Put(s[p]);
      ++p;
      continue;
    }
    out.PutKana(e->*script, e->length);
    p += e->consumed;
  }
  out.Flush();
  return result;
}

// Writing: each kana looked up once; っ and ん look ahead, a small kana looks back.

constexpr char32_t kFirstKana = U'ぁ';
constexpr char32_t kLastKana = U'ゖ';
constexpr std::size_t kKanaCount = kLastKana - kFirstKana + 1;
constexpr std::u32string_view kSmallKana = U"ぁぃぅぇぉゃゅょ";  // what joins a kana before it

// 1 + the kana's place in ぁ … ゖ, or 0.
constexpr std::size_t KanaIndex(char32_t c) {
  return c >= kFirstKana && c <= kLastKana ? c - kFirstKana + 1 : 0;
}

constexpr std::uint8_t kNoVowel = 5;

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
constexpr std::uint8_t kIsSmallTsu = 1;
constexpr std::uint8_t kIsN = 2;
constexpr std::uint8_t kJoins = 4;
constexpr unsigned kLengthensShift = 3;
constexpr std::size_t kNoPair = kSmallKana.size();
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

constexpr WriteTable kHepburnWrite = BuildWriteTable(false);
constexpr WriteTable kImeWrite = BuildWriteTable(true);

// The marks an input method types with punctuation keys, and those keys.
constexpr std::u32string_view kImeMarks = U"。、「」〜";
constexpr std::u32string_view kImeMarkKeys = U".,[]~";
constexpr char32_t ImeMark(char32_t c) {
  const std::size_t k = kImeMarks.find(c);
  return k == std::u32string_view::npos ? 0 : kImeMarkKeys[k];
}
// Below this, no character is read by the writers: it is copied as it is.
constexpr char32_t kFirstRead = U'\u3001';
static_assert(U'、' >= kFirstRead && U'。' >= kFirstRead && U'「' >= kFirstRead &&
              U'〜' >= kFirstRead && kLongMark >= kFirstRead);

constexpr bool IsVowel(char32_t c) { return VowelIndex(c) != kNoVowel; }

class Writer {
 public:
  Writer(std::u32string_view text, bool ime, bool merge_vowels)
      : s_(text.data()),
        n_(text.size()),
        ime_(ime),
        merge_vowels_(merge_vowels),
        table_(ime ? kImeWrite : kHepburnWrite) {}

  std::u32string Run() {
    std::u32string result;
    // xtsu is the most a kana writes; every other character writes one.
    result.reserve(n_ * 4);
    Output out(result);
    std::size_t p = 0;
    // The plain vowel that the kana just before wrote last (its index in kVowels), which a
    // following ー or vowel kana may lengthen; kNoVowel when there is none.
    std::uint8_t vowel = kNoVowel;
    // The Lengthens bits of the flags, where vowel pairs are merged.
    const unsigned lengthens = merge_vowels_ ? 0xFFu << kLengthensShift : 0u;
    while (p < n_) {
      const char32_t c = s_[p];
      const std::size_t index = KanaIndex(c);
      if (index == 0) {
        if (c < kFirstRead) {
          // Nothing the writers read: copy the whole run at once.
          std::size_t q = p + 1;
          while (q < n_ && s_[q] < kFirstRead) ++q;
          if (q == p + 1) {
            // Most often the blank between two words: not worth a call to copy.
            out.Room(1);
            out.Put(c);
          } else {
            out.PutRun(s_ + p, s_ + q);
          }
          p = q;
        } else {
          out.Room(1);
          if (c != kLongMark) {
            const char32_t mark = ime_ ? ImeMark(c) : 0;
            out.Put(mark != 0 ? mark : c);
          } else if (!ime_ && vowel != kNoVowel) {
            // A macron on the vowel before, where there is a plain one.
            out.Last() = kLongVowels[vowel];
          } else {
            out.Put(U'-');
          }
          ++p;
        }
        vowel = kNoVowel;
        continue;
      }
      const Kana& kana = table_.kana[index];
      out.Room(4);
      const unsigned flags = kana.flags;
      if ((flags & (kIsSmallTsu | kIsN | kJoins)) != 0) {
        if ((flags & kIsN) != 0) {
          const Spelling n = NSpelling(p + 1);
          out.PutAscii(n.text, n.length);
          vowel = kNoVowel;
          ++p;
          continue;
        }
        if ((flags & kIsSmallTsu) != 0) {
          // A run of っ all double the consonant after them, or none can.
          const auto [unit, q] = SmallTsuRun(p);
          for (; p < q; ++p) {
            out.Room(4);
            out.PutAscii(unit.text, unit.length);
          }
          vowel = kNoVowel;
          continue;
        }
        if ((flags & kJoins) != 0) {
          // A small kana that makes one syllable with the kana before (きょ, ふぁ) takes
          // back that kana's spelling and writes theirs; that kana wrote its own spelling,
          // as nothing lengthens a vowel when a small kana joins it.
          const std::size_t before = p > 0 ? KanaIndex(s_[p - 1]) : 0;
          const Spelling& pair = table_.pair[before][kana.small];
          const Spelling& spelling = pair.length != 0 ? pair : kana.single;
          if (pair.length != 0) out.Retract(table_.kana[before].single.length);
          out.PutAscii(spelling.text, spelling.length);
          vowel = spelling.vowel;
          ++p;
          continue;
        }
      }
      // おう and おお are ō, うう ū, ああ ā, ええ ē; いい and えい stay as they are; and the
      // vowel kana stays itself where a small kana after it joins it (おうぃ is owi).
      if (((flags & lengthens) >> (kLengthensShift + vowel) & 1) != 0 && !Joined(index, p + 1)) {
        out.Last() = kLongVowels[vowel];
        vowel = kNoVowel;
        ++p;
        continue;
      }
      out.PutAscii(kana.single.text, kana.single.length);
      vowel = kana.single.vowel;
      ++p;
    }
    out.Flush();
    return result;
  }

 private:
  // ん before position p: n' before a vowel or y (and, in Hepburn, before the apostrophe
  // of a lone っ, to keep the two apart); for an input method nn before n, an apostrophe and
  // at the end; n elsewhere.
  Spelling NSpelling(std::size_t p) const {
    const std::size_t index = p < n_ ? KanaIndex(s_[p]) : 0;
    const char32_t next =
        table_.first_is_own[index] ? table_.kana[index].single.text[0] : FirstLetter(p);
    static constexpr Spelling kApart = MakeSpelling(U"n'");
    static constexpr Spelling kDoubleN = MakeSpelling(U"nn");
    static constexpr Spelling kSingleN = MakeSpelling(U"n");
    if (IsVowel(next) || next == U'y' || (!ime_ && next == U'\'')) return kApart;
    if (ime_ && (next == U'n' || next == U'\'' || next == U'’' || next == 0)) return kDoubleN;
    return kSingleN;
  }

  // What each っ of the run from p writes (the consonant it doubles, or xtsu for an input
  // method and an apostrophe in Hepburn where there is none), and the end of the run.
  std::pair<Spelling, std::size_t> SmallTsuRun(std::size_t p) const {
    static constexpr Spelling kXtsu = MakeSpelling(U"xtsu");
    static constexpr Spelling kApostrophe = MakeSpelling(U"'");
    const auto [letter, q] = SmallTsuLetter(p);
    if (letter == 0) return {ime_ ? kXtsu : kApostrophe, q};
    Spelling doubled;
    doubled.text[0] = static_cast<std::uint8_t>(letter);  // a lower-case ASCII letter
    doubled.length = 1;
    return {doubled, q};
  }

  // Whether the small kana at p makes one syllable with the kana `index` before it.
  bool Joined(std::size_t index, std::size_t p) const { return Pair(index, p) != nullptr; }

  // The spelling of the kana `index` with the small kana at p, if they make one syllable.
  const Spelling* Pair(std::size_t index, std::size_t p) const {
    if (p >= n_) return nullptr;
    const Spelling& pair = table_.pair[index][table_.kana[KanaIndex(s_[p])].small];
    return pair.length != 0 ? &pair : nullptr;
  }

  // The consonant that the run of っ from p doubles, or 0 where there is none, and the end
  // of the run. Hepburn writes the t of tch before ch (matcha, not maccha). Neither style
  // doubles n (nn is ん) nor, for an input method, the x of a small kana.
  std::pair<char32_t, std::size_t> SmallTsuLetter(std::size_t p) const {
    std::size_t q = p + 1;
    while (q < n_ && s_[q] == kSmallTsu) ++q;
    const char32_t next = FirstLetter(q);
    const bool consonant = next >= U'b' && next <= U'z' && !IsVowel(next) && next != U'n';
    if (!consonant || (ime_ && (next == U'x' || next == U'l'))) return {0, q};
    return {!ime_ && next == U'c' ? U't' : next, q};
  }

  // The first character that position p writes, as far as ん and っ before it need to know:
  // a letter of its kana's spelling (n for ん; for っ the doubled consonant, or the x of
  // xtsu, or hepburn's apostrophe), the character itself (lower-cased, or the input-method
  // mark's key) for anything else, 0 at the end.
  char32_t FirstLetter(std::size_t p) const {
    if (p >= n_) return 0;
    const char32_t c = s_[p];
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
    if (const Spelling* pair = Pair(index, p + 1)) return pair->text[0];
    return kana.single.text[0];
  }

  const char32_t* s_;
  std::size_t n_;
  bool ime_;
  bool merge_vowels_;
  const WriteTable& table_;
};

constexpr bool IsLatinLetter(char32_t c) { return LetterClass(c) != 0; }

// The characters that the writers or ToHiragana read together with their neighbours.
constexpr bool IsKanaBlock(char32_t c) {
  return (c >= U'\u3040' && c <= U'\u30FF') || (c >= U'\uFF66' && c <= U'\uFF9F');
}

}  // namespace

std::optional<RomajiStyle> ParseRomajiStyle(std::string_view name) {
  if (name == "classic") return RomajiStyle::Classic;
  if (name == "hepburn") return RomajiStyle::Hepburn;
  if (name == "ime") return RomajiStyle::Ime;
  return std::nullopt;
}

std::string_view RomajiStyleName(RomajiStyle style) {
  switch (style) {
    case RomajiStyle::Classic:
      return "classic";
    case RomajiStyle::Hepburn:
      return "hepburn";
    case RomajiStyle::Ime:
      return "ime";
  }
  return "classic";
}

std::u32string ReadRomaji(std::u32string_view text, RomajiStyle style, KanaScript to) {
  switch (style) {
    case RomajiStyle::Hepburn:
      return Read(text, kHepburnTrie, to);
    case RomajiStyle::Ime:
      return Read(text, kImeTrie, to);
    case RomajiStyle::Classic:
      break;
  }
  return to == KanaScript::Katakana ? ToKatakana(RomaToHira(text)) : RomaToHira(text);
}

std::u32string WriteRomaji(std::u32string_view hiragana, RomajiStyle style) {
  switch (style) {
    case RomajiStyle::Hepburn:
      return Writer(hiragana, false, true).Run();
    case RomajiStyle::Ime:
      return Writer(hiragana, true, false).Run();
    case RomajiStyle::Classic:
      break;
  }
  return HiraToRoma(hiragana);
}

std::u32string WriteHepburnFromPronunciation(std::u32string_view hiragana) {
  return Writer(hiragana, false, false).Run();
}

bool CanCutAfterInStyle(char32_t c, RomajiStyle style) {
  if (IsKanaBlock(c)) return false;
  switch (style) {
    case RomajiStyle::Hepburn:
      return !kHepburnTrie.looks_past[Class(c)];
    case RomajiStyle::Ime:
      return !kImeTrie.looks_past[Class(c)];
    case RomajiStyle::Classic:
      break;
  }
  return !IsLatinLetter(c);
}

}  // namespace kana
