#pragma once
// What the tests of the conversions on UTF-8 share: the reference's result through the shared
// codec, and the carry protocol of kana/utf8/utf8_conversions.h run on a whole text or on slices
// cut anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kana/utf8/utf8_conversions.h"
#include "tests/support/utf8_conversions.h"
#include "tests/support/utf8_reference.h"

namespace orv_test {

// The reference: the code-point function between the shared decoder and encoder.
inline std::string Expected(const Utf8Conversion& c, std::string_view in) {
  std::u32string decoded;
  ReferenceDecode(in, &decoded);
  return Utf8(c.reference(decoded));
}

// The whole text in one call; the result is appended to what `out` held.
inline std::string Whole(Utf8Direct convert, std::string_view in) {
  std::string out = "kept";
  EXPECT_EQ(convert(in, out, true), in.size());
  return out.substr(4);
}

// The text in slices of `step` bytes, cut anywhere (inside characters too), each unconsumed
// tail passed again before the next slice. A tail longer than kMaxCarryBytes fails the test
// unless `carried_whole` says that the conversion may hold that tail whole.
inline std::string Streamed(Utf8Direct convert, std::string_view in, std::size_t step,
                            bool (*carried_whole)(std::string_view) = nullptr) {
  std::string out, pending;
  std::size_t next = 0;
  for (;;) {
    const std::size_t take = std::min(step, in.size() - next);
    pending.append(in.substr(next, take));
    next += take;
    const bool last = next == in.size();
    const std::size_t used = convert(pending, out, last);
    EXPECT_LE(used, pending.size());
    if (last) {
      EXPECT_EQ(used, pending.size());
      return out;
    }
    if (carried_whole == nullptr || !carried_whole(pending)) {
      EXPECT_LE(pending.size() - used, kana::utf8::kMaxCarryBytes) << "at byte " << next;
    }
    pending.erase(0, used);
  }
}

// Every character of [first, last], each after `before` and before `after`.
inline std::string EachOf(char32_t first, char32_t last, std::u32string_view before = U"",
                          std::u32string_view after = U"") {
  std::u32string text;
  for (char32_t c = first; c <= last; ++c) {
    text += before;
    text += c;
    text += after;
  }
  return Utf8(text);
}

// `count` pieces of `pieces` in an order fixed by a small generator.
inline std::string Mixed(const std::vector<std::u32string_view>& pieces, std::size_t count,
                         std::uint32_t seed) {
  std::u32string text;
  std::uint32_t x = seed;
  for (std::size_t k = 0; k < count; ++k) {
    x = x * 1664525u + 1013904223u;
    text += pieces[(x >> 16) % pieces.size()];
  }
  return Utf8(text);
}

// `count` pieces of both lists together, as Mixed orders them.
inline std::string Mixed(const std::vector<std::u32string_view>& pieces,
                         const std::vector<std::u32string_view>& more, std::size_t count,
                         std::uint32_t seed) {
  std::vector<std::u32string_view> all = pieces;
  all.insert(all.end(), more.begin(), more.end());
  return Mixed(all, count, seed);
}

}  // namespace orv_test
