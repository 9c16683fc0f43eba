#pragma once
// The writer of the romaji styles, written once: one walk over a text of hiragana, ー and
// marks, driven by a style's compiled WriteTable (kana/styles/romaji_tables.h), for a text
// given as code points (kana/styles/romaji_style.cpp) or as UTF-8 bytes (kana/styles/
// utf8_romaji_style.cpp). The text type says how a character is read and copied; the output
// type how a spelling is put and a vowel lengthened. Only the UTF-8 text streams: for it the
// walk also finds where a slice may end (Fresh, Ahead), and that code is compiled in there
// alone.
//
// Each kana is looked up once; ん and っ look ahead to the first letter of what follows them
// (past a run of っ), a small kana looks back at the kana it may join, and a vowel kana or ー
// may put the long vowel in place of the vowel written last. A ー is written only after a
// hiragana (or a ー after one); after any other character it stays ー, as that character
// stays as it is.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "kana/classic/kana_tables.h"
#include "kana/styles/romaji_tables.h"

namespace kana::romaji_tables {

// One character of the text: the code point (kOtherCharacter for any character that the
// UTF-8 text does not decode, being neither ASCII, nor E3 xx xx, nor ’) and its length in
// the text's units.
inline constexpr char32_t kOtherCharacter = 0x110000;
struct TextChar {
  char32_t c;
  std::uint8_t length;
};

// Text: size(), At(p) → TextChar, KanaBefore(p) (the KanaIndex of the character that ends at
// p, 0 at the start), CopyFrom(p, out, whole) (copies the character at p, or a run of
// characters that no writer reads, and returns where it stopped; unless `whole`, a run of
// several leaves its last character to the walk, which cuts a streaming text before it), and
// kStreams.
// Out: Room(count), Put(Spelling), PutAscii(c), PutChar(c) (a mark's key), Retract(count),
// Lengthen(LongVowelText) (the long vowel in place of the ASCII vowel written last), and
// Mark()/Reset(mark) for a streaming text.
//
// The style's table is a constant of the walk, which is compiled for each style: what a style
// does not do (print punctuation, lengthen vowels) costs it nothing.
template <class Text, class Out, const WriteTable& kTable>
class Writer {
 public:
  explicit Writer(const Text& text) : text_(text), n_(text.size()) {}

  // Writes the text; for a streaming text with `last` false, stops at the last place where
  // the rest may be written afresh, and returns it (else the text's size).
  std::size_t Run(Out& out, bool last) {
    if constexpr (Text::kStreams) {
      if (!last) {
        // The places to cut at are sought in the last kCutWindow bytes alone, where they
        // almost always are; only where there are none (a long run of ー) is the whole text
        // walked again, seeking them everywhere.
        const auto start = out.Mark();
        bool found = false;
        const std::size_t cut = Walk<false>(out, n_ - std::min(n_, kCutWindow), found);
        if (found) return cut;
        out.Reset(start);
        return Walk<false>(out, 0, found);
      }
    }
    bool found = false;
    return Walk<true>(out, 0, found);
  }

 private:
  // How far before the end of a streaming text the walk seeks places to cut at.
  static constexpr std::size_t kCutWindow = 64;
  // Where the kernel moved less than this, the walk takes at least the next kKernelRetry bytes
  // itself, and at most kKernelMostSkip.
  static constexpr std::size_t kKernelRetry = 32;
  static constexpr std::size_t kKernelMostSkip = 4096;

  // Run's walk. A streaming text with `last` false is cut at the last place from `seek_from`
  // on where the rest may be written afresh (`found` tells whether there is one), or before a
  // ん or っ whose look-ahead lies past the end, wherever it is (and then `found` is false but
  // for a place after `seek_from`).
  template <bool kLast>
  std::size_t Walk(Out& walk_out, std::size_t seek_from, bool& found) {
    constexpr bool last = kLast;
    // The walk writes through a copy of the output, and reads through copies of the text and
    // its size, which no store of the walk can be taken to change: they stay in registers.
    Out out = walk_out;
    const Text text = text_;
    const std::size_t n = n_;
    std::size_t cut = 0;
    [[maybe_unused]] auto cut_out = out.Mark();
    std::size_t p = 0;
    // The plain vowel that the character just before wrote last (its index in kVowels),
    // which a following ー or vowel kana may lengthen; kNoVowel when there is none.
    std::uint8_t vowel = kNoVowel;
    // Whether the character before is a hiragana or a ー after one: a ー after any other
    // character (katakana, a kanji, a blank, the start) is left alone, as that character is.
    bool after_kana = false;
    // The KanaIndex of the character before (0 for any other character, and at the start).
    std::size_t before = 0;
    // A text with a kernel (Kernel(p, to, out, vowel, before): writes from p what the walk
    // would, up to some character before `to`, and returns where it stopped, with the state
    // there) hands it every stretch that it can take; the walk writes the characters the
    // kernel leaves to it, and tries the kernel again after each, or, where it made little
    // headway, `kernel_skip` bytes further on, twice as far each time that it makes little
    // again (a text of kanji or katakana, which the kernel leaves to the walk, costs it next to
    // nothing).
    // (Past kernel_to, where the kernel stops at once, the tries become rare as well.)
    [[maybe_unused]] std::size_t kernel_from = 0;
    [[maybe_unused]] std::size_t kernel_skip = kKernelRetry;
    [[maybe_unused]] const std::size_t kernel_to = last ? n : std::min(n, seek_from);
    while (p < n) {
      if constexpr (requires { text.template Kernel<kTable>(p, n, out, vowel, before); }) {
        if (p >= kernel_from) {
          const std::size_t q = text.template Kernel<kTable>(p, kernel_to, out, vowel, before);
          if (q - p < kKernelRetry) {
            kernel_from = q + kernel_skip;
            kernel_skip = std::min(2 * kernel_skip, kKernelMostSkip);
          } else {
            kernel_from = q + 1;
            kernel_skip = kKernelRetry;
          }
          if (q != p) {
            // The kernel writes kana and ASCII alone.
            after_kana = before != 0;
            p = q;
            continue;
          }
        }
      }
      const TextChar ch = text.At(p);
      const std::size_t index = KanaIndex(ch.c);
      if constexpr (Text::kStreams) {
        if (!last && p >= seek_from) {
          if (Fresh(ch.c, index, p, vowel, after_kana)) {
            cut = p;
            cut_out = out.Mark();
            found = true;
          }
          if (!Ahead(ch.c, p)) break;
        }
      }
      out.Room(8);
      if (index == 0) {
        const bool long_mark = ch.c == kLongMark;
        if (!long_mark || !after_kana) {
          if (const MarkText key = MarkKey(t_, ch.c); key.first != 0) {
            // An opening quote after a word written in romaji (a kana, or its ー) has a blank
            // before it, as a closing mark has one before a word after it.
            if (after_kana && OpeningMark(t_, ch.c)) out.PutAscii(U' ');
            out.PutChar(key.first);
            if (key.second != 0) out.PutAscii(key.second);
            p += ch.length;
            if (SpacedMark(t_, ch.c) && p < n && BlankBetween(Written(p))) out.PutAscii(U' ');
          } else {
            p = text.CopyFrom(p, out, last);
          }
        } else if (vowel != kNoVowel && t_.long_vowel[vowel].length != 0) {
          // The long vowel in place of the vowel before, where there is a plain one.
          out.Lengthen(t_.long_vowel[vowel]);
          p += ch.length;
        } else {
          out.PutAscii(U'-');
          p += ch.length;
        }
        vowel = kNoVowel;
        after_kana = long_mark && after_kana;
        before = 0;
        continue;
      }
      after_kana = true;
      const Kana& kana = t_.kana[index];
      const unsigned flags = kana.flags;
      if ((flags & (kIsSmallTsu | kIsN)) != 0) {
        if constexpr (Text::kStreams) {
          // Before the last kCutWindow bytes, only a ん or っ before a run of っ can look past
          // the end: every other character has all it looks at there.
          if (!last && p < seek_from && text.At(p + ch.length).c == kSmallTsu && !Ahead(ch.c, p)) {
            break;
          }
        }
        before = index;
        if ((flags & kIsN) != 0) {
          out.Put(NSpelling(p + ch.length));
          vowel = kNoVowel;
          p += ch.length;
          continue;
        }
        // A run of っ all double the consonant after them, or none can.
        const auto [unit, q] = SmallTsuRun(p);
        while (p < q) {
          out.Room(8);
          out.Put(unit);
          p += text.At(p).length;
        }
        vowel = kNoVowel;
        continue;
      }
      // A merged pair (おう ō) puts the long vowel in place of the vowel before; the vowel
      // kana stays itself where a small kana after it joins it (おうぃ is owi). (No small
      // kana lengthens a vowel.)
      if ((flags >> (kLengthensShift + vowel) & 1) != 0 && !Joined(index, p + ch.length)) {
        out.Lengthen(t_.long_vowel[vowel]);
        vowel = kNoVowel;
        before = index;
        p += ch.length;
        continue;
      }
      // Every other kana writes its own spelling, but a small kana that makes one syllable
      // with the kana before (きょ, ふぁ), which takes back that kana's spelling and writes
      // theirs; that kana wrote its own spelling, as nothing lengthens a vowel when a small
      // kana joins it. (For a small kana, which of the two is chosen without a branch.)
      if (kana.small == kNoPair) {
        out.Put(kana.single);
        vowel = kana.single.vowel;
        before = index;
        p += ch.length;
        continue;
      }
      const Spelling& pair = t_.pair[before][kana.small];
      const bool joined = pair.length != 0;
      // (The length taken back is masked: a branch here would be as often wrong as right.)
      out.Retract(t_.kana[before].single.length & (0u - static_cast<unsigned>(joined)));
      const Spelling& spelling = joined ? pair : kana.single;
      out.Put(spelling);
      vowel = spelling.vowel;
      before = index;
      p += ch.length;
    }
    if constexpr (Text::kStreams) {
      if (!last) {
        out.Reset(cut_out);
        walk_out = out;
        return cut;
      }
    }
    walk_out = out;
    return p;
  }

  std::size_t IndexAt(std::size_t p) const { return p < n_ ? KanaIndex(text_.At(p).c) : 0; }

  // Whether a fresh start at p writes what the walk writes from there: the character reads
  // neither the vowel just written nor the kana before it (nor, an opening quote, whether a
  // kana is before it).
  bool Fresh(char32_t c, std::size_t index, std::size_t p, std::uint8_t vowel,
             bool after_kana) const {
    if (index == 0) return !after_kana || (c != kLongMark && !OpeningMark(t_, c));
    const Kana& kana = t_.kana[index];
    if ((kana.flags & kJoins) != 0) return t_.pair[text_.KanaBefore(p)][kana.small].length == 0;
    if ((kana.flags >> (kLengthensShift + vowel) & 1) == 0) return true;
    const std::size_t next = p + text_.At(p).length;
    return next < n_ && Joined(index, next);
  }

  // Whether what the character at p writes is decided by characters before n: a Latin mark
  // looks at the character after it, ん and っ past a run of っ to two characters after it. (A
  // vowel that may be lengthened looks at the one character after it, and when that is missing, the
  // vowel is the last character, which is written again with the next slice anyway.)
  bool Ahead(char32_t c, std::size_t p) const {
    if (SpacedMark(t_, c)) return p + text_.At(p).length < n_;
    if (c != kN && c != kSmallTsu) return true;
    std::size_t q = p + text_.At(p).length;
    while (q < n_ && text_.At(q).c == kSmallTsu) q += text_.At(q).length;
    return q < n_ && q + text_.At(q).length < n_;
  }

  // ん before position p.
  Spelling NSpelling(std::size_t p) const {
    const std::size_t index = IndexAt(p);
    const char32_t next = t_.first_is_own[index] ? t_.kana[index].single.text[0] : FirstLetter(p);
    return t_.n_before[NextSlot(next)];
  }

  // What each っ of the run from p writes, and the end of the run.
  std::pair<Spelling, std::size_t> SmallTsuRun(std::size_t p) const {
    const auto [letter, q] = SmallTsuLetter(p);
    if (letter == 0) return {t_.small_tsu_alone, q};
    Spelling doubled;
    doubled.text[0] = static_cast<std::uint8_t>(letter);
    doubled.length = 1;
    return {doubled, q};
  }

  // Whether the small kana at p makes one syllable with the kana `index` before it.
  bool Joined(std::size_t index, std::size_t p) const { return Pair(index, p) != nullptr; }

  // The spelling of the kana `index` with the small kana at p, if they make one syllable.
  const Spelling* Pair(std::size_t index, std::size_t p) const {
    if (p >= n_) return nullptr;
    const Spelling& pair = t_.pair[index][t_.kana[IndexAt(p)].small];
    return pair.length != 0 ? &pair : nullptr;
  }

  // The letter that the run of っ from p writes, or 0 where there is none to double, and the
  // end of the run.
  std::pair<char32_t, std::size_t> SmallTsuLetter(std::size_t p) const {
    std::size_t q = p + text_.At(p).length;
    while (q < n_ && text_.At(q).c == kSmallTsu) q += text_.At(q).length;
    const char32_t next = FirstLetter(q);
    return {next < 0x80 ? t_.small_tsu_letter[next] : 0, q};
  }

  // The first character that position p writes, as far as ん and っ before it need to know:
  // a letter of its kana's spelling (N for ん; for っ the doubled consonant, or the first
  // character of what a lone っ writes), the character itself (lower-cased, or the mark's
  // key, - for ー) for anything else, 0 at the end.
  char32_t FirstLetter(std::size_t p) const {
    if (p >= n_) return 0;
    const TextChar ch = text_.At(p);
    const char32_t c = ch.c;
    const std::size_t index = KanaIndex(c);
    if (index == 0) {
      if (c == kLongMark) return U'-';
      const char32_t written = Written(p);
      return LetterClass(written) != 0 ? (written | 0x20) : written;
    }
    if (c == kN) return U'N';  // an n, told apart from the n of な … の
    if (c == kSmallTsu) {
      const char32_t letter = SmallTsuLetter(p).first;
      return letter != 0 ? letter : t_.small_tsu_alone.text[0];
    }
    if (const Spelling* pair = Pair(index, p + ch.length)) return pair->text[0];
    return t_.kana[index].single.text[0];
  }

  // The (first) character that a character left as it is or written as a mark's key writes
  // at p.
  char32_t Written(std::size_t p) const {
    const char32_t c = text_.At(p).c;
    const char32_t key = MarkKey(t_, c).first;
    return key != 0 ? key : c;
  }

  const Text& text_;
  std::size_t n_;
  static constexpr const WriteTable& t_ = kTable;
};

}  // namespace kana::romaji_tables
