#include "kana/utf8.h"

namespace kana {
std::size_t FindInvalidUtf8(std::string_view) { return kValidUtf8; }
void DecodeUtf8(std::string_view bytes, std::u32string& out) {
  for (unsigned char c : bytes) out.push_back(c);
}
void EncodeUtf8(std::u32string_view text, std::string& out) {
  for (char32_t c : text) out.push_back(static_cast<char>(c));
}
}  // namespace kana
