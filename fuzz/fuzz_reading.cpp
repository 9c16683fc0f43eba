// The reading layer never loses a character: every character of the input that is neither
// kanji nor kana comes out in the same order, whatever the analyser makes of the words around
// it, and a text without kanji comes out of ReadKanji as it went in.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "reading/reader.h"

namespace {

// What a byte stands for after a first byte 0 (any other input is read as UTF-8): kanji, kana and
// everything that may sit between words in a real text, including what the analyser never sees.
constexpr std::u32string_view kPalette =
    U"東京行来日本語食飲水雨人年月時間会社学生先今何私駅三五冊匹々"
    U"のはへをがてにますしたいでかっょー"
    U"コーヒパンスヴァｱｲﾞ"
    U"aZ09９Ａ 　\t\n\r😀、。「」！?-\u0301\u200D\uFEFF\x01\x7F";

std::u32string TextFrom(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || data[0] != 0) return fuzz::TextFromBytes(data, size);
  std::u32string text;
  text.reserve(size + 1);
  for (std::size_t i = 1; i < size; ++i) {
    const std::uint8_t b = data[i];
    // A few bytes give a NUL, a lone surrogate or a code beyond Unicode, which the layer
    // copies through untouched as well.
    text.push_back(b == 0xFD   ? U'\0'
                   : b == 0xFE ? 0xD800
                   : b == 0xFF ? 0x110000
                               : kPalette[b % kPalette.size()]);
  }
  return text;
}

bool IsKanjiOrKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F) ||
         (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' || c == U'〆' || c == U'〇';
}
bool IsKanji(char32_t c) {
  return IsKanjiOrKana(c) && !(c >= 0x3041 && c <= 0x30FF) && !(c >= 0xFF66 && c <= 0xFF9F);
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
  Check(Filter(hira, other) == rest, "ReadKanji to hiragana keeps every other character, in order",
        in, hira);
  const std::u32string kata = reader->ReadKanji(in, reading::Kana::Katakana);
  Check(Filter(kata, other) == rest, "ReadKanji to katakana keeps every other character, in order",
        in, kata);
  if (Filter(in, IsKanji).empty()) {
    Check(hira == in && kata == in, "ReadKanji leaves a text without kanji as it is", in, hira);
  }
  const std::u32string all = reader->ReadAll(in);
  Check(Filter(all, other) == rest, "ReadAll keeps every other character, in order", in, all);
  const std::u32string pronounced = reader->ReadForHepburn(in);
  Check(Filter(pronounced, other_not_blank) == Filter(in, other_not_blank),
        "ReadForHepburn keeps every other character, in order, adding only blanks", in, pronounced);
  return 0;
}
