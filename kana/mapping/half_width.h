#pragma once
// The half-width katakana ｦ … ﾝ (U+FF66–U+FF9D) and their voicing marks, as the mappings to
// hiragana read them, on code points and on UTF-8 alike.

#include <array>

#include "kana/kana_ranges.h"

namespace kana {

struct HalfWidth {
  char16_t base;  // the hiragana, or ー for ｰ
  bool voiced;    // base + 1 is its voiced kana (ｶﾞ → が, ｳﾞ → ゔ)
  bool semi;      // base + 2 is its semi-voiced kana (ﾊﾟ → ぱ)
};

// Row n is the half-width katakana U+FF66 + n (ｦ … ﾝ), in code-point order.
// clang-format off
inline constexpr std::array<HalfWidth, 56> kHalfWidth = {{
    {u'を', false, false},  // ｦ
    {u'ぁ', false, false}, {u'ぃ', false, false}, {u'ぅ', false, false},  // ｧ ｨ ｩ
    {u'ぇ', false, false}, {u'ぉ', false, false},                         // ｪ ｫ
    {u'ゃ', false, false}, {u'ゅ', false, false}, {u'ょ', false, false},  // ｬ ｭ ｮ
    {u'っ', false, false},                                                 // ｯ
    {u'ー', false, false},                                                 // ｰ
    {u'あ', false, false}, {u'い', false, false}, {u'う', true, false},    // ｱ ｲ ｳ
    {u'え', false, false}, {u'お', false, false},                          // ｴ ｵ
    {u'か', true, false}, {u'き', true, false}, {u'く', true, false},      // ｶ ｷ ｸ
    {u'け', true, false}, {u'こ', true, false},                            // ｹ ｺ
    {u'さ', true, false}, {u'し', true, false}, {u'す', true, false},      // ｻ ｼ ｽ
    {u'せ', true, false}, {u'そ', true, false},                            // ｾ ｿ
    {u'た', true, false}, {u'ち', true, false}, {u'つ', true, false},      // ﾀ ﾁ ﾂ
    {u'て', true, false}, {u'と', true, false},                            // ﾃ ﾄ
    {u'な', false, false}, {u'に', false, false}, {u'ぬ', false, false},   // ﾅ ﾆ ﾇ
    {u'ね', false, false}, {u'の', false, false},                          // ﾈ ﾉ
    {u'は', true, true}, {u'ひ', true, true}, {u'ふ', true, true},         // ﾊ ﾋ ﾌ
    {u'へ', true, true}, {u'ほ', true, true},                              // ﾍ ﾎ
    {u'ま', false, false}, {u'み', false, false}, {u'む', false, false},   // ﾏ ﾐ ﾑ
    {u'め', false, false}, {u'も', false, false},                          // ﾒ ﾓ
    {u'や', false, false}, {u'ゆ', false, false}, {u'よ', false, false},   // ﾔ ﾕ ﾖ
    {u'ら', false, false}, {u'り', false, false}, {u'る', false, false},   // ﾗ ﾘ ﾙ
    {u'れ', false, false}, {u'ろ', false, false},                          // ﾚ ﾛ
    {u'わ', false, false},                                                 // ﾜ
    {u'ん', false, false},                                                 // ﾝ
}};
// clang-format on
static_assert(kHalfWidth.size() == kLastHalfWidth - kFirstHalfWidth + 1);
static_assert(kHalfWidth[kHalfWidthLong - kFirstHalfWidth].base == u'ー');

}  // namespace kana
