#include "reading/characters.h"

#include <cstddef>
#include <string>

#include "kana/utf8/utf8_conversions.h"

namespace reading {

void ToHiragana(std::string& text, std::size_t from, std::string& scratch) {
  for (std::size_t i = from; i + 2 < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0xE3) continue;
    const auto b1 = static_cast<unsigned char>(text[i + 1]),
               b2 = static_cast<unsigned char>(text[i + 2]);
    if (b0 == 0xEF && ((b1 == 0xBD && b2 >= 0xA6) || (b1 == 0xBE && b2 <= 0x9F))) {
      // Half-width kana, U+FF66–U+FF9F (EF BD A6–BF, EF BE 80–9F), may compose with the
      // mark after them: the rest goes through the general conversion.
      scratch.clear();
      kana::utf8::ToHiragana(std::string_view(text).substr(i), scratch, true);
      text.replace(i, std::string::npos, scratch);
      return;
    }
    if (b0 != 0xE3 || (b1 != 0x82 && b1 != 0x83)) continue;
    const char32_t c = 0x3000 | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
    char32_t hiragana = 0;
    if (c >= U'ァ' && c <= U'ヶ') {
      hiragana = c - (U'ァ' - U'ぁ');
    } else if (c == U'ヽ' || c == U'ヾ') {
      hiragana = c - (U'ヽ' - U'ゝ');
    } else {
      continue;
    }
    text[i + 1] = static_cast<char>(0x80 | ((hiragana >> 6) & 0x3F));
    text[i + 2] = static_cast<char>(0x80 | (hiragana & 0x3F));
    i += 2;
  }
}

void ToKatakana(std::string& text, std::size_t from) {
  for (std::size_t i = from; i + 2 < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) != 0xE3) continue;
    const char32_t c = CharacterAt(text, i);
    if (c < U'ぁ' || c > U'ゖ') continue;
    const char32_t katakana = c + (U'ァ' - U'ぁ');
    text[i + 1] = static_cast<char>(0x80 | ((katakana >> 6) & 0x3F));
    text[i + 2] = static_cast<char>(0x80 | (katakana & 0x3F));
    i += 2;
  }
}

}  // namespace reading
