/*
 * Walks a byte string one character at a time and copies it, writing as \xNN each character that a
 * terminal must not get raw and each byte that starts no valid character. A bad byte uses up only
 * itself, so the scan resumes at the very next byte.
 */
#include "app/escape.h"

#include "kana/utf8/utf8.h"

namespace filter {

namespace {

// The length of the valid UTF-8 character at the start of `bytes`, or 0 when there is none.
std::size_t CharacterLength(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // A stray continuation byte (0x80 to 0xBF) counts as 2 here; the validity check below rejects
  // it.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length > bytes.size()) return 0;
  return kana::FindInvalidUtf8(bytes.substr(0, length)) == kana::kValidUtf8 ? length : 0;
}

bool ShownAsBytes(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == U'\\' || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

void AppendEscapedByte(char byte, std::string& out) {
  constexpr char kHex[] = "0123456789ABCDEF";
  // Unsigned, because a negative char would index outside kHex.
  const auto value = static_cast<unsigned char>(byte);
  out += "\\x";
  out += kHex[value >> 4];
  out += kHex[value & 0xF];
}

}  // namespace

std::string Escaped(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = CharacterLength(bytes);
    if (length == 0) {
      AppendEscapedByte(bytes[0], out);
      bytes.remove_prefix(1);
      continue;
    }
    const std::string_view character = bytes.substr(0, length);
    if (ShownAsBytes(kana::DecodeCharacter(character))) {
      // U+202E, for example, comes out as \xE2\x80\xAE.
      for (const char byte : character) AppendEscapedByte(byte, out);
    } else {
      out += character;
    }
    bytes.remove_prefix(length);
  }
  return out;
}

}  // namespace filter
