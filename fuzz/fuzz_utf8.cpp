// The filter's UTF-8 decoding: FindInvalidUtf8 accepts exactly the well-formed UTF-8 and
// reports where the first ill-formed sequence starts; on what it accepts, DecodeUtf8 gives
// the code points and EncodeUtf8 the same bytes back, both appending to what they are given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "kana/utf8/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // RFC 3629 read straight, one sequence at a time.
  std::u32string expected;
  const std::size_t first_bad = orv_test::ReferenceDecode(bytes, &expected);

  const std::size_t reported = kana::FindInvalidUtf8(bytes);
  if (reported != first_bad) {
    std::fprintf(stderr, "FindInvalidUtf8 reports %zu, the first ill-formed sequence is at %zu\n",
                 reported, first_bad);
    std::abort();
  }
  const std::string_view valid = bytes.substr(0, first_bad == kana::kValidUtf8 ? size : first_bad);
  if (first_bad != kana::kValidUtf8 && kana::FindInvalidUtf8(valid) != kana::kValidUtf8) {
    std::fprintf(stderr, "the part before the first bad byte is reported invalid\n");
    std::abort();
  }

  std::u32string decoded = U"x";
  kana::DecodeUtf8(valid, decoded);
  fuzz::Check(decoded == U"x" + expected, "DecodeUtf8 appends the code points", expected, decoded);
  std::string encoded = "x";
  kana::EncodeUtf8(expected, encoded);
  if (encoded != "x" + std::string(valid)) {
    std::fprintf(stderr, "EncodeUtf8 does not give the bytes back\n");
    std::abort();
  }

  // Decoding what the check rejects is outside DecodeUtf8's contract, but must stay in bounds.
  std::u32string rest;
  kana::DecodeUtf8(bytes, rest);
  return 0;
}
