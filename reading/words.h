#pragma once
// The words of an analysed run of text: what the analyser's best path gives, reduced to the
// few features the readings use. A word list is where the reader hands words from the
// analyser to the writers that turn them into text, so a pass that regroups words (numbers
// with their counters) or aligns them (readings over kanji) works on this list alone, with no
// MeCab in sight.

#include <cstddef>
#include <string>
#include <string_view>

#include "reading/characters.h"

namespace reading {

// One word. Every field views bytes that outlive the list: `surface` those of the text read,
// the others the dictionary's (or those of the pass that made the word). `reading` and
// `pronunciation` are empty when the dictionary gives none, and are well-formed UTF-8
// otherwise: they are checked once, where they enter. The features are filled by
// ParseFeatures, which the reader calls only for the words whose features its writer uses
// (every word for the pronounced text, only words with kanji for the readings of kanji); a
// pass that needs them for other words calls it too.
// The parts of speech and details the writers ask about, as bits of Word::tags: each is one
// feature equal to one value (words.cpp's table).
inline constexpr unsigned kNoun = 1 << 0;       // 品詞 名詞
inline constexpr unsigned kVerb = 1 << 1;       // 品詞 動詞
inline constexpr unsigned kAdjective = 1 << 2;  // 品詞 形容詞
inline constexpr unsigned kAuxiliary = 1 << 3;  // 品詞 助動詞: ます, た, ない, だ, です, …
inline constexpr unsigned kParticle = 1 << 4;     // 品詞 助詞
inline constexpr unsigned kPrefix = 1 << 5;       // 品詞 接頭詞: お, ご, 全, …
inline constexpr unsigned kNumber = 1 << 6;       // 細分類1 数
inline constexpr unsigned kSuffix = 1 << 7;       // 細分類1 接尾
inline constexpr unsigned kDependent = 1 << 8;    // 細分類1 非自立
inline constexpr unsigned kConjunctive = 1 << 9;  // 細分類1 接続助詞
inline constexpr unsigned kProperNoun = 1 << 10;  // 細分類1 固有名詞
inline constexpr unsigned kCounter = 1 << 11;     // 細分類2 助数詞
inline constexpr unsigned kCopula = 1 << 12;      // 活用型 特殊・ダ or 特殊・デス

struct Word {
  std::string_view surface;         // the word as written
  Written written;                  // what `surface` is written with, found as the word is made
  const char* feature = nullptr;    // the analyser's feature string; nullptr once parsed
                                    // or for a word a pass made
  std::string_view part_of_speech;  // 品詞: 名詞, 動詞, 助詞, …
  std::string_view detail;          // 品詞細分類1: 固有名詞, 数, 接尾, 非自立, …
  std::string_view detail2;         // 品詞細分類2: 助数詞, 人名, 地域, …
  std::string_view conjugation;     // 活用型: 特殊・ダ, 五段・カ行イ音便, …
  std::string_view reading;         // 読み, in katakana: トウキョウ
  std::string_view pronunciation;   // 発音, in katakana with ー: トーキョー
  unsigned tags = 0;                // the tag bits (kNoun, …) of the features above
};

// Fills the features of `word` from its feature string, the IPA dictionary's comma-separated
// 品詞, 細分類 1–3, 活用型, 活用形, 原形, 読み, 発音 ending in a NUL, as MeCab gives it, and
// sets `feature` to nullptr, and `tags` from the fields; a word without one keeps its features
// as they are. A word the
// dictionary does not know has only the first seven, and so no reading or pronunciation; a
// reading or pronunciation "*" is empty.
void ParseFeatures(Word& word);

// How the pronounced text (Reader::ReadForHepburn) says a vowel kana after a kana that ends in
// `vowel` (あ い う え お, as VowelOf gives it), one rule whichever side the kana come from:
//   kLong     a long vowel, ー: う after an o or u, お after an o. A word written in kana takes
//             the ー there (ありがとう ありがとー, arigatō; おおきい おーきい, ōkii); a
//             pronunciation says itself where it has one (思う オモウ, omou).
//   kOwn      a vowel of its own, whatever the dictionary says: い after an i or e. Where a
//             pronunciation has ー and its reading this い, the い stands (新潟 ニーガタ, read
//             ニイガタ: Niigata; お兄さん Oniisan; せんせい sensei).
//   kAsGiven  any other pair, as its source gives it: the kana of a word written in kana, the
//             ー of a pronunciation (お母さん オカーサン okāsan, お姉さん オネーサン onēsan).
enum class VowelPair { kAsGiven, kLong, kOwn };
struct VowelPairRow {
  char32_t vowel, kana;  // the kana in hiragana
  VowelPair pair;
};
inline constexpr VowelPairRow kVowelPairs[] = {
    {U'お', U'う', VowelPair::kLong}, {U'う', U'う', VowelPair::kLong},
    {U'お', U'お', VowelPair::kLong}, {U'い', U'い', VowelPair::kOwn},
    {U'え', U'い', VowelPair::kOwn},
};
// The place of the vowel kana `c` (hiragana) in あいうえお, or -1 for any other character.
constexpr int VowelPlace(char32_t c) {
  const char32_t d = c - U'あ';  // あ い う え お are U+3042 … U+304A, two apart
  return d <= 8 && d % 2 == 0 ? static_cast<int>(d / 2) : -1;
}
// kVowelPairs by the places of the vowel and the kana.
struct VowelPairTable {
  VowelPair at[5][5] = {};
};
inline constexpr VowelPairTable kVowelPairTable = [] {
  VowelPairTable t;
  for (const VowelPairRow& row : kVowelPairs)
    t.at[VowelPlace(row.vowel)][VowelPlace(row.kana)] = row.pair;
  return t;
}();
// The pair of the kana `kana` (either script) after a kana that ends in `vowel`.
constexpr VowelPair PairAfter(char32_t vowel, char32_t kana) {
  if (kana >= U'ァ' && kana <= U'ヶ') kana -= kana_rows::kToKatakana;
  const int k = VowelPlace(kana), v = VowelPlace(vowel);
  return k < 0 || v < 0 ? VowelPair::kAsGiven : kVowelPairTable.at[v][k];
}

// The pronunciation of `word`, a word with kanji, as the pronounced text says it: each ー where
// its reading has a vowel of its own (VowelPair::kOwn after the kana before) as that vowel's
// kana, written into `kept`; else the pronunciation itself. Only a reading as many characters
// long as the pronunciation is set beside it; any other leaves the pronunciation as given.
std::string_view Pronounced(const Word& word, std::string& kept);

// The particles は, へ and を are said わ, え and お, and so are these kana inside a word written
// in kana where its pronunciation says so (こんにちは コンニチワ).
struct SaidRow {
  char32_t written, said;  // in hiragana
};
inline constexpr SaidRow kSaidOtherwise[] = {{U'は', U'わ'}, {U'へ', U'え'}, {U'を', U'お'}};

// What a particle written `c` is said as: わ え お for は へ を, else 0.
constexpr char32_t SaidParticle(char32_t c) {
  for (const SaidRow& row : kSaidOtherwise) {
    if (row.written == c) return row.said;
  }
  return 0;
}

// What the pronounced text writes for `c`, the character at byte `at` of the surface of
// `word`, a word written in kana, when that is one of kSaidOtherwise (either script) and the
// pronunciation, as many characters long as the surface, says the other kana there: that kana,
// in the script of `c` (こんにちは → こんにちわ, コンバンハ → コンバンワ); else 0.
char32_t SaidInstead(const Word& word, std::size_t at, char32_t c);

// Whether the pronunciation of `word`, as many characters long as its surface, has the
// katakana `said` at the place of the character at byte `at` of the surface.
bool SaysAt(const Word& word, std::size_t at, char32_t said);

inline char32_t SaidInstead(const Word& word, std::size_t at, char32_t c) {
  const bool katakana = c >= U'ァ' && c <= U'ヶ';
  const char32_t hiragana = katakana ? c - kana_rows::kToKatakana : c;
  for (const SaidRow& row : kSaidOtherwise) {
    if (row.written == hiragana) {
      const char32_t said = row.said + kana_rows::kToKatakana;
      return SaysAt(word, at, said) ? (katakana ? said : row.said) : 0;
    }
  }
  return 0;
}

}  // namespace reading
