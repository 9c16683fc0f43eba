// The fast kernels against their scalar twins: on every input, the public function (kernel,
// then the scalar code from where the kernel stopped) must give exactly what the scalar code
// gives alone. The inputs put each edge where the kernels cut: at every lane of a group of
// four, at the ends of sixteen- and sixty-four-element chunks, and across them.

#include "kana/utf8/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kana/mapping/kana_mapping.h"
#include "kana/utf8/utf8.h"
#include "tests/support/letter_classes.h"
#include "tests/support/text_cases.h"

namespace {

// Offsets at which the kernels change hands: lanes of four, chunks of sixteen and of
// sixty-four, and the sixty-seven bytes the decoder wants before a chunk.
constexpr std::size_t kEdges[] = {0, 1, 3, 4, 15, 16, 62, 63, 64, 65, 66, 67};

struct TextRow {
  std::string name;
  std::u32string text;
};
void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }
std::string TextRowName(const testing::TestParamInfo<TextRow>& info) { return info.param.name; }

// A deterministic mix of `count` characters from `pool`.
std::u32string Mix(std::u32string_view pool, std::size_t count, std::uint32_t seed) {
  std::u32string text;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    text += pool[(seed >> 16) % pool.size()];
  }
  return text;
}

std::vector<TextRow> TextRows() {
  // Each range's first and last character and its neighbours outside.
  const std::u32string hiragana_edges = U"\u3040\u3041\u3093\u3096\u3097\u309C\u309D\u309E\u309F";
  const std::u32string katakana_edges =
      U"\u30A0\u30A1\u30F3\u30F6\u30F7\u30FB\u30FC\u30FD\u30FE\u30FF";
  const std::u32string half_width_edges = U"\uFF65\uFF66\uFF70\uFF9D\uFF9E\uFF9F\uFFA0";
  const std::u32string letter_edges = U"@AZ[`az{\uFF21\uFF41\u0141\u0161";
  // Values no text holds, for the lane compares' signs: the mappings take any code unit.
  const std::u32string outside = {0x7FFFFFFF, 0x80000000, 0x80000061, 0xFFFFFFFF, 0x110000};
  const std::u32string pool =
      U"aiueoknstyAKNSTY -.\n\u3042\u304B\u3093\u3096\u309D\u30A2\u30AB\u30F3\u30F6\u30FD"
      U"\u30FC\uFF76\uFF8A\uFF73\uFF9C\uFF9E\uFF9F\uFF70\u6F22\U0001F600\u00E9";

  std::vector<TextRow> rows = {
      {"Empty", U""},
      {"HiraganaEdges", hiragana_edges},
      {"KatakanaEdges", katakana_edges},
      {"HalfWidthEdges", half_width_edges},
      {"LetterEdges", letter_edges},
      {"OutsideUnicode", outside},
      {"LongAsciiRun", std::u32string(1000, U'k') + U"a"},
      {"LongKanaRun", std::u32string(1000, U'\u30AB') + std::u32string(1000, U'\u304B')},
      {"LongPassThroughRun", std::u32string(700, U'\u3002') + U"kya" + std::u32string(300, U' ')},
      // A half-width kana at the end of the text has nothing to compose with.
      {"HalfWidthLast", U"abc\uFF76"},
      {"MarkFirst", U"\uFF9E\uFF9Fabc"},
      {"MarkAfterFullWidth", U"\u30AB\uFF9E\u304B\uFF9F"},
      {"MarksThatComposeNothing", U"\uFF9C\uFF9E\uFF71\uFF9F\uFF76\uFF9F\uFF70\uFF9E"},
      {"VuFromHalfWidth", U"\uFF73\uFF9E\uFF73\uFF9E\uFF73"},
  };
  for (const std::size_t edge : kEdges) {
    const std::string at = "At" + std::to_string(edge);
    const std::u32string ascii(edge, U'x');
    rows.push_back({"HiraganaEdges" + at, ascii + hiragana_edges + ascii});
    rows.push_back({"KatakanaEdges" + at, ascii + katakana_edges + ascii});
    rows.push_back({"HalfWidthEdges" + at, ascii + half_width_edges + ascii});
    rows.push_back({"LetterEdges" + at, ascii + letter_edges + ascii});
    rows.push_back({"OutsideUnicode" + at, ascii + outside});
    // The kana and its mark in two groups of four (and two chunks at 64).
    rows.push_back({"VoicedAcross" + at, std::u32string(edge == 0 ? 0 : edge - 1, U'\u30A2') +
                                             U"\uFF76\uFF9E\uFF8A\uFF9F" + ascii});
    rows.push_back({"AstralAt" + std::to_string(edge), ascii + U"\U0010FFFF\U0001F600" + ascii});
  }
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    rows.push_back({"Mix" + std::to_string(seed), Mix(pool, 300 * seed, seed)});
  }
  // Past the codec's slices of output (8192 bytes decoded, 4096 code points encoded at a time).
  rows.push_back({"MixPastSlices", Mix(pool, 9000, 99)});
  return rows;
}

class TextKernels : public testing::TestWithParam<TextRow> {};

TEST_P(TextKernels, ToKatakanaMatchesScalar) {
  const std::u32string& text = GetParam().text;
  EXPECT_EQ(orv_test::Utf8(kana::ToKatakana(text)), orv_test::Utf8(kana::scalar::ToKatakana(text)));
}

TEST_P(TextKernels, ToHiraganaMatchesScalar) {
  const std::u32string& text = GetParam().text;
  EXPECT_EQ(orv_test::Utf8(kana::ToHiragana(text)), orv_test::Utf8(kana::scalar::ToHiragana(text)));
}

// The letter classes and pair keys of RomaToHira, as RomaToHira works them out (one class
// past the end, which it fills in itself).
TEST_P(TextKernels, ClassificationMatchesScalar) {
  const std::u32string& text = GetParam().text;
  const orv_test::LetterClasses fast = orv_test::ClassifyLetters(text, false);
  const orv_test::LetterClasses scalar = orv_test::ClassifyLetters(text, true);
  EXPECT_EQ(fast.classes, scalar.classes);
  EXPECT_EQ(fast.keys, scalar.keys);
}

TEST_P(TextKernels, EncodeMatchesScalar) {
  std::u32string text = GetParam().text;
  std::erase_if(text, [](char32_t c) { return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF); });
  std::string fast = "x";
  std::string scalar = "x";
  kana::EncodeUtf8(text, fast);
  kana::scalar::EncodeUtf8(text, scalar);
  EXPECT_EQ(fast, scalar);
}

INSTANTIATE_TEST_SUITE_P(Kernels, TextKernels, testing::ValuesIn(TextRows()), TextRowName);

struct ByteRow {
  std::string name;
  std::string bytes;
};
void PrintTo(const ByteRow& row, std::ostream* os) { *os << row.name; }
std::string ByteRowName(const testing::TestParamInfo<ByteRow>& info) { return info.param.name; }

std::vector<ByteRow> ByteRows() {
  std::vector<ByteRow> rows;
  for (const TextRow& row : TextRows()) {
    std::u32string text = row.text;
    std::erase_if(text, [](char32_t c) { return c > 0x10FFFF; });
    rows.push_back({row.name, orv_test::Utf8(text)});
  }
  // Sequences that break, each after ASCII that puts it at every edge, and after kana that
  // does so without a chunk of ASCII.
  const struct {
    const char* name;
    std::string_view bytes;
  } kFaults[] = {
      {"Continuation", "\x80"},
      {"C0", "\xC0\x80"},
      {"C1", "\xC1\xBF"},
      {"F5", "\xF5\x80\x80\x80"},
      {"FF", "\xFF"},
      {"OverlongE0", "\xE0\x9F\xBF"},
      {"SurrogateED", "\xED\xA0\x80"},
      {"OverlongF0", "\xF0\x8F\xBF\xBF"},
      {"AboveF4", "\xF4\x90\x80\x80"},
      {"TruncatedTwo",
       "\xC3"
       "a"},
      {"TruncatedThree",
       "\xE3\x81"
       "a"},
      {"TruncatedFour",
       "\xF0\x9F\x98"
       "a"},
      {"ExtraContinuation", "\xC3\xA9\xA9"},
      // Well-formed lead bytes whose narrower second-byte ranges are kept.
      {"FineE0", "\xE0\xA0\x80"},
      {"FineED", "\xED\x9F\xBF"},
      {"FineF0", "\xF0\x90\x80\x80"},
      {"FineF4", "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& fault : kFaults) {
    for (const std::size_t edge : kEdges) {
      const std::string at = std::string(fault.name) + "At" + std::to_string(edge);
      const std::string ascii(edge, 'k');
      rows.push_back({"Ascii" + at, ascii + std::string(fault.bytes) + ascii + "tail"});
      if (edge >= 62) {
        // Without ASCII, each chunk of sixty-four before the fault takes the full check.
        std::string kana;
        while (kana.size() + 3 <= edge) kana += "\xE3\x81\x8B";  // か
        kana.append(edge - kana.size(), 'k');
        rows.push_back({"Kana" + at, kana + std::string(fault.bytes) + kana});
      }
      if (edge == 0 || edge == 63 || edge == 64 || edge == 65) {
        // At the end of the text, where a sequence breaks off.
        const std::string_view cut =
            fault.bytes.substr(0, std::max<std::size_t>(1, fault.bytes.size() - 1));
        rows.push_back({"End" + at, ascii + std::string(cut)});
      }
    }
  }
  return rows;
}

class ByteKernels : public testing::TestWithParam<ByteRow> {};

TEST_P(ByteKernels, FindInvalidMatchesScalar) {
  const std::string& bytes = GetParam().bytes;
  EXPECT_EQ(kana::FindInvalidUtf8(bytes), kana::scalar::FindInvalidUtf8(bytes));
}

// On the well-formed part (DecodeUtf8's contract), and appending to what is there.
TEST_P(ByteKernels, DecodeMatchesScalar) {
  std::string_view bytes = GetParam().bytes;
  bytes = bytes.substr(0, kana::scalar::FindInvalidUtf8(bytes));
  std::u32string fast = U"x";
  std::u32string scalar = U"x";
  kana::DecodeUtf8(bytes, fast);
  kana::scalar::DecodeUtf8(bytes, scalar);
  EXPECT_EQ(orv_test::Utf8(fast), orv_test::Utf8(scalar));
}

INSTANTIATE_TEST_SUITE_P(Kernels, ByteKernels, testing::ValuesIn(ByteRows()), ByteRowName);

}  // namespace
