#include "kana/styles/romaji_style.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "kana/classic/hira_to_roma.h"
#include "kana/classic/kana_tables.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/romaji_spellings.h"
#include "kana/styles/romaji_tables.h"

namespace kana {
namespace {

using namespace romaji_tables;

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
  // ん before position p (NSpelling).
  Spelling NSpelling(std::size_t p) const {
    const std::size_t index = p < n_ ? KanaIndex(s_[p]) : 0;
    const char32_t next =
        table_.first_is_own[index] ? table_.kana[index].single.text[0] : FirstLetter(p);
    return romaji_tables::NSpelling(next, ime_);
  }

  // What each っ of the run from p writes (SmallTsuSpelling), and the end of the run.
  std::pair<Spelling, std::size_t> SmallTsuRun(std::size_t p) const {
    const auto [letter, q] = SmallTsuLetter(p);
    return {SmallTsuSpelling(letter, ime_), q};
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
