// Properties of both conversions over many generated texts (a fixed seed, so a failure
// repeats): no character outside what a conversion reads is lost, reordered or changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kana/classic/hira_to_roma.h"
#include "kana/classic/kana_tables.h"
#include "kana/classic/roma_to_hira.h"
#include "tests/support/text_checks.h"

namespace {

using namespace std::string_view_literals;

constexpr std::u32string_view kLetters = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u32string_view kOthers =
    U"0123456789  \n\r\t'-.,!?ÉéÅŁšΣσАя０９ＡＺａｚｱｲｳﾞﾟ漢字東京日本語語〓ゔゝゞー・。、「」"
    U"アイウカキャュョッヴヵヶ😀👍🇯🇵\U0010FFFF\u0000"sv;  // NUL too

bool IsLetter(char32_t c) { return kana::LetterOrdinal(c) != 0; }
bool IsHiragana(char32_t c) { return kana::HiraganaOrdinal(c) != 0; }
// What RomaToHira can produce besides what it keeps: ぁ … ん, ゔ and 〓.
bool IsMadeByRomaToHira(char32_t c) {
  return IsHiragana(c) || c == kana::kVu || c == kana::kFiller;
}
bool IsLowerLetter(char32_t c) { return c >= U'a' && c <= U'z'; }

class Generator {
 public:
  // Short texts, weighted towards romaji and kana so that every rule is met often.
  std::u32string Text() {
    std::u32string text;
    const int length = static_cast<int>(Pick(24));
    for (int i = 0; i < length; ++i) {
      // clang-format off
      switch (Pick(10)) {
        case 0: case 1: case 2: case 3:
          text += kLetters[Pick(kLetters.size())];
          break;
        case 4: case 5: case 6:
          text += static_cast<char32_t>(kana::kFirstHiragana + Pick(kana::kHiraganaCount));
          break;
        default:
          text += kOthers[Pick(kOthers.size())];
      }
      // clang-format on
    }
    return text;
  }
  std::vector<std::u32string> Texts(int count) {
    std::vector<std::u32string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(Text());
    return texts;
  }

 private:
  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }
  std::mt19937 rng_{20240613};
};

using orv_test::IsSubsequence;
using orv_test::Only;

class Properties : public testing::Test {
 protected:
  const std::vector<std::u32string> texts_ = Generator().Texts(5000);
};

TEST_F(Properties, RomaToHiraKeepsEveryNonLetterInOrder) {
  for (const std::u32string& in : texts_) {
    const std::u32string out = kana::RomaToHira(in);
    const std::u32string kept = Only(in, [](char32_t c) { return !IsLetter(c); });
    EXPECT_TRUE(IsSubsequence(kept, out)) << testing::PrintToString(in);
    // Apart from the kana it makes, the output is exactly the input's non-letters.
    const auto not_made = [](char32_t c) { return !IsMadeByRomaToHira(c); };
    EXPECT_EQ(Only(out, not_made), Only(kept, not_made)) << testing::PrintToString(in);
    EXPECT_EQ(Only(out, IsLetter), U"") << testing::PrintToString(in);
  }
}

TEST_F(Properties, HiraToRomaKeepsEveryNonHiraganaInOrder) {
  for (const std::u32string& in : texts_) {
    const std::u32string out = kana::HiraToRoma(in);
    const std::u32string kept = Only(in, [](char32_t c) { return !IsHiragana(c); });
    EXPECT_TRUE(IsSubsequence(kept, out)) << testing::PrintToString(in);
    const auto not_made = [](char32_t c) { return !IsLowerLetter(c); };
    EXPECT_EQ(Only(out, not_made), Only(kept, not_made)) << testing::PrintToString(in);
    EXPECT_EQ(Only(out, IsHiragana), U"") << testing::PrintToString(in);
  }
}

TEST_F(Properties, TextWithoutLettersIsUnchangedByRomaToHira) {
  for (const std::u32string& text : texts_) {
    const std::u32string in = Only(text, [](char32_t c) { return !IsLetter(c); });
    EXPECT_EQ(kana::RomaToHira(in), in) << testing::PrintToString(in);
  }
}

TEST_F(Properties, TextWithoutHiraganaIsUnchangedByHiraToRoma) {
  for (const std::u32string& text : texts_) {
    const std::u32string in = Only(text, [](char32_t c) { return !IsHiragana(c); });
    EXPECT_EQ(kana::HiraToRoma(in), in) << testing::PrintToString(in);
  }
}

// A blank ends every rule of both conversions, so a long text converts as its blank-separated
// pieces do: the piece-wise results cross every boundary of the output's internal blocks.
TEST_F(Properties, LongTextConvertsLikeItsPieces) {
  std::u32string text, roma_pieces, hira_pieces;
  for (const std::u32string& piece : texts_) {
    text += piece + U' ';
    roma_pieces += kana::RomaToHira(piece) + U' ';
    hira_pieces += kana::HiraToRoma(piece) + U' ';
  }
  EXPECT_EQ(kana::RomaToHira(text), roma_pieces);
  EXPECT_EQ(kana::HiraToRoma(text), hira_pieces);
}

}  // namespace
