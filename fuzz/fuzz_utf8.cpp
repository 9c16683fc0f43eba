// The filter's UTF-8 decoding: FindInvalidUtf8 accepts exactly the well-formed UTF-8 and
// reports where the first ill-formed sequence starts; on what it accepts, DecodeUtf8 gives
// the code points and EncodeUtf8 the same bytes back, both appending to what they are given.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "kana/utf8.h"

namespace {

// RFC 3629 read straight: a lead byte gives the length, continuation bytes are 10xxxxxx,
// and the value must need exactly that length and be a scalar value. Returns the length of
// the sequence at `i`, or 0 when it is ill-formed, and its code point in `c`.
std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& c) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len;
  if (b < 0x80) {
    c = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    len = 2;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (s.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = c << 6 | (t & 0x3F);
  }
  const char32_t smallest = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  if (c < smallest || !fuzz::IsScalarValue(c)) return 0;
  return len;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u32string expected;
  std::size_t first_bad = kana::kValidUtf8;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c;
    const std::size_t len = SequenceAt(bytes, i, c);
    if (len == 0) {
      first_bad = i;
      break;
    }
    expected.push_back(c);
    i += len;
  }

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
