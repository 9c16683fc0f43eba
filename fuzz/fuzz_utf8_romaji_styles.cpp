// The romaji styles on UTF-8 equal the code-point readers and writers on any valid text, by
// the fast paths and by the scalar code alone, for every style, both directions and both kana
// scripts; and a text cut anywhere into slices, each unconsumed tail passed again before the
// next slice, converts to the same bytes, never leaving more than kMaxCarryBytes unconsumed
// unless the slice ends in a run of っ or ー.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "kana/styles/romaji_style.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"

namespace {

using kana::KanaScript;
using kana::RomajiStyle;

struct Conversion {
  // Exactly one of the two: a reader into `to`, or a writer (pronunciation: the writer of
  // WriteHepburnFromPronunciation, or for the passport WritePassportFromPronunciation).
  bool read;
  RomajiStyle style;
  KanaScript to;
  bool pronunciation;
};

const Conversion kConversions[] = {
    {true, RomajiStyle::Hepburn, KanaScript::Hiragana, false},
    {true, RomajiStyle::Hepburn, KanaScript::Katakana, false},
    {true, RomajiStyle::Ime, KanaScript::Hiragana, false},
    {true, RomajiStyle::Ime, KanaScript::Katakana, false},
    {false, RomajiStyle::Hepburn, KanaScript::Hiragana, false},
    {false, RomajiStyle::Ime, KanaScript::Hiragana, false},
    {false, RomajiStyle::Hepburn, KanaScript::Hiragana, true},
    {true, RomajiStyle::Kunrei, KanaScript::Hiragana, false},
    {true, RomajiStyle::Nihon, KanaScript::Katakana, false},
    {true, RomajiStyle::Passport, KanaScript::Hiragana, false},
    {false, RomajiStyle::Kunrei, KanaScript::Hiragana, false},
    {false, RomajiStyle::Nihon, KanaScript::Hiragana, false},
    {false, RomajiStyle::Passport, KanaScript::Hiragana, false},
    {false, RomajiStyle::Passport, KanaScript::Hiragana, true},
};

std::size_t Run(const Conversion& c, bool scalar, std::string_view in, std::string& out,
                bool last) {
  namespace u = kana::utf8;
  if (c.read) {
    return scalar ? u::scalar::ReadRomaji(in, out, last, c.style, c.to)
                  : u::ReadRomaji(in, out, last, c.style, c.to);
  }
  if (c.pronunciation && c.style == RomajiStyle::Passport) {
    return scalar ? u::scalar::WritePassportFromPronunciation(in, out, last)
                  : u::WritePassportFromPronunciation(in, out, last);
  }
  if (c.pronunciation) {
    return scalar ? u::scalar::WriteHepburnFromPronunciation(in, out, last)
                  : u::WriteHepburnFromPronunciation(in, out, last);
  }
  return scalar ? u::scalar::WriteRomaji(in, out, last, c.style)
                : u::WriteRomaji(in, out, last, c.style);
}

std::u32string Reference(const Conversion& c, const std::u32string& text) {
  if (c.read) return kana::ReadRomaji(text, c.style, c.to);
  if (c.pronunciation && c.style == RomajiStyle::Passport) {
    return kana::WritePassportFromPronunciation(text);
  }
  if (c.pronunciation) return kana::WriteHepburnFromPronunciation(text);
  return kana::WriteRomaji(text, c.style);
}

// Whether the whole characters of the bytes (a slice may end inside one) end in a run of two
// or more っ and at most two characters after it, or in a run of two or more ー: what each っ of
// a run writes is decided by the character after the run, and what each ー of a run writes by
// the character before it, so such a run is carried whole.
bool EndsInCarriedRun(std::string_view tail) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(tail.data());
  std::u32string text;
  kana::DecodeUtf8(tail.substr(0, kana::utf8::WholeCharactersEnd(bytes, tail.size())), text);
  // A run of ー, or a run of ー and the one character after it: an opening quote after a
  // kana's ー takes a blank before it, so it waits with the run.
  for (std::size_t end = text.size(), tries = 0; end > 0 && tries < 2; --end, ++tries) {
    std::size_t long_marks = 0;
    for (std::size_t j = end; j > 0 && text[j - 1] == U'ー'; --j) ++long_marks;
    if (long_marks >= 2) return true;
  }
  std::size_t k = text.size();
  for (int skipped = 0; k > 0 && text[k - 1] != U'っ' && skipped < 2; ++skipped) --k;
  std::size_t run = 0;
  for (; k > 0 && text[k - 1] == U'っ'; --k) ++run;
  return run >= 2;
}

// The text in slices whose lengths come from `lengths` in turn (1 … 64 bytes), cut anywhere.
std::string Streamed(const Conversion& c, std::string_view in, const std::uint8_t* lengths,
                     std::size_t count, const std::u32string& text) {
  std::string out, pending;
  std::size_t next = 0;
  for (std::size_t k = 0;; ++k) {
    const std::size_t step = count == 0 ? 7 : 1 + lengths[k % count] % 64;
    const std::size_t take = std::min(step, in.size() - next);
    pending.append(in.substr(next, take));
    next += take;
    const bool last = next == in.size();
    const std::size_t used = Run(c, false, pending, out, last);
    fuzz::Check(used <= pending.size(), "a slice consumes no more than it holds", text, U"");
    if (last) {
      fuzz::Check(used == pending.size(), "the last slice is consumed whole", text, U"");
      return out;
    }
    fuzz::Check(pending.size() - used <= kana::utf8::kMaxCarryBytes || EndsInCarriedRun(pending),
                "a slice leaves at most kMaxCarryBytes unconsumed, but for a run of っ or ー", text,
                U"");
    pending.erase(0, used);
  }
}

void CheckText(const std::u32string& text, const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  std::string in;
  kana::EncodeUtf8(text, in);
  for (const Conversion& c : kConversions) {
    std::string expected;
    kana::EncodeUtf8(Reference(c, text), expected);
    std::string fast, scalar;
    Check(Run(c, false, in, fast, true) == in.size(), "the fast path consumes a whole text", text,
          U"");
    Check(Run(c, true, in, scalar, true) == in.size(), "the scalar code consumes a whole text",
          text, U"");
    if (fast != expected || scalar != expected) {
      std::u32string got;
      kana::DecodeUtf8(fast != expected ? fast : scalar, got);
      Fail(fast != expected ? "the fast path equals the code-point function"
                            : "the scalar code equals the code-point function",
           text, got);
    }
    if (Streamed(c, in, data, size, text) != expected) {
      Fail("slices with their tails carried convert as the whole text", text, U"");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u32string text = fuzz::TextFromBytes(data, size);
  CheckText(text, data, size);
  // The kernels start on longer texts: a short input is also taken repeated.
  if (!text.empty() && text.size() < 1600) {
    const std::u32string once = text;
    while (text.size() < 1600) text += once;
    CheckText(text, data, size);
  }
  return 0;
}
