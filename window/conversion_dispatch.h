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
// "strip" removes the plain and ideographic spaces (U+0020, U+3000, kana::IsEndSpace) at
// both ends; no other pair removes anything.
std::u32string Convert(Script from, std::optional<Script> to, std::u32string_view text);

// The table above without the stripping: Convert equals StripEndSpaces followed by this
// whenever StripsEndSpaces(from, to) holds, and equals this otherwise.
std::u32string ConvertKeepingSpaces(Script from, std::optional<Script> to,
                                    std::u32string_view text);

// Whether Convert removes the spaces at both ends for this pair (Katakana to Hiragana only).
bool StripsEndSpaces(Script from, std::optional<Script> to);

// `text` without its leading and trailing plain and ideographic spaces.
std::u32string_view StripEndSpaces(std::u32string_view text);

}  // namespace orv
