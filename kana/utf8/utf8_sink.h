#pragma once
// What the UTF-8 conversions share: their output, written through a raw pointer into a
// string that grows a slice at a time, and small unaligned loads and stores.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kana::utf8::detail {

// The string grows by kSliceBytes at a time, just before the bytes are written, so that the
// zeros that std::string::resize writes land in the cache rather than in memory by
// themselves. A writer may run up to kSlackBytes past `limit` before it calls Grow: one step
// of any conversion writes at most that much.
inline constexpr std::size_t kSliceBytes = 16384;
inline constexpr std::size_t kSlackBytes = 64;

class Sink {
 public:
  // `expected` is how many bytes the caller expects to append; the string is reserved for
  // them once, so that growing a slice at a time does not move it.
  Sink(std::string& out, std::size_t expected) : out_(out) {
    const std::size_t used = out.size();
    out.reserve(used + expected + kSlackBytes);
    Resize(used);
  }

  // Makes a further slice writable from `w`.
  void Grow() { Resize(static_cast<std::size_t>(w - out_.data())); }

  // Makes at least `bytes` (at most kSliceBytes) writable from `w`.
  void Room(std::size_t bytes) {
    if (limit + kSlackBytes - w < static_cast<std::ptrdiff_t>(bytes)) Grow();
  }

  // Gives the string the length of what was written.
  void Finish() { out_.resize(static_cast<std::size_t>(w - out_.data())); }

  char* w;      // the next byte to write
  char* limit;  // writable up to limit + kSlackBytes

 private:
  void Resize(std::size_t used) {
    out_.resize(used + kSliceBytes + kSlackBytes);
    w = out_.data() + used;
    limit = w + kSliceBytes;
  }
  std::string& out_;
};

inline std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store8(char* p, std::uint64_t v) { std::memcpy(p, &v, sizeof v); }

// The length of the UTF-8 sequence that lead byte b starts (1 for any byte below C0).
constexpr std::size_t SequenceLength(unsigned char b) {
  return 1 + static_cast<std::size_t>(b >= 0xC0) + static_cast<std::size_t>(b >= 0xE0) +
         static_cast<std::size_t>(b >= 0xF0);
}

inline bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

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

}  // namespace kana::utf8::detail
