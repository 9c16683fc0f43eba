#pragma once
// A text cut after every place that kana::CanCutAfterInStyle allows, and what the romaji
// style's readers and writer make of it piece by piece: the tests and the fuzz target of the
// styles hold it to what they make of the whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kana/styles/romaji_style.h"

namespace orv_test {

inline std::vector<std::u32string_view> Pieces(std::u32string_view text, kana::RomajiStyle style) {
  std::vector<std::u32string_view> pieces;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kana::CanCutAfterInStyle(text[i], style)) {
      pieces.push_back(text.substr(begin, i + 1 - begin));
      begin = i + 1;
    }
  }
  pieces.push_back(text.substr(begin));
  return pieces;
}

// The pieces read to hiragana, read to katakana and written, each joined.
struct InPieces {
  std::u32string hiragana, katakana, romaji;
};
inline InPieces ConvertInPieces(std::u32string_view text, kana::RomajiStyle style) {
  InPieces joined;
  for (std::u32string_view piece : Pieces(text, style)) {
    joined.hiragana += kana::ReadRomaji(piece, style, kana::KanaScript::Hiragana);
    joined.katakana += kana::ReadRomaji(piece, style, kana::KanaScript::Katakana);
    joined.romaji += kana::WriteRomaji(piece, style);
  }
  return joined;
}

}  // namespace orv_test
