#include "convert/stream_converter.h"

#include <algorithm>

#include "kana/cut_points.h"
#include "kana/styles/romaji_style.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"

namespace orv {
namespace {

constexpr std::string_view kIdeographicSpaceUtf8 = "\xE3\x80\x80";

// The size of the end space (kana::IsEndSpace) that `bytes` ends with, or 0.
std::size_t EndSpaceBefore(std::string_view bytes) {
  if (bytes.ends_with(' ')) return 1;
  if (bytes.ends_with(kIdeographicSpaceUtf8)) return kIdeographicSpaceUtf8.size();
  return 0;
}

// The size of the end space that `bytes` starts with, or 0.
std::size_t EndSpaceAfter(std::string_view bytes) {
  if (bytes.starts_with(' ')) return 1;
  if (bytes.starts_with(kIdeographicSpaceUtf8)) return kIdeographicSpaceUtf8.size();
  return 0;
}

}  // namespace

StreamConverter::StreamConverter(Script from, std::optional<Script> to, const Options& options,
                                 TextEnds ends)
    : from_(from),
      to_(to),
      options_(options),
      plan_(PlanFor(from, to, options)),
      on_utf8_(plan_.OnUtf8()),
      strip_(ends == TextEnds::kWholeText && plan_.strips_end_spaces) {
  if (plan_.count == 0) identity_ = true;
  if (options.reader != nullptr && ReadsKanji(from, options) && plan_.count > 0) {
    const Stage& first = plan_.stages[0];
    using Reading = reading::Reader::Reading;
    if (first.code_points == steps::ReadKanji) {
      reads_ = true;
      reading_ = first.script == kana::KanaScript::Katakana ? Reading::kKanjiToKatakana
                                                            : Reading::kKanjiToHiragana;
    } else if (first.code_points == steps::ReadAll) {
      reads_ = true;
      reading_ = Reading::kAll;
    } else if (first.code_points == steps::ReadApart) {
      reads_ = true;
      reading_ = first.style == kana::RomajiStyle::Classic ? Reading::kWordsApartVowels
                 : first.style == kana::RomajiStyle::Ime   ? Reading::kWordsApart
                                                           : Reading::kWordsApartCapitals;
    } else if (first.code_points == steps::ReadForHepburn) {
      reads_ = true;
      reading_ = Reading::kHepburnCapitals;
    }
    // Every stage after the reader's must run on UTF-8 for the reading to stream.
    for (std::size_t k = 1; reads_ && k < plan_.count; ++k)
      reads_ = plan_.stages[k].utf8 != nullptr;
  }
}

void StreamConverter::Reserve(std::size_t part_bytes) {
  // A stage's carry takes the next part behind it; the second stage reads what the first
  // writes, up to three bytes for one (romaji to kana).
  carry_[0].reserve(part_bytes + kana::utf8::kMaxCarryBytes);
  if (plan_.count == 2) carry_[1].reserve(3 * part_bytes + kana::utf8::kMaxCarryBytes);
}

void StreamConverter::RunReading(std::string_view part, bool last, std::string& out) {
  std::string_view in = part;
  if (!read_carry_.empty()) {
    read_carry_.append(part);
    in = read_carry_;
  }
  std::string& first_out = plan_.count > 1 ? stage_input_[1] : out;
  const std::size_t used = options_.reader->ReadPart(reading_, in, first_out, last);
  if (in.data() == read_carry_.data()) {
    read_carry_.erase(0, used);
  } else {
    read_carry_.assign(in.substr(used));
  }
  for (std::size_t k = 1; k < plan_.count; ++k) {
    std::string& input = stage_input_[k];
    // As in RunSteps, a long carry is read again only once its input has doubled.
    if (!last && input.size() < 2 * stage_waiting_[k]) continue;
    const Stage& stage = plan_.stages[k];
    std::string& sink = k + 1 < plan_.count ? stage_input_[k + 1] : out;
    bytes_read_ += input.size();
    input.erase(0, stage.utf8(input, sink, last, stage));
    stage_waiting_[k] = input.size() > kana::utf8::kMaxCarryBytes ? input.size() : 0;
  }
}

void StreamConverter::FeedUtf8(std::string_view part, bool last, std::string& out) {
  if (reads_) {
    RunReading(part, last, out);
    return;
  }
  if (OnUtf8()) {
    RunSteps(part, last, out);
    return;
  }
  if (!partial_.empty()) {
    // Complete the character that the last part cut off.
    const std::size_t missing =
        kana::utf8::SequenceLength(static_cast<unsigned char>(partial_[0])) - partial_.size();
    const std::size_t taken = std::min(missing, part.size());
    partial_.append(part.substr(0, taken));
    part.remove_prefix(taken);
    if (taken < missing && !last) return;
    kana::DecodeUtf8(partial_, pending_);
    partial_.clear();
  }
  const std::size_t complete = last ? part.size() : kana::utf8::WholeCharactersEnd(part);
  kana::DecodeUtf8(part.substr(0, complete), pending_);
  partial_.assign(part.substr(complete));
  ConvertPending(last, out);
}

void StreamConverter::Feed(std::u32string_view part, bool last, std::string& out) {
  if (reads_) {
    encoded_.clear();
    kana::EncodeUtf8(part, encoded_);
    RunReading(encoded_, last, out);
    return;
  }
  if (OnUtf8()) {
    encoded_.clear();
    kana::EncodeUtf8(part, encoded_);
    RunSteps(encoded_, last, out);
    return;
  }
  pending_.append(part);
  ConvertPending(last, out);
}

static_assert(kMostUtf8Stages == 2, "RunSteps carries the bytes of two stages");

void StreamConverter::RunSteps(std::string_view part, bool last, std::string& out) {
  std::string& sink = strip_ ? converted_ : out;
  if (strip_) converted_.clear();
  if (identity_) {
    sink.append(part);
  } else {
    // The first stage reads the part itself, behind the bytes it left last time if any; a
    // second stage reads its own buffer, where the first stage appends behind its leftovers.
    // A stage that left more than kMaxCarryBytes (a run that waits whole for what follows
    // it, as a run of っ does) reads it again only once as many bytes again have come, so
    // that however long the run, each byte is read a bounded number of times.
    std::string_view in = part;
    if (!carry_[0].empty()) {
      carry_[0].append(part);
      in = carry_[0];
    }
    if (last || in.size() >= 2 * waiting_[0]) {
      const Stage& first = plan_.stages[0];
      bytes_read_ += in.size();
      const std::size_t used = first.utf8(in, plan_.count == 2 ? carry_[1] : sink, last, first);
      if (in.data() == carry_[0].data()) {
        carry_[0].erase(0, used);
      } else {
        carry_[0].assign(in.substr(used));
      }
      waiting_[0] = carry_[0].size() > kana::utf8::kMaxCarryBytes ? carry_[0].size() : 0;
    } else if (in.data() != carry_[0].data()) {
      carry_[0].assign(in);
    }
    if (plan_.count == 2 && (last || carry_[1].size() >= 2 * waiting_[1])) {
      const Stage& second = plan_.stages[1];
      bytes_read_ += carry_[1].size();
      carry_[1].erase(0, second.utf8(carry_[1], sink, last, second));
      waiting_[1] = carry_[1].size() > kana::utf8::kMaxCarryBytes ? carry_[1].size() : 0;
    }
  }
  if (strip_) AppendStripped(converted_, last, out);
}

void StreamConverter::AppendStripped(std::string_view converted, bool last, std::string& out) {
  // Spaces are removed only at the start and the end of the whole text, so leading ones go
  // while nothing else has come, and a run at the end of what came out waits until more
  // shows whether text follows it. ToHiragana leaves every space as it is and turns nothing
  // else into one, so removing them from its output is removing them from its input.
  if (at_start_) {
    while (const std::size_t space = EndSpaceAfter(converted)) converted.remove_prefix(space);
    at_start_ = converted.empty();
  }
  std::size_t keep = converted.size();
  while (const std::size_t space = EndSpaceBefore(converted.substr(0, keep))) keep -= space;
  if (keep > 0) {
    out.append(held_);
    held_.clear();
    out.append(converted.substr(0, keep));
  }
  if (last) {
    held_.clear();
    at_start_ = true;
  } else {
    held_.append(converted.substr(keep));
  }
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
    // As AppendStripped; ToHiragana looks ahead only for a ﾞ or ﾟ, so converting a piece
    // without its trailing spaces changes nothing.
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
