#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kana/styles/romaji_style.h"

namespace reading {
class Reader;
}

namespace orv {

// The scripts of the From and To groups, by their button index.
enum class Script { Hiragana = 0, Katakana = 1, Romaji = 2 };

// The choices beside From and To. With the defaults, every conversion is the table below.
struct Options {
  // How the romaji side of a conversion is read or written; Hiragana and Katakana to each
  // other ignore it.
  kana::RomajiStyle style = kana::RomajiStyle::Classic;
  // When set and From is Hiragana or Katakana, the text is taken as ordinary Japanese
  // writing, kanji included, whichever of the two From is: every word comes out in the To
  // script, read by the analyser (see ReadingConversion below). Romaji ignores it.
  reading::Reader* reader = nullptr;
};

// What "Convert it!" shows for `text` converted from `from` to `to`. A missing `to` is
// treated as Romaji (the window never tests the Romaji button of the To group).
//
//   From \ To   Hiragana              Katakana                Romaji or none
//   Hiragana    unchanged             ToKatakana              HiraToRoma
//   Katakana    strip, ToHiragana     unchanged               HiraToRoma(ToHiragana)
//   Romaji      RomaToHira            ToKatakana(RomaToHira)  unchanged
//
// "strip" removes the plain and ideographic spaces (U+0020, U+3000, kana::IsEndSpace) at
// both ends; no other pair removes anything.
//
// A romaji style other than classic replaces RomaToHira by kana::ReadRomaji and HiraToRoma by
// kana::WriteRomaji in that style. With a reader, From Hiragana or Katakana reads the text
// first and nothing is stripped:
//
//   To Hiragana   ToHiragana of the text with its kanji words read in hiragana
//   To Katakana   ToKatakana of the text with its kanji words read in katakana
//   To Romaji     hepburn: the pronunciation, words apart, particles は へ を as wa e o,
//                 long vowels only where the pronunciation has them (WriteHepburnFrom-
//                 Pronunciation); passport: the same without macrons (WritePassportFrom-
//                 Pronunciation); classic and ime: every word's reading as it is, written
//                 in that style
//
// PlanFor in convert/plan.h states this table once, as the stages that run; Convert and the
// StreamConverter both walk it.
std::u32string Convert(Script from, std::optional<Script> to, std::u32string_view text,
                       const Options& options = {});

// The table above without the stripping: Convert equals StripEndSpaces followed by this
// whenever StripsEndSpaces(from, to, options) holds, and equals this otherwise.
std::u32string ConvertKeepingSpaces(Script from, std::optional<Script> to, std::u32string_view text,
                                    const Options& options = {});

// Whether Convert removes the spaces at both ends (Katakana to Hiragana without a reader).
bool StripsEndSpaces(Script from, std::optional<Script> to, const Options& options = {});

// Whether the reader takes part in converting from `from` with these options.
bool ReadsKanji(Script from, const Options& options);

// Whether a text may be cut right after `c` and its pieces converted one by one with the same
// result as the whole: for the conversions of the kana core where no rule of the chosen
// style looks across `c`, and with a reader only after a line feed (the analyser reads a
// line as a whole).
bool CanCutAfter(char32_t c, Script from, const Options& options);

// `text` without its leading and trailing plain and ideographic spaces.
std::u32string_view StripEndSpaces(std::u32string_view text);

}  // namespace orv
