#pragma once
// The tables that the tests of the conversions on UTF-8 run through their checks: every
// conversion of a table on every text of another, whole, by the scalar code alone and in
// slices; short texts cut at every byte; bytes that are not UTF-8. A test file names its
// fixture, its tests and its rows, and each test's body is one call:
//   class Utf8ConversionTest : public orv_test::Utf8TextTest {};
//   TEST_P(Utf8ConversionTest, FastPathEqualsReference) { CheckFastPath(); }
//   INSTANTIATE_TEST_SUITE_P(Texts, Utf8ConversionTest,
//                            testing::ValuesIn(orv_test::EveryPair(kConversions, kTexts)),
//                            orv_test::PairName);

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kana/utf8/utf8_conversions.h"
#include "tests/support/utf8_conversions.h"
#include "tests/support/utf8_reference.h"
#include "tests/support/utf8_streaming.h"

namespace orv_test {

// A named text, made when its test runs.
struct TextCase {
  const char* name;
  std::string (*make)();
};

// One conversion on one text.
struct ConversionText {
  const Utf8Conversion* conversion;
  const TextCase* text;
};
inline void PrintTo(const ConversionText& row, std::ostream* os) {
  *os << row.conversion->name << "/" << row.text->name;
}
inline std::string PairName(const testing::TestParamInfo<ConversionText>& info) {
  return std::string(info.param.conversion->name) + "_" + info.param.text->name;
}

// Every conversion on every text.
inline std::vector<ConversionText> EveryPair(std::span<const Utf8Conversion> conversions,
                                             std::span<const TextCase> texts) {
  std::vector<ConversionText> rows;
  for (const Utf8Conversion& c : conversions) {
    for (const TextCase& t : texts) rows.push_back({&c, &t});
  }
  return rows;
}

// A conversion and a text against the reference: the fast path whole, the scalar code alone
// whole, and both in slices. `carried_whole` is Streamed's: the tails that the conversion may
// hold back whole, longer than kMaxCarryBytes.
class Utf8TextTest : public testing::TestWithParam<ConversionText> {
 protected:
  const Utf8Conversion& conversion() const { return *GetParam().conversion; }
  std::string Text() const { return GetParam().text->make(); }

  void CheckFastPath() const {
    const std::string in = Text();
    EXPECT_EQ(Whole(conversion().fast, in), Expected(conversion(), in));
  }
  void CheckScalarAlone() const {
    const std::string in = Text();
    EXPECT_EQ(Whole(conversion().scalar, in), Expected(conversion(), in));
  }
  void CheckStreamed(bool (*carried_whole)(std::string_view) = nullptr) const {
    const std::string in = Text();
    const std::string expected = Expected(conversion(), in);
    for (std::size_t step : {1, 2, 3, 7, 16, 100, 1500}) {
      EXPECT_EQ(Streamed(conversion().fast, in, step, carried_whole), expected)
          << "slices of " << step;
    }
    EXPECT_EQ(Streamed(conversion().scalar, in, 5, carried_whole), expected)
        << "scalar code, slices of 5";
  }
};

// A short text whose rules look across characters, for the conversion of that name.
struct CutCase {
  const char* name;
  std::string_view conversion;
  std::u32string_view text;
};
inline void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// Every cut of the text: the first part with `last` false, what it leaves with the rest, gives
// what the whole does, leaving no more than kMaxCarryBytes.
class Utf8EveryCutTest : public testing::TestWithParam<CutCase> {
 protected:
  void Check(std::span<const Utf8Conversion> conversions) const {
    const auto named =
        std::find_if(conversions.begin(), conversions.end(),
                     [](const Utf8Conversion& c) { return c.name == GetParam().conversion; });
    ASSERT_NE(named, conversions.end()) << "no conversion " << GetParam().conversion;
    const Utf8Conversion& c = *named;
    const std::string in = Utf8(GetParam().text);
    const std::string expected = Expected(c, in);
    for (std::size_t cut = 0; cut <= in.size(); ++cut) {
      std::string out;
      const std::string_view first = std::string_view(in).substr(0, cut);
      const std::size_t used = c.fast(first, out, false);
      ASSERT_LE(used, cut);
      EXPECT_LE(cut - used, kana::utf8::kMaxCarryBytes) << "cut at " << cut;
      c.fast(std::string_view(in).substr(used), out, true);
      EXPECT_EQ(out, expected) << "cut at " << cut;
    }
  }
};

// Bytes that are not UTF-8.
struct BadBytes {
  const char* name;
  std::string bytes;
};
inline void PrintTo(const BadBytes& b, std::ostream* os) { *os << b.name; }

// Bytes that are not UTF-8 break the functions' condition, but must still read and write
// nothing outside their strings (AddressSanitizer watches) and consume no more than given:
// every conversion, fast and scalar, `last` or not, on the bytes alone and after enough
// letters and `kana` for the kernels to run up to them.
class Utf8BadBytesCheck : public testing::TestWithParam<BadBytes> {
 protected:
  void Check(std::span<const Utf8Conversion> conversions, char32_t kana) const {
    const std::string& bytes = GetParam().bytes;
    const std::string padded = std::string(2000, 'a') + Utf8(std::u32string(400, kana)) + bytes;
    for (const std::string_view in : {std::string_view(bytes), std::string_view(padded)}) {
      for (const Utf8Conversion& c : conversions) {
        for (const Utf8Direct convert : {c.fast, c.scalar}) {
          for (const bool last : {false, true}) {
            // Exactly as long as the bytes, so that the sanitizer sees any read past them.
            const std::vector<char> copy(in.begin(), in.end());
            std::string out;
            EXPECT_LE(convert(std::string_view(copy.data(), copy.size()), out, last), copy.size())
                << c.name;
          }
        }
      }
    }
  }
};

}  // namespace orv_test
