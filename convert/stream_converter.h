#pragma once
// Converts a text that arrives in parts, giving out what Convert gives for the whole text
// while holding little more than one part.
//
// The conversions of the kana core (kana/utf8/utf8_conversions.h: every pair in every romaji
// style, without a reader) run on the bytes as they come, one stage after another, each
// keeping the few bytes it cannot decide yet; then any text streams in bounded memory,
// whether or not it has a place to cut. Reading kanji decodes to code points and converts
// each part as soon as it holds a place where the dispatch may cut it (CanCutAfter: a line
// feed); the rest waits for the next part.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "convert/convert.h"
#include "convert/plan.h"
#include "reading/reader.h"

namespace orv {

// What a StreamConverter's text is: a whole text, converted as Convert converts it, or a piece
// from inside a longer one (cut at places CanCutAfter allows), converted as
// ConvertKeepingSpaces converts it, so that Katakana to Hiragana keeps its end spaces.
enum class TextEnds { kWholeText, kInnerPiece };

class StreamConverter {
 public:
  // `options.reader`, when set, must outlive the converter.
  StreamConverter(Script from, std::optional<Script> to, const Options& options = {},
                  TextEnds ends = TextEnds::kWholeText);

  // Takes the next part of the text, as code points, and appends to `out` the UTF-8 of the
  // converted text that no later part can change. With `last`, the text ends with this part:
  // everything left is converted and appended, and the converter is ready for a new text.
  void Feed(std::u32string_view part, bool last, std::string& out);

  // The same for a part given as UTF-8. The text must be valid UTF-8 as a whole, but a part
  // may end inside a character: its first bytes wait for the next part.
  void FeedUtf8(std::string_view part, bool last, std::string& out);

  // Takes now the memory that FeedUtf8 needs for parts of up to `part_bytes` on UTF-8, so that
  // converting them later asks for none (but for a run that waits whole for what follows it).
  void Reserve(std::size_t part_bytes);

  // Whether this converter runs on UTF-8 bytes (bounded memory for any text) rather than on
  // code points.
  bool OnUtf8() const { return on_utf8_; }

  // How many bytes its UTF-8 stages have been handed so far: the work done, which grows in
  // proportion to the text whatever it holds.
  std::size_t BytesRead() const { return bytes_read_; }

 private:
  // Converts what `pending_` holds up to its last place to cut (all of it when `last`).
  void ConvertPending(bool last, std::string& out);
  // The UTF-8 stages: `part` through each step, the last one's output appended to `out`.
  void RunSteps(std::string_view part, bool last, std::string& out);
  // Reading kanji: `part` through the reader's ReadPart, then its output through the UTF-8
  // stages after it, each behind what it left last time.
  void RunReading(std::string_view part, bool last, std::string& out);
  // Appends `converted` to `out` without the spaces at the ends of the whole text.
  void AppendStripped(std::string_view converted, bool last, std::string& out);

  Script from_;
  std::optional<Script> to_;
  Options options_;
  Plan plan_;              // the stages, whose UTF-8 functions RunSteps calls in order
  bool on_utf8_;           // every stage runs on UTF-8
  bool strip_;             // the pair removes the end spaces
  bool identity_ = false;  // the plan has no stage
  std::string carry_[2];   // bytes each stage has not consumed yet, to go before its next input
  std::size_t waiting_[2] = {};  // a long carry's size: the stage waits until its input doubles
  std::size_t bytes_read_ = 0;   // bytes handed to the stages (BytesRead)
  bool reads_ = false;           // the first stage is the reader's, streamed by RunReading
  reading::Reader::Reading reading_{};    // what the reader gives (reads_ only)
  std::string read_carry_;                // what the reader has not consumed yet (reads_ only)
  std::string stage_input_[kMostStages];  // the output of stage k - 1 that stage k has not read
  std::size_t stage_waiting_[kMostStages] = {};  // as waiting_, for those stages
  std::string converted_;     // the last stage's output before stripping (strip_ only)
  std::string encoded_;       // a code-point part as UTF-8 (UTF-8 path only)
  std::string partial_;       // the first bytes of a character that the last part cut off
  std::u32string pending_;    // decoded and not yet converted
  std::size_t searched_ = 0;  // pending_[0, searched_) holds no place to cut
  std::string held_;          // spaces that end the text so far, as UTF-8 (strip_ only)
  bool at_start_ = true;      // nothing but spaces seen so far (strip_ only)
};

}  // namespace orv
