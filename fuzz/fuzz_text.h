#pragma once
// What the fuzz targets share: turning any bytes into a text of code points, and the
// checks that hold for every conversion.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Any bytes as a text of Unicode scalar values. Well-formed UTF-8 sequences are decoded as
// they stand, so seeds written as text stay that text; every other byte b becomes U+3000 + b,
// which lands in the hiragana and katakana blocks, the characters the conversions care for.
inline std::u32string TextFromBytes(const std::uint8_t* data, std::size_t size) {
  std::u32string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t b = data[i];
    const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = 0;
    bool ok = len != 0 && i + len <= size;
    if (ok) {
      c = len == 1 ? b : b & (0xFF >> (len + 1));
      for (std::size_t k = 1; k < len && ok; ++k) {
        ok = (data[i + k] & 0xC0) == 0x80;
        c = c << 6 | (data[i + k] & 0x3F);
      }
      constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = ok && c >= kShortest[len] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    }
    if (ok) {
      text.push_back(c);
      i += len;
    } else {
      text.push_back(0x3000 + b);
      i += 1;
    }
  }
  return text;
}

inline bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

inline bool IsScalarText(std::u32string_view text) {
  for (char32_t c : text) {
    if (!IsScalarValue(c)) return false;
  }
  return true;
}

template <typename Keep>
std::u32string Filter(std::u32string_view text, Keep keep) {
  std::u32string out;
  for (char32_t c : text) {
    if (keep(c)) out.push_back(c);
  }
  return out;
}

// Whether `part` is a subsequence of `whole`: all its characters, in order, gaps allowed.
inline bool IsSubsequence(std::u32string_view part, std::u32string_view whole) {
  std::size_t j = 0;
  for (char32_t c : whole) {
    if (j < part.size() && part[j] == c) ++j;
  }
  return j == part.size();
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

inline bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The hiragana that HiraToRoma reads: ぁ … ん.
inline bool IsHiraganaBlock(char32_t c) { return c >= U'ぁ' && c <= U'ん'; }

}  // namespace fuzz
