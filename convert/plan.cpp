#include "convert/plan.h"

#include "kana/mapping/kana_mapping.h"
#include "kana/styles/latin_marks.h"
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
        const Plan plan = PlanFor(from, to, style, false);
        if (!plan.OnUtf8() || plan.count > kMostUtf8Stages) return false;
        if (from != Script::Romaji && PlanFor(from, to, style, true).OnUtf8()) return false;
      }
    }
  }
  return true;
}
static_assert(EveryPlanWithoutReaderStreams());
static_assert(PlanFor(Script::Katakana, Script::Hiragana, kana::RomajiStyle::Classic, false)
                  .strips_end_spaces &&
              !PlanFor(Script::Katakana, Script::Hiragana, kana::RomajiStyle::Classic, true)
                   .strips_end_spaces);

static_assert(
    PlanFor(Script::Hiragana, Script::Katakana, kana::RomajiStyle::Ime, false).MapsKanaOnly() &&
    !PlanFor(Script::Hiragana, Script::Katakana, kana::RomajiStyle::Ime, true).MapsKanaOnly() &&
    !PlanFor(Script::Katakana, Script::Romaji, kana::RomajiStyle::Classic, false).MapsKanaOnly());

}  // namespace

namespace steps {
namespace {

// 。、？！ in out[from, end) as . , ? !: each three bytes becomes one.
void LatinMarks(std::string& out, std::size_t from) {
  std::size_t w = from;
  for (std::size_t r = from; r < out.size();) {
    const std::size_t length = kana::utf8::SequenceLength(static_cast<unsigned char>(out[r]));
    char32_t c = 0;
    if (length == 3 && r + 3 <= out.size()) {
      c = (char32_t(out[r] & 0x0F) << 12) | (char32_t(out[r + 1] & 0x3F) << 6) |
          char32_t(out[r + 2] & 0x3F);
    }
    const char32_t mark = c != 0 ? kana::LatinMark(c) : 0;
    if (mark != 0 && mark != c) {
      out[w++] = static_cast<char>(mark);
      r += 3;
    } else {
      for (std::size_t k = 0; k < length && r < out.size(); ++k) out[w++] = out[r++];
    }
  }
  out.resize(w);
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
  return reader->ReadKanji(text, stage.script == kana::KanaScript::Katakana
                                     ? reading::Kana::Katakana
                                     : reading::Kana::Hiragana);
}
std::u32string ReadAll(std::u32string_view text, const Stage&, reading::Reader* reader) {
  return reader->ReadAll(text);
}
std::u32string ReadForHepburn(std::u32string_view text, const Stage&, reading::Reader* reader) {
  return reader->ReadForHepburn(text);
}
std::u32string WriteHepburnWithMarks(std::u32string_view text, const Stage&, reading::Reader*) {
  std::u32string romaji = kana::WriteHepburnFromPronunciation(text);
  for (char32_t& c : romaji) c = kana::LatinMark(c);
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

std::size_t WriteHepburnWithMarks8(std::string_view in, std::string& out, bool last, const Stage&) {
  const std::size_t from = out.size();
  const std::size_t used = kana::utf8::WriteHepburnFromPronunciation(in, out, last);
  LatinMarks(out, from);
  return used;
}

std::u32string ReadApart(std::u32string_view text, const Stage& stage, reading::Reader* reader) {
  return reader->Read(stage.style == kana::RomajiStyle::Classic
                          ? reading::Reader::Reading::kWordsApartVowels
                          : reading::Reader::Reading::kWordsApart,
                      text);
}
std::u32string WriteRomajiWithMarks(std::u32string_view text, const Stage& stage,
                                    reading::Reader*) {
  std::u32string romaji = kana::WriteRomaji(text, stage.style);
  for (char32_t& c : romaji) c = kana::LatinMark(c);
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
  if (plan.count == 0) return std::u32string(text);
  std::u32string result = plan.stages[0].code_points(text, plan.stages[0], reader);
  for (std::size_t k = 1; k < plan.count; ++k)
    result = plan.stages[k].code_points(result, plan.stages[k], reader);
  return result;
}

}  // namespace orv
