// HiraToRoma reads only the hiragana ぁ … ん: every other character comes out as it went in,
// in order, and a text without hiragana comes back unchanged.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_text.h"
#include "kana/classic/hira_to_roma.h"

namespace {

// What HiraToRoma writes of its own: romaji in lower-case letters.
bool IsProduced(char32_t c) { return c >= U'a' && c <= U'z'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  const std::u32string in = TextFromBytes(data, size);
  const std::u32string out = kana::HiraToRoma(in);

  Check(IsScalarText(out), "the output is valid Unicode", in, out);
  // The longest romaji of one kana is "tsu" with the doubled letter of a っ before it.
  Check(out.size() <= 4 * in.size(), "at most four characters come out per character", in, out);
  // It reads hiragana and writes romaji.
  CheckKeepsWhatItDoesNotRead(in, out, IsHiraganaBlock, IsProduced);
  return 0;
}
