#include "kana/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

// RFC 3629 read literally, one sequence at a time: the lead byte gives the length, the
// others must be 10xxxxxx, and the value must need that length, must not be a surrogate
// and must not pass U+10FFFF. Returns the offset of the first bad sequence or kValidUtf8,
// and the code points decoded before it.
std::size_t ReferenceFind(std::string_view bytes, std::u32string* decoded = nullptr) {
  constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length;
    char32_t value;
    if (lead < 0x80) {
      length = 1, value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07;
    } else {
      return i;
    }
    if (bytes.size() - i < static_cast<std::size_t>(length)) return i;
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return i;
      value = (value << 6) | (c & 0x3F);
    }
    if (value < kMinimum[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
      return i;
    if (decoded != nullptr) decoded->push_back(value);
    i += static_cast<std::size_t>(length);
  }
  return kana::kValidUtf8;
}

std::u32string Decode(std::string_view bytes) {
  std::u32string out;
  kana::DecodeUtf8(bytes, out);
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  kana::EncodeUtf8(text, out);
  return out;
}

struct Valid {
  const char* name;
  std::string_view bytes;
  std::u32string_view text;
};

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

TEST(Utf8, ValidTextDecodesAndEncodesBack) {
  for (const Valid& c : kValid) {
    EXPECT_EQ(kana::FindInvalidUtf8(c.bytes), kana::kValidUtf8) << c.name;
    EXPECT_EQ(Decode(c.bytes), c.text) << c.name;
    EXPECT_EQ(Encode(c.text), c.bytes) << c.name;
  }
}

struct Invalid {
  const char* name;
  std::string_view bytes;
  std::size_t offset;
};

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

TEST(Utf8, InvalidBytesReportTheirOffset) {
  for (const Invalid& c : kInvalid) {
    EXPECT_EQ(kana::FindInvalidUtf8(c.bytes), c.offset) << c.name;
  }
}

// The ASCII fast path skips bytes in blocks; an error or a multi-byte character must be
// found at every offset relative to those blocks.
TEST(Utf8, EveryOffsetAfterAscii) {
  for (std::size_t prefix = 0; prefix <= 40; ++prefix) {
    const std::string ascii(prefix, 'k');
    const std::u32string ascii32(prefix, U'k');
    EXPECT_EQ(kana::FindInvalidUtf8(ascii + "\xFF" + ascii), prefix) << prefix;
    EXPECT_EQ(kana::FindInvalidUtf8(ascii + "\xE3\x81"), prefix) << prefix;
    const std::string mixed = ascii + "\xE3\x81\x8B" + ascii + "\xC3\xA9";
    const std::u32string mixed32 = ascii32 + U"か" + ascii32 + U"é";
    EXPECT_EQ(kana::FindInvalidUtf8(mixed), kana::kValidUtf8) << prefix;
    EXPECT_EQ(Decode(mixed), mixed32) << prefix;
    EXPECT_EQ(Encode(mixed32), mixed) << prefix;
  }
}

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
    const unsigned limit = 1u << (8 * length);
    for (unsigned v = 0; v < limit; ++v) {
      bytes.clear();
      for (int k = length - 1; k >= 0; --k) bytes.push_back(static_cast<char>(v >> (8 * k)));
      if (!check()) return;
      if (length == 3) {
        // Between other text, where runs of three-byte sequences take a faster path.
        bytes = "\xE3\x81\x82" + bytes + "\xE3\x81\x82z";
        if (!check()) return;
      }
    }
  }
  constexpr unsigned char kTails[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0xBF, 0xC0, 0xFF};
  for (unsigned lead = 0xF0; lead <= 0xFF; ++lead) {
    for (unsigned second = 0; second <= 0xFF; ++second) {
      for (unsigned char third : kTails) {
        for (unsigned char fourth : kTails) {
          bytes = {static_cast<char>(lead), static_cast<char>(second),
                   static_cast<char>(third), static_cast<char>(fourth)};
          if (!check()) return;
        }
      }
    }
  }
}

// Long text is checked and decoded sixty-four bytes at a time, with what a block's last
// character needs carried into the next block. Each fault, and each sequence with a
// narrower second byte, at every offset across three blocks of kana and ASCII.
TEST(Utf8, FaultsAndEdgeSequencesAtEveryOffsetInLongText) {
  constexpr std::string_view kInserts[] = {
      "\x80"sv,         "\xC1\xBF"sv,         "\xE3\x81"sv,         "\xE0\x9F\xBF"sv,
      "\xE0\xA0\x80"sv, "\xED\x9F\xBF"sv,     "\xED\xA0\x80"sv,     "\xF0\x8F\xBF\xBF"sv,
      "\xF0\x90\x80\x80"sv, "\xF4\x8F\xBF\xBF"sv, "\xF4\x90\x80\x80"sv, "\xF5\x80\x80\x80"sv,
      "\xC3\xA9"sv,     "\xF0\x9F\x98"sv,     "\xFF"sv};
  std::string text;
  while (text.size() < 200) text += "\xE3\x81\x8B\xE3\x81\xAA ka ";
  for (std::string_view insert : kInserts) {
    for (std::size_t at = 0; at + insert.size() <= 200; ++at) {
      const std::string bytes = text.substr(0, at) + std::string(insert) + text.substr(at);
      std::u32string expected;
      const std::size_t reference = ReferenceFind(bytes, &expected);
      ASSERT_EQ(kana::FindInvalidUtf8(bytes), reference)
          << testing::PrintToString(std::string(insert)) << " at " << at;
      if (reference == kana::kValidUtf8) {
        ASSERT_TRUE(Decode(bytes) == expected) << testing::PrintToString(std::string(insert)) << " at " << at;
        ASSERT_EQ(Encode(expected), bytes) << testing::PrintToString(std::string(insert)) << " at " << at;
      }
    }
  }
}

TEST(Utf8, EveryScalarValueRoundTrips) {
  std::u32string all;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all.push_back(c);
  }
  const std::string bytes = Encode(all);
  std::u32string reference;
  ASSERT_EQ(ReferenceFind(bytes, &reference), kana::kValidUtf8);
  EXPECT_TRUE(reference == all);
  EXPECT_EQ(kana::FindInvalidUtf8(bytes), kana::kValidUtf8);
  EXPECT_TRUE(Decode(bytes) == all);
}

}  // namespace
