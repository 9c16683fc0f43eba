#pragma once
// Text with furigana, written out in one of three plain-text forms. The text itself is kept
// exactly as it was written, kana, blanks and all; only the readings of its kanji words are
// added, in the To script (hiragana, katakana, or romaji in the chosen style):
//
//   anki     東京[とうきょう]へ 行[い]きます   Anki's furigana fields: the reading in [ ] after
//            its base, and a blank before each base that does not start a line, since Anki
//            takes the base to be everything back to the last blank (and drops that blank)
//   html     <ruby>東京<rt>とうきょう</rt></ruby>へ<ruby>行<rt>い</rt></ruby>きます
//            with & < > escaped and <br> before each line break, which stays
//   parens   東京(とうきょう)へ行(い)きます
//
// Removing the readings (and, for anki, the one blank before each base; for html, the markup,
// then unescaping) gives the text back byte for byte. A text that already holds [ ] (anki) or
// ( ) (parens) keeps them as they are, and a reader of the result cannot tell them from
// readings; html has no such case.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert.h"
#include "kana/styles/romaji_style.h"
#include "reading/furigana.h"

namespace orv {

enum class FuriganaFormat { Anki, Html, Parens };

// "anki", "html" and "parens", exactly as written; nullopt for any other name.
std::optional<FuriganaFormat> ParseFuriganaFormat(std::string_view name);

// Appends `pieces` (readings in hiragana) to `out` in `format`, the readings written in `to`
// (romaji, or none, in `style`). `out` is taken to end where the pieces start: an empty `out`,
// or one ending in a line break, is the start of a line.
void AppendFurigana(const std::vector<reading::Ruby>& pieces, FuriganaFormat format,
                    std::optional<Script> to, kana::RomajiStyle style, std::u32string& out);

// The reading `hiragana` in `to` (romaji, or none, in `style`), as the formats write it.
std::u32string ReadingIn(std::u32string_view hiragana, std::optional<Script> to,
                         kana::RomajiStyle style);

// A text and the readings of its kanji words, owned together, for a caller that keeps them
// (the window's result) and asks for the pieces again.
struct FuriganaText {
  std::u32string text, readings;  // readings in hiragana
  std::vector<reading::WordReading> words;

  // The pieces of reading::AlignText, pointing into this object.
  std::vector<reading::Ruby> Pieces() const;
};

// `text` with its words read by `reader`.
FuriganaText ReadFurigana(reading::Reader& reader, std::u32string_view text);

// `text` with the readings of its kanji words from `reader`, in `format`; see AppendFurigana.
std::u32string WithFurigana(reading::Reader& reader, std::u32string_view text,
                            FuriganaFormat format, std::optional<Script> to,
                            kana::RomajiStyle style);

// A UTF-8 text that arrives in parts, written with furigana a line at a time: each line, up to
// and with its line feed, is read on its own and written as WithFurigana writes it, so that a
// text cut at line feeds gives the same bytes, piece by piece, as the whole.
class FuriganaLines {
 public:
  // `reader` must outlive this object, and is used by one thread at a time.
  FuriganaLines(reading::Reader& reader, FuriganaFormat format, std::optional<Script> to,
                kana::RomajiStyle style)
      : reader_(reader), format_(format), to_(to), style_(style) {}

  // Takes the next part of the valid UTF-8 text and appends to `out` the lines it completes.
  // The line it ends inside waits for the next part; with `last` the text ends here, and that
  // line is written too, leaving the object ready for a new text.
  void FeedUtf8(std::string_view part, bool last, std::string& out);

 private:
  void AppendLine(std::string_view line, std::string& out);

  reading::Reader& reader_;
  FuriganaFormat format_;
  std::optional<Script> to_;
  kana::RomajiStyle style_;
  std::string unfinished_;  // the start of a line that the last part did not end
  std::u32string line_;     // the line being read, decoded
};

}  // namespace orv
