// The romaji styles. For every text of hiragana, ー and the marks the input method types
// (。、「」〜？！・←↓↑→…‥『』), the ime writer's romaji
// reads back as that text, and so do the kunrei and nihon romaji of every text of the hiragana
// they write apart; hepburn's romaji of kana reads back as kana that it writes the same
// (おう and おお, を and お, ぢ and じ…), a lone wa e wo as the particles (ParticlesAsSpoken).
// Writing leaves katakana and the ー after them as they are. Reading in hepburn and ime drops
// nothing but the letters, apostrophes and marks that the rules read; writing keeps every character
// that is not a kana, in order, and leaves a trace of every kana; classic is RomaToHira and
// HiraToRoma; and a text cut after CanCutAfterInStyle characters converts piece by piece to the
// whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/romaji_style.h"
#include "tests/support/style_pieces.h"

namespace {

using kana::KanaScript;
using kana::RomajiStyle;

constexpr std::u32string_view kImeMarks = U"。、「」〜？！・←↓↑→…‥『』";
constexpr std::u32string_view kImeMarkKeys = U"-.,[]~?!/";
constexpr std::u32string_view kLongVowels = U"āīūēōĀĪŪĒŌâîûêôÂÎÛÊÔ";

bool Has(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }
bool IsKanaOut(char32_t c) { return (c >= U'\u3040' && c <= U'\u30FF') || Has(kImeMarks, c); }

// What the readers read: the letters, the apostrophes, and the style's own characters.
bool ReadByStyle(char32_t c, RomajiStyle style) {
  if (fuzz::IsAsciiLetter(c) || c == U'\'' || c == U'’') return true;
  return style == RomajiStyle::Ime ? Has(kImeMarkKeys, c) : Has(kLongVowels, c);
}

// What the writers write of their own: romaji letters, apostrophes, hyphens, macron vowels
// and the input method's keys.
bool Written(char32_t c) {
  return (c >= U'a' && c <= U'z') || c == U'\'' || Has(kImeMarkKeys, c) || Has(kLongVowels, c);
}

// The hiragana and ー that the writers read, and for ime the marks it turns into keys.
bool ReadByWriter(char32_t c, RomajiStyle style) {
  return (c >= U'ぁ' && c <= U'ゖ') || c == U'ー' ||
         (style == RomajiStyle::Ime && Has(kImeMarks, c));
}

bool IsKatakanaOrLongMark(char32_t c) { return (c >= U'ァ' && c <= U'ヺ') || c == U'ー'; }

// Hepburn and passport write Japanese punctuation as printed romaji has it: 。、？！ as . , ? !
// (the full-width forms of U+FF01–FF5E as ASCII), 「」『』 as “”‘’, ・ and the ideographic space
// as a blank, and put a blank after a closing mark before the next word and before an opening
// quote after a word. Written here on their own, to judge the writer by; blanks are left out
// of the comparison, as the writer adds some.
std::u32string AsPrinted(std::u32string_view text) {
  std::u32string printed;
  for (char32_t c : text) {
    if (c == U'。')
      c = U'.';
    else if (c == U'、')
      c = U',';
    else if (c >= 0xFF01 && c <= 0xFF5E)
      c -= 0xFEE0;
    else if (c == U'「')
      c = U'“';
    else if (c == U'」')
      c = U'”';
    else if (c == U'『')
      c = U'‘';
    else if (c == U'』')
      c = U'’';
    else if (c == U'・' || c == 0x3000)
      c = U' ';
    if (c != U' ') printed += c;
  }
  return printed;
}

// The katakana of a text with every ー of a run that follows one, in order: From Hiragana
// leaves katakana as they are, and so the ー after them.
std::u32string KatakanaAndTheirLongMarks(std::u32string_view text) {
  std::u32string kept;
  bool after_katakana = false;
  for (char32_t c : text) {
    if (c == U'ー') {
      if (after_katakana) kept += c;
      continue;
    }
    after_katakana = IsKatakanaOrLongMark(c);
    if (after_katakana) kept += c;
  }
  return kept;
}

// The bytes as a text of the ime writer's alphabet: every hiragana ぁ … ゖ, ー and the marks.
std::u32string ImeText(const std::uint8_t* data, std::size_t size) {
  static const std::u32string alphabet = [] {
    std::u32string a;
    for (char32_t c = U'ぁ'; c <= U'ゖ'; ++c) a += c;
    a += U'ー';
    a += kImeMarks;
    return a;
  }();
  std::u32string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i) text += alphabet[data[i] % alphabet.size()];
  return text;
}

// The kana that Kunrei writes as others are (ぢ づ as じ ず, を ゐ ゑ as お い え).
constexpr std::u32string_view kKunreiMerged = U"ぢづをゐゑ";

// The bytes as a text of hiragana ぁ … ゖ but those in `merged`: what kunrei and nihon write
// exactly (a ー would read back as the vowel it lengthens).
std::u32string SchoolText(const std::uint8_t* data, std::size_t size, std::u32string_view merged) {
  std::u32string alphabet;
  for (char32_t c = U'ぁ'; c <= U'ゖ'; ++c) {
    if (!Has(merged, c)) alphabet += c;
  }
  std::u32string text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i) text += alphabet[data[i] % alphabet.size()];
  return text;
}

// What hepburn writes so that its reader reads it back: every kana but ゐ ゑ ぢ づ (written i e
// ji zu), を inside a word (o, read お, and merged with an お after it: ō), the small kana alone, a
// っ with nothing to double and ー (written as what they sound like), and っ before a vowel, n or m
// (an apostrophe, and mm, which the reader takes as ん as in ammari); a kana and the small kana it
// joins, っ before a kana that starts with any other consonant, and blanks between words.
const std::vector<std::u32string>& HepburnUnits() {
  static const std::vector<std::u32string> units = [] {
    std::vector<std::u32string> u;
    for (char32_t c = U'あ'; c <= U'ん'; ++c) {
      if (Has(U"ぁぃぅぇぉっゃゅょゎゐゑぢづを", c)) continue;
      u.push_back(std::u32string(1, c));
      if (!Has(U"あいうえおなにぬねのまみむめもをん", c)) {
        u.push_back(std::u32string(U"っ") + c);
      }
    }
    for (std::u32string_view pair :
         {U"きゃ", U"しゅ", U"ちょ", U"にゃ", U"ひゅ", U"みょ", U"りゃ", U"ぎゅ", U"じょ", U"びゃ",
          U"ぴゅ", U"ふぁ", U"てぃ", U"でぃ", U"とぅ", U"どぅ", U"ちぇ", U"しぇ", U"じぇ", U"いぇ",
          U"うぃ", U"うぇ", U"うぉ", U"ゔぁ", U"つぁ", U"くぁ", U"てゅ", U"でゅ", U"ふゅ"}) {
      u.push_back(std::u32string(pair));
    }
    u.push_back(U" ");
    u.push_back(U" ");
    u.push_back(U" を ");
    return u;
  }();
  return units;
}

std::u32string HepburnText(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::u32string>& units = HepburnUnits();
  std::u32string text;
  for (std::size_t i = 0; i < size; ++i) text += units[data[i] % units.size()];
  return text;
}

// Hepburn romaji with each word that the reader reads as a particle written as the particle
// is pronounced: ha alone (は, and わ) as wa, he (へ, and え) as e, wo (を alone) as o.
std::u32string ParticlesAsSpoken(std::u32string_view romaji) {
  std::u32string words;
  std::size_t begin = 0;
  for (;;) {
    std::size_t end = romaji.find(U' ', begin);
    if (end == std::u32string_view::npos) end = romaji.size();
    std::u32string_view word = romaji.substr(begin, end - begin);
    if (word == U"ha") word = U"wa";
    if (word == U"he") word = U"e";
    if (word == U"wo") word = U"o";
    words += word;
    if (end == romaji.size()) return words;
    words += U' ';
    begin = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;

  const std::u32string kana_text = ImeText(data, size);
  const std::u32string ime = kana::WriteRomaji(kana_text, RomajiStyle::Ime);
  Check(kana::ReadRomaji(ime, RomajiStyle::Ime, KanaScript::Hiragana) == kana_text,
        "the ime romaji of kana, ー and marks reads back as them", kana_text, ime);
  for (const auto& [style, merged] : {std::pair{RomajiStyle::Kunrei, kKunreiMerged},
                                      std::pair{RomajiStyle::Nihon, std::u32string_view()}}) {
    const std::u32string school_text = SchoolText(data, size, merged);
    const std::u32string romaji = kana::WriteRomaji(school_text, style);
    Check(kana::ReadRomaji(romaji, style, KanaScript::Hiragana) == school_text,
          "kunrei and nihon romaji of kana read back as them", school_text, romaji);
  }

  // Hepburn reads back what it writes, but for the kana it writes alike.
  const std::u32string hepburn_text = HepburnText(data, size);
  const std::u32string hepburn = kana::WriteRomaji(hepburn_text, RomajiStyle::Hepburn);
  const std::u32string read_back =
      kana::ReadRomaji(hepburn, RomajiStyle::Hepburn, KanaScript::Hiragana);
  Check(ParticlesAsSpoken(kana::WriteRomaji(read_back, RomajiStyle::Hepburn)) ==
            ParticlesAsSpoken(hepburn),
        "hepburn romaji of kana reads back as kana that it writes alike", hepburn_text, read_back);

  const std::u32string in = TextFromBytes(data, size);
  Check(kana::ReadRomaji(in, RomajiStyle::Classic, KanaScript::Hiragana) == kana::RomaToHira(in),
        "classic reading is RomaToHira", in, kana::RomaToHira(in));
  Check(kana::WriteRomaji(in, RomajiStyle::Classic) == kana::HiraToRoma(in),
        "classic writing is HiraToRoma", in, kana::HiraToRoma(in));

  for (RomajiStyle style : {RomajiStyle::Hepburn, RomajiStyle::Ime, RomajiStyle::Kunrei,
                            RomajiStyle::Nihon, RomajiStyle::Passport}) {
    const std::u32string hiragana = kana::ReadRomaji(in, style, KanaScript::Hiragana);
    const std::u32string katakana = kana::ReadRomaji(in, style, KanaScript::Katakana);
    Check(IsScalarText(hiragana) && IsScalarText(katakana), "reading gives valid Unicode", in,
          hiragana);
    // Kana only ever replace what the rules read; everything else stays, in order.
    Check(Filter(in, [&](char32_t c) { return !ReadByStyle(c, style) && !IsKanaOut(c); }) ==
              Filter(hiragana, [&](char32_t c) { return !ReadByStyle(c, style) && !IsKanaOut(c); }),
          "reading drops nothing that the rules do not read", in, hiragana);
    Check(IsSubsequence(Filter(hiragana, [&](char32_t c) { return ReadByStyle(c, style); }),
                        Filter(in, [&](char32_t c) { return ReadByStyle(c, style); })),
          "reading adds no letter: those left are typed ones", in, hiragana);
    if (style == RomajiStyle::Ime ||
        Filter(in, [](char32_t c) { return Has(kLongVowels, c); }).empty()) {
      Check(katakana == kana::ToKatakana(hiragana),
            "to katakana is ToKatakana of the hiragana, but for long vowels", in, katakana);
    }

    const std::u32string romaji = kana::WriteRomaji(in, style);
    Check(IsScalarText(romaji), "writing gives valid Unicode", in, romaji);
    const bool printed = style == RomajiStyle::Hepburn || style == RomajiStyle::Passport;
    const std::u32string others = Filter(in, [&](char32_t c) { return !ReadByWriter(c, style); });
    Check(Filter(printed ? AsPrinted(others) : others, [](char32_t c) { return !Written(c); }) ==
              Filter(printed ? AsPrinted(romaji) : romaji,
                     [](char32_t c) { return !Written(c) && c != U'ー'; }),
          "writing keeps every other character, in order, and adds nothing else", in, romaji);
    Check(IsSubsequence(KatakanaAndTheirLongMarks(in), Filter(romaji, IsKatakanaOrLongMark)),
          "writing leaves every katakana and the ー after one as they are", in, romaji);
    // Every kana leaves a trace: without it, the romaji is not the same. (Not so in the
    // passport's Hepburn, which writes とう and と alike, "to".)
    const std::size_t probes = style == RomajiStyle::Passport ? 0 : in.size() < 24 ? in.size() : 24;
    for (std::size_t i = 0; i < probes; ++i) {
      if (!ReadByWriter(in[i], style)) continue;
      const std::u32string without = in.substr(0, i) + in.substr(i + 1);
      Check(kana::WriteRomaji(without, style) != romaji, "every kana leaves a trace", in, romaji);
    }
  }

  for (RomajiStyle style : kana::kRomajiStyles) {
    const auto [hiragana, katakana, romaji] = orv_test::ConvertInPieces(in, style);
    Check(hiragana == kana::ReadRomaji(in, style, KanaScript::Hiragana),
          "reading in pieces cut after CanCutAfterInStyle gives the whole", in, hiragana);
    Check(katakana == kana::ReadRomaji(in, style, KanaScript::Katakana),
          "reading to katakana in pieces gives the whole", in, katakana);
    Check(romaji == kana::WriteRomaji(in, style),
          "writing in pieces cut after CanCutAfterInStyle gives the whole", in, romaji);
  }
  return 0;
}
