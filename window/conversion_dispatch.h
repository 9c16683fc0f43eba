#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The scripts of the From and To groups, by their button index.
enum class Script { Hiragana = 0, Katakana = 1, Romaji = 2 };

// What "Convert it!" shows for `text` converted from `from` to `to`. A missing `to` is
// treated as Romaji (the window never tests the Romaji button of the To group).
//
//   From \ To   Hiragana              Katakana                Romaji or none
//   Hiragana    unchanged             ToKatakana              HiraToRoma
//   Katakana    strip, ToHiragana     unchanged               HiraToRoma(ToHiragana)
//   Romaji      RomaToHira            ToKatakana(RomaToHira)  unchanged
//
// "strip" removes the plain and ideographic spaces (U+0020, U+3000) at both ends; no other
// pair removes anything.
std::u32string Convert(Script from, std::optional<Script> to, std::u32string_view text);

// The table above without the stripping: Convert equals StripEndSpaces followed by this
// whenever StripsEndSpaces(from, to) holds, and equals this otherwise.
std::u32string ConvertKeepingSpaces(Script from, std::optional<Script> to,
                                    std::u32string_view text);

// Whether Convert removes the spaces at both ends for this pair (Katakana to Hiragana only).
bool StripsEndSpaces(Script from, std::optional<Script> to);

// The spaces that Katakana to Hiragana removes at both ends.
constexpr bool IsEndSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

// `text` without its leading and trailing plain and ideographic spaces.
std::u32string_view StripEndSpaces(std::u32string_view text);

// Whether a text may be cut right after `c` and its pieces converted one by one: then
// ConvertKeepingSpaces of the whole equals the pieces' results joined. True for every
// character that is neither a letter a–z/A–Z, nor a hiragana, katakana or half-width
// kana, nor a voicing mark: no step of RomaToHira, HiraToRoma or ToHiragana reads past
// such a character to decide what comes before it, nor back across it to decide what
// comes after it (RomaToHira's filler stops before a non-letter; a small ゃ after one
// removes nothing; a ﾞ after one composes nothing). Blanks and line breaks qualify.
constexpr bool CanCutAfter(char32_t c) {
  const bool letter = (c | 0x20) >= U'a' && (c | 0x20) <= U'z';
  const bool kana = (c >= U'\u3040' && c <= U'\u30FF') || (c >= U'\uFF66' && c <= U'\uFF9F');
  return !letter && !kana;
}

}  // namespace orv
