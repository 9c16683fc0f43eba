#include "kana/kana_mapping.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Four code points at a time: lanes where first <= c < first + count, as all-ones masks.
// SSE2 compares signed, so both sides are shifted by 2^31 to compare unsigned.
inline __m128i InRange4(__m128i c, char32_t first, char32_t count) {
  const __m128i offset = _mm_sub_epi32(c, _mm_set1_epi32(static_cast<int>(first)));
  const __m128i sign = _mm_set1_epi32(INT32_MIN);
  return _mm_cmplt_epi32(_mm_xor_si128(offset, sign),
                         _mm_set1_epi32(static_cast<int>(count) + INT32_MIN));
}
#endif

}  // namespace

std::u32string ToKatakana(std::u32string_view text) {
  std::u32string out(text.size(), U'\0');
  const char32_t* s = text.data();
  char32_t* d = out.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i distance = _mm_set1_epi32(kBlockDistance);
  for (; n - i >= 4; i += 4) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i kana =
        _mm_or_si128(InRange4(c, kFirstHiragana, kLastHiragana - kFirstHiragana + 1),
                     InRange4(c, kHiraganaIteration, 2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_add_epi32(c, _mm_and_si128(kana, distance)));
  }
#endif
  for (; i < n; ++i) {
    const char32_t c = s[i];
    const bool kana = InRange(c, kFirstHiragana, kLastHiragana - kFirstHiragana + 1) ||
                      InRange(c, kHiraganaIteration, 2);
    d[i] = kana ? c + kBlockDistance : c;
  }
  return out;
}

std::u32string ToHiragana(std::u32string_view text) {
  std::u32string out(text.size(), U'\0');
  const char32_t* s = text.data();
  char32_t* d = out.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < n) {
#if defined(__SSE2__)
    // Blocks of four without half-width kana map lane by lane; a block with one goes
    // through the loop below, which composes the marks.
    const __m128i distance = _mm_set1_epi32(kBlockDistance);
    while (n - i >= 4) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      if (_mm_movemask_epi8(InRange4(c, kFirstHalfWidth, kHalfWidth.size())) != 0) break;
      const __m128i kana =
          _mm_or_si128(InRange4(c, kFirstKatakana, kLastKatakana - kFirstKatakana + 1),
                       InRange4(c, kKatakanaIteration, 2));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + o),
                       _mm_sub_epi32(c, _mm_and_si128(kana, distance)));
      i += 4;
      o += 4;
    }
    if (i == n) break;
#endif
    const std::size_t block_end = std::min(n, i + 4);
    while (i < block_end) {
      const char32_t c = s[i++];
      if (InRange(c, kFirstKatakana, kLastKatakana - kFirstKatakana + 1) ||
          InRange(c, kKatakanaIteration, 2)) {
        d[o++] = c - kBlockDistance;
      } else if (InRange(c, kFirstHalfWidth, kHalfWidth.size())) {
        const HalfWidth& h = kHalfWidth[c - kFirstHalfWidth];
        char32_t kana = h.base;
        if (i < n) {
          if (s[i] == kHalfWidthVoiced && h.voiced) {
            // ゔ is the one voiced kana that is not next to its plain kana.
            kana = kana == U'う' ? U'ゔ' : kana + 1;
            ++i;
          } else if (s[i] == kHalfWidthSemiVoiced && h.semi) {
            kana += 2;
            ++i;
          }
        }
        d[o++] = kana;
      } else {
        d[o++] = c;
      }
    }
  }
  out.resize(o);
  return out;
}

}  // namespace kana
