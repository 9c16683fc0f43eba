#pragma once
// The output of every conversion in kana/, on code points and on UTF-8 alike: written
// through a raw pointer straight into the result string, which grows a slice at a time just
// before the slice is written, so that the zeros std::basic_string::resize writes land in
// the cache rather than in memory by themselves. Everything written stays in the string, so
// a writer may take back what it wrote last (a letter that a following kana replaces).
//
// A writer may run up to kSlack characters past `limit` before it asks for more room: one
// step of any conversion writes at most that much. Hot loops keep the write position in a
// local and hand it over only where the buffer grows.
//
// The first slice is no larger than the caller expects to write: a short text (one click of
// the window's conversion) has only that much zeroed, in the string it reserved, rather than
// a whole slice in a string moved to hold it.
//
// Under AddressSanitizer the string's reserve past limit + kSlack is poisoned while the
// buffer writes, so that a write beyond the room it gave is reported wherever it lands,
// however much capacity the string happens to have behind it.

#include <algorithm>
#include <cstddef>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_POISON_OUTPUT_RESERVE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_POISON_OUTPUT_RESERVE 1
#endif
#endif
#if defined(ORV_POISON_OUTPUT_RESERVE)
#include <sanitizer/asan_interface.h>
#endif

namespace kana {

template <typename Char>
class OutputBuffer {
 public:
  static constexpr std::size_t kSlice = 16384;
  static constexpr std::size_t kSlack = 64;

  // `expected` is how many characters the caller expects to append; the string is reserved
  // for them once, so that growing a slice at a time does not move it.
  OutputBuffer(std::basic_string<Char>& out, std::size_t expected) : out_(out) {
    const std::size_t used = out.size();
    out.reserve(used + expected + kSlack);
    Resize(used, std::min(expected, kSlice));
  }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  ~OutputBuffer() { Unpoison(); }

  // Makes a further slice writable from `w`.
  void Grow() { Resize(static_cast<std::size_t>(w - out_.data()), kSlice); }

  // Makes at least `count` (at most kSlice) characters writable from `w`.
  void Room(std::size_t count) {
    if (limit + kSlack - w < static_cast<std::ptrdiff_t>(count)) Grow();
  }

  // The same for a write position `at` that the caller keeps; returns the position to go on
  // writing at.
  Char* Room(Char* at, std::size_t count) {
    if (limit + kSlack - at >= static_cast<std::ptrdiff_t>(count)) return at;
    w = at;
    Grow();
    return w;
  }

  // Appends [first, last) at `at`, a slice at a time; returns the position after it.
  Char* Append(Char* at, const Char* first, const Char* last) {
    while (first != last) {
      const auto part = static_cast<std::size_t>(last - first) < kSlice
                            ? static_cast<std::size_t>(last - first)
                            : kSlice;
      at = Room(at, part);
      at = std::copy(first, first + part, at);
      first += part;
    }
    return at;
  }

  // How much the string holds up to `w`, and `w` set back to an earlier such length: what
  // was written after it is taken back.
  std::size_t Written() const { return static_cast<std::size_t>(w - out_.data()); }
  void Rewind(std::size_t written) { w = out_.data() + written; }

  // Gives the string the length of what was written, up to `w` or `at`.
  void Finish() {
    Unpoison();
    out_.resize(static_cast<std::size_t>(w - out_.data()));
  }
  void Finish(Char* at) {
    w = at;
    Finish();
  }

  Char* w;      // the next character to write
  Char* limit;  // writable up to limit + kSlack

 private:
  // Makes `slice` characters (and the slack) writable after the first `used`.
  void Resize(std::size_t used, std::size_t slice) {
    Unpoison();
    out_.resize(used + slice + kSlack);
    w = out_.data() + used;
    limit = w + slice;
    Poison();
  }

#if defined(ORV_POISON_OUTPUT_RESERVE)
  // The string's characters from its size to its capacity, which no writer may touch.
  void Poison() {
    reserve_ = out_.data() + out_.size();
    reserve_bytes_ = (out_.capacity() - out_.size()) * sizeof(Char);
    ASAN_POISON_MEMORY_REGION(reserve_, reserve_bytes_);
  }
  void Unpoison() {
    if (reserve_ != nullptr) ASAN_UNPOISON_MEMORY_REGION(reserve_, reserve_bytes_);
    reserve_ = nullptr;
  }
  Char* reserve_ = nullptr;
  std::size_t reserve_bytes_ = 0;
#else
  void Poison() {}
  void Unpoison() {}
#endif

  std::basic_string<Char>& out_;
};

}  // namespace kana
