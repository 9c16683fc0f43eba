#pragma once
// The core's SSE2 kernels on code points and the scalar code beside each. Each sse2:: kernel
// declared here converts what it can and returns where it stopped; the scalar:: function of
// the same name finishes from there, and alone converts any whole input to the same result.
// The public functions of utf8.h, kana_mapping.h and roma_to_hira.h run the kernel, then the
// scalar code; where SSE2 is missing, the scalar code alone. Tests and fuzz targets run both
// on the same inputs and compare.
//
// The kernels of the conversions on UTF-8 live beside their scalar code in the files of
// their conversions, private to them: RomaToHira's walk of step tables
// (classic/utf8_roma_to_hira.cpp), HiraToRoma's windows of 64 bytes
// (classic/utf8_hira_to_roma.cpp), ToKatakana's and ToHiragana's sixteen bytes at a time
// (mapping/utf8_kana_mapping.cpp), the romaji styles' readers and their writers' windows of
// 64 bytes (styles/). Each conversion
// is set beside its scalar code alone through kana::utf8::scalar (utf8_conversions.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kana {

// Where a kernel stopped: the first input it did not read as a whole and the first output it
// did not write.
template <typename In, typename Out>
struct Stop {
  const In* in;
  Out* out;
};

namespace scalar {

// FindInvalidUtf8 of `bytes`, checking from offset `from`, which must start a character
// (everything before it is taken as well formed).
std::size_t FindInvalidUtf8(std::string_view bytes, std::size_t from = 0);

// Decodes the characters whose lead bytes lie in [in, leads_end) into `out`, reading their
// continuation bytes up to `end`; writes at most leads_end - in code points.
Stop<unsigned char, char32_t> DecodeUtf8(const unsigned char* in, const unsigned char* leads_end,
                                         const unsigned char* end, char32_t* out);

// Encodes [in, end) into `out`, which has room for four bytes per code point; returns the
// end of what it wrote.
unsigned char* EncodeUtf8(const char32_t* in, const char32_t* end, unsigned char* out);

// ToKatakana of [in, end) into `out` (one output per input); returns the end written.
char32_t* ToKatakana(const char32_t* in, const char32_t* end, char32_t* out);

// ToHiragana of the characters that start in [in, starts_end), looking up to `end` for the
// half-width mark that follows the last of them.
Stop<char32_t, char32_t> ToHiragana(const char32_t* in, const char32_t* starts_end,
                                    const char32_t* end, char32_t* out);

// RomaToHira's classification: classes[i] is 0 for anything but a letter, 1 … 26 for a … z
// and 27 … 52 for A … Z, for each character of [in, end).
std::uint8_t* ClassifyLetters(const char32_t* in, const char32_t* end, std::uint8_t* classes);

// keys[i] = classes[i] * 53 + classes[i + 1] for each class of [classes, end); reads the
// class at `end` too.
std::uint16_t* PairKeys(const std::uint8_t* classes, const std::uint8_t* end, std::uint16_t* keys);

// The whole-input conversions by the scalar code alone, equal to the public functions.
void DecodeUtf8(std::string_view bytes, std::u32string& out);
void EncodeUtf8(std::u32string_view text, std::string& out);
std::u32string ToKatakana(std::u32string_view text);
std::u32string ToHiragana(std::u32string_view text);

}  // namespace scalar

#if defined(__SSE2__)
namespace sse2 {

// The offset of a character start before which `bytes` is well formed; the scalar check
// goes on from there.
std::size_t CheckUtf8(std::string_view bytes);

// As scalar::DecodeUtf8, sixty-four bytes at a time while a lead byte at their end still has
// four bytes to read; stops after the continuation bytes of the last character it decoded.
Stop<unsigned char, char32_t> DecodeUtf8(const unsigned char* in, const unsigned char* leads_end,
                                         const unsigned char* end, char32_t* out);

// As scalar::EncodeUtf8, sixteen code points at a time.
Stop<char32_t, unsigned char> EncodeUtf8(const char32_t* in, const char32_t* end,
                                         unsigned char* out);

// As scalar::ToKatakana, four code points at a time.
Stop<char32_t, char32_t> ToKatakana(const char32_t* in, const char32_t* end, char32_t* out);

// As scalar::ToHiragana, four code points at a time; stops at a group of four that holds a
// half-width kana, whose marks the scalar code composes.
Stop<char32_t, char32_t> ToHiragana(const char32_t* in, const char32_t* end, char32_t* out);

// As the scalar functions of the same name, sixteen at a time.
Stop<char32_t, std::uint8_t> ClassifyLetters(const char32_t* in, const char32_t* end,
                                             std::uint8_t* classes);
Stop<std::uint8_t, std::uint16_t> PairKeys(const std::uint8_t* classes, const std::uint8_t* end,
                                           std::uint16_t* keys);

}  // namespace sse2
#endif

}  // namespace kana
