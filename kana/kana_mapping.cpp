#include "kana/kana_mapping.h"

#include <array>
#include <cstdint>

namespace kana {
namespace {

// The two blocks lie in the same order, 0x60 apart: ぁ U+3041 … ゖ U+3096 and ァ U+30A1 …
// ヶ U+30F6, then the iteration marks ゝ ゞ U+309D–309E and ヽ ヾ U+30FD–30FE.
constexpr char32_t kBlockDistance = 0x60;
constexpr char32_t kFirstHiragana = U'ぁ';
constexpr char32_t kLastHiragana = U'ゖ';
constexpr char32_t kFirstKatakana = U'ァ';
constexpr char32_t kLastKatakana = U'ヶ';
constexpr char32_t kHiraganaIteration = U'ゝ';
constexpr char32_t kKatakanaIteration = U'ヽ';

constexpr char32_t kFirstHalfWidth = U'ｦ';
constexpr char32_t kLastHalfWidth = U'ﾝ';
constexpr char32_t kHalfWidthLong = U'ｰ';
constexpr char32_t kHalfWidthVoiced = U'ﾞ';
constexpr char32_t kHalfWidthSemiVoiced = U'ﾟ';

// Whether c lies in [first, first + count); one unsigned comparison.
constexpr bool InRange(char32_t c, char32_t first, char32_t count) {
  return c - first < count;
}

struct HalfWidth {
  char16_t base;  // the hiragana, or ー for ｰ
  bool voiced;    // base + 1 is its voiced kana (ｶﾞ → が, ｳﾞ → ゔ)
  bool semi;      // base + 2 is its semi-voiced kana (ﾊﾟ → ぱ)
};

// Row n is the half-width katakana U+FF66 + n (ｦ … ﾝ), in the order of that block.
constexpr std::array<HalfWidth, 56> kHalfWidth = {{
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
static_assert(kHalfWidth.size() == kLastHalfWidth - kFirstHalfWidth + 1);
static_assert(kHalfWidth[kHalfWidthLong - kFirstHalfWidth].base == u'ー');

}  // namespace

std::u32string ToKatakana(std::u32string_view text) {
  std::u32string out(text.size(), U'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const bool kana = InRange(c, kFirstHiragana, kLastHiragana - kFirstHiragana + 1) ||
                      InRange(c, kHiraganaIteration, 2);
    out[i] = kana ? c + kBlockDistance : c;
  }
  return out;
}

std::u32string ToHiragana(std::u32string_view text) {
  std::u32string out(text.size(), U'\0');
  std::size_t o = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (InRange(c, kFirstKatakana, kLastKatakana - kFirstKatakana + 1) ||
        InRange(c, kKatakanaIteration, 2)) {
      out[o++] = c - kBlockDistance;
    } else if (InRange(c, kFirstHalfWidth, kHalfWidth.size())) {
      const HalfWidth& h = kHalfWidth[c - kFirstHalfWidth];
      char32_t kana = h.base;
      if (i + 1 < text.size()) {
        const char32_t mark = text[i + 1];
        if (mark == kHalfWidthVoiced && h.voiced) {
          // ゔ is the one voiced kana that is not next to its plain kana.
          kana = kana == U'う' ? U'ゔ' : kana + 1;
          ++i;
        } else if (mark == kHalfWidthSemiVoiced && h.semi) {
          kana += 2;
          ++i;
        }
      }
      out[o++] = kana;
    } else {
      out[o++] = c;
    }
  }
  out.resize(o);
  return out;
}

}  // namespace kana
