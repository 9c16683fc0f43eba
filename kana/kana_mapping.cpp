#include "kana/kana_mapping.h"

namespace kana {
std::u32string ToKatakana(std::u32string_view text) { return std::u32string(text); }
std::u32string ToHiragana(std::u32string_view text) { return std::u32string(text); }
}  // namespace kana
