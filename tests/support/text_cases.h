#pragma once
// What the conversion tests share: a named row of a table of cases, and a readable form of
// a text for failure messages.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace orv_test {

// One row: `name` names the test (unique within its table), `in` converts to `out`.
struct Case {
  const char* name;
  std::u32string_view in, out;
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
inline std::string CaseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// The UTF-8 of `text`, so that a failure shows kana as kana rather than as numbers. Written
// out here rather than taken from the codec under test.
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
