#include "convert/convert.h"

#include "kana/classic/hira_to_roma.h"
#include "kana/classic/roma_to_hira.h"
#include "kana/cut_points.h"
#include "kana/mapping/kana_mapping.h"
#include "kana/styles/latin_marks.h"
#include "kana/styles/romaji_style.h"
#include "reading/reader.h"

namespace orv {
namespace {

// Only the Hiragana and Katakana buttons of the To group are tested; anything else is the
// last column.
Script Target(std::optional<Script> to) {
  return to == Script::Hiragana || to == Script::Katakana ? *to : Script::Romaji;
}

std::u32string ReadAndConvert(Script target, std::u32string_view text, const Options& options) {
  reading::Reader& reader = *options.reader;
  switch (target) {
    case Script::Hiragana:
      return kana::ToHiragana(reader.ReadKanji(text, reading::Kana::Hiragana));
    case Script::Katakana:
      return kana::ToKatakana(reader.ReadKanji(text, reading::Kana::Katakana));
    case Script::Romaji:
      break;
  }
  if (options.style == kana::RomajiStyle::Hepburn) {
    // Words apart and punctuated as romanised Japanese is written.
    std::u32string romaji =
        kana::WriteHepburnFromPronunciation(kana::ToHiragana(reader.ReadForHepburn(text)));
    for (char32_t& c : romaji) c = kana::LatinMark(c);
    return romaji;
  }
  return kana::WriteRomaji(reader.ReadAll(text), options.style);
}

}  // namespace

bool ReadsKanji(Script from, const Options& options) {
  return options.reader != nullptr && from != Script::Romaji;
}

std::u32string ConvertKeepingSpaces(Script from, std::optional<Script> to, std::u32string_view text,
                                    const Options& options) {
  const Script target = Target(to);
  if (ReadsKanji(from, options)) return ReadAndConvert(target, text, options);
  const kana::RomajiStyle style = options.style;
  switch (from) {
    case Script::Hiragana:
      if (target == Script::Katakana) return kana::ToKatakana(text);
      if (target == Script::Romaji) return kana::WriteRomaji(text, style);
      break;
    case Script::Katakana:
      if (target == Script::Hiragana) return kana::ToHiragana(text);
      if (target == Script::Romaji) return kana::WriteRomaji(kana::ToHiragana(text), style);
      break;
    case Script::Romaji:
      if (target == Script::Hiragana)
        return kana::ReadRomaji(text, style, kana::KanaScript::Hiragana);
      if (target == Script::Katakana)
        return kana::ReadRomaji(text, style, kana::KanaScript::Katakana);
      break;
  }
  return std::u32string(text);
}

bool StripsEndSpaces(Script from, std::optional<Script> to, const Options& options) {
  return from == Script::Katakana && to == Script::Hiragana && !ReadsKanji(from, options);
}

bool CanCutAfter(char32_t c, Script from, const Options& options) {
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
  if (StripsEndSpaces(from, to, options)) text = StripEndSpaces(text);
  return ConvertKeepingSpaces(from, to, text, options);
}

}  // namespace orv
