#pragma once

#include <string>
#include <string_view>

namespace kana {

// Every hiragana (U+3041–U+3096, ゝ ゞ) becomes the katakana of the same sound;
// every other character stays as it is. One output character per input character.
std::u32string ToKatakana(std::u32string_view text);

// Every katakana (U+30A1–U+30F6, ヽ ヾ) and every half-width katakana (ｦ–ﾝ, with a following
// ﾞ or ﾟ composed where the voiced or semi-voiced kana exists) becomes the hiragana of the
// same sound; every other character stays as it is, ー ・ ヷ ヸ ヹ ヺ included. The
// half-width ｰ, which has no hiragana either, becomes the ー that full-width text uses.
// A mark that composes nothing (ﾜﾞ, ｱﾟ, a ﾞ after a full-width kana) stays as it is.
std::u32string ToHiragana(std::u32string_view text);

}  // namespace kana
