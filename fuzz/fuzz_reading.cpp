// The reading layer never loses a character: every character of the input that is neither
// kanji nor kana, nor part of a number that was read (digits and their separators, read with a
// counter: 3本 さんぼん), comes out in the same order, whatever the analyser makes of the words
// around it, and a text without kanji and digits comes out of ReadKanji as it went in.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "kana/utf8/utf8.h"
#include "reading/reader.h"

namespace {

// What a byte stands for after a first byte 0 (any other input is read as UTF-8): kanji, kana and
// everything that may sit between words in a real text, including what the analyser never sees.
constexpr std::u32string_view kPalette =
    U"東京行来日本語食飲水雨人年月時間会社学生先今何私駅三五冊匹々十百千万億兆一四分円歳"
    U"のはへをがてにますしたいでかっょー"
    U"コーヒパンスヴァｱｲﾞ"
    U"aZ09９Ａ 　\t\n\r😀、。「」！?-\u0301\u200D\uFEFF\x01\x7F"
    U"1234567,.，．つヶか";

std::u32string TextFrom(const std::uint8_t* data, std::size_t size) {
  // A few bytes give a NUL, a lone surrogate or a code beyond Unicode, which the layer copies
  // through untouched as well.
  return fuzz::TextFromPalette(data, size, kPalette, [](std::uint8_t b, char32_t c) -> char32_t {
    return b == 0xFD ? U'\0' : b == 0xFE ? 0xD800 : b == 0xFF ? 0x110000 : c;
  });
}

bool IsKanjiOrKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F) ||
         (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' || c == U'〆' || c == U'〇';
}
bool IsKanji(char32_t c) {
  return IsKanjiOrKana(c) && !(c >= 0x3041 && c <= 0x30FF) && !(c >= 0xFF66 && c <= 0xFF9F);
}

bool IsNumberPart(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９') || c == U',' || c == U'，' ||
         c == U'.' || c == U'．';
}

// Whether `out` is `in` with only characters of numbers left out: a number read with its
// counter leaves its digits and separators out, and nothing else may go missing or move.
bool KeepsAllButNumbers(std::u32string_view in, std::u32string_view out) {
  std::size_t o = 0;
  for (char32_t c : in) {
    if (o < out.size() && out[o] == c) {
      ++o;
    } else if (!IsNumberPart(c)) {
      return false;
    }
  }
  return o == out.size();
}

std::unique_ptr<reading::Reader> reader;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string why;
  reader = reading::Reader::Open(&why);
  if (!reader) {
    std::fprintf(stderr, "fuzz_reading: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  const std::u32string in = TextFrom(data, size);
  const auto other = [](char32_t c) { return !IsKanjiOrKana(c); };
  const auto other_not_blank = [](char32_t c) { return !IsKanjiOrKana(c) && c != U' '; };
  const std::u32string rest = Filter(in, other);

  const std::u32string hira = reader->ReadKanji(in, reading::Kana::Hiragana);
  Check(KeepsAllButNumbers(rest, Filter(hira, other)),
        "ReadKanji to hiragana keeps every other character, in order", in, hira);
  const std::u32string kata = reader->ReadKanji(in, reading::Kana::Katakana);
  Check(KeepsAllButNumbers(rest, Filter(kata, other)),
        "ReadKanji to katakana keeps every other character, in order", in, kata);
  if (Filter(in, IsKanji).empty() && Filter(in, IsNumberPart).empty()) {
    Check(hira == in && kata == in, "ReadKanji leaves a text without kanji and digits as it is", in,
          hira);
  }
  const std::u32string all = reader->ReadAll(in);
  Check(KeepsAllButNumbers(rest, Filter(all, other)),
        "ReadAll keeps every other character, in order", in, all);
  const std::u32string pronounced = reader->ReadForHepburn(in);
  Check(KeepsAllButNumbers(Filter(in, other_not_blank), Filter(pronounced, other_not_blank)),
        "ReadForHepburn keeps every other character, in order, adding only blanks", in, pronounced);
  for (const auto apart :
       {reading::Reader::Reading::kWordsApart, reading::Reader::Reading::kWordsApartVowels}) {
    const std::u32string words = reader->Read(apart, in);
    Check(KeepsAllButNumbers(Filter(in, other_not_blank), Filter(words, other_not_blank)),
          "The words apart keep every other character, in order, adding only blanks", in, words);
  }
  // In parts, as the stream converter feeds it, the text reads as a whole.
  std::string utf8, whole, parts, carry;
  kana::EncodeUtf8(
      Filter(in, [](char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }), utf8);
  reader->ReadPart(reading::Reader::Reading::kHepburn, utf8, whole, true);
  for (std::size_t at = 0; at < utf8.size(); at += 5) {
    carry.append(utf8, at, 5);
    carry.erase(0, reader->ReadPart(reading::Reader::Reading::kHepburn, carry, parts,
                                    at + 5 >= utf8.size()));
  }
  Check(utf8.empty() || parts == whole, "A text read in parts reads as the whole", in, {});
  return 0;
}
