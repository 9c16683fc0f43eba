/*
 * Checks kana's UTF-8 validator, decoder and encoder in two ways: against tables with hand-written
 * results, and against a reference decoder from the test support code. The tables fix the edges of
 * the encoding, where the expected offset or text can be read off the row. The larger tests build
 * their input in loops and take the expected answer from ReferenceFind, which gives an offset and
 * the decoded text in one call. In those loops the validator's answer is compared first, and text
 * is decoded only where it was accepted.
 */
#include "kana/utf8/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "tests/support/text_cases.h"
#include "tests/support/utf8_reference.h"
#include "tests/support/utf8_values.h"

namespace {

using namespace std::string_view_literals;

// RFC 3629 read literally: the offset of the first bad sequence or kValidUtf8, and the code
// points decoded before it.
std::size_t ReferenceFind(std::string_view bytes, std::u32string* decoded = nullptr) {
  // The tests compare the reference's result with FindInvalidUtf8's directly, so both must use the
  // same value for "no bad sequence". If the two constants differed, well-formed input would look
  // like a disagreement.
  static_assert(orv_test::kAllWellFormed == kana::kValidUtf8);
  return orv_test::ReferenceDecode(bytes, decoded);
}

using orv_test::Decode;
using orv_test::Encode;

// The bytes and the text of a row are written separately, so neither is computed by the code under
// test. The `sv` suffix matters for the row with a NUL: it keeps the length 3 of "a\0b", where a
// plain pointer would end at the NUL.
struct Valid {
  const char* name;
  std::string_view bytes;
  std::u32string_view text;
};
// googletest finds this overload by argument lookup and prints the row's name in a failure, in
// place of a dump of the struct.
void PrintTo(const Valid& c, std::ostream* os) { *os << c.name; }

// The rows sit on both sides of each change of length: U+07FF is the last in two bytes (DF BF) and
// U+0800 the first in three (E0 A0 80). U+D7FF and U+E000 enclose the surrogates, which UTF-8 may
// not encode.
constexpr Valid kValid[] = {
    {"empty", ""sv, U""},
    {"ascii", "Tokyo 1-2\n"sv, U"Tokyo 1-2\n"},
    {"nul", "a\0b"sv, U"a\0b"sv},
    {"two_byte_first", "\xC2\x80"sv, U"\u0080"},
    {"two_byte_last", "\xDF\xBF"sv, U"\u07FF"},
    {"three_byte_first", "\xE0\xA0\x80"sv, U"\u0800"},
    {"below_surrogates", "\xED\x9F\xBF"sv, U"\uD7FF"},
    {"above_surrogates", "\xEE\x80\x80"sv, U"\uE000"},
    {"three_byte_last", "\xEF\xBF\xBF"sv, U"\uFFFF"},
    {"four_byte_first", "\xF0\x90\x80\x80"sv, U"\U00010000"},
    {"four_byte_last", "\xF4\x8F\xBF\xBF"sv, U"\U0010FFFF"},
    {"kana", "\xE3\x81\x8B\xE3\x81\xAA\xE3\x82\xAB"sv, U"かなカ"},
    {"long_ascii_then_kana", "abcdefghijklmnopqrstuvwxyz0123456789\xE3\x81\x82"sv,
     U"abcdefghijklmnopqrstuvwxyz0123456789あ"},
    {"mixed_lengths", "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80z"sv, U"aé漢😀z"},
};

class ValidText : public testing::TestWithParam<Valid> {};

TEST_P(ValidText, DecodesAndEncodesBack) {
  const Valid& c = GetParam();
  // Validity is checked first, as the decoding below is only compared for text that the validator
  // accepts.
  EXPECT_EQ(kana::FindInvalidUtf8(c.bytes), kana::kValidUtf8);
  EXPECT_EQ(Decode(c.bytes), c.text);
  EXPECT_EQ(Encode(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Utf8, ValidText, testing::ValuesIn(kValid), orv_test::RowName());

// `offset` is where the bad sequence starts, not the byte at which it goes wrong: "ab" followed by
// E3 81 gives 2, the place of the E3, though the fault is the missing third byte.
struct Invalid {
  const char* name;
  std::string_view bytes;
  std::size_t offset;
};
void PrintTo(const Invalid& c, std::ostream* os) { *os << c.name; }

// clang-format off
constexpr Invalid kInvalid[] = {
    {"overlong_two_byte_c0", "\xC0\x80"sv, 0},
    {"overlong_two_byte_c1", "ab\xC1\xBF"sv, 2},
    {"overlong_three_byte", "\xE0\x80\x80"sv, 0},
    {"overlong_three_byte_last", "\xE0\x9F\xBF"sv, 0},
    {"overlong_four_byte", "\xF0\x80\x80\x80"sv, 0},
    {"overlong_four_byte_last", "\xF0\x8F\xBF\xBF"sv, 0},
    {"surrogate_first", "\xED\xA0\x80"sv, 0},
    {"surrogate_last", "x\xED\xBF\xBF"sv, 1},
    {"above_max_f4", "\xF4\x90\x80\x80"sv, 0},
    {"above_max_f5", "\xF5\x80\x80\x80"sv, 0},
    {"byte_fe", "\xFE"sv, 0},
    {"byte_ff", "a\xFF"sv, 1},
    {"truncated_two_at_end", "ab\xC3"sv, 2},
    {"truncated_three_at_end", "ab\xE3\x81"sv, 2},
    {"truncated_four_at_end", "\xF0\x9F\x98"sv, 0},
    {"truncated_before_ascii", "\xE3\x81" "a"sv, 0},
    {"truncated_before_lead", "\xC2\xC2\x80"sv, 0},
    {"stray_continuation", "\x80"sv, 0},
    {"stray_after_kana", "\xE3\x81\x82\x81"sv, 3},
    {"extra_continuation", "\xC3\xA9\xA9"sv, 2},
    {"after_long_ascii", "abcdefghijklmnopqrst\x80"sv, 20},
    {"first_of_two_errors", "ok\xFF\x80"sv, 2},
};
// clang-format on

class InvalidBytes : public testing::TestWithParam<Invalid> {};

TEST_P(InvalidBytes, ReportTheirOffset) {
  EXPECT_EQ(kana::FindInvalidUtf8(GetParam().bytes), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Utf8, InvalidBytes, testing::ValuesIn(kInvalid), orv_test::RowName());

// The ASCII fast path skips bytes in blocks; an error or a multi-byte character must be
// found at every offset relative to those blocks: after 0 to 40 ASCII bytes.
class AfterAscii : public testing::TestWithParam<std::size_t> {};

TEST_P(AfterAscii, ErrorsAndCharactersAreFound) {
  const std::size_t prefix = GetParam();
  const std::string ascii(prefix, 'k');
  const std::u32string ascii32(prefix, U'k');
  // The ASCII after the bad byte lets a block hold the error in its middle as well as at its end;
  // the offset is still the number of bytes before it.
  EXPECT_EQ(kana::FindInvalidUtf8(ascii + "\xFF" + ascii), prefix);
  EXPECT_EQ(kana::FindInvalidUtf8(ascii + "\xE3\x81"), prefix);
  // The same prefix stands before each character, so the second one falls at another place in a
  // block: with a prefix of 5, か starts at byte 5 and é at byte 5 + 3 + 5 = 13.
  const std::string mixed = ascii + "\xE3\x81\x8B" + ascii + "\xC3\xA9";
  const std::u32string mixed32 = ascii32 + U"か" + ascii32 + U"é";
  EXPECT_EQ(kana::FindInvalidUtf8(mixed), kana::kValidUtf8);
  EXPECT_EQ(Decode(mixed), mixed32);
  EXPECT_EQ(Encode(mixed32), mixed);
}

// The end of testing::Range is not included, so 41 gives the prefixes 0 to 40.
INSTANTIATE_TEST_SUITE_P(Utf8, AfterAscii, testing::Range<std::size_t>(0, 41),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return std::to_string(info.param) + "_ascii_bytes";
                         });

// Both outputs start with text in them, which must still be there afterwards. Callers that reuse a
// string rely on this and have to clear it themselves, as `check` does below.
TEST(Utf8, DecodeAndEncodeAppend) {
  std::u32string text = U"か";
  kana::DecodeUtf8("na", text);
  EXPECT_EQ(text, U"かna");
  std::string bytes = "ka";
  kana::EncodeUtf8(U"な", bytes);
  EXPECT_EQ(bytes, "ka\xE3\x81\xAA");
}

// Every string of one, two or three bytes, and the four-byte ones around each boundary:
// the validator agrees with the literal reading, and what it accepts decodes alike.
TEST(Utf8, AgreesWithTheDefinitionOnShortStrings) {
  std::string bytes;
  std::u32string expected;
  std::u32string decoded;
  // Compares one string, held in `bytes`, and returns false at the first difference. The callers
  // then leave the test, since one fault could otherwise be reported for millions of strings. The
  // three strings are captured by reference and reused, which saves allocations in the loops.
  auto check = [&] {
    expected.clear();
    const std::size_t reference = ReferenceFind(bytes, &expected);
    const std::size_t found = kana::FindInvalidUtf8(bytes);
    if (found != reference) {
      ADD_FAILURE() << "bytes " << testing::PrintToString(bytes) << ": " << found << " vs "
                    << reference;
      return false;
    }
    if (found == kana::kValidUtf8) {
      decoded.clear();
      kana::DecodeUtf8(bytes, decoded);
      if (decoded != expected) {
        ADD_FAILURE() << "decoding " << testing::PrintToString(bytes);
        return false;
      }
    }
    return true;
  };
  for (int length = 1; length <= 3; ++length) {
    // One more than the largest value of `length` bytes: 256, 65,536 and 16,777,216. The shift is
    // at most 24, so it fits in an unsigned int.
    const unsigned limit = 1u << (8 * length);
    for (unsigned v = 0; v < limit; ++v) {
      bytes.clear();
      // Writes `v` with its highest byte first: for length 2 and v = 0x4142, k = 1 gives 0x41 and
      // k = 0 gives 0x42. The cast keeps the low eight bits.
      for (int k = length - 1; k >= 0; --k) bytes.push_back(static_cast<char>(v >> (8 * k)));
      if (!check()) return;
      if (length == 3) {
        // Between other text, where runs of three-byte sequences take a faster path.
        bytes = "\xE3\x81\x82" + bytes + "\xE3\x81\x82z";
        // An error inside the wrapped bytes now lies at least three bytes further on, and a
        // sequence left open at their end meets a lead byte instead of the end of the string.
        if (!check()) return;
      }
    }
  }
  // All four-byte strings would be 2^32, so the last two bytes take only values at the edges of
  // the ranges, such as 7F, 80, BF and C0 around the continuation bytes. With 16 leads and 256
  // second bytes that makes 16 * 256 * 81 = 331,776 strings.
  constexpr unsigned char kTails[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xFF};
  for (unsigned lead = 0xF0; lead <= 0xFF; ++lead) {
    for (unsigned second = 0; second <= 0xFF; ++second) {
      for (unsigned char third : kTails) {
        for (unsigned char fourth : kTails) {
          bytes = {static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                   static_cast<char>(fourth)};
          if (!check()) return;
        }
      }
    }
  }
}

// Long text is checked and decoded sixty-four bytes at a time, with what a block's last
// character needs carried into the next block. Each fault, and each sequence with a
// narrower second byte, at every offset across three blocks of kana and ASCII.
struct Insert {
  // A row has no expected offset: the right answer depends on where the bytes are put, so the
  // reference works it out for each place.
  const char* name;
  std::string_view bytes;
};
void PrintTo(const Insert& c, std::ostream* os) { *os << c.name; }

constexpr Insert kInserts[] = {
    {"stray_continuation", "\x80"sv},
    {"overlong_two_byte", "\xC1\xBF"sv},
    {"truncated_three_byte", "\xE3\x81"sv},
    {"overlong_three_byte", "\xE0\x9F\xBF"sv},
    {"three_byte_first", "\xE0\xA0\x80"sv},
    {"below_surrogates", "\xED\x9F\xBF"sv},
    {"surrogate", "\xED\xA0\x80"sv},
    {"overlong_four_byte", "\xF0\x8F\xBF\xBF"sv},
    {"four_byte_first", "\xF0\x90\x80\x80"sv},
    {"four_byte_last", "\xF4\x8F\xBF\xBF"sv},
    {"above_max_f4", "\xF4\x90\x80\x80"sv},
    {"above_max_f5", "\xF5\x80\x80\x80"sv},
    {"two_byte", "\xC3\xA9"sv},
    {"truncated_four_byte", "\xF0\x9F\x98"sv},
    {"byte_ff", "\xFF"sv},
};

class InLongText : public testing::TestWithParam<Insert> {};

TEST_P(InLongText, EveryOffsetAgreesWithTheDefinition) {
  const std::string_view insert = GetParam().bytes;
  std::string text;
  while (text.size() < 200) text += "\xE3\x81\x8B\xE3\x81\xAA ka ";
  // The repeated unit is ten bytes, so `text` is exactly 200 long. The insert also lands inside a
  // kana: at offset 1 it splits the first か, so even a well-formed insert then gives an error, at
  // offset 0.
  for (std::size_t at = 0; at + insert.size() <= 200; ++at) {
    const std::string bytes = text.substr(0, at) + std::string(insert) + text.substr(at);
    std::u32string expected;
    const std::size_t reference = ReferenceFind(bytes, &expected);
    ASSERT_EQ(kana::FindInvalidUtf8(bytes), reference) << "at " << at;
    if (reference == kana::kValidUtf8) {
      // Compared with == inside ASSERT_TRUE so that a failure prints the offset and not two long
      // strings of code points.
      ASSERT_TRUE(Decode(bytes) == expected) << "at " << at;
      ASSERT_EQ(Encode(expected), bytes) << "at " << at;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Utf8, InLongText, testing::ValuesIn(kInserts), orv_test::RowName());

TEST(Utf8, EveryScalarValueRoundTrips) {
  std::u32string all;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Leaves out the 2,048 surrogates, which are no scalar values; 1,112,064 code points remain.
    if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
  }
  const std::string bytes = Encode(all);
  std::u32string reference;
  // The reference reads the encoder's output before the decoder does. A mistake shared by Encode
  // and Decode would cancel out in a plain round trip, but not here.
  ASSERT_EQ(ReferenceFind(bytes, &reference), kana::kValidUtf8);
  EXPECT_TRUE(reference == all);
  EXPECT_EQ(kana::FindInvalidUtf8(bytes), kana::kValidUtf8);
  EXPECT_TRUE(Decode(bytes) == all);
}

}  // namespace
