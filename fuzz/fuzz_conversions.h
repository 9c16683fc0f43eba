#pragma once
// What the fuzz targets of the conversions on UTF-8 share: a table of conversions
// (tests/support/utf8_conversions.h) set against their code-point references on a text, whole
// by the fast paths and by the scalar code alone, and in slices cut anywhere, each unconsumed
// tail passed again before the next slice.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_conversions.h"
#include "tests/support/utf8_conversions.h"

namespace fuzz {

using orv_test::Utf8Conversion;
using orv_test::Utf8Direct;

// Whether a conversion may carry a tail whole, longer than kMaxCarryBytes.
using CarriedWhole = bool (*)(std::string_view);

// The text in slices whose lengths come from `lengths` in turn (1 … 64 bytes), cut anywhere.
inline std::string Streamed(Utf8Direct convert, std::string_view in, const std::uint8_t* lengths,
                            std::size_t count, const std::u32string& text,
                            CarriedWhole carried_whole) {
  std::string out, pending;
  std::size_t next = 0;
  for (std::size_t k = 0;; ++k) {
    const std::size_t step = count == 0 ? 7 : 1 + lengths[k % count] % 64;
    const std::size_t take = std::min(step, in.size() - next);
    pending.append(in.substr(next, take));
    next += take;
    const bool last = next == in.size();
    const std::size_t used = convert(pending, out, last);
    Check(used <= pending.size(), "a slice consumes no more than it holds", text, U"");
    if (last) {
      Check(used == pending.size(), "the last slice is consumed whole", text, U"");
      return out;
    }
    Check(pending.size() - used <= kana::utf8::kMaxCarryBytes ||
              (carried_whole != nullptr && carried_whole(pending)),
          "a slice leaves at most kMaxCarryBytes unconsumed, but for a tail carried whole", text,
          U"");
    pending.erase(0, used);
  }
}

// Every conversion on the text equals its reference, whole and in slices whose lengths the
// raw input's bytes set, however they fall.
inline void CheckText(std::span<const Utf8Conversion> conversions, const std::u32string& text,
                      const std::uint8_t* data, std::size_t size, CarriedWhole carried_whole) {
  std::string in;
  kana::EncodeUtf8(text, in);
  for (const Utf8Conversion& c : conversions) {
    std::string expected;
    kana::EncodeUtf8(c.reference(text), expected);
    std::string fast, scalar;
    Check(c.fast(in, fast, true) == in.size(), "the fast path consumes a whole text", text, U"");
    Check(c.scalar(in, scalar, true) == in.size(), "the scalar code consumes a whole text", text,
          U"");
    if (fast != expected || scalar != expected) {
      std::u32string got;
      kana::DecodeUtf8(fast != expected ? fast : scalar, got);
      Fail(fast != expected ? "the fast path equals the code-point conversion"
                            : "the scalar code equals the code-point conversion",
           text, got);
    }
    if (Streamed(c.fast, in, data, size, text, carried_whole) != expected) {
      Fail("slices with their tails carried convert as the whole text", text, U"");
    }
  }
}

// CheckText on the input's text and, as the kernels start on longer texts, on a short one
// repeated.
inline void CheckTextAndRepeated(std::span<const Utf8Conversion> conversions,
                                 const std::uint8_t* data, std::size_t size,
                                 CarriedWhole carried_whole = nullptr) {
  std::u32string text = TextFromBytes(data, size);
  CheckText(conversions, text, data, size, carried_whole);
  if (!text.empty() && text.size() < 1600) {
    const std::u32string once = text;
    while (text.size() < 1600) text += once;
    CheckText(conversions, text, data, size, carried_whole);
  }
}

}  // namespace fuzz
