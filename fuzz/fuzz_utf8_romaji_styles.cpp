// The romaji styles on UTF-8 equal the code-point readers and writers on any valid text, by
// the fast paths and by the scalar code alone, for every style, both directions and both kana
// scripts; and a text cut anywhere into slices, each unconsumed tail passed again before the
// next slice, converts to the same bytes, never leaving more than kMaxCarryBytes unconsumed
// unless the slice ends in a run of っ or ー.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_conversions.h"
#include "tests/support/utf8_conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckTextAndRepeated(orv_test::kRomajiStyleConversions, data, size,
                             orv_test::EndsInCarriedRun);
  return 0;
}
