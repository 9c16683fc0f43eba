/*
 * Carries out the conversion steps that a Plan lists and checks at compile time that the plan
 * table keeps the properties streaming depends on. Each step is a thin adapter giving a kana or
 * reader function the one signature its stage pointer needs, with style and script taken from the
 * Stage. Steps on UTF-8 append to the caller's string and return the count their kana::utf8
 * function gives. RunOnCodePoints chains the code-point steps, each taking the text the one before
 * it made.
 */
#include "convert/plan.h"

#include "kana/mapping/kana_mapping.h"
#include "kana/styles/latin_marks.h"
#include "kana/utf8/utf8.h"
#include "kana/utf8/utf8_bytes.h"
#include "kana/utf8/utf8_conversions.h"
#include "reading/reader.h"

namespace orv {
namespace {

// Every plan without the reader streams on UTF-8 through at most two stages; every plan with
// it runs on code points.
constexpr bool EveryPlanWithoutReaderStreams() {
  constexpr Script kScripts[] = {Script::Hiragana, Script::Katakana, Script::Romaji};
  for (Script from : kScripts) {
    for (Script to : kScripts) {
      for (kana::RomajiStyle style : kana::kRomajiStyles) {
        // Where from and to are the same the plan has no stages, so OnUtf8 holds and the count is
        // 0.
        const Plan plan = PlanFor(from, to, style, false);
        if (!plan.OnUtf8() || plan.count > kMostUtf8Stages) return false;
        // From Romaji is left out because PlanFor ignores the reader there and gives the same
        // streaming plan.
        if (from != Script::Romaji && PlanFor(from, to, style, true).OnUtf8()) return false;
      }
    }
  }
  return true;
}
static_assert(EveryPlanWithoutReaderStreams());
// With the reader, PlanFor returns before it reaches the line that sets strips_end_spaces.
static_assert(PlanFor(Script::Katakana, Script::Hiragana, kana::RomajiStyle::Classic, false)
                  .strips_end_spaces &&
              !PlanFor(Script::Katakana, Script::Hiragana, kana::RomajiStyle::Classic, true)
                   .strips_end_spaces);

// One stage of another kind is enough to make MapsKanaOnly false: ReadKanji in the second case,
// WriteRomaji after ToHiragana in the third.
static_assert(
    PlanFor(Script::Hiragana, Script::Katakana, kana::RomajiStyle::Ime, false).MapsKanaOnly() &&
    !PlanFor(Script::Hiragana, Script::Katakana, kana::RomajiStyle::Ime, true).MapsKanaOnly() &&
    !PlanFor(Script::Katakana, Script::Romaji, kana::RomajiStyle::Classic, false).MapsKanaOnly());

}  // namespace

namespace steps {
namespace {

// Uppercase of a small letter of romaji: ASCII, and the vowels with a macron or circumflex.
char32_t Capital(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  // In this range the capital lies 0x20 below: ê is 0xEA and gives 0xCA. 0xF7 is the division
  // sign, which has no case.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;    // â ê î ô û
  // The macron vowels come in pairs, the capital even and the small letter one above: ō is 0x14D
  // and gives 0x14C.
  if (c >= 0x100 && c <= 0x17F && (c & 1) != 0) return c - 1;  // ā ē ī ō ū
  return c;
}

// 。、？！ as . , ? !, and the reader's capital mark dropped, the letter after it written as a
// capital.
void LatinMarksAndCapitals(std::u32string& text) {
  // Writes in place: w never passes the character being read, since each turn stores one at most.
  std::size_t w = 0;
  bool capital = false;
  for (char32_t c : text) {
    if (c == reading::Reader::kCapitalMarkCodePoint) {
      capital = true;
      continue;
    }
    // A space leaves the capital pending, so mark, space, a becomes a space and A. Any other
    // character uses it up, even one without a capital form.
    if (capital && c != U' ') {
      c = Capital(c);
      capital = false;
    }
    text[w++] = kana::LatinMark(c);
  }
  text.resize(w);
}

// The same on the UTF-8 of out[from, end).
void LatinMarks(std::string& out, std::size_t from) {
  std::u32string tail;
  // Decoded into a string of its own before out is cut back, since the view points into out. What
  // stood before `from` is untouched.
  kana::DecodeUtf8(std::string_view(out).substr(from), tail);
  LatinMarksAndCapitals(tail);
  out.resize(from);
  kana::EncodeUtf8(tail, out);
}

}  // namespace

std::u32string ToKatakana(std::u32string_view text, const Stage&, reading::Reader*) {
  return kana::ToKatakana(text);
}
std::u32string ToHiragana(std::u32string_view text, const Stage&, reading::Reader*) {
  return kana::ToHiragana(text);
}
std::u32string ReadRomaji(std::u32string_view text, const Stage& stage, reading::Reader*) {
  return kana::ReadRomaji(text, stage.style, stage.script);
}
std::u32string WriteRomaji(std::u32string_view text, const Stage& stage, reading::Reader*) {
  return kana::WriteRomaji(text, stage.style);
}
std::u32string ReadKanji(std::u32string_view text, const Stage& stage, reading::Reader* reader) {
  // The reader is used without a null check: a plan with a reader stage must be run with a reader.
  return reader->ReadKanji(text, stage.script == kana::KanaScript::Katakana
                                     ? reading::Kana::Katakana
                                     : reading::Kana::Hiragana);
}
std::u32string ReadAll(std::u32string_view text, const Stage&, reading::Reader* reader) {
  return reader->ReadAll(text);
}
std::u32string ReadForHepburn(std::u32string_view text, const Stage&, reading::Reader* reader) {
  return reader->Read(reading::Reader::Reading::kHepburnCapitals, text);
}
// A pronounced text in the stage's Hepburn: hepburn's, or the passport's without macrons.
std::u32string WriteHepburnWithMarks(std::u32string_view text, const Stage& stage,
                                     reading::Reader*) {
  std::u32string romaji = stage.style == kana::RomajiStyle::Passport
                              ? kana::WritePassportFromPronunciation(text)
                              : kana::WriteHepburnFromPronunciation(text);
  // Comes after the romaji is written, because Capital changes Latin letters only and would leave
  // kana as it is.
  LatinMarksAndCapitals(romaji);
  return romaji;
}

std::size_t ToKatakana8(std::string_view in, std::string& out, bool last, const Stage&) {
  return kana::utf8::ToKatakana(in, out, last);
}
std::size_t ToHiragana8(std::string_view in, std::string& out, bool last, const Stage&) {
  return kana::utf8::ToHiragana(in, out, last);
}
std::size_t ReadRomaji8(std::string_view in, std::string& out, bool last, const Stage& stage) {
  return kana::utf8::ReadRomaji(in, out, last, stage.style, stage.script);
}
std::size_t WriteRomaji8(std::string_view in, std::string& out, bool last, const Stage& stage) {
  return kana::utf8::WriteRomaji(in, out, last, stage.style);
}

std::size_t WriteHepburnWithMarks8(std::string_view in, std::string& out, bool last,
                                   const Stage& stage) {
  // Taken before the writer appends, so that the marks are changed only in this call's output;
  // `used` is unaffected by that.
  const std::size_t from = out.size();
  const std::size_t used = stage.style == kana::RomajiStyle::Passport
                               ? kana::utf8::WritePassportFromPronunciation(in, out, last)
                               : kana::utf8::WriteHepburnFromPronunciation(in, out, last);
  LatinMarks(out, from);
  return used;
}

std::u32string ReadApart(std::u32string_view text, const Stage& stage, reading::Reader* reader) {
  using Reading = reading::Reader::Reading;
  // Kunrei and nihon fall to the last case; PlanFor sends hepburn and passport through
  // ReadForHepburn instead.
  return reader->Read(stage.style == kana::RomajiStyle::Classic ? Reading::kWordsApartVowels
                      : stage.style == kana::RomajiStyle::Ime   ? Reading::kWordsApart
                                                                : Reading::kWordsApartCapitals,
                      text);
}
std::u32string WriteRomajiWithMarks(std::u32string_view text, const Stage& stage,
                                    reading::Reader*) {
  std::u32string romaji = kana::WriteRomaji(text, stage.style);
  LatinMarksAndCapitals(romaji);
  return romaji;
}
std::size_t WriteRomajiWithMarks8(std::string_view in, std::string& out, bool last,
                                  const Stage& stage) {
  const std::size_t from = out.size();
  const std::size_t used = kana::utf8::WriteRomaji(in, out, last, stage.style);
  LatinMarks(out, from);
  return used;
}

}  // namespace steps

std::u32string RunOnCodePoints(const Plan& plan, std::u32string_view text,
                               reading::Reader* reader) {
  // Only the stages run here; plan.strips_end_spaces is not looked at.
  if (plan.count == 0) return std::u32string(text);
  std::u32string result = plan.stages[0].code_points(text, plan.stages[0], reader);
  // The step returns a new string before result is assigned, so its view of the old result stays
  // valid while it runs.
  for (std::size_t k = 1; k < plan.count; ++k)
    result = plan.stages[k].code_points(result, plan.stages[k], reader);
  return result;
}

}  // namespace orv
