#pragma once

#include <string>
#include <string_view>

namespace kana {

// Hiragana to romaji. Every character that is not hiragana is copied unchanged.
std::u32string HiraToRoma(std::u32string_view istr);

}  // namespace kana
