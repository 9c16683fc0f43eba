#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kana {

inline constexpr std::size_t kValidUtf8 = static_cast<std::size_t>(-1);

// The byte offset of the first byte that does not belong to well-formed UTF-8 (RFC 3629:
// no overlong forms, no surrogates, nothing above U+10FFFF, no truncated sequence), or
// kValidUtf8 when every byte does. A sequence that starts well but breaks off (E3 81 at
// the end, or E3 41) is reported at its lead byte; a stray continuation byte at itself.
std::size_t FindInvalidUtf8(std::string_view bytes);

// Appends the code points of `bytes`, which must be valid UTF-8 (see FindInvalidUtf8);
// on other bytes the result is unspecified, but nothing is read outside `bytes`.
void DecodeUtf8(std::string_view bytes, std::u32string& out);

// The code point of `character`, one whole well-formed UTF-8 character, for callers that look
// at a character here and there rather than decode a text.
constexpr char32_t DecodeCharacter(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  char32_t c = lead & (0x7F >> character.size());
  for (std::size_t k = 1; k < character.size(); ++k)
    c = (c << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
  return c;
}
static_assert(DecodeCharacter("\xE3\x81\x8B") == U'\u304B' && DecodeCharacter("a") == U'a');

// Appends the UTF-8 of `text`, which must hold only Unicode scalar values.
void EncodeUtf8(std::u32string_view text, std::string& out);

}  // namespace kana
