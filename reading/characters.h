#pragma once
// What the reading layer asks of a character, and the small UTF-8 steps it walks text with.
// The text it walks is well-formed UTF-8 wherever these are called, but for NextCharacter,
// which is what checks it.

#include <cstddef>
#include <string>
#include <string_view>

namespace reading {

// Characters the analyser never sees: C0 and C1 controls (NUL, tab, CR and LF among them),
// DEL, the Unicode line and paragraph separators, and code units that are not Unicode scalar
// values. Each is copied through on its own and ends the run around it.
constexpr bool IsBreak(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

constexpr bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' ||
         c == U'〆' || c == U'〇';
}

constexpr bool IsKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}

// The kana ToHiragana turns: the full-width katakana ァ–ヶ, ヽ and ヾ, and the half-width kana
// U+FF66–U+FF9F.
constexpr bool IsTurnedToHiragana(char32_t c) {
  return (c >= U'ァ' && c <= U'ヶ') || c == U'ヽ' || c == U'ヾ' || (c >= 0xFF66 && c <= 0xFF9F);
}

// Letters, digits and kana: a blank is added between two words only where both sides are these.
constexpr bool IsWordChar(char32_t c) {
  // Kana and the common kanji first: most characters of Japanese text are one or the other.
  if (c >= 0x3041 && c <= 0x309F) return true;
  if (c >= 0x4E00 && c <= 0x9FFF) return true;
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x3041 && c <= 0x309F) ||
         (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) ||
         (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xFF66 && c <= 0xFF9F) || IsKanji(c);
}

// Latin letters and digits, ASCII and full-width, and the ASCII signs: a run of them written
// together (H2O, A4, mp3, 10cm, f(x)) stays together, though the analyser cuts it where letters
// meet digits or signs.
constexpr bool IsLatinText(char32_t c) {
  return (c > U' ' && c < 0x7F) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A);
}

// The signs that close a word as its last letter would (10%, 30℃, 90°, and ASCII closing
// brackets): a blank goes after them before the next word, as after a word, and none before
// them.
constexpr bool ClosesWord(char32_t c) {
  return c == U'%' || c == U'％' || c == U'‰' || c == U'°' || c == U'℃' || c == U'℉' || c == U')' ||
         c == U']' || c == U'}';
}
// The signs that open a word as its first letter would ($100, ¥500, 〒100-0001, #5, and ASCII
// opening brackets): a blank goes before them after a word, as before a word, and none after
// them.
constexpr bool OpensWord(char32_t c) {
  return c == U'$' || c == U'＄' || c == U'¥' || c == U'￥' || c == U'€' || c == U'£' ||
         c == U'￡' || c == U'〒' || c == U'#' || c == U'＃' || c == U'№' || c == U'(' ||
         c == U'[' || c == U'{';
}

// The syllable rows of the kana from ぁ (U+3041) to ヿ (U+30FF), as a table by code point, so
// that what VowelOf, EndsInO and CompletesSyllable ask of a character is one load: the vowel
// each kana ends in (a katakana ァ–ヶ that of its hiragana), and whether it only completes the
// kana before it. Built at compile time from the rows.
namespace kana_rows {
inline constexpr char32_t kFirst = 0x3041, kLast = 0x30FF;
inline constexpr char32_t kToKatakana = U'ァ' - U'ぁ';
// The hiragana of each vowel's row; ん and っ end in none.
inline constexpr std::u32string_view kVowelRows[] = {
    U"あかがさざただなはばぱまやらわぁゃゎゕ", U"いきぎしじちぢにひびぴみりゐぃ",
    U"うくぐすずつづぬふぶぷむゆるぅゅゔ", U"えけげせぜてでねへべぺめれゑぇゖ",
    U"おこごそぞとどのほぼぽもよろをぉょ"};
inline constexpr char32_t kVowels[] = {U'あ', U'い', U'う', U'え', U'お'};
// The small kana (ゃ of きゃ, ぁ of ふぁ) and the long-vowel mark ー, in either script and half
// width.
inline constexpr std::u32string_view kCompleting =
    U"ぁぃぅぇぉゃゅょゎゕゖァィゥェォャュョヮヵヶーｧｨｩｪｫｬｭｮｰ";
// Each entry: bits 0–2 one more than the index of the vowel in kVowels (0: none), bit 3 set for
// a kana of kCompleting.
inline constexpr unsigned char kCompletes = 8;
struct Table {
  unsigned char at[kLast - kFirst + 1] = {};
};
inline constexpr Table kTable = [] {
  Table t;
  for (unsigned v = 0; v < 5; ++v) {
    for (const char32_t c : kVowelRows[v]) {
      t.at[c - kFirst] = static_cast<unsigned char>(v + 1);
      if (c + kToKatakana <= U'ヶ')
        t.at[c + kToKatakana - kFirst] = static_cast<unsigned char>(v + 1);
    }
  }
  for (const char32_t c : kCompleting) {
    if (c >= kFirst && c <= kLast) t.at[c - kFirst] |= kCompletes;
  }
  return t;
}();
constexpr unsigned char Of(char32_t c) {
  return c >= kFirst && c <= kLast ? kTable.at[c - kFirst] : 0;
}
}  // namespace kana_rows

// The vowel that the kana `c` (either script) ends in, as a hiragana あ い う え お, or 0 for a
// kana with none (ん, っ) and anything else: か → あ, しゃ's ゃ → あ, ぇ → え.
constexpr char32_t VowelOf(char32_t c) {
  const unsigned v = kana_rows::Of(c) & 7u;
  return v == 0 ? 0 : kana_rows::kVowels[v - 1];
}

// Whether the kana `c` (either script) ends in the vowel o: お こ … ろ を, ぉ, ょ.
constexpr bool EndsInO(char32_t c) { return VowelOf(c) == U'お'; }

// Whether the kana `c` only completes the syllable of the kana before it: the small kana
// (ゃ of きゃ, ぁ of ふぁ) and the long-vowel mark ー, in either script and half width.
constexpr bool CompletesSyllable(char32_t c) {
  if (c >= kana_rows::kFirst && c <= kana_rows::kLast)
    return (kana_rows::kTable.at[c - kana_rows::kFirst] & kana_rows::kCompletes) != 0;
  return c >= 0xFF00 && kana_rows::kCompleting.find(c) != std::u32string_view::npos;
}

// Whether the kana `c` waits for the kana after it: っ doubles the next consonant.
constexpr bool WaitsForNextKana(char32_t c) { return c == U'っ' || c == U'ッ' || c == U'ｯ'; }

inline constexpr char32_t kZeroWidthJoiner = 0x200D;

// Whether `c` belongs to the grapheme cluster of the character before it, so that nothing may
// come between them: combining marks (the main blocks of them), the kana voicing marks U+3099
// and U+309A, the half-width ﾞ and ﾟ, variation selectors, the zero-width joiner, emoji
// skin-tone modifiers and tag characters.
constexpr bool ExtendsCluster(char32_t c) {
  // None below U+0300, and between the kana's U+309A and U+FE00 none.
  if (c < 0x0300 || (c > 0x309A && c < 0xFE00)) return false;
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
         (c >= 0x0591 && c <= 0x05BD) || (c >= 0x0610 && c <= 0x061A) ||
         (c >= 0x064B && c <= 0x065F) || (c >= 0x0900 && c <= 0x0903) ||
         (c >= 0x093A && c <= 0x094F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || c == 0x200C ||
         c == kZeroWidthJoiner || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
         c == 0x3099 || c == 0x309A || c == 0xFF9E || c == 0xFF9F ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

constexpr bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Writes the three-byte UTF-8 of `c` (U+0800–U+FFFF) over the three bytes at s[i].
inline void EncodeInPlace(char32_t c, std::string& s, std::size_t i) {
  s[i] = static_cast<char>(0xE0 | (c >> 12));
  s[i + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  s[i + 2] = static_cast<char>(0x80 | (c & 0x3F));
}

// The marks after which romanised Japanese puts a blank before the next word: the full stop,
// comma, question and exclamation marks.
constexpr bool IsSentenceMark(char32_t c) {
  return c == U'。' || c == U'、' || c == U'？' || c == U'！';
}

// The marks that end a sentence: 。！？ and . ! ?
constexpr bool IsSentenceEnd(char32_t c) {
  return c == U'。' || c == U'！' || c == U'？' || c == U'.' || c == U'!' || c == U'?';
}

// The length of the well-formed UTF-8 character at s[i] (RFC 3629), with its code point in
// `c`; 0 when the bytes there are not one.
constexpr std::size_t NextCharacter(std::string_view s, std::size_t i, char32_t& c) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const auto tail = [&](std::size_t k) { return i + k < s.size() && (byte(k) & 0xC0) == 0x80; };
  const unsigned char b = byte(0);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  if (b >= 0xC2 && b <= 0xDF && tail(1)) {
    c = (char32_t(b & 0x1F) << 6) | (byte(1) & 0x3F);
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF && tail(1) && tail(2)) {
    c = (char32_t(b & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
  }
  if (b >= 0xF0 && b <= 0xF4 && tail(1) && tail(2) && tail(3)) {
    c = (char32_t(b & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
        (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    return c >= 0x10000 && c <= 0x10FFFF ? 4 : 0;
  }
  return 0;
}

// The length of the UTF-8 sequence that lead byte b starts (1 for any byte below C0).
constexpr std::size_t SequenceLength(char b) {
  const auto u = static_cast<unsigned char>(b);
  return 1 + static_cast<std::size_t>(u >= 0xC0) + static_cast<std::size_t>(u >= 0xE0) +
         static_cast<std::size_t>(u >= 0xF0);
}

// The length of the break (IsBreak) that starts at s[i] in well-formed UTF-8, or 0 when the
// character there is none: C0 controls and DEL are one byte, C1 controls C2 80–C2 9F, and the
// line and paragraph separators E2 80 A8 and E2 80 A9.
constexpr std::size_t BreakLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x20 || b == 0x7F) return 1;
  if (b == 0xC2) return static_cast<unsigned char>(s[i + 1]) <= 0x9F ? 2 : 0;
  if (b == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80) {
    const auto c = static_cast<unsigned char>(s[i + 2]);
    return c == 0xA8 || c == 0xA9 ? 3 : 0;
  }
  return 0;
}

// The character that starts at s[i], in well-formed UTF-8, in `c`, and its length: an ASCII
// byte and a three-byte sequence (kana and kanji) by their bytes alone, anything else as
// NextCharacter reads it (0 where it finds no character).
constexpr std::size_t CharacterIn(std::string_view s, std::size_t i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  if ((b & 0xF0) == 0xE0 && i + 2 < s.size()) {
    c = (char32_t(b & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
        (static_cast<unsigned char>(s[i + 2]) & 0x3F);
    return 3;
  }
  return NextCharacter(s, i, c);
}

// The code point of the character that starts at s[i], in well-formed UTF-8.
constexpr char32_t CharacterAt(std::string_view s, std::size_t i) {
  char32_t c = 0;
  return CharacterIn(s, i, c) != 0 ? c : 0xFFFD;
}

// The code point of `word` when it is one character (well-formed UTF-8), else 0.
constexpr char32_t OnlyCharacter(std::string_view word) {
  char32_t c = 0;
  return !word.empty() && CharacterIn(word, 0, c) == word.size() ? c : 0;
}

// The start of the character that holds byte i of s.
constexpr std::size_t CharacterStart(std::string_view s, std::size_t i) {
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

// The first place at or after byte i of s where a character starts (or the end).
constexpr std::size_t CharacterEnd(std::string_view s, std::size_t i) {
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

constexpr bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

constexpr bool IsContinuation(char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; }

// What a word is written with, found in one pass over its characters (well-formed UTF-8).
struct Written {
  bool kanji = false;  // a kanji (IsKanji)
  bool digit = false;  // a digit (IsDigit), ASCII or full-width
  // Kanji, kana and digits only, and not digits alone, so that its reading stands for every
  // one of its characters: the dictionary's ５月 (ごがつ) and ３つ (みっつ) are read, a bare ３
  // and a word with a letter in it (ＡＢＣ, 〒) keep their characters.
  bool readable = false;
  bool katakana = false;  // a kana ToHiragana turns (IsTurnedToHiragana)
};

// IsKanji, IsDigit, IsKana and IsTurnedToHiragana of a character as four bits, and a table of them
// by blocks of 64 code points of the Basic Multilingual Plane, built once as the program starts: a
// block whose characters all have the same bits holds them, and WrittenWith asks the functions only
// for a character of a block that mixes them (U+3000–U+30FF, where punctuation, kana and 々 meet,
// has a table of its own by code point).
namespace written_classes {
inline constexpr unsigned char kKanji = 1, kDigit = 2, kKana = 4, kTurned = 8, kMixed = 0x80;
constexpr unsigned char Of(char32_t c) {
  return static_cast<unsigned char>((IsKanji(c) ? kKanji : 0) | (IsDigit(c) ? kDigit : 0) |
                                    (IsKana(c) ? kKana : 0) |
                                    (IsTurnedToHiragana(c) ? kTurned : 0));
}
struct Tables {
  unsigned char blocks[0x10000 / 64] = {};
  unsigned char kana[0x100] = {};  // U+3000–U+30FF
};
inline const Tables kTables = [] {
  Tables t;
  for (char32_t block = 0; block < 0x10000 / 64; ++block) {
    const unsigned char first = Of(block * 64);
    unsigned char bits = first;
    for (char32_t c = block * 64 + 1; c < (block + 1) * 64; ++c) {
      if (Of(c) != first) bits = kMixed;
    }
    t.blocks[block] = bits;
  }
  for (char32_t c = 0; c < 0x100; ++c) t.kana[c] = Of(0x3000 + c);
  return t;
}();
inline unsigned char Lookup(char32_t c) {
  if (c - 0x3000 < 0x100) return kTables.kana[c - 0x3000];
  if (c < 0x10000 && kTables.blocks[c / 64] != kMixed) return kTables.blocks[c / 64];
  return Of(c);
}
}  // namespace written_classes

// Inlined where words are made, once for each: an ASCII byte and a three-byte character (kana
// and kanji) take the short way.
[[gnu::always_inline]] inline Written WrittenWith(std::string_view word) {
  using namespace written_classes;
  unsigned any = 0;
  bool unreadable = false, not_digit = false;
  for (std::size_t i = 0; i < word.size();) {
    const auto b = static_cast<unsigned char>(word[i]);
    char32_t c = b;
    std::size_t length = 1;
    if ((b & 0xF0) == 0xE0 && i + 2 < word.size()) {
      c = (char32_t(b & 0x0F) << 12) |
          (char32_t(static_cast<unsigned char>(word[i + 1]) & 0x3F) << 6) |
          (static_cast<unsigned char>(word[i + 2]) & 0x3F);
      length = 3;
    } else if (b >= 0x80) {
      length = NextCharacter(word, i, c);
      if (length == 0) {
        unreadable = true;
        ++i;
        continue;
      }
    }
    const unsigned bits = Lookup(c);
    any |= bits;
    unreadable |= (bits & (kKanji | kDigit | kKana)) == 0;
    not_digit |= (bits & kDigit) == 0;
    i += length;
  }
  Written w;
  w.kanji = (any & kKanji) != 0;
  w.digit = (any & kDigit) != 0;
  w.readable = !unreadable && not_digit;
  w.katakana = (any & kTurned) != 0;
  return w;
}

// Whether `word` is written only with ASCII other than digits and with kana of U+3040–U+30FF,
// so that WrittenWith finds neither kanji nor digit in it: a look at its bytes, for words the
// readings of kanji copy as they are. False says nothing of a word with any other character.
constexpr bool OnlyKanaOrAscii(std::string_view word) {
  for (std::size_t i = 0; i < word.size();) {
    const auto b = static_cast<unsigned char>(word[i]);
    if (b < 0x80) {
      if (b >= '0' && b <= '9') return false;
      ++i;
    } else if (b == 0xE3 && i + 2 < word.size() &&
               static_cast<unsigned char>(word[i + 1]) - 0x81U <= 2) {
      i += 3;  // E3 81 80 to E3 83 BF: U+3040 to U+30FF
    } else {
      return false;
    }
  }
  return true;
}

// The run of characters that starts `text` (well-formed UTF-8, with no break at its start
// but for an empty run): as far as the next break (BreakLength) or the end, of at most `most`
// characters. Its length in bytes and in characters, and whether it holds an ASCII digit.
struct Run {
  std::size_t bytes = 0, characters = 0;
  bool digit = false;
};
Run FindRun(std::string_view text, std::size_t most);

// The length of the first part of a run longer than the reader analyses at once: the run
// starts `text` (well-formed UTF-8), and its first `length` bytes are as much as is analysed
// at once. The cut is in their second half, after the last sentence end (。！？ . ! ?), else
// after the last blank or punctuation (a character that is no letter, digit or kana), else at
// the last place between two grapheme clusters; only a cluster as long as the half is cut at
// `length`.
std::size_t CutLongRun(std::string_view text, std::size_t length);

// The length of the start of a character that `text` ends in, or 0 when it ends with a whole
// character.
std::size_t PartialCharacterLength(std::string_view text);

// kana::ToHiragana on the UTF-8 of `text` from byte `from` on (well-formed, `from` where a
// character starts), in place: full-width katakana
// keep their length, so they are turned over where they are; text with half-width kana, which
// compose, goes through the general conversion by way of `scratch`.
void ToHiragana(std::string& text, std::size_t from, std::string& scratch);

// Whether the UTF-8 `text` holds a half-width kana (U+FF66–U+FF9F: EF BD A6–BF, EF BE 80–9F),
// which ToHiragana composes with the marks after it.
bool HasHalfWidthKana(std::string_view text);

// Every hiragana ぁ–ゖ of the UTF-8 `text` from byte `from` on as the katakana of the same
// sound, in place (both are three bytes).
void ToKatakana(std::string& text, std::size_t from);

}  // namespace reading
