// Throughput of the kana core, on its code points and end to end in UTF-8, beside ICU's
// transliterators on the same texts (the peer) and a plain UTF-8 -> UTF-32 -> UTF-8 copy
// (the floor: no conversion can be faster than reading and writing its text). Every figure
// is MB/s of the input's UTF-8 and characters per second; a summary at the end sets the
// end-to-end figures beside the reference rates of kSubjects, ICU and the floor.

#include <benchmark/benchmark.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kana/hira_to_roma.h"
#include "kana/kana_mapping.h"
#include "kana/roma_to_hira.h"
#include "kana/romaji_style.h"
#include "kana/utf8.h"
#include "window/conversion_dispatch.h"

namespace {

// The click that the dispatch benchmark measures: as much text as the window's box holds.
constexpr std::size_t kClickLength = 500;

std::string ReadCorpus(const char* name) {
  const std::string path = std::string(ORV_BENCH_CORPUS_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "kana_bench: cannot read %s (build the bench_corpus target)\n",
                 path.c_str());
    std::exit(1);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The floor's decoder: one scalar pass that checks what a decoder must (lengths,
// continuation bytes, overlong forms, surrogates, the upper limit) and writes code points,
// taking ASCII eight bytes at a time. `out` has room for one code point per byte. Returns the
// number of code points, or -1 on ill-formed input.
std::ptrdiff_t FloorDecode(std::string_view s, char32_t* out) {
  char32_t* o = out;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned b = *p;
    if (b < 0x80) {
      std::uint64_t word;
      while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0)) {
        for (int k = 0; k < 8; ++k) o[k] = p[k];
        o += 8;
        p += 8;
      }
      while (p < end && *p < 0x80) *o++ = *p++;
    } else if (b >= 0xC2 && b < 0xE0) {
      if (end - p < 2 || (p[1] & 0xC0) != 0x80) return -1;
      *o++ = (b & 0x1F) << 6 | (p[1] & 0x3F);
      p += 2;
    } else if (b >= 0xE0 && b < 0xF0) {
      if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return -1;
      const char32_t c = (b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
      if (c < 0x800 || (c >= 0xD800 && c < 0xE000)) return -1;
      *o++ = c;
      p += 3;
    } else if (b >= 0xF0 && b < 0xF5) {
      if (end - p < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 ||
          (p[3] & 0xC0) != 0x80)
        return -1;
      const char32_t c =
          (b & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
      if (c < 0x10000 || c > 0x10FFFF) return -1;
      *o++ = c;
      p += 4;
    } else {
      return -1;
    }
  }
  return o - out;
}

// `out` has room for four bytes per code point. Returns the number of bytes written.
std::size_t FloorEncode(std::u32string_view text, char* out) {
  auto* o = reinterpret_cast<unsigned char*>(out);
  const char32_t* p = text.data();
  const char32_t* end = p + text.size();
  while (p < end) {
    const char32_t c = *p;
    if (c < 0x80) {
      while (end - p >= 8 && (p[0] | p[1] | p[2] | p[3] | p[4] | p[5] | p[6] | p[7]) < 0x80) {
        for (int k = 0; k < 8; ++k) o[k] = static_cast<unsigned char>(p[k]);
        o += 8;
        p += 8;
      }
      while (p < end && *p < 0x80) *o++ = static_cast<unsigned char>(*p++);
      continue;
    }
    if (c < 0x800) {
      *o++ = static_cast<unsigned char>(0xC0 | c >> 6);
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *o++ = static_cast<unsigned char>(0xE0 | c >> 12);
      *o++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      *o++ = static_cast<unsigned char>(0xF0 | c >> 18);
      *o++ = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    ++p;
  }
  return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out));
}

struct Text {
  std::string utf8;
  std::u32string code_points;
};

Text Load(const char* name) {
  Text t{ReadCorpus(name), {}};
  t.code_points.resize(t.utf8.size());
  const std::ptrdiff_t n = FloorDecode(t.utf8, t.code_points.data());
  t.code_points.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  if (n < 0) {
    std::fprintf(stderr, "kana_bench: %s is not valid UTF-8\n", name);
    std::exit(1);
  }
  return t;
}

const Text& Romaji() {
  static const Text t = Load("romaji.txt");
  return t;
}
const Text& Hiragana() {
  static const Text t = Load("hiragana.txt");
  return t;
}
const Text& Katakana() {
  static const Text t = Load("katakana.txt");
  return t;
}

void Count(benchmark::State& state, const Text& text) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.utf8.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.code_points.size()));
}

using Conversion = std::u32string (*)(std::u32string_view);

struct Subject {
  const char* name;
  Conversion convert;
  const Text& (*input)();
  const char* input_name;  // the floor measured on the same text
  const char* icu_id;      // the peer
  double goal_mb_per_s;    // the reference rate, end to end in UTF-8
  // The floor that the reference rate is relative to: rate / floor is the share of the floor
  // asked for, which compares across machines of different speed.
  double goal_floor_mb_per_s;
};

const Subject kSubjects[] = {
    {"RomaToHira", kana::RomaToHira, Romaji, "romaji", "Latin-Hiragana", 500, 1500},
    {"HiraToRoma", kana::HiraToRoma, Hiragana, "hiragana", "Hiragana-Latin", 300, 530},
    {"ToKatakana", kana::ToKatakana, Hiragana, "hiragana", "Hiragana-Katakana", 400, 530},
    {"ToHiragana", kana::ToHiragana, Katakana, "katakana", "Katakana-Hiragana", 400, 530},
};

void Core(benchmark::State& state, const Subject& s) {
  const Text& text = s.input();
  for (auto _ : state) {
    std::u32string out = s.convert(text.code_points);
    benchmark::DoNotOptimize(out.data());
  }
  Count(state, text);
}

// What the filter does with its input: check it, decode it, convert, encode the result.
void EndToEnd(benchmark::State& state, const Subject& s) {
  const Text& text = s.input();
  std::u32string decoded;
  std::string out;
  for (auto _ : state) {
    if (kana::FindInvalidUtf8(text.utf8) != kana::kValidUtf8) {
      state.SkipWithError("the corpus is reported as invalid UTF-8");
      break;
    }
    decoded.clear();
    kana::DecodeUtf8(text.utf8, decoded);
    const std::u32string converted = s.convert(decoded);
    out.clear();
    kana::EncodeUtf8(converted, out);
    benchmark::DoNotOptimize(out.data());
  }
  Count(state, text);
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
  Count(state, text);
}

void Floor(benchmark::State& state, const Text& text) {
  const auto decoded = std::make_unique<char32_t[]>(text.utf8.size());
  const auto out = std::make_unique<char[]>(text.utf8.size() * 4);
  for (auto _ : state) {
    const std::ptrdiff_t n = FloorDecode(text.utf8, decoded.get());
    if (n < 0) {
      state.SkipWithError("invalid UTF-8");
      break;
    }
    FloorEncode(std::u32string_view(decoded.get(), static_cast<std::size_t>(n)), out.get());
    benchmark::DoNotOptimize(out.get());
  }
  Count(state, text);
}

// The project's own codec with nothing in between: the part of "end to end" that is not
// conversion.
void Codec(benchmark::State& state, const Text& text) {
  std::u32string decoded;
  std::string out;
  for (auto _ : state) {
    if (kana::FindInvalidUtf8(text.utf8) != kana::kValidUtf8) {
      state.SkipWithError("the corpus is reported as invalid UTF-8");
      break;
    }
    decoded.clear();
    kana::DecodeUtf8(text.utf8, decoded);
    out.clear();
    kana::EncodeUtf8(decoded, out);
    benchmark::DoNotOptimize(out.data());
  }
  Count(state, text);
}

// One click of "Convert it!" on a full box, without the window.
void Dispatch(benchmark::State& state, orv::Script from, orv::Script to, const Text& text) {
  const std::u32string_view click =
      std::u32string_view(text.code_points).substr(0, kClickLength);
  for (auto _ : state) {
    std::u32string out = orv::Convert(from, to, click);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * click.size()));
}

// Prints the usual table, then the end-to-end figures beside the reference rates, ICU and the
// floor.
// MB is 10^6 bytes here; Google Benchmark's own table counts 2^20.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions, the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      Figures& f = figures_[run.run_name.str()];
      if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end())
        f.mb_per_s = it->second.value / 1e6;
      if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
        f.mchars_per_s = it->second.value / 1e6;
      f.ns_per_call = run.GetAdjustedRealTime() * ToNanoseconds(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    std::printf(
        "\nSummary, end to end in UTF-8: MB/s of the input (10^6 bytes), Mchar/s, times ICU, and\n"
        "share of the floor beside the share the goal asks for (goal / its floor)\n");
    std::printf("%-11s %8s %8s %8s %6s %8s %7s %8s %6s %6s  %s\n", "conversion", "core", "UTF-8",
                "Mchar/s", "goal", "ICU", "x ICU", "floor", "share", "asked", "verdict");
    for (const Subject& s : kSubjects) {
      const Figures core = Get(std::string("core/") + s.name);
      const Figures e2e = Get(std::string("utf8/") + s.name);
      const Figures icu = Get(std::string("icu/") + s.icu_id);
      const Figures floor = Get(std::string("floor/") + s.input_name);
      const double share = floor.mb_per_s > 0 ? e2e.mb_per_s / floor.mb_per_s : 0.0;
      const double asked = s.goal_mb_per_s / s.goal_floor_mb_per_s;
      std::printf("%-11s %8.1f %8.1f %8.1f %6.0f %8.2f %7.0f %8.1f %5.0f%% %5.0f%%  %s\n",
                  s.name, core.mb_per_s, e2e.mb_per_s, e2e.mchars_per_s, s.goal_mb_per_s,
                  icu.mb_per_s, icu.mb_per_s > 0 ? e2e.mb_per_s / icu.mb_per_s : 0.0,
                  floor.mb_per_s, 100 * share, 100 * asked,
                  e2e.mb_per_s >= s.goal_mb_per_s ? "goal met"
                  : share >= asked                ? "goal missed; its share of the floor met"
                                                  : "goal missed");
    }
    std::printf("\nOne click of \"Convert it!\" on %zu characters, without the window:\n",
                kClickLength);
    for (const auto& [name, f] : figures_) {
      if (name.rfind("dispatch/", 0) == 0)
        std::printf("  %-32s %9.2f us\n", name.c_str() + 9, f.ns_per_call / 1e3);
    }
    std::fflush(stdout);
  }

 private:
  struct Figures {
    double mb_per_s = 0, mchars_per_s = 0, ns_per_call = 0;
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
  std::map<std::string, Figures> figures_;
};

// The romaji styles: each style's reader on the corpus written in that style (the hiragana
// corpus through the style's writer), and each style's writer on the hiragana corpus, on code
// points. Classic is RomaToHira and HiraToRoma themselves, so its rows are the yardstick for
// the other two.

const Text& WrittenInStyle(kana::RomajiStyle style) {
  static const auto make = [](kana::RomajiStyle s) {
    Text t;
    t.code_points = kana::WriteRomaji(Hiragana().code_points, s);
    kana::EncodeUtf8(t.code_points, t.utf8);
    return t;
  };
  static const Text classic = make(kana::RomajiStyle::Classic);
  static const Text hepburn = make(kana::RomajiStyle::Hepburn);
  static const Text ime = make(kana::RomajiStyle::Ime);
  return style == kana::RomajiStyle::Hepburn ? hepburn
         : style == kana::RomajiStyle::Ime   ? ime
                                             : classic;
}

void ReadStyle(benchmark::State& state, kana::RomajiStyle style) {
  const Text& text = WrittenInStyle(style);
  for (auto _ : state) {
    std::u32string out = kana::ReadRomaji(text.code_points, style, kana::KanaScript::Hiragana);
    benchmark::DoNotOptimize(out.data());
  }
  Count(state, text);
}

void WriteStyle(benchmark::State& state, kana::RomajiStyle style) {
  const Text& text = Hiragana();
  for (auto _ : state) {
    std::u32string out = kana::WriteRomaji(text.code_points, style);
    benchmark::DoNotOptimize(out.data());
  }
  Count(state, text);
}

void RegisterRomajiStyles() {
  for (kana::RomajiStyle style :
       {kana::RomajiStyle::Classic, kana::RomajiStyle::Hepburn, kana::RomajiStyle::Ime}) {
    const std::string name(kana::RomajiStyleName(style));
    benchmark::RegisterBenchmark(("style/read/" + name).c_str(), ReadStyle, style);
    benchmark::RegisterBenchmark(("style/write/" + name).c_str(), WriteStyle, style);
  }
}

void RegisterAll() {
  for (const Subject& s : kSubjects) {
    benchmark::RegisterBenchmark((std::string("core/") + s.name).c_str(), Core, s);
    benchmark::RegisterBenchmark((std::string("utf8/") + s.name).c_str(), EndToEnd, s);
    benchmark::RegisterBenchmark((std::string("icu/") + s.icu_id).c_str(), Icu, s)
        ->Unit(benchmark::kMillisecond);
  }
  const std::pair<const char*, const Text& (*)()> inputs[] = {
      {"romaji", Romaji}, {"hiragana", Hiragana}, {"katakana", Katakana}};
  for (const auto& [name, text] : inputs) {
    benchmark::RegisterBenchmark((std::string("floor/") + name).c_str(), Floor, text());
    benchmark::RegisterBenchmark((std::string("codec/") + name).c_str(), Codec, text());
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
    benchmark::RegisterBenchmark((std::string("dispatch/") + c.name).c_str(), Dispatch, c.from,
                                 c.to, c.text())
        ->Unit(benchmark::kMicrosecond);
  }
  RegisterRomajiStyles();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterAll();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
