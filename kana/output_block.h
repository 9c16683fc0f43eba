#pragma once
// The output block that RomaToHira and HiraToRoma write through: characters are gathered in a
// block on the stack and appended to the result string a block at a time, so that a character
// costs a store, not a call to append.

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

  // Where the next characters go, with room for at least `count` of them (count ≤ kSize);
  // the caller writes them and passes the end of what it wrote to Commit.
  char32_t* Room(std::size_t count) {
    if (static_cast<std::size_t>(block_ + kSize - end_) < count) Flush();
    return end_;
  }
  void Commit(char32_t* end) { end_ = end; }

  // Appends [first, last); a run longer than half a block goes to the string directly.
  void Append(const char32_t* first, const char32_t* last) {
    const auto length = static_cast<std::size_t>(last - first);
    if (length > kSize / 2) {
      Flush();
      out_.append(first, length);
      return;
    }
    end_ = std::copy(first, last, Room(length));
  }

  // Removes the last character written, from the block or, just after a flush, the string.
  void DropLast() {
    if (end_ != block_) {
      --end_;
    } else {
      out_.pop_back();
    }
  }

  // Appends what the block holds to the string; the caller's last call.
  void Flush() {
    out_.append(block_, end_);
    end_ = block_;
  }

 private:
  std::u32string& out_;
  char32_t block_[kSize];
  char32_t* end_ = block_;
};

}  // namespace kana
