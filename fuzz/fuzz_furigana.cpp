// Furigana never loses or adds a character of the text: for any text, any way of cutting it
// into words and any readings of those words, the pieces of AlignText join to the text, a
// piece written in kana alone has no reading, a word that is split reads as its reading, and
// removing the readings from each format's output gives the text back exactly (for html,
// after removing the markup and unescaping; for anki, with the one blank before each base).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/furigana_format.h"
#include "fuzz/fuzz_text.h"
#include "kana/mapping/kana_mapping.h"
#include "reading/furigana.h"

namespace {

using orv::FuriganaFormat;
using reading::Ruby;

// What a byte stands for after a first byte 0: kanji, kana, the marks of the formats and
// what sits between words.
constexpr std::u32string_view kPalette =
    U"東京行来日本語食飲水今大人三々〆ヶ"
    U"のはへをがてにますしたいでかっょーおん"
    U"コーヒタバパンヴァｱ"
    U"aZ09 　\n\r[]()<>&;😀、。";

bool IsKana(char32_t c) {
  return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヴ') || c == U'ー';
}

// A hiragana standing for `c`, so that readings are made of what real readings are made of.
char32_t HiraganaFor(char32_t c) { return U'ぁ' + static_cast<char32_t>(c % 0x56); }

// Words as an analyser might find them: a word ends after a character whose code is a
// multiple of 5; blanks and line breaks are never in a word, and every third word is not
// read at all. Each word's reading is its kana as they are (but where the code is a multiple
// of 7, another kana, so that some readings do not match) and one or two hiragana for each
// other character.
void MakeWords(std::u32string_view text, std::u32string& readings,
               std::vector<reading::WordReading>& words) {
  std::size_t begin = 0, count = 0;
  auto end_word = [&](std::size_t end) {
    if (end > begin && count++ % 3 != 2) {
      const std::size_t reading_begin = readings.size();
      for (std::size_t k = begin; k < end; ++k) {
        const char32_t c = text[k];
        if (IsKana(c) && c % 7 != 0) {
          readings.append(kana::ToHiragana(std::u32string(1, c)));
        } else {
          readings.push_back(HiraganaFor(c));
          if (c % 2 == 0) readings.push_back(HiraganaFor(c / 2));
        }
      }
      words.push_back({begin, end, reading_begin, readings.size()});
    }
    begin = end;
  };
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (c == U' ' || c == U'\n' || c == U'\r') {
      end_word(k);
      begin = k + 1;
    } else if (c % 5 == 0) {
      end_word(k + 1);
    }
  }
  end_word(text.size());
}

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// The anki output without its readings: each [reading] goes, and with it the blank before
// its base, which runs back to the last blank or line break.
std::u32string StripAnki(std::u32string_view out) {
  std::u32string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != U'[') {
      text.push_back(out[i]);
      continue;
    }
    std::size_t base = text.size();
    while (base > 0 && text[base - 1] != U' ' && !IsLineBreak(text[base - 1])) --base;
    if (base > 0 && text[base - 1] == U' ') text.erase(base - 1, 1);
    i = out.find(U']', i);
    if (i == std::u32string_view::npos) return text + U"<unclosed>";
  }
  return text;
}

std::u32string StripParens(std::u32string_view out) {
  std::u32string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == U'(') {
      i = out.find(U')', i);
      if (i == std::u32string_view::npos) return text + U"<unclosed>";
    } else {
      text.push_back(out[i]);
    }
  }
  return text;
}

// The html output without its markup and readings, unescaped.
std::u32string StripHtml(std::u32string_view out) {
  std::u32string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::u32string_view rest = out.substr(i);
    if (rest.starts_with(U"<rt>")) {
      i = out.find(U"</rt>", i);
      if (i == std::u32string_view::npos) return text + U"<unclosed>";
      i += 4;
    } else if (out[i] == U'<') {
      i = out.find(U'>', i);
      if (i == std::u32string_view::npos) return text + U"<unclosed>";
    } else if (rest.starts_with(U"&amp;")) {
      text.push_back(U'&');
      i += 4;
    } else if (rest.starts_with(U"&lt;")) {
      text.push_back(U'<');
      i += 3;
    } else if (rest.starts_with(U"&gt;")) {
      text.push_back(U'>');
      i += 3;
    } else {
      text.push_back(out[i]);
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u32string text = fuzz::TextFromPalette(data, size, kPalette);
  std::u32string readings;
  std::vector<reading::WordReading> words;
  MakeWords(text, readings, words);
  const std::vector<Ruby> pieces = reading::AlignText(text, readings, words);

  std::u32string joined;
  for (const Ruby& piece : pieces) {
    joined.append(piece.text);
    bool kana_only = true;
    for (char32_t c : piece.text) kana_only = kana_only && IsKana(c);
    fuzz::Check(piece.reading.empty() || !kana_only, "a piece in kana has no reading", text,
                piece.text);
  }
  fuzz::Check(joined == text, "the pieces join to the text", text, joined);

  // A word that is split reads, piece by piece, as its reading.
  for (const reading::WordReading& w : words) {
    const std::u32string_view word = std::u32string_view(text).substr(w.begin, w.end - w.begin);
    const std::u32string_view reading =
        std::u32string_view(readings).substr(w.reading_begin, w.reading_end - w.reading_begin);
    std::vector<Ruby> split;
    reading::AlignReading(word, reading, split);
    if (split.size() < 2) continue;
    std::u32string read;
    for (const Ruby& piece : split) {
      read.append(piece.reading.empty() ? kana::ToHiragana(piece.text)
                                        : std::u32string(piece.reading));
    }
    fuzz::Check(read == reading, "a split word reads as its reading", word, read);
  }

  const auto to = static_cast<orv::Script>(size > 1 ? data[size - 1] % 3 : 0);
  const auto style = static_cast<kana::RomajiStyle>(size > 2 ? data[size - 2] % 3 : 0);
  auto has = [&](std::u32string_view marks) {
    return text.find_first_of(marks) != std::u32string::npos;
  };
  for (const FuriganaFormat format :
       {FuriganaFormat::Anki, FuriganaFormat::Html, FuriganaFormat::Parens}) {
    // A text that already holds the format's own brackets cannot be told from its readings.
    if (format == FuriganaFormat::Anki && has(U"[]")) continue;
    if (format == FuriganaFormat::Parens && has(U"()")) continue;
    std::u32string out;
    orv::AppendFurigana(pieces, format, to, style, out);
    const std::u32string back = format == FuriganaFormat::Anki   ? StripAnki(out)
                                : format == FuriganaFormat::Html ? StripHtml(out)
                                                                 : StripParens(out);
    fuzz::Check(back == text, "removing the readings gives the text back", text, out);
  }
  return 0;
}
