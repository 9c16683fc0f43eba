// The piece machinery in process, with pieces of a few bytes so that a small text crosses
// every boundary: cuts, stretches with no cut, the ring of pieces in flight wrapping round.

#include "convert/pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "kana/utf8/utf8.h"
#include "reading/reader.h"
#include "tests/support/text_cases.h"

namespace {

using orv::Script;
using orv_test::RowName;
using orv_test::Utf8;
constexpr Script H = Script::Hiragana;
constexpr Script K = Script::Katakana;
constexpr Script R = Script::Romaji;
using Style = kana::RomajiStyle;

// Pieces of 16 bytes (24 reading kanji), threads from 32 bytes on, parts of 5 bytes, and a
// search for a place to cut that looks back 8 bytes: a text with a blank every few words has
// stretches that the search finds no cut in.
constexpr orv::PiecePolicy kTiny = {.threads_from = 32,
                                    .piece_bytes = 16,
                                    .reading_threads_from = 32,
                                    .reading_piece_bytes = 24,
                                    .part_bytes = 5,
                                    .cut_search_bytes = 8,
                                    .start_thread = nullptr};

std::u32string Repeated(std::u32string_view unit, int times) {
  std::u32string text;
  for (int k = 0; k < times; ++k) text += unit;
  return text;
}

struct PieceCase {
  const char* name;
  Script from;
  std::optional<Script> to;
  Style style;
  std::u32string text;
};
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

const PieceCase kPieceCases[] = {
    {"romaji_words", R, H, Style::Classic, Repeated(U"kyouto de kitte wo ", 20)},
    {"romaji_doubled_across_parts", R, K, Style::Classic, Repeated(U"sakka, ", 30)},
    {"romaji_no_place_to_cut", R, H, Style::Classic, Repeated(U"kya", 60) + U" shi"},
    {"hiragana_small_kana", H, R, Style::Classic, Repeated(U"きょう と しゃしん。", 15)},
    {"hiragana_no_place_to_cut", H, K, Style::Classic, Repeated(U"きゃっこ", 40)},
    {"half_width_marks", K, H, Style::Classic, Repeated(U"ｶﾞｯｺｳ ﾊﾟﾝ\n", 15)},
    // Kana to kana is cut anywhere but before a half-width mark.
    {"half_width_marks_no_blank", K, H, Style::Classic, Repeated(U"ｶﾞｯｺｳﾊﾟﾝｶﾞﾟ", 20)},
    {"katakana_no_blank_with_marks", K, H, Style::Classic, Repeated(U"ガッコウカ\u3099ヴ", 20)},
    {"long_stretch_then_words", R, H, Style::Classic,
     Repeated(U"kyoutokonnichiwa", 10) + Repeated(U"ka ", 20) + Repeated(U"sshi", 20)},
    {"strips_only_the_ends_of_the_whole", K, H, Style::Classic,
     U"  \u3000 " + Repeated(U"カナ \u3000 ", 20) + U" \u3000"},
    {"spaces_only", K, H, Style::Classic, Repeated(U" \u3000", 30)},
    {"every_utf8_length", R, R, Style::Classic, Repeated(U"a é 漢 😀 ", 20)},
    {"hepburn_reader", R, H, Style::Hepburn, Repeated(U"Tōkyō kon'ya shimbun ", 10)},
    {"hepburn_writer_long_vowels", K, R, Style::Hepburn, Repeated(U"コーヒー と まっちゃ ", 10)},
    {"ime_writer_small_tsu_run", H, R, Style::Ime, Repeated(U"っ", 40) + U"か まっ "},
    {"ime_reader_marks", R, K, Style::Ime, Repeated(U"konpyu-ta-, [nn] ", 10)},
};

class Pieces : public testing::TestWithParam<PieceCase> {};

// Every number of threads, the writing thread's own stretches included, gives the bytes that
// Convert gives for the whole text; so does converting over the text itself, where the output
// of a piece shrinks part by part (half-width marks, kana to romaji).
TEST_P(Pieces, GiveWhatConvertGivesForTheWhole) {
  const PieceCase& c = GetParam();
  const orv::Options options = {.style = c.style, .reader = nullptr};
  const std::string expected = Utf8(orv::Convert(c.from, c.to, c.text, options));
  const std::string text = Utf8(c.text);
  for (bool over : {false, true}) {
    for (unsigned jobs : {1u, 2u, 3u, 8u}) {
      std::string out;
      const orv::PieceSink sink = [&](std::string_view bytes) {
        out.append(bytes);
        return 0;
      };
      std::string own = text;
      const int status =
          over ? orv::ConvertInPieces({c.from, c.to, options}, std::span<char>(own), jobs, sink,
                                      kTiny)
               : orv::ConvertInPieces({c.from, c.to, options}, text, jobs, sink, kTiny);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(out, expected) << "on " << jobs << " threads" << (over ? ", over the text" : "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, Pieces, testing::ValuesIn(kPieceCases), RowName());

// A sink that fails ends the conversion: its error comes back and nothing more is handed to
// it, whether the failing piece was a worker's or the writing thread's own.
TEST(Pieces, SinkErrorEndsTheConversion) {
  for (const std::u32string& text : {Repeated(U"ka ", 100), Repeated(U"ka", 150)}) {
    const std::string bytes = Utf8(text);
    for (unsigned jobs : {1u, 4u}) {
      int calls = 0;
      const int status = orv::ConvertInPieces(
          {R, H, {}}, bytes, jobs, [&](std::string_view) { return ++calls == 2 ? ENOSPC : 0; },
          kTiny);
      EXPECT_EQ(status, ENOSPC);
      EXPECT_EQ(calls, 2) << "on " << jobs << " threads";
    }
  }
}

// The threads that a test lets start; the next start fails as the system fails it when it has
// no thread to give.
std::atomic<int> threads_left = 0;
std::thread StartWhileAllowed(std::function<void()> work) {
  if (threads_left.fetch_sub(1) <= 0)
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  return std::thread(std::move(work));
}

struct ThreadLimit {
  const char* name;
  int threads;
};
void PrintTo(const ThreadLimit& c, std::ostream* os) { *os << c.name; }
constexpr ThreadLimit kThreadLimits[] = {
    {"none_starts", 0}, {"one_starts", 1}, {"two_of_six_start", 2}, {"all_start", 6}};

class FewerThreads : public testing::TestWithParam<ThreadLimit> {};

// A thread that cannot be started means fewer threads, down to the calling one alone: the
// same bytes, for the conversion and for the check.
TEST_P(FewerThreads, GiveTheSameBytes) {
  orv::PiecePolicy policy = kTiny;
  policy.start_thread = StartWhileAllowed;
  for (const PieceCase& c : kPieceCases) {
    const orv::Options options = {.style = c.style, .reader = nullptr};
    const std::string text = Utf8(c.text);
    std::string out;
    threads_left = GetParam().threads;
    const int status = orv::ConvertInPieces(
        {c.from, c.to, options}, text, 6,
        [&](std::string_view bytes) {
          out.append(bytes);
          return 0;
        },
        policy);
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_EQ(out, Utf8(orv::Convert(c.from, c.to, c.text, options))) << c.name;
  }
  const std::string bad = Utf8(Repeated(U"かa😀é", 12)) + "\xFF";
  threads_left = GetParam().threads;
  EXPECT_EQ(orv::FindInvalidUtf8InPieces(bad, 6, policy), kana::FindInvalidUtf8(bad));
}

INSTANTIATE_TEST_SUITE_P(Pieces, FewerThreads, testing::ValuesIn(kThreadLimits), RowName());

// A reader that runs out of memory on a line that holds ✗, as an analyser may on any line.
class FailingReader : public reading::Reader {
 public:
  void ReadKanji(std::string_view text, reading::Kana, std::string& out) override {
    Read(text, out);
  }
  void ReadAll(std::string_view text, std::string& out) override { Read(text, out); }
  void ReadForHepburn(std::string_view text, std::string& out) override { Read(text, out); }
  void ReadWords(std::string_view text, std::string&, std::vector<reading::WordReading>&) override {
    std::string out;
    Read(text, out);
  }

 private:
  static void Read(std::string_view text, std::string& out) {
    if (text.find("✗") != std::string_view::npos) throw std::bad_alloc();
    out.append(text);
  }
};

// What a converting thread throws reaches the caller, after every thread has stopped, instead
// of ending the program in std::terminate; so does what the calling thread throws itself.
TEST(Pieces, ExceptionOfAThreadReachesTheCaller) {
  FailingReader reader;
  const orv::Options options = {.style = Style::Classic, .reader = &reader};
  for (const std::u32string& text : {Repeated(U"かな\n", 30) + U"✗\n" + Repeated(U"かな\n", 30),
                                     U"✗" + Repeated(U"か", 60) + U"\n"}) {
    for (unsigned jobs : {1u, 4u}) {
      EXPECT_THROW(
          orv::ConvertInPieces(
              {H, K, options}, Utf8(text), jobs, [](std::string_view) { return 0; }, kTiny),
          std::bad_alloc)
          << "on " << jobs << " threads";
    }
  }
}

// A reader that reads 今日 as きょう, and 今 and 日 alone as いま and ひ, so that a text cut
// between the two reads differently; and that fails the test when two threads use it at once.
class TwoKanjiReader : public reading::Reader {
 public:
  void ReadKanji(std::string_view text, reading::Kana, std::string& out) override {
    Read(text, out);
  }
  void ReadAll(std::string_view text, std::string& out) override { Read(text, out); }
  void ReadForHepburn(std::string_view text, std::string& out) override { Read(text, out); }
  // Each of 今日, 今 and 日 is a word, as Read reads it.
  void ReadWords(std::string_view text, std::string& readings,
                 std::vector<reading::WordReading>& words) override {
    std::string ignored;
    Read(text, ignored, [&](std::size_t begin, std::size_t end, std::string_view reading) {
      words.push_back({begin, end, readings.size(), readings.size() + reading.size()});
      readings += reading;
    });
  }

 private:
  void Read(std::string_view text, std::string& out,
            const std::function<void(std::size_t, std::size_t, std::string_view)>& word = {}) {
    if (in_use_.exchange(true)) ADD_FAILURE() << "a reader used by two threads at once";
    constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"今日", "きょう"}, {"今", "いま"}, {"日", "ひ"}};
    std::size_t pos = 0;
    while (pos < text.size()) {
      const auto* found = std::find_if(std::begin(kWords), std::end(kWords), [&](const auto& w) {
        return text.substr(pos).starts_with(w.first);
      });
      if (found == std::end(kWords)) {
        out += text[pos++];
        continue;
      }
      out += found->second;
      if (word) word(pos, pos + found->first.size(), found->second);
      pos += found->first.size();
    }
    in_use_ = false;
  }
  std::atomic<bool> in_use_ = false;
};

struct ReadingCase {
  const char* name;
  Script to;
  Style style;
  std::u32string text;
  std::optional<orv::FuriganaFormat> furigana = std::nullopt;
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

const ReadingCase kReadingCases[] = {
    {"lines_to_katakana", K, Style::Classic, Repeated(U"今日は\n日と今\n", 20)},
    {"lines_to_hepburn", R, Style::Hepburn, Repeated(U"今日 と きょう\n", 20)},
    {"long_line_between_short_ones", H, Style::Ime,
     Repeated(U"今日\n", 10) + Repeated(U"今日日今", 30) + U"\n" + Repeated(U"今\n", 10)},
    {"no_line_feed", K, Style::Classic, Repeated(U"今日", 40)},
    {"furigana_lines_in_anki", H, Style::Classic, Repeated(U"今日は\n日と今\n", 20),
     orv::FuriganaFormat::Anki},
    {"furigana_long_line_in_html", K, Style::Classic,
     Repeated(U"今<日>\n", 10) + Repeated(U"今日日今", 30) + U"\r\n" + Repeated(U"&今\n", 10),
     orv::FuriganaFormat::Html},
    {"furigana_no_line_feed_in_hepburn", R, Style::Hepburn, Repeated(U"今日(日)", 30),
     orv::FuriganaFormat::Parens},
};

class ReadingPieces : public testing::TestWithParam<ReadingCase> {};

// Reading kanji on threads, each with a reader of its own, gives what one reader gives for the
// whole, converted or with furigana; so does a reader maker that gives some threads none, or
// all of them none.
TEST_P(ReadingPieces, GiveWhatOneReaderGivesForTheWhole) {
  const ReadingCase& c = GetParam();
  TwoKanjiReader whole_reader;
  const std::string expected =
      c.furigana ? Utf8(orv::WithFurigana(whole_reader, c.text, *c.furigana, c.to, c.style))
                 : Utf8(orv::Convert(H, c.to, c.text, {.style = c.style, .reader = &whole_reader}));
  const std::string text = Utf8(c.text);
  for (int refused : {0, 1, 100}) {
    for (unsigned jobs : {1u, 3u, 8u}) {
      TwoKanjiReader own_reader;
      std::atomic<int> asked = 0;
      const orv::PieceJob job = {
          H,
          c.to,
          {.style = c.style, .reader = &own_reader},
          [&] { return ++asked <= refused ? nullptr : std::make_unique<TwoKanjiReader>(); },
          c.furigana};
      std::string out;
      const int status = orv::ConvertInPieces(
          job, text, jobs,
          [&](std::string_view bytes) {
            out.append(bytes);
            return 0;
          },
          kTiny);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(out, expected) << "on " << jobs << " threads, " << refused << " refused";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, ReadingPieces, testing::ValuesIn(kReadingCases), RowName());

struct InvalidCase {
  const char* name;
  std::string text;
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

const std::string kValid = Utf8(Repeated(U"かa😀é", 12));  // 120 bytes

const InvalidCase kInvalidCases[] = {
    {"valid", kValid},
    {"bad_byte_in_the_first_piece", "a\xFF" + kValid},
    {"bad_byte_in_the_last_piece", kValid + "\xFF"},
    {"lead_byte_cut_off_at_the_end", kValid + "\xE3\x81"},
    {"stray_continuation_in_the_middle", kValid.substr(0, 60) + "\x80" + kValid.substr(60)},
    {"two_bad_bytes_the_first_counts", kValid.substr(0, 30) + "\xC0" + kValid + "\xFF"},
    {"surrogate", kValid + "\xED\xA0\x80" + kValid},
};

class InvalidInPieces : public testing::TestWithParam<InvalidCase> {};

// The offset is the one the single-threaded check gives, wherever the pieces fall.
TEST_P(InvalidInPieces, FindsTheFirstBadByte) {
  const InvalidCase& c = GetParam();
  for (unsigned jobs : {1u, 2u, 5u, 7u}) {
    EXPECT_EQ(orv::FindInvalidUtf8InPieces(c.text, jobs, kTiny), kana::FindInvalidUtf8(c.text))
        << "on " << jobs << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(Pieces, InvalidInPieces, testing::ValuesIn(kInvalidCases), RowName());

}  // namespace
