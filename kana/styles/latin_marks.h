#pragma once
// The Latin punctuation of romanised Japanese.

#include <string_view>

namespace kana {

// The Japanese full stop, comma, question and exclamation marks, and the Latin marks that
// romanised Japanese writes for them (。、？！ are . , ? !).
inline constexpr std::u32string_view kJapaneseMarks = U"。、？！";
inline constexpr std::u32string_view kLatinMarks = U".,?!";
static_assert(kJapaneseMarks.size() == kLatinMarks.size());

// The Latin mark for a Japanese one; every other character stays as it is.
constexpr char32_t LatinMark(char32_t c) {
  const std::size_t k = kJapaneseMarks.find(c);
  return k == std::u32string_view::npos ? c : kLatinMarks[k];
}

// The quotation marks and brackets of printed romaji (「」 are “ ”, 『』 ‘ ’, and the
// full-width （）［］｛｝ their ASCII), opening and closing.
inline constexpr std::u32string_view kOpeningMarks = U"“‘([{";
inline constexpr std::u32string_view kClosingMarks = U"”’)]}";

// Whether a mark written as `latin` closes a sentence, clause, quotation or bracket, and so
// takes a blank before a word after it (BlankBetween): . , ? ! ” ’ ) ] }.
constexpr bool ClosesWithBlank(char32_t latin) {
  return kLatinMarks.find(latin) != std::u32string_view::npos ||
         kClosingMarks.find(latin) != std::u32string_view::npos;
}

// Whether a mark written as `latin` opens a quotation or bracket, and so takes a blank after
// a word before it (“ ‘ ( [ {): Kare wa “hai” to itta.
constexpr bool OpensWithBlank(char32_t latin) {
  return kOpeningMarks.find(latin) != std::u32string_view::npos;
}

// Whether a closing mark takes a blank before the character written after it: it does
// before a word (a letter, a digit, a kana or kanji, an opening quote), not before a blank, a
// line's end or another closing mark.
constexpr bool BlankBetween(char32_t written_after) {
  return written_after > U' ' &&
         std::u32string_view(U".,?!:;)]}”’\"'").find(written_after) == std::u32string_view::npos;
}

}  // namespace kana
