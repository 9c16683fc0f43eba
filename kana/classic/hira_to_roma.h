#pragma once

#include <string>
#include <string_view>

namespace kana {

// Hiragana to romaji, one character at a time. Each hiragana ぁ … ん gives the romaji of its
// syllable-table row; after っ that romaji starts with its first letter doubled (っか is "kka");
// a small ゃ, ゅ or ょ after a consonant + i syllable replaces its "i" (きょ is "kyo", しゃ
// "sha") and elsewhere is "ya", "yu" or "yo". Every character that is not hiragana is copied
// unchanged. Linear in the text; never throws on any input.
std::u32string HiraToRoma(std::u32string_view istr);

}  // namespace kana
