#pragma once
// The From/To table as data: for each choice of (from, to, style, reader) the stages a text
// goes through, in order. A stage names the function that does it on code points and the one
// that does the same on UTF-8 bytes (kana/utf8/utf8_conversions.h), so Convert walks the
// first and StreamConverter the second from the one plan; a stage of the reader has no UTF-8
// function of its own (StreamConverter streams it through Reader::ReadPart), and Convert runs
// a plan with one on code points.
//
//   From \ To   Hiragana                Katakana                      Romaji or none
//   Hiragana    (none)                  ToKatakana                    WriteRomaji
//   Katakana    ToHiragana, strip ends  (none)                        ToHiragana, WriteRomaji
//   Romaji      ReadRomaji              ReadRomaji (classic: then     (none)
//                                       ToKatakana of its hiragana)
//
// With a reader, From Hiragana or Katakana:
//   To Hiragana   ReadKanji in hiragana, ToHiragana
//   To Katakana   ReadKanji in katakana, ToKatakana
//   To Romaji     hepburn: ReadForHepburn, ToHiragana, WriteHepburnFromPronunciation with
//                 the Latin marks; passport: ReadForHepburn, ToHiragana,
//                 WritePassportFromPronunciation with the Latin marks; classic, ime, kunrei and
//                 nihon: ReadApart (every word's reading, words apart; classic with each ー as the
//                 vowel before it), WriteRomaji with the Latin marks

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "convert/convert.h"
#include "kana/styles/romaji_style.h"

namespace orv {

struct Stage;

// A stage on code points; `reader` is set for the stages of the reader.
using CodePointStep = std::u32string (*)(std::u32string_view text, const Stage& stage,
                                         reading::Reader* reader);
// A stage on UTF-8, under the streaming contract of kana/utf8/utf8_conversions.h.
using Utf8Step = std::size_t (*)(std::string_view in, std::string& out, bool last,
                                 const Stage& stage);

// What a stage is, for the callers that must know without comparing its functions (which the
// compilers do not all allow in a constant expression): a mapping of kana that reads no
// neighbour but a half-width mark, another stage that streams on UTF-8, or one on code
// points only (the reader's).
enum class StageKind { kMapsKana, kStreams, kCodePointsOnly };

struct Stage {
  CodePointStep code_points = nullptr;
  Utf8Step utf8 = nullptr;  // none for a stage on code points only
  kana::RomajiStyle style = kana::RomajiStyle::Classic;
  kana::KanaScript script = kana::KanaScript::Hiragana;
  StageKind kind = StageKind::kStreams;
};

// The stages, one function pair each; the style and script come from the stage.
namespace steps {
std::u32string ToKatakana(std::u32string_view text, const Stage&, reading::Reader*);
std::u32string ToHiragana(std::u32string_view text, const Stage&, reading::Reader*);
std::u32string ReadRomaji(std::u32string_view text, const Stage& stage, reading::Reader*);
std::u32string WriteRomaji(std::u32string_view text, const Stage& stage, reading::Reader*);
std::u32string ReadKanji(std::u32string_view text, const Stage& stage, reading::Reader* reader);
std::u32string ReadAll(std::u32string_view text, const Stage&, reading::Reader* reader);
std::u32string ReadForHepburn(std::u32string_view text, const Stage&, reading::Reader* reader);
std::u32string WriteHepburnWithMarks(std::u32string_view text, const Stage& stage,
                                     reading::Reader*);
std::u32string ReadApart(std::u32string_view text, const Stage& stage, reading::Reader* reader);
std::u32string WriteRomajiWithMarks(std::u32string_view text, const Stage& stage, reading::Reader*);

std::size_t ToKatakana8(std::string_view in, std::string& out, bool last, const Stage&);
std::size_t ToHiragana8(std::string_view in, std::string& out, bool last, const Stage&);
std::size_t ReadRomaji8(std::string_view in, std::string& out, bool last, const Stage& stage);
std::size_t WriteRomaji8(std::string_view in, std::string& out, bool last, const Stage& stage);
std::size_t WriteHepburnWithMarks8(std::string_view in, std::string& out, bool last,
                                   const Stage& stage);
std::size_t WriteRomajiWithMarks8(std::string_view in, std::string& out, bool last,
                                  const Stage& stage);
}  // namespace steps

inline constexpr Stage kToKatakana = {
    steps::ToKatakana, steps::ToKatakana8, {}, {}, StageKind::kMapsKana};
inline constexpr Stage kToHiragana = {
    steps::ToHiragana, steps::ToHiragana8, {}, {}, StageKind::kMapsKana};

inline constexpr std::size_t kMostStages = 3;

struct Plan {
  std::array<Stage, kMostStages> stages{};
  std::size_t count = 0;           // no stage: the text stays as it is
  bool strips_end_spaces = false;  // the spaces at both ends go (kana::IsEndSpace)

  constexpr void Add(const Stage& stage) { stages[count++] = stage; }
  // Whether every stage is ToKatakana or ToHiragana, if any: then the text may be cut before
  // any character but a half-width voicing mark (kana::KanaMappingCanCutBefore), where
  // CanCutAfter, which serves every pair, finds no place in a run of kana.
  constexpr bool MapsKanaOnly() const {
    for (std::size_t k = 0; k < count; ++k)
      if (stages[k].kind != StageKind::kMapsKana) return false;
    return true;
  }
  // Whether every stage runs on UTF-8, so that a stream needs no decoding.
  constexpr bool OnUtf8() const {
    for (std::size_t k = 0; k < count; ++k)
      if (stages[k].kind == StageKind::kCodePointsOnly) return false;
    return true;
  }
};

// The plan for converting from `from` to `to` (a missing `to` is Romaji) in `style`, with the
// reader when `reads_kanji` (which From Romaji ignores).
constexpr Plan PlanFor(Script from, std::optional<Script> to, kana::RomajiStyle style,
                       bool reads_kanji) {
  using kana::KanaScript;
  using kana::RomajiStyle;
  const Script target = to == Script::Hiragana || to == Script::Katakana ? *to : Script::Romaji;
  const KanaScript kana_target =
      target == Script::Katakana ? KanaScript::Katakana : KanaScript::Hiragana;
  Plan plan;
  if (reads_kanji && from != Script::Romaji) {
    switch (target) {
      case Script::Hiragana:
      case Script::Katakana:
        plan.Add({steps::ReadKanji, nullptr, style, kana_target, StageKind::kCodePointsOnly});
        plan.Add(target == Script::Hiragana ? kToHiragana : kToKatakana);
        break;
      case Script::Romaji:
        if (style == RomajiStyle::Hepburn) {
          // Words apart and punctuated as romanised Japanese is written.
          plan.Add({steps::ReadForHepburn, nullptr, style, {}, StageKind::kCodePointsOnly});
          plan.Add(kToHiragana);
          plan.Add({steps::WriteHepburnWithMarks, steps::WriteHepburnWithMarks8, style});
        } else if (style == RomajiStyle::Passport) {
          // Hepburn without macrons: the pronounced text too, particles as said, and its
          // vowel pairs as they stand (omou, Inoue).
          plan.Add({steps::ReadForHepburn, nullptr, style, {}, StageKind::kCodePointsOnly});
          plan.Add(kToHiragana);
          plan.Add({steps::WriteHepburnWithMarks, steps::WriteHepburnWithMarks8, style});
        } else {
          // Words apart and punctuated too; classic spells a long vowel out (koohii).
          plan.Add({steps::ReadApart, nullptr, style, {}, StageKind::kCodePointsOnly});
          plan.Add({steps::WriteRomajiWithMarks, steps::WriteRomajiWithMarks8, style});
        }
        break;
    }
    return plan;
  }
  if (from == target) return plan;
  const Stage write_romaji = {steps::WriteRomaji, steps::WriteRomaji8, style};
  switch (from) {
    case Script::Hiragana:
      plan.Add(target == Script::Katakana ? kToKatakana : write_romaji);
      break;
    case Script::Katakana:
      plan.Add(kToHiragana);
      if (target == Script::Romaji) plan.Add(write_romaji);
      plan.strips_end_spaces = target == Script::Hiragana;
      break;
    case Script::Romaji:
      // Classic reads to hiragana and maps that to katakana, a stage of its own on UTF-8.
      if (style == RomajiStyle::Classic && kana_target == KanaScript::Katakana) {
        plan.Add({steps::ReadRomaji, steps::ReadRomaji8, style, KanaScript::Hiragana});
        plan.Add(kToKatakana);
      } else {
        plan.Add({steps::ReadRomaji, steps::ReadRomaji8, style, kana_target});
      }
      break;
  }
  return plan;
}

// The plan of the conversion that `options` choose.
constexpr Plan PlanFor(Script from, std::optional<Script> to, const Options& options) {
  return PlanFor(from, to, options.style, options.reader != nullptr);
}

// Runs the plan's code-point functions on `text`, one stage after another.
std::u32string RunOnCodePoints(const Plan& plan, std::u32string_view text, reading::Reader* reader);

// The UTF-8 stages stream through two carries (StreamConverter), and every conversion
// without the reader streams.
inline constexpr std::size_t kMostUtf8Stages = 2;

}  // namespace orv
