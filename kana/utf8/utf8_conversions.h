#pragma once
// The conversions from UTF-8 bytes straight to UTF-8 bytes, without decoding to code points:
// classic's four (RomaToHira, HiraToRoma, ToKatakana, ToHiragana) and the romaji styles'
// three (ReadRomaji, WriteRomaji, WriteHepburnFromPronunciation). Each gives exactly what
// EncodeUtf8(X(DecodeUtf8(in))) gives, where X is the code-point function of the same name in
// namespace kana, which stays the readable definition of the conversion.
//
// `in` must be valid UTF-8 (see FindInvalidUtf8); other bytes give some result, never a
// crash: nothing is read outside `in` and nothing is written outside `out`. The result is
// appended to `out`.
//
// Streaming: with `last` false, `in` may also end inside a character (a slice of a valid text
// cut anywhere), and a function may stop short of the end of `in`, at a place after
// which converting the rest, together with whatever text follows it, gives what converting
// the whole would. It returns the number of bytes of `in` it consumed (always the start of a
// character); the caller passes the unconsumed tail again in front of the next slice. The tail
// is never longer than kMaxCarryBytes, whatever the text, so any text streams in bounded
// memory. With `last` true everything is consumed and in.size() is returned.

#include <cstddef>
#include <string>
#include <string_view>

#include "kana/styles/romaji_style.h"

namespace kana::utf8 {

// The most bytes that a call with `last` false leaves unconsumed. Every rule looks at most
// two characters ahead or back, and a character is at most four bytes; but a romaji
// reader that ends a slice inside a word may go back to before a word's first syllables
// (ReadRomaji below).
inline constexpr std::size_t kMaxCarryBytes = 32;

// Declared once below for the fast paths and once for their scalar twins: classic's four,
// then the romaji styles of kana/romaji_style.h: kana::ReadRomaji, kana::WriteRomaji and
// kana::WriteHepburnFromPronunciation and WritePassportFromPronunciation on UTF-8, under the same
// contract. Classic is RomaToHira (with ToKatakana of its result for katakana) and HiraToRoma. The
// readers look at most four characters ahead, or at a word's start as far as its longest word row
// (kana/styles/ romaji_spellings.h), and keep no state: each slice is read as if a word started it,
// so a reader that would stop inside a word where a word row might start stops before the last
// syllables where none can (hepburn and passport). They leave at most kMaxCarryBytes
// unconsumed. The writers look back two characters (a small kana at the kana
// before it, a long vowel at the vowel written before it) and ahead past a run of っ to the two
// characters after it; they too leave at most kMaxCarryBytes, except where a slice ends in a
// run of four or more っ (three after a ん), which is carried whole with the two characters
// after it, as what each っ writes depends on the character after the run, or in a run of ー
// after a kana, carried whole with that kana (and with a character after the run, such as
// an opening quote whose blank depends on the kana), as what each ー writes depends on it. (The
// stream converter reads such a carry again only once the text has doubled, so that the
// work stays linear.)
#define ORV_UTF8_CONVERSIONS                                                                    \
  std::size_t RomaToHira(std::string_view in, std::string& out, bool last);                     \
  std::size_t HiraToRoma(std::string_view in, std::string& out, bool last);                     \
  std::size_t ToKatakana(std::string_view in, std::string& out, bool last);                     \
  std::size_t ToHiragana(std::string_view in, std::string& out, bool last);                     \
  std::size_t ReadRomaji(std::string_view in, std::string& out, bool last, RomajiStyle style,   \
                         KanaScript to);                                                        \
  std::size_t WriteRomaji(std::string_view in, std::string& out, bool last, RomajiStyle style); \
  std::size_t WriteHepburnFromPronunciation(std::string_view in, std::string& out, bool last);  \
  std::size_t WritePassportFromPronunciation(std::string_view in, std::string& out, bool last);

ORV_UTF8_CONVERSIONS

// The same conversions by their scalar code alone, without the SSE2 kernels: the twins that
// tests and fuzz targets set beside the fast paths. On a machine without SSE2 both are the
// same code.
namespace scalar {
ORV_UTF8_CONVERSIONS
}  // namespace scalar

#undef ORV_UTF8_CONVERSIONS

}  // namespace kana::utf8
