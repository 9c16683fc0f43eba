// Readings of real Japanese text: the reading layer in this process beside MeCab alone (the
// same lines parsed on one lattice and their nodes walked, in this process: what any reader
// built on MeCab must spend) and Debian's kakasi (kakasi -JH -i utf8 -o utf8, the whole
// process) on the same text in the same run, and the share of kanji words each reads as a
// careful reader would, against a hand-checked gold text.
//   reading_bench GOLD_FILE WORK_DIR [MEGABYTES]
// The text read for speed is the gold text's sentences repeated to about MEGABYTES (default 1).

#include <mecab.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "reading/reader.h"
#include "tests/support/utf8_values.h"

namespace {

using Clock = std::chrono::steady_clock;

// A gold sentence: the text between its runs of kanji (anchors, one more than runs), and the
// right reading of each run.
struct Sentence {
  std::u32string text;
  std::vector<std::u32string> anchors, readings;
};

using orv_test::Decode;
using orv_test::Encode;

bool IsKanji(char32_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000 ||
         c == U'々' || c == U'〆';
}

// 東京{とうきょう}へ行{い}きます。 → the text 東京へ行きます。, anchors "", へ, きます。 and
// readings とうきょう, い.
Sentence Parse(std::u32string_view line) {
  Sentence s;
  std::u32string anchor, run;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (c == U'{') {
      const std::size_t close = line.find(U'}', i);
      if (close == std::u32string_view::npos) break;
      // The kanji the reading belongs to are the end of the anchor gathered so far.
      std::size_t start = anchor.size();
      while (start > 0 && IsKanji(anchor[start - 1])) --start;
      s.anchors.push_back(anchor.substr(0, start));
      s.readings.emplace_back(line.substr(i + 1, close - i - 1));
      anchor.clear();
      i = close;
    } else {
      anchor.push_back(c);
      s.text.push_back(c);
    }
  }
  s.anchors.push_back(anchor);
  return s;
}

// How many runs of kanji `out` reads as the gold does: the anchors must come out as they are,
// and of all the ways to place them the one with most runs read right counts; -1 when the
// anchors do not come out.
int RightRuns(const Sentence& s, std::u32string_view out) {
  const std::size_t runs = s.readings.size();
  std::vector<std::vector<int>> best(runs + 1, std::vector<int>(out.size() + 1, -1));
  if (out.substr(0, s.anchors[0].size()) != s.anchors[0]) return -1;
  best[0][s.anchors[0].size()] = 0;
  for (std::size_t r = 0; r < runs; ++r) {
    const std::u32string& next = s.anchors[r + 1];
    for (std::size_t p = 0; p <= out.size(); ++p) {
      if (best[r][p] < 0) continue;
      for (std::size_t q = p + 1; q + next.size() <= out.size(); ++q) {
        if (out.substr(q, next.size()) != next) continue;
        const int score = best[r][p] + (out.substr(p, q - p) == s.readings[r] ? 1 : 0);
        int& cell = best[r + 1][q + next.size()];
        if (score > cell) cell = score;
      }
    }
  }
  return best[runs][out.size()];
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The processor time this thread has spent, in seconds: on a machine that other work shares,
// steadier than the clock on the wall for comparing two runs in one process.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: reading_bench GOLD_FILE WORK_DIR [MEGABYTES]\n";
    return 2;
  }
  const std::string work = argv[2];
  const double megabytes = argc > 3 ? std::atof(argv[3]) : 1.0;

  std::vector<Sentence> gold;
  std::string gold_text;
  std::size_t gold_runs = 0;
  for (const std::string& line : Lines(ReadFile(argv[1]))) {
    if (line.empty() || line[0] == '#') continue;
    gold.push_back(Parse(Decode(line)));
    gold_runs += gold.back().readings.size();
    gold_text += Encode(gold.back().text) + "\n";
  }
  if (gold.empty()) {
    std::cerr << "reading_bench: no sentences in " << argv[1] << "\n";
    return 2;
  }
  std::string big;
  std::size_t copies = 0;
  while (big.size() < megabytes * 1e6) {
    big += gold_text;
    ++copies;
  }
  WriteFile(work + "/reading-gold.txt", gold_text);
  WriteFile(work + "/reading-input.txt", big);

  const Clock::time_point open_start = Clock::now();
  std::string why;
  std::unique_ptr<reading::Reader> reader = reading::Reader::Open(&why);
  const double open_s = Seconds(open_start);
  if (!reader) {
    std::cerr << "reading_bench: " << why << "\n";
    return 1;
  }

  // MeCab alone: each line parsed on one lattice and its best path walked, each node's
  // feature string looked at; what the layer does beyond that is its own share.
  std::unique_ptr<MeCab::Model> mecab(MeCab::createModel(""));
  std::unique_ptr<MeCab::Tagger> tagger(mecab ? mecab->createTagger() : nullptr);
  std::unique_ptr<MeCab::Lattice> lattice(tagger ? mecab->createLattice() : nullptr);
  if (!lattice) {
    std::cerr << "reading_bench: MeCab cannot load its dictionary\n";
    return 1;
  }
  std::size_t nodes = 0;
  auto mecab_alone = [&] {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < big.size();) {
      std::size_t end = big.find('\n', at);
      if (end == std::string::npos) end = big.size();
      lattice->set_sentence(big.data() + at, end - at);
      if (tagger->parse(lattice.get())) {
        for (const MeCab::Node* n = lattice->bos_node(); n != nullptr; n = n->next)
          seen += n->feature != nullptr && n->feature[0] != '\0';
      }
      at = end + 1;
    }
    nodes = seen;
  };

  // The whole text, UTF-8 in and out, as the filter reads it; MeCab alone, the readings of
  // kanji and the pronounced text timed three times each, alternately, by the processor time
  // of this thread, and the least of each kept. The readings' wall time is their first run.
  std::string ours, pronounced;
  double ours_s = 0, ours_cpu = 1e9, mecab_cpu = 1e9, hepburn_cpu = 1e9;
  for (int round = 0; round < 3; ++round) {
    double start = ThreadSeconds();
    mecab_alone();
    mecab_cpu = std::min(mecab_cpu, ThreadSeconds() - start);
    ours.clear();
    const Clock::time_point wall = Clock::now();
    start = ThreadSeconds();
    reader->ReadKanji(big, reading::Kana::Hiragana, ours);
    ours_cpu = std::min(ours_cpu, ThreadSeconds() - start);
    if (round == 0) ours_s = Seconds(wall);
    pronounced.clear();
    start = ThreadSeconds();
    reader->ReadForHepburn(big, pronounced);
    hepburn_cpu = std::min(hepburn_cpu, ThreadSeconds() - start);
  }
  WriteFile(work + "/reading-orv.txt", ours);

  const std::string kakasi = "kakasi -JH -i utf8 -o utf8";
  const Clock::time_point kakasi_start = Clock::now();
  const int kakasi_status = std::system(
      (kakasi + " <'" + work + "/reading-input.txt' >'" + work + "/reading-kakasi.txt'").c_str());
  const double kakasi_s = Seconds(kakasi_start);
  const bool have_kakasi = kakasi_status == 0;

  auto right_share = [&](const std::string& output, std::size_t* lines_aligned) {
    const std::vector<std::string> lines = Lines(output);
    std::size_t right = 0;
    *lines_aligned = 0;
    for (std::size_t i = 0; i < gold.size() && i < lines.size(); ++i) {
      const std::u32string out = Decode(lines[i]);
      const int r = RightRuns(gold[i], out);
      // A line whose other characters do not all come out as they were scores 0.
      if (r >= 0) {
        right += static_cast<std::size_t>(r);
        ++*lines_aligned;
      }
    }
    return static_cast<double>(right) / static_cast<double>(gold_runs);
  };
  std::size_t ours_aligned = 0, kakasi_aligned = 0;
  const double ours_right = right_share(ours, &ours_aligned);
  const double kakasi_right =
      have_kakasi ? right_share(ReadFile(work + "/reading-kakasi.txt"), &kakasi_aligned) : 0;

  const double mb = static_cast<double>(big.size()) / 1e6;
  const double runs = static_cast<double>(gold_runs * copies);
  const double lines = static_cast<double>(gold.size() * copies);
  std::printf("Text: %.2f MB, %zu copies of %zu gold sentences (%zu kanji words, %zu in all)\n", mb,
              copies, gold.size(), gold_runs, gold_runs * copies);
  std::printf("  %-34s %7.3f s %8.2f MB/s %10.0f kanji words/s %9.0f lines/s  right %5.1f%%\n",
              "orv reading (in process)", ours_s, mb / ours_s, runs / ours_s, lines / ours_s,
              100 * ours_right);
  std::printf(
      "  processor time, least of 3: MeCab alone %.3f s (%zu nodes), readings of kanji %.3f s, "
      "pronounced text %.3f s\n",
      mecab_cpu, nodes, ours_cpu, hepburn_cpu);
  std::printf(
      "  the layer's own share over MeCab alone: readings of kanji %+.1f%% (limit +15%%), "
      "pronounced text %+.1f%%\n",
      100 * (ours_cpu / mecab_cpu - 1), 100 * (hepburn_cpu / mecab_cpu - 1));
  if (have_kakasi) {
    std::printf("  %-34s %7.3f s %8.2f MB/s %10.0f kanji words/s %9.0f lines/s  right %5.1f%%\n",
                (kakasi + " (process)").c_str(), kakasi_s, mb / kakasi_s, runs / kakasi_s,
                lines / kakasi_s, 100 * kakasi_right);
    std::printf("  orv reading takes %.3f of kakasi's time\n", ours_s / kakasi_s);
  } else {
    std::printf("  kakasi: not run (status %d; Debian package kakasi)\n", kakasi_status);
  }
  std::printf(
      "  lines whose other characters all came out as they were: orv %zu, kakasi %zu of %zu\n",
      ours_aligned, kakasi_aligned, gold.size());
  std::printf("  opening the analyser (once per program): %.3f s\n", open_s);
  return 0;
}
