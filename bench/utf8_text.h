#pragma once
// The texts of the reading benchmarks between UTF-8 (files, the peers' output) and code points
// (the reader and the gold readings), by the project's own codec.

#include <string>
#include <string_view>

#include "kana/utf8/utf8.h"

namespace bench {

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

}  // namespace bench
