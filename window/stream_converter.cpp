#include "window/stream_converter.h"

#include <algorithm>

#include "kana/cut_points.h"
#include "kana/utf8.h"

namespace orv {
namespace {

// The length of the UTF-8 sequence that starts with `lead` (1 for a byte that starts none).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Where the last character of `bytes` starts when `bytes` ends inside it, else its size.
std::size_t CompleteLength(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(size, 4); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: the lead is further back
    return SequenceLength(byte) > back ? size - back : size;
  }
  return size;
}

}  // namespace

StreamConverter::StreamConverter(Script from, std::optional<Script> to, const Options& options)
    : from_(from), to_(to), options_(options), strip_(StripsEndSpaces(from, to, options)) {}

void StreamConverter::FeedUtf8(std::string_view part, bool last, std::string& out) {
  if (!partial_.empty()) {
    // Complete the character that the last part cut off.
    const std::size_t missing =
        SequenceLength(static_cast<unsigned char>(partial_[0])) - partial_.size();
    const std::size_t taken = std::min(missing, part.size());
    partial_.append(part.substr(0, taken));
    part.remove_prefix(taken);
    if (taken < missing && !last) return;
    kana::DecodeUtf8(partial_, pending_);
    partial_.clear();
  }
  const std::size_t complete = last ? part.size() : CompleteLength(part);
  kana::DecodeUtf8(part.substr(0, complete), pending_);
  partial_.assign(part.substr(complete));
  ConvertPending(last, out);
}

void StreamConverter::Feed(std::u32string_view part, bool last, std::string& out) {
  pending_.append(part);
  ConvertPending(last, out);
}

void StreamConverter::ConvertPending(bool last, std::string& out) {
  std::size_t cut = pending_.size();
  if (!last) {
    while (cut > searched_ && !CanCutAfter(pending_[cut - 1], from_, options_)) --cut;
    if (cut == searched_) {
      // No place to cut yet: wait for more and convert a larger piece.
      searched_ = pending_.size();
      return;
    }
  }
  std::u32string_view piece(pending_.data(), cut);
  if (strip_) {
    // Spaces are removed only at the start and the end of the whole text, so leading ones go
    // while nothing else has come, and a run at the end of a piece waits until the next piece
    // shows whether text follows it. ToHiragana looks ahead only for a ﾞ or ﾟ, so converting
    // a piece without its trailing spaces changes nothing.
    if (at_start_) {
      while (!piece.empty() && kana::IsEndSpace(piece.front())) piece.remove_prefix(1);
      at_start_ = piece.empty();
    }
    std::size_t keep = piece.size();
    while (keep > 0 && kana::IsEndSpace(piece[keep - 1])) --keep;
    if (keep > 0) {
      out.append(held_);
      held_.clear();
      kana::EncodeUtf8(ConvertKeepingSpaces(from_, to_, piece.substr(0, keep), options_), out);
    }
    if (!last) kana::EncodeUtf8(piece.substr(keep), held_);
  } else {
    kana::EncodeUtf8(ConvertKeepingSpaces(from_, to_, piece, options_), out);
  }
  if (last) {
    pending_.clear();
    held_.clear();
    at_start_ = true;
  } else {
    pending_.erase(0, cut);
  }
  searched_ = pending_.size();
}

}  // namespace orv
