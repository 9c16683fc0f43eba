/*
 * Converts text between scripts by asking PlanFor for the stages and running them on code points,
 * with the stripping of end spaces kept as a step of its own in front.
 */
#include "convert/convert.h"

#include "convert/plan.h"
#include "kana/cut_points.h"
#include "kana/styles/romaji_style.h"

namespace orv {

bool ReadsKanji(Script from, const Options& options) {
  return options.reader != nullptr && from != Script::Romaji;
}

std::u32string ConvertKeepingSpaces(Script from, std::optional<Script> to, std::u32string_view text,
                                    const Options& options) {
  return RunOnCodePoints(PlanFor(from, to, options), text, options.reader);
}

bool StripsEndSpaces(Script from, std::optional<Script> to, const Options& options) {
  return PlanFor(from, to, options).strips_end_spaces;
}

bool CanCutAfter(char32_t c, Script from, const Options& options) {
  // The reader is asked about first: with one in use, the style has no say in where a cut may go.
  if (ReadsKanji(from, options)) return c == U'\n';
  if (options.style == kana::RomajiStyle::Classic) return kana::CanCutAfter(c);
  return kana::CanCutAfterInStyle(c, options.style);
}

std::u32string_view StripEndSpaces(std::u32string_view text) {
  while (!text.empty() && kana::IsEndSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && kana::IsEndSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::u32string Convert(Script from, std::optional<Script> to, std::u32string_view text,
                       const Options& options) {
  // From Katakana to Hiragana without a reader, " カ " is narrowed to "カ" here and comes out as
  // "か".
  if (StripsEndSpaces(from, to, options)) text = StripEndSpaces(text);
  return ConvertKeepingSpaces(from, to, text, options);
}

}  // namespace orv
