// Throughput of every conversion on UTF-8 in and UTF-8 out, beside two limits measured on the
// same texts in the same run, ICU's transliterators as the peer, and, when bench/run.sh passes
// them, the times of a build of an earlier tree (bench/baseline_probe.cpp).
//
//   limit      a memcpy of the input's bytes and of the output's bytes: reading the input and
//              writing the output, which no conversion can beat
//   codec      the project's own FindInvalidUtf8 + DecodeUtf8 + EncodeUtf8, nothing between
//   direct     FindInvalidUtf8 + the conversion straight on UTF-8: what orv-convert does
//   reference  FindInvalidUtf8 + DecodeUtf8 + the code-point conversion + EncodeUtf8
//   ICU        the ICU transliterator, line by line, UTF-8 to UTF-16 and back
//
// Every rate is MB/s of the input's UTF-8 (MB = 10^6 bytes); the fastest of the repetitions
// stands for each benchmark, since on a shared machine the slower ones also measure other
// work. The summary at the end is printed as Markdown tables, the shape of the README's.
// Before anything is timed, each direct conversion is checked byte for byte against its
// reference, and its scalar twin against both, on the whole corpus.
//
//   kana_bench [--probe-old=FILE --probe-new=FILE] [Google Benchmark options]

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/convert.h"
#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/romaji_style.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_conversions.h"

namespace {

// The click that the dispatch benchmark measures: as much text as the window's box holds.
constexpr std::size_t kClickLength = 500;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "kana_bench: %s\n", message.c_str());
  std::exit(1);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Text {
  std::string utf8;
  std::u32string code_points;
};

Text FromUtf8(std::string utf8, const char* name) {
  if (kana::FindInvalidUtf8(utf8) != kana::kValidUtf8) Fail(std::string(name) + " is not UTF-8");
  Text t{std::move(utf8), {}};
  kana::DecodeUtf8(t.utf8, t.code_points);
  return t;
}

Text FromCodePoints(std::u32string code_points) {
  Text t{{}, std::move(code_points)};
  kana::EncodeUtf8(t.code_points, t.utf8);
  return t;
}

const Text& Corpus(const char* file) {
  static std::map<std::string, Text> texts;
  auto it = texts.find(file);
  if (it == texts.end()) {
    const std::string path = std::string(ORV_BENCH_CORPUS_DIR) + "/" + file;
    it = texts.emplace(file, FromUtf8(ReadFile(path), file)).first;
  }
  return it->second;
}

const Text& Romaji() { return Corpus("romaji.txt"); }
const Text& Hiragana() { return Corpus("hiragana.txt"); }
const Text& Katakana() { return Corpus("katakana.txt"); }

// The hiragana corpus as each style writes it: the text each style's reader reads. The classic
// one is romaji.txt itself, so every reader reads the same words.
const Text& Hepburn() {
  static const Text t =
      FromCodePoints(kana::WriteRomaji(Hiragana().code_points, kana::RomajiStyle::Hepburn));
  return t;
}
const Text& Ime() {
  static const Text t =
      FromCodePoints(kana::WriteRomaji(Hiragana().code_points, kana::RomajiStyle::Ime));
  return t;
}
template <kana::RomajiStyle kStyle>
const Text& WrittenIn() {
  static const Text t = FromCodePoints(kana::WriteRomaji(Hiragana().code_points, kStyle));
  return t;
}

// Text that every classic conversion copies one to one: digits and blanks, as long as the
// hiragana corpus. Hiragana to katakana, which does the least per byte, is the yardstick.
const Text& DigitsAndBlanks() {
  static const Text t = [] {
    std::string digits;
    std::uint32_t state = 2026;
    while (digits.size() < Hiragana().utf8.size()) {
      state = state * 1103515245u + 12345u;
      const std::uint32_t pick = (state >> 16) % 12;
      digits.push_back(pick < 10 ? static_cast<char>('0' + pick) : pick == 10 ? ' ' : '\n');
    }
    return FromUtf8(std::move(digits), "digits and blanks");
  }();
  return t;
}

using Reference = std::u32string (*)(std::u32string_view);
using Direct = std::size_t (*)(std::string_view, std::string&, bool);

struct Subject {
  const char* name;
  const Text& (*input)();
  Reference reference;
  Direct direct;          // nullptr while the conversion exists only on code points
  Direct scalar;          // the direct path's scalar twin, checked against it; may be nullptr
  const char* icu_id;     // nullptr when ICU has no transliterator that does the same
  const char* yardstick;  // for a romaji style: the classic row whose time it is set beside
};

// The romaji styles' readers and writers, on code points.
std::u32string ReadHepburn(std::u32string_view t) {
  return kana::ReadRomaji(t, kana::RomajiStyle::Hepburn, kana::KanaScript::Hiragana);
}
std::u32string ReadIme(std::u32string_view t) {
  return kana::ReadRomaji(t, kana::RomajiStyle::Ime, kana::KanaScript::Hiragana);
}
std::u32string WriteHepburn(std::u32string_view t) {
  return kana::WriteRomaji(t, kana::RomajiStyle::Hepburn);
}
std::u32string WriteIme(std::u32string_view t) {
  return kana::WriteRomaji(t, kana::RomajiStyle::Ime);
}

namespace u8 = kana::utf8;

// The same on UTF-8, and their scalar twins.
using kana::KanaScript;
using kana::RomajiStyle;
std::size_t DirectReadHepburn(std::string_view in, std::string& out, bool last) {
  return u8::ReadRomaji(in, out, last, RomajiStyle::Hepburn, KanaScript::Hiragana);
}
std::size_t ScalarReadHepburn(std::string_view in, std::string& out, bool last) {
  return u8::scalar::ReadRomaji(in, out, last, RomajiStyle::Hepburn, KanaScript::Hiragana);
}
std::size_t DirectReadIme(std::string_view in, std::string& out, bool last) {
  return u8::ReadRomaji(in, out, last, RomajiStyle::Ime, KanaScript::Hiragana);
}
std::size_t ScalarReadIme(std::string_view in, std::string& out, bool last) {
  return u8::scalar::ReadRomaji(in, out, last, RomajiStyle::Ime, KanaScript::Hiragana);
}
std::size_t DirectWriteHepburn(std::string_view in, std::string& out, bool last) {
  return u8::WriteRomaji(in, out, last, RomajiStyle::Hepburn);
}
std::size_t ScalarWriteHepburn(std::string_view in, std::string& out, bool last) {
  return u8::scalar::WriteRomaji(in, out, last, RomajiStyle::Hepburn);
}
std::size_t DirectWriteIme(std::string_view in, std::string& out, bool last) {
  return u8::WriteRomaji(in, out, last, RomajiStyle::Ime);
}
std::size_t ScalarWriteIme(std::string_view in, std::string& out, bool last) {
  return u8::scalar::WriteRomaji(in, out, last, RomajiStyle::Ime);
}

// The other styles by one template each: the same rows with their style's tables.
template <RomajiStyle kStyle>
std::u32string ReadIn(std::u32string_view t) {
  return kana::ReadRomaji(t, kStyle, KanaScript::Hiragana);
}
template <RomajiStyle kStyle>
std::u32string WriteIn(std::u32string_view t) {
  return kana::WriteRomaji(t, kStyle);
}
template <RomajiStyle kStyle>
std::size_t DirectReadIn(std::string_view in, std::string& out, bool last) {
  return u8::ReadRomaji(in, out, last, kStyle, KanaScript::Hiragana);
}
template <RomajiStyle kStyle>
std::size_t ScalarReadIn(std::string_view in, std::string& out, bool last) {
  return u8::scalar::ReadRomaji(in, out, last, kStyle, KanaScript::Hiragana);
}
template <RomajiStyle kStyle>
std::size_t DirectWriteIn(std::string_view in, std::string& out, bool last) {
  return u8::WriteRomaji(in, out, last, kStyle);
}
template <RomajiStyle kStyle>
std::size_t ScalarWriteIn(std::string_view in, std::string& out, bool last) {
  return u8::scalar::WriteRomaji(in, out, last, kStyle);
}
template <RomajiStyle kStyle>
constexpr Subject ReaderOf(const char* name) {
  return {name,    WrittenIn<kStyle>, ReadIn<kStyle>, DirectReadIn<kStyle>, ScalarReadIn<kStyle>,
          nullptr, "RomaToHira"};
}
template <RomajiStyle kStyle>
constexpr Subject WriterOf(const char* name) {
  return {name,    Hiragana,    WriteIn<kStyle>, DirectWriteIn<kStyle>, ScalarWriteIn<kStyle>,
          nullptr, "HiraToRoma"};
}

const Subject kSubjects[] = {
    {"RomaToHira", Romaji, kana::RomaToHira, u8::RomaToHira, u8::scalar::RomaToHira,
     "Latin-Hiragana", nullptr},
    {"HiraToRoma", Hiragana, kana::HiraToRoma, u8::HiraToRoma, u8::scalar::HiraToRoma,
     "Hiragana-Latin", nullptr},
    {"ToKatakana", Hiragana, kana::ToKatakana, u8::ToKatakana, u8::scalar::ToKatakana,
     "Hiragana-Katakana", nullptr},
    {"ToHiragana", Katakana, kana::ToHiragana, u8::ToHiragana, u8::scalar::ToHiragana,
     "Katakana-Hiragana", nullptr},
    {"read/hepburn", Hepburn, ReadHepburn, DirectReadHepburn, ScalarReadHepburn, nullptr,
     "RomaToHira"},
    {"read/ime", Ime, ReadIme, DirectReadIme, ScalarReadIme, nullptr, "RomaToHira"},
    {"write/hepburn", Hiragana, WriteHepburn, DirectWriteHepburn, ScalarWriteHepburn, nullptr,
     "HiraToRoma"},
    {"write/ime", Hiragana, WriteIme, DirectWriteIme, ScalarWriteIme, nullptr, "HiraToRoma"},
    ReaderOf<RomajiStyle::Kunrei>("read/kunrei"),
    ReaderOf<RomajiStyle::Nihon>("read/nihon"),
    ReaderOf<RomajiStyle::Passport>("read/passport"),
    WriterOf<RomajiStyle::Kunrei>("write/kunrei"),
    WriterOf<RomajiStyle::Nihon>("write/nihon"),
    WriterOf<RomajiStyle::Passport>("write/passport"),
};

// A romaji style's reader or writer on digits and blanks instead of its own corpus.
template <Subject (*kOf)(const char*)>
constexpr Subject DigitsOf(const char* name) {
  Subject s = kOf(name);
  s.input = DigitsAndBlanks;
  s.yardstick = "digits/ToKatakana";
  return s;
}

// The classic conversions and the romaji styles on digits and blanks, each set beside the
// yardstick's time.
const Subject kOneToOne[] = {
    {"digits/HiraToRoma", DigitsAndBlanks, kana::HiraToRoma, u8::HiraToRoma, u8::scalar::HiraToRoma,
     nullptr, "digits/ToKatakana"},
    {"digits/RomaToHira", DigitsAndBlanks, kana::RomaToHira, u8::RomaToHira, u8::scalar::RomaToHira,
     nullptr, "digits/ToKatakana"},
    {"digits/ToHiragana", DigitsAndBlanks, kana::ToHiragana, u8::ToHiragana, u8::scalar::ToHiragana,
     nullptr, "digits/ToKatakana"},
    {"digits/ToKatakana", DigitsAndBlanks, kana::ToKatakana, u8::ToKatakana, u8::scalar::ToKatakana,
     nullptr, nullptr},
    DigitsOf<ReaderOf<RomajiStyle::Hepburn>>("digits/read/hepburn"),
    DigitsOf<ReaderOf<RomajiStyle::Ime>>("digits/read/ime"),
    DigitsOf<ReaderOf<RomajiStyle::Kunrei>>("digits/read/kunrei"),
    DigitsOf<ReaderOf<RomajiStyle::Nihon>>("digits/read/nihon"),
    DigitsOf<ReaderOf<RomajiStyle::Passport>>("digits/read/passport"),
    DigitsOf<WriterOf<RomajiStyle::Hepburn>>("digits/write/hepburn"),
    DigitsOf<WriterOf<RomajiStyle::Ime>>("digits/write/ime"),
    DigitsOf<WriterOf<RomajiStyle::Kunrei>>("digits/write/kunrei"),
    DigitsOf<WriterOf<RomajiStyle::Nihon>>("digits/write/nihon"),
    DigitsOf<WriterOf<RomajiStyle::Passport>>("digits/write/passport"),
};
// The most times the yardstick's time that a conversion of text that it copies one to one
// may take.
constexpr double kOneToOneTimeGoal = 2;

std::string ThroughCodePoints(const Subject& s, std::string_view in) {
  std::u32string decoded;
  kana::DecodeUtf8(in, decoded);
  std::string out;
  kana::EncodeUtf8(s.reference(decoded), out);
  return out;
}

void CountInput(benchmark::State& state, const Text& text) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.utf8.size()));
}

bool Valid(benchmark::State& state, std::string_view in) {
  if (kana::FindInvalidUtf8(in) == kana::kValidUtf8) return true;
  state.SkipWithError("the corpus is reported as invalid UTF-8");
  return false;
}

void Limit(benchmark::State& state, const Subject& s) {
  const Text& text = s.input();
  const std::string result = ThroughCodePoints(s, text.utf8);
  const auto in_copy = std::make_unique<char[]>(text.utf8.size());
  const auto out_copy = std::make_unique<char[]>(result.size());
  for (auto _ : state) {
    std::memcpy(in_copy.get(), text.utf8.data(), text.utf8.size());
    std::memcpy(out_copy.get(), result.data(), result.size());
    benchmark::DoNotOptimize(in_copy.get());
    benchmark::DoNotOptimize(out_copy.get());
    benchmark::ClobberMemory();
  }
  CountInput(state, text);
}

void Codec(benchmark::State& state, const Subject& s) {
  const Text& text = s.input();
  std::u32string decoded;
  std::string out;
  for (auto _ : state) {
    if (!Valid(state, text.utf8)) break;
    decoded.clear();
    kana::DecodeUtf8(text.utf8, decoded);
    out.clear();
    kana::EncodeUtf8(decoded, out);
    benchmark::DoNotOptimize(out.data());
  }
  CountInput(state, text);
}

void DirectPath(benchmark::State& state, const Subject& s) {
  const Text& text = s.input();
  std::string out;
  for (auto _ : state) {
    if (!Valid(state, text.utf8)) break;
    out.clear();
    s.direct(text.utf8, out, true);
    benchmark::DoNotOptimize(out.data());
  }
  CountInput(state, text);
}

void ReferencePath(benchmark::State& state, const Subject& s) {
  const Text& text = s.input();
  std::u32string decoded;
  std::string out;
  for (auto _ : state) {
    if (!Valid(state, text.utf8)) break;
    decoded.clear();
    kana::DecodeUtf8(text.utf8, decoded);
    const std::u32string converted = s.reference(decoded);
    out.clear();
    kana::EncodeUtf8(converted, out);
    benchmark::DoNotOptimize(out.data());
  }
  CountInput(state, text);
}

// ICU works on UTF-16; each line goes in from UTF-8 and comes back out to UTF-8.
void Icu(benchmark::State& state, const Subject& s) {
  const Text& text = s.input();
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
      icu::UnicodeString::fromUTF8(s.icu_id), UTRANS_FORWARD, status));
  if (U_FAILURE(status) || !t) {
    state.SkipWithError("ICU has no such transliterator");
    return;
  }
  const std::string_view all = text.utf8;
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (std::size_t begin = 0; begin < all.size();) {
      std::size_t end = all.find('\n', begin);
      if (end == std::string_view::npos) end = all.size();
      icu::UnicodeString line = icu::UnicodeString::fromUTF8(
          icu::StringPiece(all.data() + begin, static_cast<std::int32_t>(end - begin)));
      t->transliterate(line);
      line.toUTF8String(out);
      if (end < all.size()) out.push_back('\n');
      begin = end + 1;
    }
    benchmark::DoNotOptimize(out.data());
  }
  CountInput(state, text);
}

// One click of "Convert it!" on a full box, without the window.
void Dispatch(benchmark::State& state, orv::Script from, orv::Script to, const Text& text) {
  const std::u32string_view click = std::u32string_view(text.code_points).substr(0, kClickLength);
  for (auto _ : state) {
    std::u32string out = orv::Convert(from, to, click);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * click.size()));
}

// A probe's report: one line per conversion, "NAME SECONDS_PER_PASS INPUT_BYTES OUTPUT_HASH".
struct ProbeRow {
  double seconds = 0;
  std::size_t bytes = 0;
  std::string hash;
};
using Probe = std::map<std::string, ProbeRow>;

Probe ReadProbe(const std::string& path) {
  Probe probe;
  std::istringstream in(ReadFile(path));
  std::string name;
  ProbeRow row;
  while (in >> name >> row.seconds >> row.bytes >> row.hash) probe[name] = row;
  if (probe.empty()) Fail(path + " holds no probe figures");
  return probe;
}

// How many times faster than the baseline each conversion is asked to be on its direct path.
struct Goal {
  const char* name;
  double speed_up;
};
constexpr Goal kSpeedUpGoals[] = {
    {"RomaToHira", 3}, {"HiraToRoma", 3}, {"ToKatakana", 5}, {"ToHiragana", 5}};
// The most times classic's time that a romaji style's reader or writer may take.
constexpr double kStyleTimeGoal = 1.5;

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter(std::optional<Probe> old_tree, std::optional<Probe> new_tree)
      : old_(std::move(old_tree)), new_(std::move(new_tree)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      Figures& f = figures_[run.run_name.str()];
      const double seconds = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit) / 1e9;
      if (f.seconds == 0 || seconds < f.seconds) f.seconds = seconds;
      if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end())
        f.mb_per_s = std::max(f.mb_per_s, it->second.value / 1e6);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    PrintConversions();
    PrintStyles();
    PrintOneToOne();
    if (old_ && new_) PrintBaseline();
    PrintDispatch();
    std::fflush(stdout);
  }

 private:
  struct Figures {
    double mb_per_s = 0, seconds = 0;
  };

  static double ToNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kSecond:
        return 1e9;
    }
    return 1;
  }

  Figures Get(const std::string& name) const {
    auto it = figures_.find(name);
    return it == figures_.end() ? Figures{} : it->second;
  }

  // The path orv-convert takes: direct where there is one, else the reference.
  Figures FilterPath(const Subject& s) const {
    return Get((s.direct ? "direct/" : "reference/") + std::string(s.name));
  }

  static std::string Rate(double mb_per_s) {
    if (mb_per_s <= 0) return "—";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, mb_per_s < 10 ? "%.2f" : "%.0f", mb_per_s);
    return buffer;
  }

  static std::string Share(double part, double whole) {
    if (part <= 0 || whole <= 0) return "—";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f %%", 100 * part / whole);
    return buffer;
  }

  static std::string Times(double ratio) {
    if (ratio <= 0) return "—";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, ratio < 10 ? "%.2f ×" : "%.0f ×", ratio);
    return buffer;
  }

  void PrintConversions() const {
    std::printf(
        "\nSummary: conversions, UTF-8 in and out, MB/s of the input (10^6 bytes), fastest of "
        "the repetitions\n\n");
    std::printf(
        "| Conversion | Limit (memcpy) | Codec | Direct | Direct of limit | Direct of codec | "
        "Reference | ICU (peer) | Direct × ICU |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const Subject& s : kSubjects) {
      const std::string n = s.name;
      const double limit = Get("limit/" + n).mb_per_s, codec = Get("codec/" + n).mb_per_s,
                   direct = Get("direct/" + n).mb_per_s, reference = Get("reference/" + n).mb_per_s,
                   icu = Get("icu/" + n).mb_per_s;
      if (limit <= 0 && direct <= 0 && reference <= 0) continue;  // left out by a filter
      std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", s.name, Rate(limit).c_str(),
                  Rate(codec).c_str(), Rate(direct).c_str(), Share(direct, limit).c_str(),
                  Share(direct, codec).c_str(), Rate(reference).c_str(),
                  icu > 0 ? (Rate(icu) + " (" + s.icu_id + ")").c_str() : "—",
                  Times(icu > 0 ? direct / icu : 0).c_str());
    }
  }

  // Every reader reads the same words, and every writer writes the same hiragana, so the times
  // of a whole pass compare across styles.
  void PrintStyles() const {
    std::printf(
        "\nSummary: romaji styles, one pass over the corpus on the path orv-convert takes "
        "(direct where there is one, else reference)\n\n");
    std::printf(
        "| Style | Path | Time | Classic's time | × classic | Goal |\n|---|---|---|---|---|---|\n");
    for (const Subject& s : kSubjects) {
      if (!s.yardstick) continue;
      const Subject* classic = nullptr;
      for (const Subject& c : kSubjects)
        if (std::string_view(c.name) == s.yardstick) classic = &c;
      if (!classic) continue;
      const double time = FilterPath(s).seconds, yardstick = FilterPath(*classic).seconds;
      if (time <= 0) continue;
      std::printf("| %s | %s | %.2f ms | %.2f ms (%s) | %s | ≤ %.1f × |\n", s.name,
                  s.direct ? "direct" : "reference", time * 1e3, yardstick * 1e3, classic->name,
                  Times(yardstick > 0 ? time / yardstick : 0).c_str(), kStyleTimeGoal);
    }
  }

  void PrintOneToOne() const {
    std::printf(
        "\nSummary: text that converts one to one (digits and blanks), direct path, one pass\n\n");
    std::printf(
        "| Conversion | Time | Yardstick's time | × yardstick | Goal |\n|---|---|---|---|---|\n");
    for (const Subject& s : kOneToOne) {
      if (!s.yardstick) continue;
      const double time = Get("direct/" + std::string(s.name)).seconds,
                   yardstick = Get("direct/" + std::string(s.yardstick)).seconds;
      if (time <= 0) continue;
      std::printf("| %s | %.2f ms | %.2f ms (%s) | %s | ≤ %.0f × |\n", s.name, time * 1e3,
                  yardstick * 1e3, s.yardstick, Times(yardstick > 0 ? time / yardstick : 0).c_str(),
                  kOneToOneTimeGoal);
    }
  }

  // The baseline's check, decode, convert and encode, timed by the probe built on it, beside
  // this tree's direct path; the same probe built on this tree times this tree's reference
  // path, which shows that the probe and the benchmark above measure alike.
  void PrintBaseline() const {
    std::printf(
        "\nSummary: against the baseline (the probe's check + decode + convert + encode built on "
        "the earlier tree), one pass over the corpus\n\n");
    std::printf(
        "| Conversion | Baseline | Probe on this tree | Reference | Direct | Baseline / direct | "
        "Goal | Output |\n|---|---|---|---|---|---|---|---|\n");
    for (const Goal& g : kSpeedUpGoals) {
      const std::string n = g.name;
      const auto o = old_->find(n), m = new_->find(n);
      if (o == old_->end() || m == new_->end()) continue;
      const double direct = Get("direct/" + n).seconds, reference = Get("reference/" + n).seconds;
      if (direct <= 0) continue;
      const double ratio = o->second.seconds / direct;
      std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %s | ≥ %.0f × | %s |\n", g.name,
                  o->second.seconds * 1e3, m->second.seconds * 1e3, reference * 1e3, direct * 1e3,
                  Times(ratio).c_str(), g.speed_up,
                  o->second.hash == m->second.hash ? "same bytes" : "differs from the baseline's");
    }
  }

  void PrintDispatch() const {
    std::printf("\nOne click of \"Convert it!\" on %zu characters, without the window:\n\n",
                kClickLength);
    std::printf("| Click | Time |\n|---|---|\n");
    for (const auto& [name, f] : figures_) {
      if (name.rfind("dispatch/", 0) == 0)
        std::printf("| %s | %.2f µs |\n", name.c_str() + 9, f.seconds * 1e6);
    }
  }

  std::optional<Probe> old_, new_;
  std::map<std::string, Figures> figures_;
};

// Every direct conversion, and its scalar twin, gives its reference's bytes on the corpus.
bool AgreesOnCorpus() {
  bool agrees = true;
  std::vector<const Subject*> subjects;
  for (const Subject& s : kSubjects) subjects.push_back(&s);
  for (const Subject& s : kOneToOne) subjects.push_back(&s);
  for (const Subject* subject : subjects) {
    const Subject& s = *subject;
    const std::string& in = s.input().utf8;
    const std::string expected = ThroughCodePoints(s, in);
    for (const Direct convert : {s.direct, s.scalar}) {
      if (!convert) continue;
      std::string out;
      convert(in, out, true);
      if (out != expected) {
        std::fprintf(stderr, "kana_bench: %s on UTF-8 differs from the code-point version\n",
                     s.name);
        agrees = false;
      }
    }
  }
  return agrees;
}

void RegisterAll() {
  for (const Subject& s : kSubjects) {
    const std::string n = s.name;
    benchmark::RegisterBenchmark(("limit/" + n).c_str(), Limit, s);
    benchmark::RegisterBenchmark(("codec/" + n).c_str(), Codec, s);
    if (s.direct) benchmark::RegisterBenchmark(("direct/" + n).c_str(), DirectPath, s);
    benchmark::RegisterBenchmark(("reference/" + n).c_str(), ReferencePath, s);
    if (s.icu_id)
      benchmark::RegisterBenchmark(("icu/" + n).c_str(), Icu, s)->Unit(benchmark::kMillisecond);
  }
  for (const Subject& s : kOneToOne) {
    const std::string n = s.name;
    benchmark::RegisterBenchmark(("direct/" + n).c_str(), DirectPath, s);
    benchmark::RegisterBenchmark(("reference/" + n).c_str(), ReferencePath, s);
  }
  using orv::Script;
  const struct {
    const char* name;
    Script from, to;
    const Text& (*text)();
  } clicks[] = {
      {"Romaji-Hiragana", Script::Romaji, Script::Hiragana, Romaji},
      {"Romaji-Katakana", Script::Romaji, Script::Katakana, Romaji},
      {"Hiragana-Romaji", Script::Hiragana, Script::Romaji, Hiragana},
      {"Katakana-Romaji", Script::Katakana, Script::Romaji, Katakana},
      {"Hiragana-Katakana", Script::Hiragana, Script::Katakana, Hiragana},
      {"Katakana-Hiragana", Script::Katakana, Script::Hiragana, Katakana},
  };
  for (const auto& c : clicks) {
    benchmark::RegisterBenchmark(("dispatch/" + std::string(c.name)).c_str(), Dispatch, c.from,
                                 c.to, c.text())
        ->Unit(benchmark::kMicrosecond);
  }
}

// Takes --probe-old=FILE and --probe-new=FILE out of the arguments, before Google Benchmark
// sees them.
std::optional<Probe> TakeProbe(int& argc, char** argv, std::string_view option) {
  std::optional<Probe> probe;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
        arg[option.size()] == '=') {
      probe = ReadProbe(std::string(arg.substr(option.size() + 1)));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return probe;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Probe> old_tree = TakeProbe(argc, argv, "--probe-old");
  std::optional<Probe> new_tree = TakeProbe(argc, argv, "--probe-new");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!AgreesOnCorpus()) return 1;
  RegisterAll();
  SummaryReporter reporter(std::move(old_tree), std::move(new_tree));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
