#pragma once
// Where a text may be cut so that each piece converts on its own, and which spaces Katakana to
// Hiragana removes at the ends of a text: facts about what RomaToHira, HiraToRoma, ToKatakana
// and ToHiragana read, for callers that convert a long text piece by piece.

#include "kana/classic/kana_tables.h"
#include "kana/kana_ranges.h"

namespace kana {

// Whether a text may be cut right after `c` and its pieces converted one by one, by any of
// the four conversions or one after another: then the pieces' results joined equal the
// whole's. True for every character that is neither a letter a–z/A–Z, nor a character of the
// Hiragana or Katakana block, nor a half-width kana: no step reads past such a character to
// decide what comes before it, nor back across it to decide what comes after it (RomaToHira's
// filler stops before a non-letter; a small ゃ after one removes nothing; a ﾞ after one
// composes nothing). Blanks and line breaks qualify.
constexpr bool CanCutAfter(char32_t c) { return LetterOrdinal(c) == 0 && !IsKanaOrMark(c); }

static_assert(CanCutAfter(kFiller) && !CanCutAfter(kFirstHiragana) && !CanCutAfter(kVu) &&
              !CanCutAfter(kSmallYa) && !CanCutAfter(kHalfWidthSemiVoiced) &&
              CanCutAfter(kHalfWidthSemiVoiced + 1) && CanCutAfter(kIdeographicSpace));

// Whether Hiragana to Katakana or Katakana to Hiragana (ToKatakana, ToHiragana, with no
// reader) may cut a text right before `c`: they map each character by itself, except that
// ToHiragana composes a half-width kana with the ﾞ or ﾟ after it (ｶﾞ が). So every place but
// the one before such a mark qualifies, between two full-width kana too, and a text of kana
// with no blank can be cut anywhere.
constexpr bool KanaMappingCanCutBefore(char32_t c) {
  return c != kHalfWidthVoiced && c != kHalfWidthSemiVoiced;
}

static_assert(KanaMappingCanCutBefore(U'カ') && !KanaMappingCanCutBefore(kHalfWidthVoiced));

// The spaces that Katakana to Hiragana removes at both ends of a text: plain and ideographic.
constexpr bool IsEndSpace(char32_t c) { return c == U' ' || c == kIdeographicSpace; }

}  // namespace kana
