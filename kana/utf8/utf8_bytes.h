#pragma once
// What the UTF-8 code needs to know of a byte's place in a character, in one place: the
// length a lead byte starts, continuation bytes, where the character that holds a byte
// starts, where the last whole character of a slice ends; and small unaligned loads and
// stores.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kana::utf8 {

// The length of the UTF-8 sequence that lead byte b starts (1 for any byte below C0).
constexpr std::size_t SequenceLength(unsigned char b) {
  return 1 + static_cast<std::size_t>(b >= 0xC0) + static_cast<std::size_t>(b >= 0xE0) +
         static_cast<std::size_t>(b >= 0xF0);
}

// Whether b is a continuation byte, 10xxxxxx.
constexpr bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The start of the character that holds byte i of s (i itself when it starts one).
inline std::size_t CharacterStart(const unsigned char* s, std::size_t i) {
  while (i > 0 && IsContinuation(s[i])) --i;
  return i;
}

// The end of the last whole character of s[0, n), which may end inside one: a slice of a
// valid text, cut anywhere.
inline std::size_t WholeCharactersEnd(const unsigned char* s, std::size_t n) {
  if (n == 0) return 0;
  const std::size_t start = CharacterStart(s, n - 1);
  return n - start >= SequenceLength(s[start]) ? n : start;
}
inline std::size_t WholeCharactersEnd(std::string_view bytes) {
  return WholeCharactersEnd(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Eight bytes read or written without caring for alignment; compilers make each one move.
inline std::uint64_t Load8(const void* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store8(void* p, std::uint64_t v) { std::memcpy(p, &v, sizeof v); }

}  // namespace kana::utf8
