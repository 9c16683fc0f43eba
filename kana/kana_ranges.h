#pragma once
// The ranges of kana that the conversions read, in one place: the mappings between hiragana
// and katakana, the cut rules and the romaji styles all take them from here, on code points
// and (as E3 b1 b2 and EF b1 b2) on UTF-8.
//
// Hiragana and katakana lie in the same order, 0x60 apart: ぁ U+3041 … ゖ U+3096 and ァ U+30A1
// … ヶ U+30F6, then the iteration marks ゝ ゞ U+309D–309E and ヽ ヾ U+30FD–30FE. Both ranges
// reach past ん and ン to the small ゕ ゖ and ヵ ヶ.

namespace kana {

// Unicode's Hiragana and Katakana blocks: every kana, small kana, iteration mark and voicing
// mark (combining or spacing), ー too. All of them are E3 81 80 … E3 83 BF in UTF-8.
inline constexpr char32_t kFirstKanaBlock = U'\u3040';
inline constexpr char32_t kLastKanaBlock = U'\u30FF';
inline constexpr unsigned char kKanaLead = 0xE3;  // the lead byte of U+3000 … U+3FFF
// Every kana a conversion makes lies in U+3000 … U+30FF: tables keep each as its distance
// from the ideographic space U+3000, in a byte.
inline constexpr char32_t kIdeographicSpace = U'\u3000';

inline constexpr char32_t kKatakanaOffset = U'ァ' - U'ぁ';
inline constexpr char32_t kFirstMappedHiragana = U'ぁ';
inline constexpr char32_t kLastMappedHiragana = U'ゖ';
inline constexpr char32_t kFirstMappedKatakana = U'ァ';
inline constexpr char32_t kLastMappedKatakana = U'ヶ';
inline constexpr char32_t kHiraganaIteration = U'ゝ';  // and ゞ after it
inline constexpr char32_t kKatakanaIteration = U'ヽ';  // and ヾ after it
static_assert(kKatakanaOffset == 0x60 &&
              kLastMappedKatakana - kLastMappedHiragana == kKatakanaOffset &&
              kKatakanaIteration - kHiraganaIteration == kKatakanaOffset);

// The mapped hiragana and katakana, each as a first code point and a count.
inline constexpr char32_t kMappedHiraganaCount = kLastMappedHiragana - kFirstMappedHiragana + 1;
inline constexpr char32_t kMappedKatakanaCount = kLastMappedKatakana - kFirstMappedKatakana + 1;

// The half-width katakana ｦ … ﾝ (U+FF66–U+FF9D), with ｰ among them, and after them the marks
// ﾞ ﾟ that ToHiragana composes with the kana before them.
inline constexpr char32_t kFirstHalfWidth = U'ｦ';
inline constexpr char32_t kLastHalfWidth = U'ﾝ';
inline constexpr char32_t kHalfWidthLong = U'ｰ';
inline constexpr char32_t kHalfWidthVoiced = U'ﾞ';
inline constexpr char32_t kHalfWidthSemiVoiced = U'ﾟ';
inline constexpr char32_t kLastHalfWidthMark = kHalfWidthSemiVoiced;
static_assert(kHalfWidthVoiced == kLastHalfWidth + 1 && kHalfWidthSemiVoiced == kLastHalfWidth + 2);

// Whether c lies in [first, first + count); one unsigned comparison.
constexpr bool InRange(char32_t c, char32_t first, char32_t count) { return c - first < count; }

// The hiragana that have a katakana (ぁ … ゖ, ゝ ゞ), and the katakana that have a hiragana
// (ァ … ヶ, ヽ ヾ); ー ・ ヷ ヸ ヹ ヺ have none.
constexpr bool IsMappedHiragana(char32_t c) {
  return InRange(c, kFirstMappedHiragana, kMappedHiraganaCount) ||
         InRange(c, kHiraganaIteration, 2);
}
constexpr bool IsMappedKatakana(char32_t c) {
  return InRange(c, kFirstMappedKatakana, kMappedKatakanaCount) ||
         InRange(c, kKatakanaIteration, 2);
}

// The katakana of c where c is a mapped hiragana; c itself otherwise.
constexpr char32_t KatakanaOf(char32_t c) { return IsMappedHiragana(c) ? c + kKatakanaOffset : c; }

// Whether c is a character that a conversion may read together with its neighbour: one of
// the Hiragana or Katakana block, or a half-width katakana or mark.
constexpr bool IsKanaOrMark(char32_t c) {
  return InRange(c, kFirstKanaBlock, kLastKanaBlock - kFirstKanaBlock + 1) ||
         InRange(c, kFirstHalfWidth, kLastHalfWidthMark - kFirstHalfWidth + 1);
}

// The code point of the three-byte UTF-8 sequence b0 b1 b2 (b0 from E0 to EF), and the
// bytes of such a sequence for a code point of U+0800 … U+FFFF.
constexpr char32_t ThreeByteCodePoint(unsigned b0, unsigned b1, unsigned b2) {
  return static_cast<char32_t>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
}
constexpr unsigned char LeadByte(char32_t c) {
  return static_cast<unsigned char>(0xE0 | (c >> 12));
}
constexpr unsigned char SecondByte(char32_t c) {
  return static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
}
constexpr unsigned char ThirdByte(char32_t c) {
  return static_cast<unsigned char>(0x80 | (c & 0x3F));
}
static_assert(LeadByte(kFirstKanaBlock) == kKanaLead && LeadByte(kLastKanaBlock) == kKanaLead);

}  // namespace kana
