/*
 * Picks the kana conversion for a pair of scripts and runs it on the text. Convert first asks
 * StripsEndSpaces whether the pair loses its outer spaces, narrows the view if so, and hands it to
 * ConvertKeepingSpaces. No state is kept between calls.
 */
#include "window/conversion_dispatch.h"

#include "kana/cut_points.h"
#include "kana/hira_to_roma.h"
#include "kana/kana_mapping.h"
#include "kana/roma_to_hira.h"

namespace orv {

std::u32string ConvertKeepingSpaces(Script from, std::optional<Script> to,
                                    std::u32string_view text) {
  // Only the Hiragana and Katakana buttons of the To group are tested; anything else is
  // the last column.
  const Script target = to == Script::Hiragana || to == Script::Katakana ? *to : Script::Romaji;
  switch (from) {
    case Script::Hiragana:
      if (target == Script::Katakana) return kana::ToKatakana(text);
      if (target == Script::Romaji) return kana::HiraToRoma(text);
      break;
    case Script::Katakana:
      if (target == Script::Hiragana) return kana::ToHiragana(text);
      // HiraToRoma is given hiragana, so katakana takes two steps.
      if (target == Script::Romaji) return kana::HiraToRoma(kana::ToHiragana(text));
      break;
    case Script::Romaji:
      if (target == Script::Hiragana) return kana::RomaToHira(text);
      if (target == Script::Katakana) return kana::ToKatakana(kana::RomaToHira(text));
      break;
  }
  // Reached when source and target are the same script, as with Romaji and an empty `to`: the text
  // is copied unchanged.
  return std::u32string(text);
}

bool StripsEndSpaces(Script from, std::optional<Script> to) {
  return from == Script::Katakana && to == Script::Hiragana;
}

// Only the view shrinks, so the result points into the caller's characters and must not outlive
// them. Text made up of end spaces alone comes back empty.
std::u32string_view StripEndSpaces(std::u32string_view text) {
  while (!text.empty() && kana::IsEndSpace(text.back())) text.remove_suffix(1);
  while (!text.empty() && kana::IsEndSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::u32string Convert(Script from, std::optional<Script> to, std::u32string_view text) {
  if (StripsEndSpaces(from, to)) text = StripEndSpaces(text);
  return ConvertKeepingSpaces(from, to, text);
}

}  // namespace orv
