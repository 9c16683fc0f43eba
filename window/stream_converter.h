#pragma once
// Converts a text that arrives in parts, giving out what Convert gives for the whole text
// while holding little more than one part: each part is converted as soon as it holds a place
// where the conversions may cut it (CanCutAfter of the dispatch), and the rest waits for the
// next part.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "window/conversion_dispatch.h"

namespace orv {

class StreamConverter {
 public:
  // `options.reader`, when set, must outlive the converter.
  StreamConverter(Script from, std::optional<Script> to, const Options& options = {});

  // Takes the next part of the text, as code points, and appends to `out` the UTF-8 of the
  // converted text that no later part can change. With `last`, the text ends with this part:
  // everything left is converted and appended, and the converter is ready for a new text.
  void Feed(std::u32string_view part, bool last, std::string& out);

  // The same for a part given as UTF-8. The text must be valid UTF-8 as a whole, but a part
  // may end inside a character: its first bytes wait for the next part.
  void FeedUtf8(std::string_view part, bool last, std::string& out);

 private:
  // Converts what `pending_` holds up to its last place to cut (all of it when `last`).
  void ConvertPending(bool last, std::string& out);

  Script from_;
  std::optional<Script> to_;
  Options options_;
  bool strip_;                // the pair removes the end spaces
  std::string partial_;       // the first bytes of a character that the last part cut off
  std::u32string pending_;    // decoded and not yet converted
  std::size_t searched_ = 0;  // pending_[0, searched_) holds no place to cut
  std::string held_;          // spaces that end the text so far, as UTF-8 (strip_ only)
  bool at_start_ = true;      // nothing but spaces seen so far (strip_ only)
};

}  // namespace orv
