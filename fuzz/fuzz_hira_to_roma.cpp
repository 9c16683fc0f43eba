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
  Check(Filter(out, IsHiraganaBlock).empty(), "no hiragana is left in the output", in, out);
  const auto other = [](char32_t c) { return !IsHiraganaBlock(c); };
  Check(IsSubsequence(Filter(in, other), out),
        "every character that is not hiragana is kept, in order", in, out);
  Check(Filter(in, [](char32_t c) { return !IsHiraganaBlock(c) && !IsProduced(c); }) ==
            Filter(out, [](char32_t c) { return !IsProduced(c); }),
        "nothing but romaji is added, nothing that is not hiragana removed", in, out);
  if (Filter(in, IsHiraganaBlock).empty())
    Check(out == in, "a text without hiragana comes back unchanged", in, out);
  return 0;
}
