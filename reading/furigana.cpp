#include "reading/furigana.h"

#include <array>
#include <bitset>
#include <cstddef>

namespace reading {
namespace {

constexpr std::size_t kLongestWord = 64;
constexpr std::size_t kLongestReading = 128;

constexpr bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The hiragana that the kana `c` of a word is matched as in its reading (katakana as the
// hiragana of the same sound, ー as itself), or 0 when `c` is no such kana: then it joins the
// run of kanji around it, as a digit or a letter in 3本 or ＡＢＣ社 does.
constexpr char32_t MatchedAs(char32_t c) {
  if (c >= U'ぁ' && c <= U'ゖ') return c;
  if (c >= U'ァ' && c <= U'ヴ') return c - (U'ァ' - U'ぁ');
  if (c == U'ー') return c;
  return 0;
}

// Kana that no reading of a kanji starts with.
constexpr bool StartsNoReading(char32_t c) {
  constexpr std::u32string_view kNever = U"ぁぃぅぇぉっゃゅょゎゕゖんー";
  return kNever.find(c) != std::u32string_view::npos;
}

// A run of the word: kana written out (`kana`), or what takes a reading.
struct Run {
  std::size_t begin, end;
  bool kana;
};

// The search for a split: run i starting at reading position `at`. A kana run must match the
// reading there; a run that takes a reading takes one or more characters, the fewest first,
// and no reading starts with a small kana, ん or ー. Positions already found to lead nowhere
// are remembered, so each is tried once.
class Aligner {
 public:
  Aligner(std::u32string_view word, std::u32string_view reading,
          const std::array<Run, kLongestWord>& runs, std::size_t run_count)
      : word_(word), reading_(reading), runs_(runs), run_count_(run_count) {}

  bool Solve(std::size_t i, std::size_t at) {
    if (i == run_count_) return at == reading_.size();
    const std::size_t key = i * (kLongestReading + 1) + at;
    if (failed_[key]) return false;
    const Run& run = runs_[i];
    const std::size_t length = run.end - run.begin;
    if (run.kana) {
      bool matches = reading_.size() - at >= length;
      for (std::size_t k = 0; matches && k < length; ++k) {
        matches = MatchedAs(word_[run.begin + k]) == reading_[at + k];
      }
      if (matches && Solve(i + 1, at + length)) {
        split_[i] = at + length;
        return true;
      }
    } else if (at < reading_.size() && !StartsNoReading(reading_[at])) {
      for (std::size_t end = at + 1; end <= reading_.size(); ++end) {
        if (Solve(i + 1, end)) {
          split_[i] = end;
          return true;
        }
      }
    }
    failed_[key] = true;
    return false;
  }

  // Where the reading of run i ends, once Solve(0, 0) has succeeded.
  std::size_t SplitAfter(std::size_t i) const { return split_[i]; }

 private:
  std::u32string_view word_, reading_;
  const std::array<Run, kLongestWord>& runs_;
  std::size_t run_count_;
  std::array<std::size_t, kLongestWord> split_{};
  std::bitset<kLongestWord*(kLongestReading + 1)> failed_;
};

}  // namespace

bool TakesReading(char32_t c) {
  return IsKanji(c) || c == U'々' || c == U'〆' || c == U'〇' || c == U'ヶ' || c == U'ヵ';
}

void AlignReading(std::u32string_view word, std::u32string_view reading, std::vector<Ruby>& out) {
  bool takes_reading = false;
  for (char32_t c : word) takes_reading = takes_reading || TakesReading(c);
  if (word.empty()) return;
  if (!takes_reading || reading.empty()) {
    out.push_back({word, {}});
    return;
  }
  if (word.size() > kLongestWord || reading.size() > kLongestReading) {
    out.push_back({word, reading});
    return;
  }
  std::array<Run, kLongestWord> runs;
  std::size_t run_count = 0;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const bool kana = MatchedAs(word[k]) != 0;
    if (run_count > 0 && runs[run_count - 1].kana == kana) {
      runs[run_count - 1].end = k + 1;
    } else {
      runs[run_count++] = {k, k + 1, kana};
    }
  }
  Aligner aligner(word, reading, runs, run_count);
  if (!aligner.Solve(0, 0)) {
    out.push_back({word, reading});
    return;
  }
  std::size_t at = 0;
  for (std::size_t i = 0; i < run_count; ++i) {
    const std::size_t end = aligner.SplitAfter(i);
    const std::u32string_view text = word.substr(runs[i].begin, runs[i].end - runs[i].begin);
    out.push_back({text, runs[i].kana ? std::u32string_view() : reading.substr(at, end - at)});
    at = end;
  }
}

std::vector<Ruby> AlignText(std::u32string_view text, std::u32string_view readings,
                            const std::vector<WordReading>& words) {
  std::vector<Ruby> out;
  out.reserve(2 * words.size() + 1);
  std::size_t at = 0;
  for (const WordReading& w : words) {
    if (w.begin < at || w.end < w.begin || w.end > text.size() || w.reading_end < w.reading_begin ||
        w.reading_end > readings.size()) {
      continue;  // not a word of this text: its characters stay in the pieces around it
    }
    if (w.begin > at) out.push_back({text.substr(at, w.begin - at), {}});
    AlignReading(text.substr(w.begin, w.end - w.begin),
                 readings.substr(w.reading_begin, w.reading_end - w.reading_begin), out);
    at = w.end;
  }
  if (at < text.size()) out.push_back({text.substr(at), {}});
  return out;
}

}  // namespace reading
