#pragma once
// The Latin punctuation of romanised Japanese.

namespace kana {

// The Latin mark that romanised Japanese writes for the Japanese full stop, comma, question
// and exclamation marks (。、？！ are . , ? !); every other character stays as it is.
constexpr char32_t LatinMark(char32_t c) {
  switch (c) {
    case U'。':
      return U'.';
    case U'、':
      return U',';
    case U'？':
      return U'?';
    case U'！':
      return U'!';
    default:
      return c;
  }
}

}  // namespace kana
