// The conversions straight on UTF-8 beside the way through code points, on the same texts in
// the same run, with two limits beside them: a memcpy of the input's bytes and of the
// output's bytes (reading the input and writing the output, which no conversion can beat),
// and the project's own UTF-8 check, decode and encode with nothing in between. Every figure
// is MB/s of the input's UTF-8 (10^6 bytes); the summary at the end sets them side by side.
// Before anything is timed, each direct conversion is checked against the code-point one on
// the whole corpus, byte for byte.

#include <benchmark/benchmark.h>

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
#include <string>
#include <string_view>
#include <vector>

#include "kana/hira_to_roma.h"
#include "kana/kana_mapping.h"
#include "kana/roma_to_hira.h"
#include "kana/utf8.h"
#include "kana/utf8_conversions.h"

namespace {

std::string ReadCorpus(const char* name) {
  const std::string path = std::string(ORV_BENCH_CORPUS_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "utf8_bench: cannot read %s (build the bench_corpus target)\n",
                 path.c_str());
    std::exit(1);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& Text(const char* name) {
  static std::map<std::string, std::string> texts;
  auto it = texts.find(name);
  if (it == texts.end()) it = texts.emplace(name, ReadCorpus(name)).first;
  return it->second;
}

using CodePoints = std::u32string (*)(std::u32string_view);
using Direct = std::size_t (*)(std::string_view, std::string&, bool);

struct Subject {
  const char* name;
  CodePoints reference;
  Direct direct;
  Direct scalar;
  const char* corpus;
};

const Subject kSubjects[] = {
    {"RomaToHira", kana::RomaToHira, kana::utf8::RomaToHira, kana::utf8::scalar::RomaToHira,
     "romaji.txt"},
    {"HiraToRoma", kana::HiraToRoma, kana::utf8::HiraToRoma, kana::utf8::scalar::HiraToRoma,
     "hiragana.txt"},
    {"ToKatakana", kana::ToKatakana, kana::utf8::ToKatakana, kana::utf8::scalar::ToKatakana,
     "hiragana.txt"},
    {"ToHiragana", kana::ToHiragana, kana::utf8::ToHiragana, kana::utf8::scalar::ToHiragana,
     "katakana.txt"},
};

// The way through code points, as the filter has done it: check, decode, convert, encode.
std::string ThroughCodePoints(const Subject& s, std::string_view in) {
  std::u32string decoded;
  kana::DecodeUtf8(in, decoded);
  std::string out;
  kana::EncodeUtf8(s.reference(decoded), out);
  return out;
}

void Bytes(benchmark::State& state, std::size_t size) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Reading the input and writing the output: a memcpy of each.
void Memcpy(benchmark::State& state, const Subject& s) {
  const std::string& in = Text(s.corpus);
  const std::string result = ThroughCodePoints(s, in);
  const auto in_copy = std::make_unique<char[]>(in.size());
  const auto out_copy = std::make_unique<char[]>(result.size());
  for (auto _ : state) {
    std::memcpy(in_copy.get(), in.data(), in.size());
    std::memcpy(out_copy.get(), result.data(), result.size());
    benchmark::DoNotOptimize(in_copy.get());
    benchmark::DoNotOptimize(out_copy.get());
    benchmark::ClobberMemory();
  }
  Bytes(state, in.size());
}

// The project's codec with nothing in between.
void Codec(benchmark::State& state, const Subject& s) {
  const std::string& in = Text(s.corpus);
  std::u32string decoded;
  std::string out;
  for (auto _ : state) {
    if (kana::FindInvalidUtf8(in) != kana::kValidUtf8) {
      state.SkipWithError("the corpus is reported as invalid UTF-8");
      break;
    }
    decoded.clear();
    kana::DecodeUtf8(in, decoded);
    out.clear();
    kana::EncodeUtf8(decoded, out);
    benchmark::DoNotOptimize(out.data());
  }
  Bytes(state, in.size());
}

// Check, decode, convert the code points, encode.
void Old(benchmark::State& state, const Subject& s) {
  const std::string& in = Text(s.corpus);
  std::u32string decoded;
  std::string out;
  for (auto _ : state) {
    if (kana::FindInvalidUtf8(in) != kana::kValidUtf8) {
      state.SkipWithError("the corpus is reported as invalid UTF-8");
      break;
    }
    decoded.clear();
    kana::DecodeUtf8(in, decoded);
    const std::u32string converted = s.reference(decoded);
    out.clear();
    kana::EncodeUtf8(converted, out);
    benchmark::DoNotOptimize(out.data());
  }
  Bytes(state, in.size());
}

// The direct conversion, with the UTF-8 check before it or without.
void DirectPath(benchmark::State& state, const Subject& s, Direct convert, bool check) {
  const std::string& in = Text(s.corpus);
  std::string out;
  for (auto _ : state) {
    if (check && kana::FindInvalidUtf8(in) != kana::kValidUtf8) {
      state.SkipWithError("the corpus is reported as invalid UTF-8");
      break;
    }
    out.clear();
    convert(in, out, true);
    benchmark::DoNotOptimize(out.data());
  }
  Bytes(state, in.size());
}

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The fastest repetition stands for the benchmark: on a machine that other work shares,
    // the slower ones measure that work too.
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      if (auto it = run.counters.find("bytes_per_second"); it != run.counters.end()) {
        double& best = mb_per_s_[run.run_name.str()];
        best = std::max(best, it->second.value / 1e6);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    std::printf(
        "\nSummary, UTF-8 in and out, MB/s of the input (10^6 bytes), fastest repetition.\n"
        "limit: memcpy of the input and the output; codec: check + decode + encode; old: check\n"
        "+ decode + convert + encode; direct: check + the UTF-8 conversion; bare: the UTF-8\n"
        "conversion alone; scalar: bare, without the SSE2 kernel. Ratios are to old, this run.\n");
    std::printf("%-11s %9s %8s %8s %8s %8s %8s %8s %8s %9s\n", "conversion", "limit", "codec",
                "old", "direct", "bare", "scalar", "direct/", "bare/", "of limit");
    std::printf("%-11s %9s %8s %8s %8s %8s %8s %8s %8s %9s\n", "", "", "", "", "", "", "", "old",
                "old", "(bare)");
    for (const Subject& s : kSubjects) {
      const std::string n = s.name;
      const double limit = Get("memcpy/" + n), codec = Get("codec/" + n), old = Get("old/" + n),
                   direct = Get("direct/" + n), bare = Get("bare/" + n),
                   scalar = Get("scalar/" + n);
      std::printf("%-11s %9.0f %8.0f %8.0f %8.0f %8.0f %8.0f %7.2fx %7.2fx %8.1f%%\n", s.name,
                  limit, codec, old, direct, bare, scalar, old > 0 ? direct / old : 0.0,
                  old > 0 ? bare / old : 0.0, limit > 0 ? 100 * bare / limit : 0.0);
    }
    std::fflush(stdout);
  }

 private:
  double Get(const std::string& name) const {
    auto it = mb_per_s_.find(name);
    return it == mb_per_s_.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> mb_per_s_;
};

// Every direct conversion gives the code-point conversion's bytes on the whole corpus.
bool AgreesOnCorpus() {
  bool agrees = true;
  for (const Subject& s : kSubjects) {
    const std::string& in = Text(s.corpus);
    const std::string expected = ThroughCodePoints(s, in);
    for (const Direct convert : {s.direct, s.scalar}) {
      std::string out;
      convert(in, out, true);
      if (out != expected) {
        std::fprintf(stderr, "utf8_bench: %s on UTF-8 differs from the code-point version\n",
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
    benchmark::RegisterBenchmark(("memcpy/" + n).c_str(), Memcpy, s);
    benchmark::RegisterBenchmark(("codec/" + n).c_str(), Codec, s);
    benchmark::RegisterBenchmark(("old/" + n).c_str(), Old, s);
    benchmark::RegisterBenchmark(("direct/" + n).c_str(), DirectPath, s, s.direct, true);
    benchmark::RegisterBenchmark(("bare/" + n).c_str(), DirectPath, s, s.direct, false);
    benchmark::RegisterBenchmark(("scalar/" + n).c_str(), DirectPath, s, s.scalar, false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!AgreesOnCorpus()) return 1;
  RegisterAll();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
