#pragma once
// The conversions on UTF-8 that tests and fuzz targets set against their code-point
// references: each fast path with its scalar twin and its reference, classic's four and the
// romaji styles' readers and writers in one table each; and which tails a romaji writer may
// carry whole across a slice's end, longer than kMaxCarryBytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/romaji_style.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"

namespace orv_test {

using Utf8Direct = std::size_t (*)(std::string_view, std::string&, bool);
using CodePointReference = std::u32string (*)(std::u32string_view);

struct Utf8Conversion {
  const char* name;
  Utf8Direct fast;
  Utf8Direct scalar;
  CodePointReference reference;
};

inline constexpr Utf8Conversion kClassicConversions[] = {
    {"RomaToHira", kana::utf8::RomaToHira, kana::utf8::scalar::RomaToHira, kana::RomaToHira},
    {"HiraToRoma", kana::utf8::HiraToRoma, kana::utf8::scalar::HiraToRoma, kana::HiraToRoma},
    {"ToKatakana", kana::utf8::ToKatakana, kana::utf8::scalar::ToKatakana, kana::ToKatakana},
    {"ToHiragana", kana::utf8::ToHiragana, kana::utf8::scalar::ToHiragana, kana::ToHiragana},
};

namespace romaji_conversions {

using kana::KanaScript;
using kana::RomajiStyle;

template <RomajiStyle kStyle, KanaScript kTo>
std::size_t ReadFast(std::string_view in, std::string& out, bool last) {
  return kana::utf8::ReadRomaji(in, out, last, kStyle, kTo);
}
template <RomajiStyle kStyle, KanaScript kTo>
std::size_t ReadScalar(std::string_view in, std::string& out, bool last) {
  return kana::utf8::scalar::ReadRomaji(in, out, last, kStyle, kTo);
}
template <RomajiStyle kStyle, KanaScript kTo>
std::u32string ReadReference(std::u32string_view text) {
  return kana::ReadRomaji(text, kStyle, kTo);
}
template <RomajiStyle kStyle>
std::size_t WriteFast(std::string_view in, std::string& out, bool last) {
  return kana::utf8::WriteRomaji(in, out, last, kStyle);
}
template <RomajiStyle kStyle>
std::size_t WriteScalar(std::string_view in, std::string& out, bool last) {
  return kana::utf8::scalar::WriteRomaji(in, out, last, kStyle);
}
template <RomajiStyle kStyle>
std::u32string WriteReference(std::u32string_view text) {
  return kana::WriteRomaji(text, kStyle);
}

template <RomajiStyle kStyle, KanaScript kTo>
constexpr Utf8Conversion Reader(const char* name) {
  return {name, ReadFast<kStyle, kTo>, ReadScalar<kStyle, kTo>, ReadReference<kStyle, kTo>};
}
template <RomajiStyle kStyle>
constexpr Utf8Conversion Writer(const char* name) {
  return {name, WriteFast<kStyle>, WriteScalar<kStyle>, WriteReference<kStyle>};
}

// Every style's reader (to either script) and writer, and the writers from a pronunciation.
inline constexpr Utf8Conversion kAll[] = {
    Reader<RomajiStyle::Hepburn, KanaScript::Hiragana>("ReadHepburnHiragana"),
    Reader<RomajiStyle::Hepburn, KanaScript::Katakana>("ReadHepburnKatakana"),
    Reader<RomajiStyle::Ime, KanaScript::Hiragana>("ReadImeHiragana"),
    Reader<RomajiStyle::Ime, KanaScript::Katakana>("ReadImeKatakana"),
    Reader<RomajiStyle::Classic, KanaScript::Hiragana>("ReadClassicHiragana"),
    Reader<RomajiStyle::Classic, KanaScript::Katakana>("ReadClassicKatakana"),
    Writer<RomajiStyle::Hepburn>("WriteHepburn"),
    Writer<RomajiStyle::Ime>("WriteIme"),
    Writer<RomajiStyle::Classic>("WriteClassic"),
    Reader<RomajiStyle::Kunrei, KanaScript::Hiragana>("ReadKunreiHiragana"),
    Reader<RomajiStyle::Nihon, KanaScript::Katakana>("ReadNihonKatakana"),
    Reader<RomajiStyle::Passport, KanaScript::Hiragana>("ReadPassportHiragana"),
    Writer<RomajiStyle::Kunrei>("WriteKunrei"),
    Writer<RomajiStyle::Nihon>("WriteNihon"),
    Writer<RomajiStyle::Passport>("WritePassport"),
    {"WriteHepburnFromPronunciation", kana::utf8::WriteHepburnFromPronunciation,
     kana::utf8::scalar::WriteHepburnFromPronunciation, kana::WriteHepburnFromPronunciation},
    {"WritePassportFromPronunciation", kana::utf8::WritePassportFromPronunciation,
     kana::utf8::scalar::WritePassportFromPronunciation, kana::WritePassportFromPronunciation},
};

}  // namespace romaji_conversions

inline constexpr const auto& kRomajiStyleConversions = romaji_conversions::kAll;

// Whether the whole characters of the bytes (a slice may end inside one) end in a run of two
// or more っ and at most two characters after it, or in a run of two or more ー with at most
// one character after it: what each っ of a run writes is decided by the character after the
// run, and what each ー of a run writes by the character before it (and an opening quote after
// a kana's ー takes a blank before it, so it waits with the run), so such a run is carried
// whole.
inline bool EndsInCarriedRun(std::string_view tail) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(tail.data());
  std::u32string text;
  kana::DecodeUtf8(tail.substr(0, kana::utf8::WholeCharactersEnd(bytes, tail.size())), text);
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

}  // namespace orv_test
