#pragma once
// Furigana: the reading of a word written over the kanji it belongs to, with the kana that the
// word writes out left bare. A word's reading (hiragana, from the analyser or a test) is split
// over the word's runs of kanji and runs of kana: each kana run must find itself in the
// reading, and each kanji run takes what lies between.
//   行きます いきます     → 行[い] きます
//   引っ越し ひっこし     → 引[ひ] っ 越[こ] し
//   お茶 おちゃ           → お 茶[ちゃ]
// Where the word's kana cannot be found in its reading (a reading that is no reading of the
// written kana), the whole word takes the whole reading. A run of kanji is never split: the
// reading of 今日 (きょう) or 大人 (おとな) belongs to the run, not to one kanji. Plain C++20,
// no Qt, no MeCab: the functions here take a word and its reading from anyone.

#include <cstddef>
#include <string_view>
#include <vector>

namespace reading {

// A piece of a text and its reading; `reading` is empty for a piece written in kana, or with
// no kanji at all. Both views point into the strings that the piece was made from.
struct Ruby {
  std::u32string_view text;
  std::u32string_view reading;
  friend bool operator==(const Ruby&, const Ruby&) = default;
};

// Whether `c` belongs to a run that takes a reading: a kanji, 々 〆 〇, or the counter marks
// ヶ ヵ (三ヶ月), which are written as katakana but read as か or が.
bool TakesReading(char32_t c);

// Appends the pieces of `word` aligned over `reading` (hiragana) to `out`; their texts, joined,
// are `word`. A word with nothing that takes a reading, or an empty reading, is one piece with
// no reading. A word of more than 64 characters, or a reading of more than 128, is not split
// (one piece, the whole reading), so that the search stays small.
void AlignReading(std::u32string_view word, std::u32string_view reading, std::vector<Ruby>& out);

// A word of a text with its reading: [begin, end) in the text, and
// [reading_begin, reading_end) in a string of readings in hiragana.
struct WordReading {
  std::size_t begin, end, reading_begin, reading_end;
};

// The pieces of all of `text`: each of `words` (in order, not overlapping, inside the text)
// aligned over its reading in `readings`, and the text between and around them as pieces with
// no reading. The texts of the pieces, joined, are `text`.
std::vector<Ruby> AlignText(std::u32string_view text, std::u32string_view readings,
                            const std::vector<WordReading>& words);

}  // namespace reading
