#pragma once

#include <string>
#include <string_view>

namespace kana {

// Romaji to hiragana. Letters a–z (either case) are read as romaji; every other character
// passes through exactly as typed; letter groups that no rule recognises become three 〓.
std::u32string RomaToHira(std::u32string_view text);

}  // namespace kana
