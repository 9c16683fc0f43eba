// The dispatch for all nine From/To pairs and a missing To: each gives what its row of the
// table gives, built here from the core's own functions; and the filter's cutting rule holds,
// so converting a text in pieces cut after CanCutAfter characters gives the same result, and
// a StreamConverter fed the text's UTF-8 in slices of a few bytes gives what Convert gives.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert.h"
#include "convert/stream_converter.h"
#include "fuzz/fuzz_text.h"
#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/cut_points.h"
#include "kana/mapping/kana_mapping.h"

namespace {

using orv::Script;

std::u32string_view Strip(std::u32string_view text) {
  const auto space = [](char32_t c) { return c == U' ' || c == U'\u3000'; };
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  return text;
}

std::u32string Expected(Script from, std::optional<Script> to, std::u32string_view text) {
  const Script target = to.value_or(Script::Romaji);
  if (from == target) return std::u32string(text);
  switch (from) {
    case Script::Hiragana:
      return target == Script::Katakana ? kana::ToKatakana(text) : kana::HiraToRoma(text);
    case Script::Katakana:
      return target == Script::Hiragana ? kana::ToHiragana(Strip(text))
                                        : kana::HiraToRoma(kana::ToHiragana(text));
    case Script::Romaji:
      return target == Script::Hiragana ? kana::RomaToHira(text)
                                        : kana::ToKatakana(kana::RomaToHira(text));
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fuzz;
  const std::u32string in = TextFromBytes(data, size);
  const std::string utf8 = orv_test::Utf8(in);

  // The pieces the filter would convert one by one if it cut after every character it may.
  std::vector<std::u32string_view> pieces;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (kana::CanCutAfter(in[i])) {
      pieces.push_back(std::u32string_view(in).substr(begin, i + 1 - begin));
      begin = i + 1;
    }
  }
  pieces.push_back(std::u32string_view(in).substr(begin));

  const std::optional<Script> targets[] = {Script::Hiragana, Script::Katakana, Script::Romaji,
                                           std::nullopt};
  for (Script from : {Script::Hiragana, Script::Katakana, Script::Romaji}) {
    for (std::optional<Script> to : targets) {
      const std::u32string out = orv::Convert(from, to, in);
      Check(IsScalarText(out), "the dispatch gives valid Unicode", in, out);
      Check(out == Expected(from, to, in), "the dispatch follows its table", in, out);

      const std::u32string whole = orv::ConvertKeepingSpaces(from, to, in);
      const std::u32string_view stripped = orv::StripsEndSpaces(from, to) ? Strip(in) : in;
      Check(out == orv::ConvertKeepingSpaces(from, to, stripped),
            "Convert is ConvertKeepingSpaces after the stripping", in, out);
      std::u32string joined;
      for (std::u32string_view piece : pieces) joined += orv::ConvertKeepingSpaces(from, to, piece);
      Check(joined == whole, "converting in pieces cut after CanCutAfter gives the whole", in,
            joined);

      orv::StreamConverter stream(from, to);
      std::string streamed;
      for (std::size_t at = 0, step = 1 + size % 7;; at += step) {
        const bool last = at + step >= utf8.size();
        stream.FeedUtf8(std::string_view(utf8).substr(std::min(at, utf8.size()), step), last,
                        streamed);
        if (last) break;
      }
      Check(streamed == orv_test::Utf8(out), "the stream converter gives what Convert gives", in,
            out);
    }
  }
  Check(orv::StripEndSpaces(in) == Strip(in), "StripEndSpaces removes the end spaces", in,
        std::u32string(orv::StripEndSpaces(in)));
  return 0;
}
