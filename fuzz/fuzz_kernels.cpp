// The fast kernels against their scalar twins: on any input, the public function (kernel,
// then the scalar code from where the kernel stopped) gives exactly what the scalar code
// gives alone. The bytes are read three ways: as UTF-8 for the codec, as a text for the
// mappings and RomaToHira's classification, and as raw 32-bit code units, values no text
// holds included, for the mappings and the classification, which take any code unit.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/utf8/kernels.h"
#include "kana/utf8/utf8.h"
#include "tests/support/letter_classes.h"

namespace {

void CheckClassification(std::u32string_view text) {
  if (orv_test::ClassifyLetters(text, false) != orv_test::ClassifyLetters(text, true)) {
    fuzz::Fail("the letter classes and pair keys equal the scalar ones", text, U"");
  }
}

void CheckText(std::u32string_view text) {
  const std::u32string katakana = kana::ToKatakana(text);
  fuzz::Check(katakana == kana::scalar::ToKatakana(text), "ToKatakana equals the scalar one", text,
              katakana);
  const std::u32string hiragana = kana::ToHiragana(text);
  fuzz::Check(hiragana == kana::scalar::ToHiragana(text), "ToHiragana equals the scalar one", text,
              hiragana);
  CheckClassification(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t invalid = kana::FindInvalidUtf8(bytes);
  const std::size_t scalar_invalid = kana::scalar::FindInvalidUtf8(bytes);
  if (invalid != scalar_invalid) {
    std::fprintf(stderr, "FindInvalidUtf8 reports %zu, the scalar check %zu\n", invalid,
                 scalar_invalid);
    std::abort();
  }

  // Decoding is compared on the well-formed part, its contract, appending to a text.
  const std::string_view valid = bytes.substr(0, invalid == kana::kValidUtf8 ? size : invalid);
  std::u32string decoded = U"x", scalar_decoded = U"x";
  kana::DecodeUtf8(valid, decoded);
  kana::scalar::DecodeUtf8(valid, scalar_decoded);
  fuzz::Check(decoded == scalar_decoded, "DecodeUtf8 equals the scalar one", scalar_decoded,
              decoded);
  std::string encoded = "x", scalar_encoded = "x";
  kana::EncodeUtf8(decoded, encoded);
  kana::scalar::EncodeUtf8(decoded, scalar_encoded);
  if (encoded != scalar_encoded) {
    fuzz::Fail("EncodeUtf8 equals the scalar one", decoded, U"");
  }

  CheckText(fuzz::TextFromBytes(data, size));
  std::u32string units(size / sizeof(char32_t), U'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * sizeof(char32_t));
  CheckText(units);
  return 0;
}
