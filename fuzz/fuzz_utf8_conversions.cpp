// The conversions on UTF-8 equal the code-point conversions on any valid text, by the fast
// paths and by the scalar code alone; and a text cut anywhere into slices, each unconsumed
// tail passed again before the next slice, converts to the same bytes, never leaving more than
// kMaxCarryBytes unconsumed. On bytes that are not UTF-8 they give some result, but read and
// write nothing outside their strings: AddressSanitizer sees a write past the room that the
// output buffer gives (kana/output_buffer.h poisons the string's reserve behind it).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_text.h"
#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/output_buffer.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_conversions.h"

namespace {

using Direct = std::size_t (*)(std::string_view, std::string&, bool);
using Reference = std::u32string (*)(std::u32string_view);

struct Conversion {
  Direct fast;
  Direct scalar;
  Reference reference;
};

const Conversion kConversions[] = {
    {kana::utf8::RomaToHira, kana::utf8::scalar::RomaToHira, kana::RomaToHira},
    {kana::utf8::HiraToRoma, kana::utf8::scalar::HiraToRoma, kana::HiraToRoma},
    {kana::utf8::ToKatakana, kana::utf8::scalar::ToKatakana, kana::ToKatakana},
    {kana::utf8::ToHiragana, kana::utf8::scalar::ToHiragana, kana::ToHiragana},
};

// The text in slices whose lengths come from `lengths` in turn (1 … 64 bytes), cut anywhere.
std::string Streamed(Direct convert, std::string_view in, const std::uint8_t* lengths,
                     std::size_t count, const std::u32string& text) {
  std::string out, pending;
  std::size_t next = 0;
  for (std::size_t k = 0;; ++k) {
    const std::size_t step = count == 0 ? 7 : 1 + lengths[k % count] % 64;
    const std::size_t take = std::min(step, in.size() - next);
    pending.append(in.substr(next, take));
    next += take;
    const bool last = next == in.size();
    const std::size_t used = convert(pending, out, last);
    fuzz::Check(used <= pending.size(), "a slice consumes no more than it holds", text, U"");
    if (last) {
      fuzz::Check(used == pending.size(), "the last slice is consumed whole", text, U"");
      return out;
    }
    fuzz::Check(pending.size() - used <= kana::utf8::kMaxCarryBytes,
                "a slice leaves at most kMaxCarryBytes unconsumed", text, U"");
    pending.erase(0, used);
  }
}

void CheckText(const std::u32string& text, const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  std::string in;
  kana::EncodeUtf8(text, in);
  for (const Conversion& c : kConversions) {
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
    // The raw input's bytes, however they fall, set the slice lengths.
    if (Streamed(c.fast, in, data, size, text) != expected) {
      Fail("slices with their tails carried convert as the whole text", text, U"");
    }
  }
}

// Any bytes, UTF-8 or not: a conversion consumes no more than it is given, and all of it when
// they are the last.
void CheckConsumed(Direct convert, std::string_view bytes, bool last) {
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
  for (const Conversion& c : kConversions) {
    for (const bool last : {false, true}) {
      CheckConsumed(c.fast, bytes, last);
      CheckConsumed(c.scalar, bytes, last);
    }
    CheckConsumed(c.fast, repeated, true);
  }

  std::u32string text = fuzz::TextFromBytes(data, size);
  CheckText(text, data, size);
  // The kernels start on texts of a kilobyte or more: a short input is also taken repeated.
  if (!text.empty() && text.size() < 1600) {
    const std::u32string once = text;
    while (text.size() < 1600) text += once;
    CheckText(text, data, size);
  }
  return 0;
}
