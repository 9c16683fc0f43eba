#include "convert/stream_converter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

#include "tests/support/text_cases.h"

namespace {

using orv::Script;
using orv_test::Utf8;
constexpr Script H = Script::Hiragana;
constexpr Script K = Script::Katakana;
constexpr Script R = Script::Romaji;

struct Case {
  const char* name;
  Script from;
  std::optional<Script> to;
  std::u32string_view in, out;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

constexpr Case kCases[] = {
    {"empty", R, H, U"", U""},
    {"romaji_word", R, H, U"kyouto", U"きょうと"},
    {"romaji_small_tsu_and_filler", R, K, U"kitte kyouto xa", U"キッテ キョウト 〓〓〓"},
    {"hiragana_small_ya", H, R, U"きょう と しゃしん", U"kyou to shashin"},
    {"half_width_marks", K, H, U"ｶﾞｯｺｳ ﾊﾟﾝ", U"がっこう ぱん"},
    {"no_place_to_cut", H, K, U"きょうかっこ", U"キョウカッコ"},
    {"strips_spaces_at_both_ends_only", K, H, U"  \u3000カナ  \u3000 カナ \u3000 ",
     U"かな  \u3000 かな"},
    {"strips_a_text_of_spaces_to_nothing", K, H, U" \u3000 \u3000", U""},
    {"strip_keeps_line_breaks", K, H, U"\nカ \n", U"\nか \n"},
    {"kata_to_roma_keeps_spaces", K, R, U"  カナ  ", U"  kana  "},
    {"same_script", H, H, U" か カ ", U" か カ "},
    {"missing_to_is_romaji", K, std::nullopt, U" カナ ", U" kana "},
    {"every_utf8_length", R, R, U"a é 漢 😀", U"a é 漢 😀"},
};

// The ways a text is fed: the whole at once, in parts of one byte, in two parts cut at every
// byte, with an empty last part, as code points one at a time, and twice to one converter.
enum class Feeding { kWhole, kByteByByte, kTwoParts, kEmptyLast, kCodePoints, kTwice };
constexpr std::pair<Feeding, const char*> kFeedings[] = {{Feeding::kWhole, "whole"},
                                                         {Feeding::kByteByByte, "byte_by_byte"},
                                                         {Feeding::kTwoParts, "two_parts"},
                                                         {Feeding::kEmptyLast, "empty_last"},
                                                         {Feeding::kCodePoints, "code_points"},
                                                         {Feeding::kTwice, "twice"}};

class StreamConverterFed : public testing::TestWithParam<std::tuple<Case, Feeding>> {};

TEST_P(StreamConverterFed, GivesWhatConvertGivesForTheWhole) {
  const auto& [c, feeding] = GetParam();
  const std::string bytes = Utf8(c.in);
  const std::string expected = Utf8(c.out);
  orv::StreamConverter converter(c.from, c.to);
  std::string out;
  switch (feeding) {
    case Feeding::kWhole:
      converter.FeedUtf8(bytes, true, out);
      break;
    case Feeding::kByteByByte:
      if (bytes.empty()) converter.FeedUtf8("", true, out);
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        converter.FeedUtf8(bytes.substr(i, 1), i + 1 == bytes.size(), out);
      }
      break;
    case Feeding::kTwoParts:
      for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        orv::StreamConverter fresh(c.from, c.to);
        std::string two;
        fresh.FeedUtf8(std::string_view(bytes).substr(0, cut), false, two);
        fresh.FeedUtf8(std::string_view(bytes).substr(cut), true, two);
        EXPECT_EQ(two, expected) << "cut after byte " << cut;
      }
      return;
    case Feeding::kEmptyLast:
      converter.FeedUtf8(bytes, false, out);
      converter.FeedUtf8("", true, out);
      break;
    case Feeding::kCodePoints:
      if (c.in.empty()) converter.Feed(U"", true, out);
      for (std::size_t i = 0; i < c.in.size(); ++i) {
        converter.Feed(c.in.substr(i, 1), i + 1 == c.in.size(), out);
      }
      break;
    case Feeding::kTwice:
      converter.FeedUtf8(bytes, true, out);
      converter.FeedUtf8(bytes, true, out);
      EXPECT_EQ(out, expected + expected);
      return;
  }
  EXPECT_EQ(out, expected);
}

std::string FedName(const testing::TestParamInfo<std::tuple<Case, Feeding>>& info) {
  const Case& c = std::get<0>(info.param);
  for (auto [feeding, name] : kFeedings) {
    if (feeding == std::get<1>(info.param)) return std::string(c.name) + "_" + name;
  }
  return c.name;
}

INSTANTIATE_TEST_SUITE_P(StreamConverter, StreamConverterFed,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Feeding::kWhole, Feeding::kByteByByte,
                                                          Feeding::kTwoParts, Feeding::kEmptyLast,
                                                          Feeding::kCodePoints, Feeding::kTwice)),
                         FedName);

// What comes out before the text ends: everything up to the last place to cut, except, for
// Katakana to Hiragana, the spaces that end it so far.
struct Step {
  std::u32string_view part;
  bool last;
  std::u32string_view out;
};

struct Steps {
  const char* name;
  Script from, to;
  kana::RomajiStyle style;
  std::initializer_list<Step> steps;
};
void PrintTo(const Steps& c, std::ostream* os) { *os << c.name; }

const Steps kSteps[] = {
    // Classic runs on the bytes: all that the next characters cannot change comes out.
    {"utf8_all_that_is_decided",
     H,
     R,
     kana::RomajiStyle::Classic,
     {{U"きょう と", false, U"kyou to"},
      {U"しゃ", false, U"sha"},
      {U"しん\n", false, U"shin\n"},
      {U"き", true, U"ki"}}},
    // The ime writer on UTF-8 too; a ん waits for what follows it (n, or nn before n).
    {"ime_n_waits_for_what_follows",
     H,
     R,
     kana::RomajiStyle::Ime,
     {{U"きょう と", false, U"kyou "},
      {U"しゃ", false, U"to"},
      {U"しん\n", false, U"shashi"},
      {U"き", true, U"n\nki"}}},
    // Hepburn reads a word otherwise at its start: a part that ends inside a word gives out
    // no more of it than where no word could start.
    {"hepburn_word_waits_for_its_end",
     R,
     H,
     kana::RomajiStyle::Hepburn,
     {{U"kawa w", false, U"かわ "}, {U"a kawa", false, U"は "}, {U" e", true, U"かわ へ"}}},
    {"trailing_spaces_wait_for_text",
     K,
     H,
     kana::RomajiStyle::Classic,
     {{U" \u3000カナ  ", false, U"かな"},
      {U"\u3000", false, U""},
      {U"カ ", false, U"  \u3000か"},
      {U"  ", true, U""}}},
};

class StreamConverterSteps : public testing::TestWithParam<Steps> {};

TEST_P(StreamConverterSteps, GiveOutWhatNoLaterPartCanChange) {
  orv::Options options;
  options.style = GetParam().style;
  orv::StreamConverter converter(GetParam().from, GetParam().to, options);
  std::string out;
  for (const Step& step : GetParam().steps) {
    out.clear();
    converter.Feed(step.part, step.last, out);
    EXPECT_EQ(out, Utf8(step.out)) << Utf8(step.part);
  }
}

INSTANTIATE_TEST_SUITE_P(StreamConverter, StreamConverterSteps, testing::ValuesIn(kSteps),
                         orv_test::RowName());

// Random texts of the characters the conversions read together, blanks and others, fed in
// random parts of UTF-8 for every pair and style, on bytes (classic) and on code points
// (hepburn, ime): as a whole text the result is what Convert gives, as a piece from inside a
// longer text what ConvertKeepingSpaces gives.
TEST(StreamConverter, RandomPartsGiveWhatConvertGives) {
  constexpr std::u32string_view kAlphabet[] = {
      U"k",  U"y",  U"o",  U"n",  U"s", U"h", U"t", U"a", U"X",  U"き", U"っ",
      U"ゃ", U"ん", U"カ", U"ッ", U"ｶ", U"ﾊ", U"ﾞ", U"ﾟ", U"ー", U" ",  U"\u3000",
      U"\n", U"漢", U"é",  U"😀",  U"w", U"e", U"ō", U"'", U"-"};
  std::mt19937 random(20261218);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kAlphabet) - 1);
  std::uniform_int_distribution<std::size_t> part_size(0, 9);
  for (int round = 0; round < 200; ++round) {
    std::u32string text;
    for (int i = 0; i < 30; ++i) text += kAlphabet[pick(random)];
    const std::string bytes = Utf8(text);
    for (kana::RomajiStyle style : {kana::RomajiStyle::Classic, kana::RomajiStyle::Hepburn,
                                    kana::RomajiStyle::Ime, kana::RomajiStyle::Passport}) {
      orv::Options options;
      options.style = style;
      for (Script from : {H, K, R}) {
        for (Script to : {H, K, R}) {
          for (orv::TextEnds ends : {orv::TextEnds::kWholeText, orv::TextEnds::kInnerPiece}) {
            orv::StreamConverter converter(from, to, options, ends);
            std::string out;
            for (std::size_t at = 0;;) {
              const std::size_t size = part_size(random);
              const bool last = at + size >= bytes.size();
              converter.FeedUtf8(std::string_view(bytes).substr(at, size), last, out);
              if (last) break;
              at += size;
            }
            const std::u32string expected =
                ends == orv::TextEnds::kWholeText
                    ? orv::Convert(from, to, text, options)
                    : orv::ConvertKeepingSpaces(from, to, text, options);
            ASSERT_EQ(out, Utf8(expected))
                << Utf8(text) << " from " << static_cast<int>(from) << " to "
                << static_cast<int>(to) << " style " << static_cast<int>(style) << " inner "
                << (ends == orv::TextEnds::kInnerPiece);
          }
        }
      }
    }
  }
}

}  // namespace

// A run of っ waits whole for the character after it, which decides what each っ of the run
// writes (and a run of ー after a kana for the kana before it); fed part by part, the run must not
// be read again from its start for every part. The work done (the bytes handed to the stages) for
// 16 MiB is about four times that for 4 MiB, where reading the run again on every part would make
// it sixteen.
struct LongRun {
  const char* name;
  Script from;
  kana::RomajiStyle style;
  std::string_view head;  // what comes before the run
  std::string_view unit;  // one character of the run, as UTF-8
};
void PrintTo(const LongRun& c, std::ostream* os) { *os << c.name; }

const LongRun kLongRuns[] = {
    {"hepburn_small_tsu", H, kana::RomajiStyle::Hepburn, "", "っ"},
    {"ime_small_tsu", H, kana::RomajiStyle::Ime, "", "っ"},
    {"hepburn_small_tsu_from_katakana", K, kana::RomajiStyle::Hepburn, "", "ッ"},
    // Each ー of a run after a kana writes what the kana before the run decides.
    {"ime_long_marks_after_kana", H, kana::RomajiStyle::Ime, "か", "ー"},
};

class StreamConverterLongRun : public testing::TestWithParam<LongRun> {};

// The bytes read to convert a run of `bytes` bytes and a か after it, fed in 64 KiB parts.
std::size_t BytesReadForRun(const LongRun& c, std::size_t bytes) {
  orv::Options options;
  options.style = c.style;
  orv::StreamConverter converter(c.from, R, options);
  std::string part;
  constexpr std::size_t kPart = 64 * 1024;
  while (part.size() + c.unit.size() <= kPart) part += c.unit;
  std::string out;
  converter.FeedUtf8(c.head, false, out);
  for (std::size_t fed = 0; fed < bytes; fed += part.size()) {
    converter.FeedUtf8(part, false, out);
    out.clear();
  }
  converter.FeedUtf8("か", true, out);
  return converter.BytesRead();
}

TEST_P(StreamConverterLongRun, WorkGrowsWithTheRun) {
  const std::size_t small = BytesReadForRun(GetParam(), 4u << 20);
  const std::size_t large = BytesReadForRun(GetParam(), 16u << 20);
  EXPECT_LT(large, 5 * small) << small << " bytes read for 4 MiB, " << large << " for 16 MiB";
}

INSTANTIATE_TEST_SUITE_P(StreamConverter, StreamConverterLongRun, testing::ValuesIn(kLongRuns),
                         orv_test::RowName());
