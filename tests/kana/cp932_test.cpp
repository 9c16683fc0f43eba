// Ties the core's numbering to the published code page 932, through the system's own
// converter: the hiragana ordinals must be the codes 0x829F … 0x82F1 of that code page.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>

#include "kana/classic/kana_tables.h"

namespace {

class Cp932 : public testing::Test {
 protected:
  void SetUp() override {
    to_unicode_ = iconv_open("UTF-32LE", "CP932");
    from_unicode_ = iconv_open("CP932", "UTF-32LE");
    ASSERT_NE(to_unicode_, kFailed) << "glibc iconv lacks CP932";
    ASSERT_NE(from_unicode_, kFailed) << "glibc iconv lacks CP932";
  }
  void TearDown() override {
    if (to_unicode_ != kFailed) iconv_close(to_unicode_);
    if (from_unicode_ != kFailed) iconv_close(from_unicode_);
  }

  // The one character of a double-byte code, or nothing when the code page assigns none.
  std::optional<char32_t> Decode(std::uint16_t code) const {
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    unsigned char out[8] = {};
    return Convert(to_unicode_, in, sizeof in, out, sizeof out) == 4
               ? std::optional<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24)
               : std::nullopt;
  }

  // The double-byte code of c, or nothing when the code page cannot hold it.
  std::optional<std::uint16_t> Encode(char32_t c) const {
    unsigned char in[4] = {static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
                           static_cast<unsigned char>(c >> 16),
                           static_cast<unsigned char>(c >> 24)};
    unsigned char out[8] = {};
    return Convert(from_unicode_, reinterpret_cast<char*>(in), sizeof in, out, sizeof out) == 2
               ? std::optional<std::uint16_t>(out[0] << 8 | out[1])
               : std::nullopt;
  }

 private:
  static inline const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);

  // The number of bytes written, or 0 when the input does not convert completely.
  static std::size_t Convert(iconv_t cd, char* in, std::size_t in_size, unsigned char* out,
                             std::size_t out_size) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = in;
    char* dst = reinterpret_cast<char*>(out);
    std::size_t src_left = in_size;
    std::size_t dst_left = out_size;
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1) ||
        src_left != 0) {
      return 0;
    }
    return out_size - dst_left;
  }

  iconv_t to_unicode_ = kFailed;
  iconv_t from_unicode_ = kFailed;
};

constexpr std::uint16_t kCodeOfOrdinalZero = 0x829E;

TEST_F(Cp932, HiraganaBlockIsU3041ToU3093InOrder) {
  for (int ordinal = 1; ordinal <= 83; ++ordinal) {
    const auto code = static_cast<std::uint16_t>(kCodeOfOrdinalZero + ordinal);
    EXPECT_EQ(Decode(code), kana::KanaOfOrdinal(ordinal)) << std::hex << code;
    EXPECT_EQ(Decode(code), static_cast<char32_t>(0x3040 + ordinal)) << std::hex << code;
  }
}

TEST_F(Cp932, CodesBesideTheBlockAreUnassigned) {
  EXPECT_EQ(Decode(0x829E), std::nullopt);
  EXPECT_EQ(Decode(0x82F2), std::nullopt);
}

// The kana the conversions name stand at the code their ordinal gives.
TEST_F(Cp932, NamedKanaDecodeFromTheirCodes) {
  // clang-format off
  const char32_t kNamed[] = {kana::kSmallTsu, kana::kSmallYa, kana::kSmallYu, kana::kSmallYo,
                             kana::kYa,       kana::kYu,      kana::kYo,      kana::kWa,
                             kana::kShi,      kana::kJi,      kana::kChi,     kana::kNi,
                             kana::kN,        kana::kFirstHiragana, kana::kLastHiragana};
  // clang-format on
  for (char32_t c : kNamed) {
    const int ordinal = kana::HiraganaOrdinal(c);
    ASSERT_NE(ordinal, 0) << static_cast<int>(c);
    EXPECT_EQ(Decode(static_cast<std::uint16_t>(kCodeOfOrdinalZero + ordinal)), c)
        << static_cast<int>(c);
  }
  for (int letter = 1; letter <= 26; ++letter) {
    const int ordinal = kana::FromRoma(letter);
    if (ordinal == 0) continue;
    EXPECT_EQ(Decode(static_cast<std::uint16_t>(kCodeOfOrdinalZero + ordinal)),
              kana::KanaOfOrdinal(ordinal))
        << letter;
  }
}

// The filler is a real character of the code page, outside the hiragana block, so a result
// holding it survives a round trip through code page 932; ゔ, for row 84, has no code there.
TEST_F(Cp932, FillerIsTheGetaMarkAndVuHasNoCode) {
  EXPECT_EQ(Encode(kana::kFiller), std::uint16_t{0x81AC});
  EXPECT_EQ(Encode(kana::kVu), std::nullopt);
  EXPECT_EQ(Encode(U'あ'), std::uint16_t{0x82A0});
}

}  // namespace
