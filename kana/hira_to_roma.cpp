#include "kana/hira_to_roma.h"

namespace kana {
std::u32string HiraToRoma(std::u32string_view istr) { return std::u32string(istr); }
}  // namespace kana
