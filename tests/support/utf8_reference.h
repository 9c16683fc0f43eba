#pragma once
// A UTF-8 codec written straight from RFC 3629, for tests, fuzz targets and the benchmark
// corpus: an oracle independent of kana/utf8, one sequence at a time and with no fast path.

#include <cstddef>
#include <string>
#include <string_view>

namespace orv_test {

// What ReferenceDecode returns when every byte is well-formed.
inline constexpr std::size_t kAllWellFormed = std::string_view::npos;

constexpr bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The length of the well-formed sequence that starts at bytes[i], with its code point in `c`,
// or 0 when it is ill-formed: the lead byte gives the length, the others must be 10xxxxxx, and
// the value must need that length and be a scalar value.
constexpr std::size_t SequenceAt(std::string_view bytes, std::size_t i, char32_t& c) {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length;
  if (lead < 0x80) {
    length = 1, c = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  return c >= kSmallest[length] && IsScalarValue(c) ? length : 0;
}

// The offset of the first ill-formed sequence of `bytes`, or kAllWellFormed; appends the code
// points before it to `*decoded` when that is given.
inline std::size_t ReferenceDecode(std::string_view bytes, std::u32string* decoded = nullptr) {
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    const std::size_t length = SequenceAt(bytes, i, c);
    if (length == 0) return i;
    if (decoded != nullptr) decoded->push_back(c);
    i += length;
  }
  return kAllWellFormed;
}

// The UTF-8 of `text`, which must hold only scalar values.
inline std::string Utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace orv_test
