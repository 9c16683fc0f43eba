#pragma once

#include <string>
#include <string_view>

namespace kana {

// Romaji to hiragana, read once from left to right. Letters a–z (either case: capitals count
// as the same letters) are read as romaji: vowels, syllables of the syllable table, n, a
// consonant before y (kya), j before a vowel (ja), a doubled letter (kka is っか), and sha … cho.
// Every other character passes through exactly as typed. A letter group that no rule
// recognises becomes three 〓; it is at most three letters long and never swallows a
// non-letter. Linear in the text; never throws on any input.
std::u32string RomaToHira(std::u32string_view text);

}  // namespace kana
