// The conversions on UTF-8 equal the code-point conversions on any valid text, by the fast
// paths and by the scalar code alone; and a text cut anywhere into slices, each unconsumed
// tail passed again before the next slice, converts to the same bytes, never leaving more than
// kMaxCarryBytes unconsumed. On bytes that are not UTF-8 they give some result, but read and
// write nothing outside their strings: AddressSanitizer sees a write past the room that the
// output buffer gives (kana/output_buffer.h poisons the string's reserve behind it).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_conversions.h"
#include "kana/output_buffer.h"
#include "tests/support/utf8_conversions.h"

namespace {

using orv_test::kClassicConversions;
using orv_test::Utf8Conversion;
using orv_test::Utf8Direct;

// Any bytes, UTF-8 or not: a conversion consumes no more than it is given, and all of it when
// they are the last.
void CheckConsumed(Utf8Direct convert, std::string_view bytes, bool last) {
  std::string out;
  const std::size_t used = convert(bytes, out, last);
  if (used > bytes.size() || (last && used != bytes.size())) {
    std::fprintf(stderr, "%zu of %zu bytes consumed (last %d)\n", used, bytes.size(), last);
    std::abort();
  }
}

// How long the raw bytes are made, repeated, for the kernels' windows and chunks to meet the
// end of the output buffer's first slice, where the room they ask for is all there is.
constexpr std::size_t kPastOneSlice = kana::OutputBuffer<char>::kSlice * 5 / 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The raw bytes by every conversion, fast and scalar, whole and as a slice that is not the
  // last; and repeated, by the fast paths.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string repeated;
  while (size != 0 && repeated.size() < kPastOneSlice) repeated += bytes;
  for (const Utf8Conversion& c : kClassicConversions) {
    for (const bool last : {false, true}) {
      CheckConsumed(c.fast, bytes, last);
      CheckConsumed(c.scalar, bytes, last);
    }
    CheckConsumed(c.fast, repeated, true);
  }

  fuzz::CheckTextAndRepeated(kClassicConversions, data, size);
  return 0;
}
