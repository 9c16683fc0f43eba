#include "kana/roma_to_hira.h"

namespace kana {
std::u32string RomaToHira(std::u32string_view text) { return std::u32string(text); }
}  // namespace kana
