// The katakana and hiragana mappings change only kana, are idempotent, and the katakana
// mapping followed by the hiragana mapping gives back any text of full-width hiragana.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_text.h"
#include "kana/mapping/kana_mapping.h"

namespace {

constexpr char32_t kBlockDistance = U'ァ' - U'ぁ';

// The hiragana that have a katakana of the same sound: ぁ … ゖ, ゝ ゞ.
bool IsMappedHiragana(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || c == U'ゝ' || c == U'ゞ'; }

// The katakana that have a hiragana: full width ァ … ヶ, ヽ ヾ, and half width ｦ … ﾝ.
bool IsMappedKatakana(char32_t c) {
  return (c >= U'ァ' && c <= U'ヶ') || c == U'ヽ' || c == U'ヾ' || (c >= U'ｦ' && c <= U'ﾝ');
}

// Anything a mapping may touch or produce: both kana blocks and the half-width kana with
// their voicing marks.
bool IsKanaLike(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= U'ｦ' && c <= U'ﾟ'); }

// Characters 0 … 87 of a text of full-width hiragana: ぁ … ゖ, then ゝ ゞ.
char32_t HiraganaOf(char32_t c) {
  const char32_t n = c % 88;
  return n < 86 ? U'ぁ' + n : U'ゝ' + (n - 86);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  const std::u32string in = TextFromBytes(data, size);

  const std::u32string kata = kana::ToKatakana(in);
  Check(IsScalarText(kata), "ToKatakana gives valid Unicode", in, kata);
  Check(kata.size() == in.size(), "ToKatakana maps one character to one", in, kata);
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char32_t expected = IsMappedHiragana(in[i]) ? in[i] + kBlockDistance : in[i];
    Check(kata[i] == expected, "ToKatakana changes only hiragana, each to its katakana", in, kata);
  }
  Check(kana::ToKatakana(kata) == kata, "ToKatakana is idempotent", in, kata);

  const std::u32string hira = kana::ToHiragana(in);
  Check(IsScalarText(hira), "ToHiragana gives valid Unicode", in, hira);
  Check(hira.size() <= in.size(), "ToHiragana never lengthens a text", in, hira);
  Check(Filter(hira, IsMappedKatakana).empty(), "ToHiragana leaves no katakana it can map", in,
        hira);
  const auto not_kana = [](char32_t c) { return !IsKanaLike(c); };
  Check(Filter(in, not_kana) == Filter(hira, not_kana),
        "ToHiragana keeps every character that is not kana, in order", in, hira);
  Check(kana::ToHiragana(hira) == hira, "ToHiragana is idempotent", in, hira);

  std::u32string hiragana_text = in;
  for (char32_t& c : hiragana_text) c = HiraganaOf(c);
  const std::u32string back = kana::ToHiragana(kana::ToKatakana(hiragana_text));
  Check(back == hiragana_text, "ToHiragana(ToKatakana(hiragana)) gives the hiragana back",
        hiragana_text, back);

  // The same holds with any characters that are not katakana among the hiragana.
  const std::u32string mixed = Filter(in, [](char32_t c) {
    return !(c >= 0x30A0 && c <= 0x30FF) && !(c >= 0xFF61 && c <= 0xFF9F);
  });
  const std::u32string mixed_back = kana::ToHiragana(kana::ToKatakana(mixed));
  Check(mixed_back == mixed, "the round trip keeps a text without katakana", mixed, mixed_back);
  return 0;
}
