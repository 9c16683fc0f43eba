// RomaToHira reads only the letters a–z (either case): every other character comes out as it
// went in, in order, and a text without letters comes back unchanged.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_text.h"
#include "kana/classic/roma_to_hira.h"

namespace {

constexpr char32_t kFiller = U'〓';

// What RomaToHira writes of its own: the hiragana ぁ … ゔ ("va") and the filler.
bool IsProduced(char32_t c) { return (c >= U'ぁ' && c <= U'ゔ') || c == kFiller; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  const std::u32string in = TextFromBytes(data, size);
  const std::u32string out = kana::RomaToHira(in);

  Check(IsScalarText(out), "the output is valid Unicode", in, out);
  Check(out.size() <= 3 * in.size(), "at most three characters come out per character", in, out);
  // It reads the letters a-z and A-Z and writes kana and the filler.
  CheckKeepsWhatItDoesNotRead(in, out, IsAsciiLetter, IsProduced);
  return 0;
}
