// Writes the benchmark corpus: about 1 MB of hiragana words separated by blanks and line
// breaks, the same text in katakana, and its romaji as kana::HiraToRoma writes it.
//
//   make_corpus skk SKK-JISYO.L OUTDIR     words: the okuri-nasi headings in pure hiragana
//   make_corpus words words.txt OUTDIR     words: one per line, UTF-8
//
// An SKK dictionary is EUC-JP; glibc's iconv(3) turns it into UTF-8 first. The words are
// taken evenly across the whole dictionary, so every initial kana has its share.

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kana/classic/hira_to_roma.h"
#include "tests/support/utf8_reference.h"

namespace {

constexpr std::size_t kTargetBytes = 1'000'000;
constexpr int kWordsPerLine = 8;
constexpr char32_t kFirstHiragana = U'ぁ';
constexpr char32_t kLastHiragana = U'ん';
constexpr char32_t kKatakanaOffset = U'ァ' - U'ぁ';

bool ReadFile(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// EUC-JP to UTF-8. A byte that iconv cannot convert is dropped; the dictionary's headings
// are all convertible.
bool EucJpToUtf8(const std::string& euc, std::string& utf8) {
  iconv_t cd = iconv_open("UTF-8", "EUC-JP");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  utf8.assign(euc.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(euc.data());
  std::size_t in_left = euc.size();
  char* out = utf8.data();
  std::size_t out_left = utf8.size();
  while (in_left > 0) {
    if (iconv(cd, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) break;
    if (errno == EILSEQ || errno == EINVAL) {
      ++in;
      --in_left;
    } else {
      iconv_close(cd);
      return false;
    }
  }
  utf8.resize(utf8.size() - out_left);
  iconv_close(cd);
  return true;
}

// Decodes well-formed UTF-8; returns false on anything else, so such a word is skipped.
bool Decode(std::string_view s, std::u32string& out) {
  out.clear();
  return orv_test::ReferenceDecode(s, &out) == orv_test::kAllWellFormed;
}

void Encode(std::u32string_view text, std::string& out) { out += orv_test::Utf8(text); }

bool IsPureHiragana(std::u32string_view word) {
  if (word.empty()) return false;
  for (char32_t c : word) {
    if (c < kFirstHiragana || c > kLastHiragana) return false;
  }
  return true;
}

// The candidate words of the source, in their order there.
std::vector<std::u32string> Words(std::string_view kind, const std::string& text) {
  std::vector<std::u32string> words;
  std::istringstream lines(text);
  std::string line;
  bool in_okuri_nasi = kind != "skk";
  std::u32string word;
  while (std::getline(lines, line)) {
    if (kind == "skk") {
      if (line.rfind(";; okuri-nasi entries.", 0) == 0) {
        in_okuri_nasi = true;
        continue;
      }
      if (!in_okuri_nasi || line.empty() || line[0] == ';') continue;
      line.resize(line.find(' ') == std::string::npos ? line.size() : line.find(' '));
    } else {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (line.empty() || line[0] == '#') continue;
    }
    if (Decode(line, word) && IsPureHiragana(word)) words.push_back(word);
  }
  return words;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4 || (std::string_view(argv[1]) != "skk" && std::string_view(argv[1]) != "words")) {
    std::cerr << "usage: make_corpus skk|words SOURCE OUTDIR\n";
    return 2;
  }
  const std::string_view kind = argv[1];
  std::string raw, text;
  if (!ReadFile(argv[2], raw)) {
    std::cerr << "make_corpus: cannot read " << argv[2] << '\n';
    return 1;
  }
  if (kind == "skk") {
    if (!EucJpToUtf8(raw, text)) {
      std::cerr << "make_corpus: iconv cannot convert EUC-JP\n";
      return 1;
    }
  } else {
    text = std::move(raw);
  }

  const std::vector<std::u32string> words = Words(kind, text);
  if (words.empty()) {
    std::cerr << "make_corpus: no hiragana words in " << argv[2] << '\n';
    return 1;
  }
  std::size_t total = 0;
  for (const auto& w : words) total += w.size() * 3 + 1;
  const std::size_t stride = total > kTargetBytes ? total / kTargetBytes : 1;

  // A small list is repeated until the corpus is full.
  std::u32string hiragana;
  std::size_t bytes = 0;
  int on_line = 0;
  for (std::size_t i = 0; bytes < kTargetBytes; i = (i + stride) % words.size()) {
    hiragana += words[i];
    bytes += words[i].size() * 3 + 1;
    hiragana.push_back(++on_line == kWordsPerLine ? U'\n' : U' ');
    if (on_line == kWordsPerLine) on_line = 0;
  }
  if (hiragana.back() == U' ') hiragana.back() = U'\n';

  std::u32string katakana = hiragana;
  for (char32_t& c : katakana) {
    if (c >= kFirstHiragana && c <= kLastHiragana) c += kKatakanaOffset;
  }

  const std::string dir = argv[3];
  std::string hira_utf8, kata_utf8, roma_utf8;
  Encode(hiragana, hira_utf8);
  Encode(katakana, kata_utf8);
  Encode(kana::HiraToRoma(hiragana), roma_utf8);
  if (!WriteFile(dir + "/hiragana.txt", hira_utf8) ||
      !WriteFile(dir + "/katakana.txt", kata_utf8) || !WriteFile(dir + "/romaji.txt", roma_utf8)) {
    std::cerr << "make_corpus: cannot write into " << dir << '\n';
    return 1;
  }
  std::cout << "corpus: " << words.size() << " words available, " << hira_utf8.size()
            << " bytes of hiragana, " << roma_utf8.size() << " bytes of romaji\n";
  return 0;
}
