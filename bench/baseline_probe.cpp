// Times the four conversions as check + decode + convert + encode on the benchmark corpus,
// using only functions that every tree of the kana core has had (FindInvalidUtf8, DecodeUtf8,
// EncodeUtf8 and the code-point conversions), so that the same source builds on an earlier
// tree and on this one. bench/baseline.sh builds it on both and kana_bench sets the two
// reports beside its own figures.
//
//   baseline_probe CORPUS_DIR
//
// Prints one line per conversion: NAME SECONDS_PER_PASS INPUT_BYTES OUTPUT_HASH, where a pass
// is the whole corpus file once, SECONDS_PER_PASS is the mean of the fastest of five
// repetitions of about 0.2 s each, and OUTPUT_HASH (FNV-1a of the output) tells whether two
// builds give the same bytes.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// The kana core had one flat folder before its files were grouped by family; the probe is
// built against trees of both kinds.
#if __has_include("kana/classic/hira_to_roma.h")
#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/utf8/utf8.h"
#else
#include "kana/hira_to_roma.h"
#include "kana/kana_mapping.h"
#include "kana/roma_to_hira.h"
#include "kana/utf8.h"
#endif

namespace {

constexpr int kRepetitions = 5;
constexpr double kRepetitionSeconds = 0.2;

using Conversion = std::u32string (*)(std::u32string_view);

struct Subject {
  const char* name;
  Conversion convert;
  const char* file;
};

const Subject kSubjects[] = {
    {"RomaToHira", kana::RomaToHira, "romaji.txt"},
    {"HiraToRoma", kana::HiraToRoma, "hiragana.txt"},
    {"ToKatakana", kana::ToKatakana, "hiragana.txt"},
    {"ToHiragana", kana::ToHiragana, "katakana.txt"},
};

// Returns false when the input is not UTF-8, which the corpus always is.
bool Pass(Conversion convert, std::string_view in, std::u32string& decoded, std::string& out) {
  if (kana::FindInvalidUtf8(in) != kana::kValidUtf8) return false;
  decoded.clear();
  kana::DecodeUtf8(in, decoded);
  const std::u32string converted = convert(decoded);
  out.clear();
  kana::EncodeUtf8(converted, out);
  return true;
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037u;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211u;
  }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: baseline_probe CORPUS_DIR\n");
    return 2;
  }
  using Clock = std::chrono::steady_clock;
  for (const Subject& s : kSubjects) {
    const std::string path = std::string(argv[1]) + "/" + s.file;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "baseline_probe: cannot read %s\n", path.c_str());
      return 1;
    }
    const std::string in{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::u32string decoded;
    std::string out;
    // One pass untimed, which also sizes the repetitions.
    const Clock::time_point first = Clock::now();
    if (!Pass(s.convert, in, decoded, out)) {
      std::fprintf(stderr, "baseline_probe: %s is not UTF-8\n", path.c_str());
      return 1;
    }
    const double once = std::chrono::duration<double>(Clock::now() - first).count();
    const long passes = std::max(1L, static_cast<long>(kRepetitionSeconds / std::max(once, 1e-9)));
    double best = 0;
    for (int r = 0; r < kRepetitions; ++r) {
      const Clock::time_point start = Clock::now();
      for (long i = 0; i < passes; ++i) Pass(s.convert, in, decoded, out);
      const double seconds =
          std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(passes);
      if (r == 0 || seconds < best) best = seconds;
    }
    std::printf("%s %.9g %zu %016llx\n", s.name, best, in.size(),
                static_cast<unsigned long long>(Fnv1a(out)));
  }
  return 0;
}
