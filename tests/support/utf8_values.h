#pragma once
// The project's own codec (kana/utf8/utf8.h, not the reference one of utf8_reference.h) as
// functions that return their result, for the codec's tests and the reading benchmarks, which
// move texts between files (UTF-8) and the reader and gold readings (code points).

#include <string>
#include <string_view>

#include "kana/utf8/utf8.h"

namespace orv_test {

inline std::u32string Decode(std::string_view bytes) {
  std::u32string text;
  kana::DecodeUtf8(bytes, text);
  return text;
}

inline std::string Encode(std::u32string_view text) {
  std::string bytes;
  kana::EncodeUtf8(text, bytes);
  return bytes;
}

}  // namespace orv_test
