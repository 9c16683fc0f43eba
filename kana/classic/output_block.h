#pragma once
// The output block that RomaToHira and HiraToRoma write through: characters are gathered in a
// block on the stack and appended to the result string a block at a time, so that a character
// costs a store, not a call to append. The write position stays with the caller, in a local
// that the compiler keeps in a register across the loop: each call takes it and returns it.

#include <algorithm>
#include <cstddef>
#include <string>

namespace kana {

class OutputBlock {
 public:
  static constexpr std::size_t kSize = 512;

  explicit OutputBlock(std::u32string& out) : out_(out) {}
  OutputBlock(const OutputBlock&) = delete;
  OutputBlock& operator=(const OutputBlock&) = delete;

  // The write position of an empty block.
  char32_t* Start() { return block_; }

  // The write position `w`, or the start again after appending the block to the string, so
  // that at least `count` characters (count ≤ kSize) fit from the position returned.
  char32_t* Room(char32_t* w, std::size_t count) {
    if (static_cast<std::size_t>(block_ + kSize - w) < count) return Flush(w);
    return w;
  }

  // Appends [first, last) at `w` and returns the position after it; a run longer than half a
  // block goes to the string directly.
  char32_t* Append(char32_t* w, const char32_t* first, const char32_t* last) {
    const auto length = static_cast<std::size_t>(last - first);
    if (length > kSize / 2) {
      w = Flush(w);
      out_.append(first, length);
      return w;
    }
    return std::copy(first, last, Room(w, length));
  }

  // Removes the last character written before `w`, from the block or, just after a flush,
  // from the string; returns the new write position.
  char32_t* DropLast(char32_t* w) {
    if (w != block_) return w - 1;
    out_.pop_back();
    return w;
  }

  // Appends the block's characters before `w` to the string; returns the start. The
  // caller's last call.
  char32_t* Flush(char32_t* w) {
    out_.append(block_, w);
    return block_;
  }

 private:
  std::u32string& out_;
  char32_t block_[kSize];
};

}  // namespace kana
