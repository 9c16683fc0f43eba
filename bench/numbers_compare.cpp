// Sentences read right, side by side in one run: this project's reading (From Hiragana To
// Hiragana with reading on), MeCab's best path alone (`mecab -Oyomi`: each word's reading, a
// word without one as written) and Debian's kakasi (`kakasi -JH -i utf8 -o utf8`), on the
// hand-checked sentences with numbers of tests/reading/number_sentences.h and on the ordinary
// sentences of bench/reading_gold.txt, and on the sentences with numbers of
// bench/numbers_gold.txt, written for measuring and not tuned on. A sentence is read right when its
// reading, all in hiragana, is the careful reader's. With BEFORE, an orv-convert built before
// numbers were read, its readings make a fourth column, and every sentence it read right that this
// tree reads wrong is listed. Each GOLD_FILE (bench/numbers_gold.txt, bench/reading_gold.txt) is a
// set of its own beside the tests' sentences.
//   numbers_compare WORK_DIR BEFORE|- [GOLD_FILE...]

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert.h"
#include "kana/mapping/kana_mapping.h"
#include "reading/reader.h"
#include "tests/reading/number_sentences.h"
#include "tests/support/utf8_values.h"

namespace {

using orv_test::Decode;
using orv_test::Encode;

struct Sentence {
  std::string text, gold;  // UTF-8; the gold reading all in hiragana
};

bool IsKanji(char32_t c) {
  return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000 ||
         c == U'々' || c == U'〆' || c == U'〇';
}

bool IsDigitOrSeparator(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９') || c == U',' || c == U'.' ||
         c == U'，' || c == U'．';
}

// 東京{とうきょう}へ → the text 東京へ and the gold とうきょうへ. The reading in braces stands
// for the run of kanji and digits before it, or for everything back to a ｜ (as Aozora Bunko
// marks where a ruby's text starts): ｜3か月{さんかげつ}.
Sentence FromGoldLine(std::u32string_view line) {
  std::u32string text, gold;
  std::size_t marked = std::u32string::npos;  // where in `gold` a run marked with ｜ starts
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == U'｜') {
      marked = gold.size();
    } else if (line[i] == U'{') {
      const std::size_t close = line.find(U'}', i);
      if (close == std::u32string_view::npos) break;
      if (marked != std::u32string::npos) {
        gold.resize(marked);
      } else {
        while (!gold.empty() && (IsKanji(gold.back()) || IsDigitOrSeparator(gold.back())))
          gold.pop_back();
      }
      marked = std::u32string::npos;
      gold += line.substr(i + 1, close - i - 1);
      i = close;
    } else {
      text.push_back(line[i]);
      gold.push_back(line[i]);
    }
  }
  return {Encode(text), Encode(kana::ToHiragana(gold))};
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The readings `command` gives for the sentences, one line each; empty when it fails.
std::vector<std::string> Run(const std::string& command, const std::vector<Sentence>& sentences,
                             const std::string& work, const std::string& name) {
  const std::string in = work + "/numbers-" + name + "-in.txt";
  const std::string out = work + "/numbers-" + name + "-out.txt";
  {
    std::ofstream file(in);
    for (const Sentence& s : sentences) file << s.text << '\n';
  }
  if (std::system((command + " <'" + in + "' >'" + out + "' 2>/dev/null").c_str()) != 0) return {};
  return Lines(out);
}

bool Right(const std::string& reading, const Sentence& s) {
  return Encode(kana::ToHiragana(Decode(reading))) == s.gold;
}

struct Column {
  std::string name;
  std::vector<std::string> readings;
};

void Compare(const char* title, const std::vector<Sentence>& sentences,
             const std::vector<Column>& columns) {
  std::cout << "\n" << title << ": " << sentences.size() << " sentences\n";
  for (const Column& c : columns) {
    if (c.readings.size() != sentences.size()) {
      std::cout << "  " << c.name << ": did not run\n";
      continue;
    }
    std::size_t right = 0;
    for (std::size_t i = 0; i < sentences.size(); ++i) right += Right(c.readings[i], sentences[i]);
    std::printf("  %-36s %4zu right  %5.1f %%\n", c.name.c_str(), right,
                100.0 * static_cast<double>(right) / static_cast<double>(sentences.size()));
  }
  const Column& ours = columns[0];
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    if (!Right(ours.readings[i], sentences[i])) {
      std::cout << "    read otherwise: " << sentences[i].text << " → " << ours.readings[i]
                << " (careful reader: " << sentences[i].gold << ")\n";
    }
  }
  if (columns.size() == 4 && columns[3].readings.size() == sentences.size()) {
    for (std::size_t i = 0; i < sentences.size(); ++i) {
      if (Right(columns[3].readings[i], sentences[i]) && !Right(ours.readings[i], sentences[i]))
        std::cout << "    RIGHT BEFORE, WRONG NOW: " << sentences[i].text << '\n';
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: numbers_compare WORK_DIR BEFORE|- [GOLD_FILE...]\n";
    return 2;
  }
  std::string why;
  const std::unique_ptr<reading::Reader> reader = reading::Reader::Open(&why);
  if (!reader) {
    std::cerr << "numbers_compare: " << why << '\n';
    return 1;
  }
  const std::string work = argv[1], before = argv[2];

  struct Set {
    std::string title;
    std::vector<Sentence> sentences;
  };
  std::vector<Set> sets(1);
  sets[0].title = "The sentences with numbers of the tests";
  for (const orv_test::NumberSentence& s : orv_test::kNumberSentences)
    sets[0].sentences.push_back({Encode(s.in), Encode(kana::ToHiragana(s.hiragana))});
  for (int i = 3; i < argc; ++i) {
    Set set{argv[i], {}};
    for (const std::string& line : Lines(argv[i])) {
      if (!line.empty() && line[0] != '#') set.sentences.push_back(FromGoldLine(Decode(line)));
    }
    sets.push_back(std::move(set));
  }

  const orv::Options options{kana::RomajiStyle::Classic, reader.get()};
  for (const Set& set : sets) {
    std::vector<Column> columns(3);
    columns[0].name = "this project";
    for (const Sentence& s : set.sentences)
      columns[0].readings.push_back(Encode(
          orv::Convert(orv::Script::Hiragana, orv::Script::Hiragana, Decode(s.text), options)));
    columns[1] = {"MeCab's best path alone", Run("mecab -Oyomi", set.sentences, work, "mecab")};
    columns[2] = {"kakasi -JH", Run("kakasi -JH -i utf8 -o utf8", set.sentences, work, "kakasi")};
    if (before != "-") {
      columns.push_back(
          {"before numbers were read", Run("'" + before + "' --read-kanji -f hiragana -t hiragana",
                                           set.sentences, work, "before")});
    }
    Compare(set.title.c_str(), set.sentences, columns);
  }
  return 0;
}
