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
#include "kana/kana_ranges.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/romaji_reader.h"
#include "kana/styles/romaji_spellings.h"
#include "kana/styles/romaji_tables.h"
#include "kana/styles/romaji_writer.h"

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
  // Kana and marks kept as their low bytes in the block of 256 code points `block`.
  void PutKana(const std::array<std::uint8_t, 3>& low, std::size_t length, std::uint8_t block) {
    const char32_t base = static_cast<char32_t>(block) << 8;
    w_[0] = base + low[0];
    w_[1] = base + low[1];
    w_[2] = base + low[2];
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

// The reader's text as code points (romaji_reader.h), written to an Output.
class CodePointReadText {
 public:
  static constexpr bool kStreams = false;
  explicit CodePointReadText(std::u32string_view text) : s_(text.data()), n_(text.size()) {}
  std::size_t size() const { return n_; }
  Classed ClassAt(std::size_t p) const { return {static_cast<std::uint8_t>(Class(s_[p])), 1}; }
  std::size_t ClassBefore(std::size_t p) const { return p == 0 ? 0 : Class(s_[p - 1]); }
  const char32_t* data() const { return s_; }

 private:
  const char32_t* s_;
  std::size_t n_;
};

class CodePointReadOut {
 public:
  static constexpr std::size_t kMostStepWritten = kMostKana;
  static constexpr std::size_t kMostCopied = static_cast<std::size_t>(-1) / 2;

  CodePointReadOut(Output& out, const char32_t* s, KanaScript to)
      : out_(out), s_(s), katakana_(to == KanaScript::Katakana) {}
  void Room(std::size_t count) { out_.Room(count); }
  void CopyRun(std::size_t p, std::size_t q) {
    if (katakana_) {
      for (std::size_t k = p; k < q; ++k) {
        out_.Room(1);
        out_.Put(KatakanaOf(s_[k]));
      }
    } else if (q == p + 1) {
      // Most often the blank between two words: not worth a call to copy.
      out_.Put(s_[p]);
    } else {
      out_.PutRun(s_ + p, s_ + q);
    }
  }
  void CopyChar(std::size_t p, std::size_t) { out_.Put(s_[p]); }
  void Put(const Found&, const Entry& e) {
    out_.PutKana(katakana_ ? e.katakana : e.hiragana, e.length, e.block);
  }
  void PutWord(const WordEntry& e) {
    out_.Room(kMostWordKana);
    const std::array<char32_t, kMostWordKana>& kana = katakana_ ? e.katakana : e.hiragana;
    for (std::size_t k = 0; k < e.length; ++k) out_.Put(kana[k]);
  }

 private:
  Output& out_;
  const char32_t* s_;
  bool katakana_;
};

std::u32string Read(std::u32string_view text, const Trie& trie, KanaScript to) {
  std::u32string result;
  // A spelling gives at most one more kana than it reads (ā is ああ); copies give one each.
  result.reserve(text.size() * 2);
  Output output(result);
  const CodePointReadText in(text);
  CodePointReadOut out(output, text.data(), to);
  ReadWalk(in, 0, true, trie, out);
  output.Flush();
  return result;
}

// The writer's text as code points (romaji_writer.h), written to an Output.
class CodePointText {
 public:
  static constexpr bool kStreams = false;
  explicit CodePointText(std::u32string_view text) : s_(text.data()), n_(text.size()) {}
  std::size_t size() const { return n_; }
  TextChar At(std::size_t p) const { return {s_[p], 1}; }
  std::size_t KanaBefore(std::size_t p) const { return p > 0 ? KanaIndex(s_[p - 1]) : 0; }
  // A character below kFirstRead starts a run of them, copied at once (the text is whole).
  std::size_t CopyFrom(std::size_t p, class CodePointOut& out, bool) const;

 private:
  const char32_t* s_;
  std::size_t n_;
};

class CodePointOut {
 public:
  explicit CodePointOut(Output& out) : out_(&out) {}
  void Room(std::size_t count) { out_->Room(count); }
  void Put(const Spelling& spelling) { out_->PutAscii(spelling.text, spelling.length); }
  void PutAscii(char32_t c) { out_->Put(c); }
  void PutChar(char32_t c) { out_->Put(c); }
  void PutRun(const char32_t* begin, const char32_t* end) { out_->PutRun(begin, end); }
  void Retract(std::size_t count) { out_->Retract(count); }
  void Lengthen(const LongVowelText& vowel) { out_->Last() = vowel.c; }
  int Mark() const { return 0; }

 private:
  Output* out_;
};

std::size_t CodePointText::CopyFrom(std::size_t p, CodePointOut& out, bool) const {
  if (s_[p] >= kFirstRead) {
    out.PutChar(s_[p]);
    return p + 1;
  }
  std::size_t q = p + 1;
  while (q < n_ && s_[q] < kFirstRead) ++q;
  if (q == p + 1) {
    // Most often the blank between two words: not worth a call to copy.
    out.PutChar(s_[p]);
  } else {
    out.PutRun(s_ + p, s_ + q);
  }
  return q;
}

template <const WriteTable& kTable>
std::u32string Write(std::u32string_view text) {
  std::u32string result;
  // xtsu is the most a kana writes; every other character writes one.
  result.reserve(text.size() * 4);
  Output output(result);
  CodePointOut out(output);
  const CodePointText in(text);
  Writer<CodePointText, CodePointOut, kTable>(in).Run(out, true);
  output.Flush();
  return result;
}

constexpr bool IsLatinLetter(char32_t c) { return LetterClass(c) != 0; }

}  // namespace

// The names of the styles, in the order of RomajiStyle.
constexpr std::string_view kStyleNames[] = {"classic", "hepburn", "ime",
                                            "kunrei",  "nihon",   "passport"};
static_assert(std::size(kStyleNames) == std::size(kRomajiStyles) &&
              std::size(kTries) == std::size(kRomajiStyles) &&
              std::size(kWriteTables) == std::size(kRomajiStyles));

std::optional<RomajiStyle> ParseRomajiStyle(std::string_view name) {
  for (RomajiStyle style : kRomajiStyles) {
    if (kStyleNames[static_cast<std::size_t>(style)] == name) return style;
  }
  return std::nullopt;
}

std::string_view RomajiStyleName(RomajiStyle style) {
  return kStyleNames[static_cast<std::size_t>(style)];
}

std::u32string ReadRomaji(std::u32string_view text, RomajiStyle style, KanaScript to) {
  if (const Trie* trie = kTries[static_cast<std::size_t>(style)]) return Read(text, *trie, to);
  return to == KanaScript::Katakana ? ToKatakana(RomaToHira(text)) : RomaToHira(text);
}

std::u32string WriteRomaji(std::u32string_view hiragana, RomajiStyle style) {
  if (const auto index = static_cast<std::size_t>(style); kWriteTables[index] != nullptr) {
    return WithWriteTable(index,
                          [&]<const WriteTable & kTable>() { return Write<kTable>(hiragana); });
  }
  return HiraToRoma(hiragana);
}

std::u32string WriteHepburnFromPronunciation(std::u32string_view hiragana) {
  return Write<kPronunciationWrite>(hiragana);
}
std::u32string WritePassportFromPronunciation(std::u32string_view hiragana) {
  return Write<kPassportPronunciationWrite>(hiragana);
}

bool CanCutAfterInStyle(char32_t c, RomajiStyle style) {
  // The writers and ToHiragana read kana and marks together with their neighbours.
  if (IsKanaOrMark(c)) return false;
  // A Latin mark (？ ?) writes a blank after it only where a word follows.
  if (const WriteTable* table = kWriteTables[static_cast<std::size_t>(style)];
      table != nullptr && SpacedMark(*table, c)) {
    return false;
  }
  if (const Trie* trie = kTries[static_cast<std::size_t>(style)]) {
    // Where a style reads some words otherwise at their start, a piece starts no word inside.
    const bool reads_words = trie->words.entry_count != 0;
    return !trie->looks_past[Class(c)] && !(reads_words && kInWord[Class(c)]);
  }
  return !IsLatinLetter(c);
}

}  // namespace kana
