#pragma once
// What the fuzz targets share: turning any bytes into a text of code points, and the
// checks that hold for every conversion.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/text_checks.h"
#include "tests/support/utf8_reference.h"

namespace fuzz {

// Any bytes as a text of Unicode scalar values. Well-formed UTF-8 sequences are decoded as
// they stand, so seeds written as text stay that text; every other byte b becomes U+3000 + b,
// which lands in the hiragana and katakana blocks, the characters the conversions care for.
inline std::u32string TextFromBytes(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u32string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size;) {
    char32_t c = 0;
    const std::size_t length = orv_test::SequenceAt(bytes, i, c);
    if (length != 0) {
      text.push_back(c);
      i += length;
    } else {
      text.push_back(0x3000 + data[i]);
      i += 1;
    }
  }
  return text;
}

// Any bytes as a text, read one of two ways: after a first byte 0, each further byte as the
// character at its place (modulo the length) in `palette`, which a fuzz target fills with the
// characters its conversion cares for, then passed through `pick(byte, character)`; any other
// bytes as TextFromBytes reads them.
template <typename Pick>
std::u32string TextFromPalette(const std::uint8_t* data, std::size_t size,
                               std::u32string_view palette, Pick pick) {
  if (size == 0 || data[0] != 0) return TextFromBytes(data, size);
  std::u32string text;
  text.reserve(size - 1);
  for (std::size_t i = 1; i < size; ++i)
    text.push_back(pick(data[i], palette[data[i] % palette.size()]));
  return text;
}
inline std::u32string TextFromPalette(const std::uint8_t* data, std::size_t size,
                                      std::u32string_view palette) {
  return TextFromPalette(data, size, palette, [](std::uint8_t, char32_t c) { return c; });
}

using orv_test::IsScalarValue;
using orv_test::IsSubsequence;

inline bool IsScalarText(std::u32string_view text) {
  for (char32_t c : text) {
    if (!IsScalarValue(c)) return false;
  }
  return true;
}

template <typename Keep>
std::u32string Filter(std::u32string_view text, Keep keep) {
  return orv_test::Only(text, keep);
}

inline void PrintText(const char* label, std::u32string_view text) {
  std::fprintf(stderr, "%s:", label);
  for (char32_t c : text) std::fprintf(stderr, " U+%04X", static_cast<unsigned>(c));
  std::fprintf(stderr, "\n");
}

// Reports a broken property with the texts involved, then aborts so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* property, std::u32string_view input,
                              std::u32string_view output) {
  std::fprintf(stderr, "property failed: %s\n", property);
  PrintText("input ", input);
  PrintText("output", output);
  std::abort();
}

inline void Check(bool holds, const char* property, std::u32string_view input,
                  std::u32string_view output) {
  if (!holds) Fail(property, input, output);
}

// What holds for a conversion that turns the characters `reads` holds for into characters
// `writes` holds for and keeps every other: none that it reads is left, every other is kept
// in order, nothing but what it writes is added, and a text with nothing to read comes back
// as it was.
template <typename Reads, typename Writes>
void CheckKeepsWhatItDoesNotRead(std::u32string_view in, std::u32string_view out, Reads reads,
                                 Writes writes) {
  Check(Filter(out, reads).empty(), "nothing that the conversion reads is left in the output", in,
        out);
  const auto other = [&](char32_t c) { return !reads(c); };
  Check(IsSubsequence(Filter(in, other), out),
        "every character that it does not read is kept, in order", in, out);
  Check(Filter(in, [&](char32_t c) { return !reads(c) && !writes(c); }) ==
            Filter(out, [&](char32_t c) { return !writes(c); }),
        "nothing but what it writes is added, nothing that it does not read removed", in, out);
  if (Filter(in, reads).empty()) {
    Check(out == in, "a text with nothing that it reads comes back unchanged", in, out);
  }
}

inline bool IsAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// The hiragana that HiraToRoma reads: ぁ … ん.
inline bool IsHiraganaBlock(char32_t c) { return c >= U'ぁ' && c <= U'ん'; }

}  // namespace fuzz
