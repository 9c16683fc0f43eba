// Escaped: user and file text as the filter's messages print it.

#include "app/escape.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

#include "tests/support/text_cases.h"

namespace {

// Feeds byte strings to filter::Escaped and compares each result with the text that a table row
// gives for it. Well-formed printable UTF-8 has to come back unchanged, while control and bidi
// characters, backslashes and malformed bytes have to come back as \xNN, one group for each byte.
// The rows drive a single parameterised test, and PrintTo names the row in its messages.
struct EscapeCase {
  const char* name;
  // A view with its own length, so that a row can hold a NUL: nul_and_del passes 4, and a plain
  // literal would end after its first byte.
  std::string_view bytes;
  std::string_view shown;
};
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const EscapeCase kEscapes[] = {
    {"empty", "", ""},
    {"plain_text_kept", "--fast notes.txt", "--fast notes.txt"},
    {"japanese_and_emoji_kept", "かなカナ漢字ｶﾞ😀é", "かなカナ漢字ｶﾞ😀é"},
    {"terminal_escape", "\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
    {"line_breaks_and_tab", "a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
    {"nul_and_del", std::string_view("a\0b\x7F", 4), "a\\x00b\\x7F"},
    {"c1_control_in_utf8", "\xC2\x9B" "31m \xC2\x85", "\\xC2\\x9B31m \\xC2\\x85"},
    {"bidi_override", "abc\u202Edcb\u2066x\u2069", "abc\\xE2\\x80\\xAEdcb\\xE2\\x81\\xA6x\\xE2\\x81\\xA9"},
    {"backslash", "a\\x41", "a\\x5Cx41"},
    {"lone_bytes", "\xFF\xFE\x80", "\\xFF\\xFE\\x80"},
    {"truncated_at_end", "ab\xE3\x81", "ab\\xE3\\x81"},
    {"truncated_before_ascii", "\xE3\x81" "a", "\\xE3\\x81a"},
    {"overlong", "\xC0\xAF", "\\xC0\\xAF"},
    {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    {"above_unicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
    {"valid_after_invalid", "\xFF" "か", "\\xFFか"},
};
// clang-format on

class Escape : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, ShowsOnlyHarmlessCharactersAsThemselves) {
  EXPECT_EQ(filter::Escaped(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Filter, Escape, testing::ValuesIn(kEscapes), orv_test::RowName());

}  // namespace
