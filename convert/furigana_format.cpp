/*
 * Turns Japanese text into text that carries readings for its kanji words, in one of three
 * notations. A reader fills a string of hiragana readings and a list of words, AlignText cuts the
 * text into pieces with or without a reading, and AppendFurigana writes them in order, converting
 * each reading to the target script on the way. FuriganaLines runs the same path on UTF-8 input
 * that arrives in parts, one line at a time.
 */
#include "convert/furigana_format.h"

#include "kana/mapping/kana_mapping.h"
#include "kana/utf8/utf8.h"
#include "reading/reader.h"

namespace orv {
namespace {

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// Appends `text` to `out` with & < > as entities, and <br> before each line break (before the
// CR of a CR LF).
void AppendHtmlText(std::u32string_view text, char32_t before, std::u32string& out) {
  for (char32_t c : text) {
    switch (c) {
      case U'&':
        out.append(U"&amp;");
        break;
      case U'<':
        out.append(U"&lt;");
        break;
      case U'>':
        out.append(U"&gt;");
        break;
      case U'\n':
        // A CR has already written the break for the pair, so CR LF gives one <br>, even when the
        // CR ended the piece before.
        if (before != U'\r') out.append(U"<br>");
        out.push_back(c);
        break;
      case U'\r':
        out.append(U"<br>");
        out.push_back(c);
        break;
      default:
        out.push_back(c);
    }
    before = c;
  }
}

void AppendReading(std::u32string_view hiragana, std::optional<Script> to, kana::RomajiStyle style,
                   std::u32string& out) {
  if (to == Script::Hiragana) {
    out.append(hiragana);
  } else if (to == Script::Katakana) {
    out.append(kana::ToKatakana(hiragana));
  } else {
    out.append(kana::WriteRomaji(hiragana, style));
  }
}

}  // namespace

std::u32string ReadingIn(std::u32string_view hiragana, std::optional<Script> to,
                         kana::RomajiStyle style) {
  std::u32string reading;
  AppendReading(hiragana, to, style, reading);
  return reading;
}

std::vector<reading::Ruby> FuriganaText::Pieces() const {
  return reading::AlignText(text, readings, words);
}

FuriganaText ReadFurigana(reading::Reader& reader, std::u32string_view text) {
  FuriganaText read{std::u32string(text), {}, {}};
  reader.ReadWords(read.text, read.readings, read.words);
  return read;
}

std::optional<FuriganaFormat> ParseFuriganaFormat(std::string_view name) {
  if (name == "anki") return FuriganaFormat::Anki;
  if (name == "html") return FuriganaFormat::Html;
  if (name == "parens") return FuriganaFormat::Parens;
  return std::nullopt;
}

void AppendFurigana(const std::vector<reading::Ruby>& pieces, FuriganaFormat format,
                    std::optional<Script> to, kana::RomajiStyle style, std::u32string& out) {
  for (const reading::Ruby& piece : pieces) {
    // Taken before any markup is added, since in the html case `out` would then end in ">" and
    // hide a CR.
    const char32_t before = out.empty() ? U'\n' : out.back();
    if (piece.reading.empty()) {
      if (format == FuriganaFormat::Html) {
        AppendHtmlText(piece.text, before, out);
      } else {
        out.append(piece.text);
      }
      continue;
    }
    switch (format) {
      case FuriganaFormat::Anki:
        // For 東京へ行, 東京 at the start gets no blank, while 行 follows へ and gets one.
        if (!IsLineBreak(before)) out.push_back(U' ');
        out.append(piece.text).push_back(U'[');
        AppendReading(piece.reading, to, style, out);
        out.push_back(U']');
        break;
      case FuriganaFormat::Html:
        out.append(U"<ruby>");
        AppendHtmlText(piece.text, before, out);
        out.append(U"<rt>");
        // The blank stands for a neutral previous character: a reading never continues a CR from
        // the text.
        AppendHtmlText(ReadingIn(piece.reading, to, style), U' ', out);
        out.append(U"</rt></ruby>");
        break;
      case FuriganaFormat::Parens:
        out.append(piece.text).push_back(U'(');
        AppendReading(piece.reading, to, style, out);
        out.push_back(U')');
        break;
    }
  }
}

std::u32string WithFurigana(reading::Reader& reader, std::u32string_view text,
                            FuriganaFormat format, std::optional<Script> to,
                            kana::RomajiStyle style) {
  std::u32string readings;
  std::vector<reading::WordReading> words;
  reader.ReadWords(text, readings, words);
  std::u32string out;
  out.reserve(text.size() * 2);
  AppendFurigana(reading::AlignText(text, readings, words), format, to, style, out);
  return out;
}

void FuriganaLines::FeedUtf8(std::string_view part, bool last, std::string& out) {
  std::size_t pos = 0;
  // A line feed byte never occurs inside a longer UTF-8 sequence, so cutting there keeps
  // characters whole. Given "ab\ncd" and then "e\n", the first call writes "ab\n" and keeps "cd";
  // the second writes "cde\n".
  while (pos < part.size()) {
    const std::size_t feed = part.find('\n', pos);
    if (feed == std::string_view::npos) break;
    const std::string_view rest = part.substr(pos, feed + 1 - pos);
    if (unfinished_.empty()) {
      AppendLine(rest, out);
    } else {
      unfinished_.append(rest);
      AppendLine(unfinished_, out);
      unfinished_.clear();
    }
    pos = feed + 1;
  }
  // Kept as bytes, not decoded, because a part may end in the middle of a character.
  unfinished_.append(part.substr(pos));
  if (last && !unfinished_.empty()) {
    AppendLine(unfinished_, out);
    unfinished_.clear();
  }
}

void FuriganaLines::AppendLine(std::string_view line, std::string& out) {
  line_.clear();
  kana::DecodeUtf8(line, line_);
  // Each line starts with an empty output, which AppendFurigana treats as a line start, just as it
  // would after a line feed.
  kana::EncodeUtf8(WithFurigana(reader_, line_, format_, to_, style_), out);
}

}  // namespace orv
