#include <mecab.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kana/kana_ranges.h"
#include "kana/mapping/half_width.h"
#include "kana/utf8/utf8.h"
#include "reading/characters.h"
#include "reading/dictionary_check.h"
#include "reading/numbers.h"
#include "reading/preferred.h"
#include "reading/reader.h"
#include "reading/words.h"

namespace reading {
namespace {

// A run longer than this many characters is cut, preferably after a blank or punctuation, so
// that the lattice of one call stays small however long a line is.
constexpr std::size_t kMaxSegment = 4096;

// kApart and kApartVowels are kAll with words apart; kApartVowels also writes a ー as the
// vowel before it.
enum class Mode {
  kKanjiToHiragana,
  kKanjiToKatakana,
  kAll,
  kHepburn,
  kApart,
  kApartVowels,
  kWords
};

class MecabModel;

class MecabReader final : public Reader {
 public:
  MecabReader(std::shared_ptr<const MecabModel> model, std::unique_ptr<MeCab::Tagger> tagger,
              std::unique_ptr<MeCab::Lattice> lattice)
      : model_(std::move(model)), tagger_(std::move(tagger)), lattice_(std::move(lattice)) {}

  using Reader::ReadAll;
  using Reader::ReadForHepburn;
  using Reader::ReadKanji;
  using Reader::ReadWords;
  void ReadKanji(std::string_view text, Kana script, std::string& out) override {
    Read(text, script == Kana::Hiragana ? Mode::kKanjiToHiragana : Mode::kKanjiToKatakana, out);
  }
  void ReadAll(std::string_view text, std::string& out) override { Read(text, Mode::kAll, out); }
  void ReadForHepburn(std::string_view text, std::string& out) override {
    Read(text, Mode::kHepburn, out);
  }
  std::size_t ReadPart(Reading reading, std::string_view in, std::string& out, bool last) override {
    const Mode mode = reading == Reading::kKanjiToHiragana      ? Mode::kKanjiToHiragana
                      : reading == Reading::kKanjiToKatakana    ? Mode::kKanjiToKatakana
                      : reading == Reading::kAll                ? Mode::kAll
                      : reading == Reading::kWordsApart         ? Mode::kApart
                      : reading == Reading::kWordsApartVowels   ? Mode::kApartVowels
                      : reading == Reading::kWordsApartCapitals ? Mode::kApart
                                                                : Mode::kHepburn;
    capitals_ = reading == Reading::kHepburnCapitals || reading == Reading::kWordsApartCapitals;
    const std::size_t used = Read(in, mode, out, last);
    capitals_ = false;
    return used;
  }
  void ReadWords(std::string_view text, std::string& readings,
                 std::vector<WordReading>& words) override {
    readings_ = &readings;
    word_readings_ = &words;
    last_word_ = Before::kOther;
    text_ = text.data();
    std::string out;
    Read(text, Mode::kWords, out);
    readings_ = nullptr;
    word_readings_ = nullptr;
  }

 private:
  // Reads a whole text from a fresh start.
  void Read(std::string_view text, Mode mode, std::string& out) {
    Start();
    Read(text, mode, out, true);
  }

  // What the words read so far leave for the next: nothing, at the start of a text.
  void Start() {
    before_ = Before::kOther;
    after_mark_ = false;
    previous_ = 0;
    reading_ = false;
    sentence_start_ = true;
  }

  // Reads `text`, the next part of a text, and returns how many of its bytes it consumed: all
  // with `last`, else up to the start of the run that `text` ends in (which may go on in the
  // next part) or of a character it cuts off. What the words so far leave for the next word
  // (before_, after_mark_, previous_) carries to the next call.
  std::size_t Read(std::string_view text, Mode mode, std::string& out, bool last) {
    if (!reading_) Start();
    reading_ = !last;
    out.reserve(out.size() + text.size() + text.size() / 2);
    const std::size_t whole = last ? text.size() : text.size() - PartialCharacterLength(text);
    std::string_view rest = text.substr(0, whole);
    // The text is checked once; a byte that is not UTF-8 is copied through on its own, as
    // a break.
    while (!rest.empty()) {
      const std::size_t bad = kana::FindInvalidUtf8(rest);
      const std::string_view valid = rest.substr(0, bad);
      const std::size_t read = ReadValid(valid, mode, out, last || bad != kana::kValidUtf8);
      if (read < valid.size()) return static_cast<std::size_t>(valid.data() + read - text.data());
      rest.remove_prefix(valid.size());
      if (!rest.empty()) {
        out.push_back(rest.front());
        rest.remove_prefix(1);
        Broken(static_cast<unsigned char>(out.back()));
      }
    }
    if (last) Start();
    return whole;
  }

  // After a character the analyser never sees: nothing joins across it.
  void Broken(char32_t c) {
    before_ = Before::kOther;
    after_mark_ = false;
    previous_ = c;
    if (c == '\n') sentence_start_ = true;
  }

  // Reads well-formed UTF-8 run by run; returns how far, which is short of the end only when
  // not `ends` and the last run may go on after it.
  std::size_t ReadValid(std::string_view text, Mode mode, std::string& out, bool ends) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (const std::size_t length = BreakLength(text, i)) {
        out.append(text, i, length);
        Broken(CharacterAt(text, i));
        i += length;
        continue;
      }
      const Run run = FindRun(text.substr(i), kMaxSegment);
      std::size_t end = i + run.bytes;
      if (end == text.size() && !ends) return i;  // the run may go on
      if (run.characters == kMaxSegment && end < text.size() && BreakLength(text, end) == 0)
        end = i + CutLongRun(text.substr(i), end - i);
      ReadSegment(text.substr(i, end - i), mode, out, run.digit);
      i = end;
    }
    return i;
  }

  // What a word is to the word after it, for Joins.
  enum class Before : std::uint8_t { kOther, kInflecting, kNumber, kPrefix };

  // How a word of these features is written beside the word before it, from the word alone:
  // never joined, always, or only after a word that inflects or a number (before_ decides).
  enum class Join : std::uint8_t { kNever, kAlways, kAfterInflecting, kAfterNumber };

  // What the blanks, capitals and sentences of the pronounced text ask of a word, from the
  // word alone (`after`, its last word, for the word after it; whether it is a number): see
  // Place.
  struct Placing {
    Join join = Join::kNever;
    Before after = Before::kOther;  // what the word is to the word after it
    bool lengthens = false;         // the volitional う, a ー after an o-sound when it joins
    bool mark = false;              // 。、？！ (IsSentenceMark)
    bool ends = false;              // it ends a sentence (IsSentenceEnd)
    bool proper = false;            // a proper noun, written with a capital
    bool read = false;              // read from kanji or kana (a readable word or a number)
  };

  // What Leading and Placed ask of the first character of a word (0 for an empty word): a
  // word character or a sign that opens a word ($100, an ASCII opening bracket), one a blank may go
  // before (see Leading), and Latin text (IsLatinText).
  struct Opening {
    bool word = false;
    bool after_blank = false;
    bool latin = false;
  };
  static Opening StartOf(char32_t first) {
    const bool word = IsWordChar(first) || OpensWord(first);
    return {word, word && !ExtendsCluster(first) && !CompletesSyllable(first), IsLatinText(first)};
  }

  // What the reader keeps of the words it has read, by the address of their features in the
  // dictionary (a word the analyser has seen before points to the same string), so that most
  // words of a text, words it has had before, cost a look-up: the features parsed
  // (ParseFeatures, as places in the feature string), the last surface seen with them and what
  // it is written with, the reading and pronunciation in hiragana, and the surface as the
  // pronounced text says it (AppendPronounced). The surface is checked byte for byte, as two
  // words of the dictionary, and every unknown word of a kind, may share their features. Two
  // ways to a set, the one used longer ago taken over for new features: a few hundred words
  // used over and over then all stay. 0.44 MiB for each reader.
  static constexpr std::uint8_t kNone = 0xFF;
  static constexpr std::size_t kCachedBytes = 40, kSetBits = 10, kSets = 1 << kSetBits;
  struct Field {
    std::uint16_t start = 0, size = 0;  // in the feature string; size 0: empty
  };
  struct Cached {
    const char* feature = nullptr;  // the features the slot is for; nullptr: none yet
    Field fields[6];  // part of speech, detail, detail2, conjugation, reading, pronunciation
    std::uint16_t tags = 0;
    bool parsed = false;         // `fields` and `tags` hold the features parsed
    bool numeral = false;        // the surface may start a number (MayStartNumber)
    bool in_number = false;      // the surface may be part of a number (MayBeInNumber)
    bool before_middle = false;  // the surface starts a group of FindPreferred with 中 after it
    bool preferred = false;      // the surface starts a group of FindPreferred alone
    Written written;             // what the surface is written with
    bool plain = true;           // the reading and pronunciation have no half-width kana
    bool said_turns = false;     // `said` may hold katakana, for ToHiragana
    std::uint8_t surface_length = kNone, hiragana_length = kNone, pronounced_length = kNone;
    std::uint8_t said_length = kNone;
    Placing placing;         // of the surface and features, with `said`
    Opening said_start;      // how `said` starts
    char32_t said_last = 0;  // the last character of `said`, 0 for none
    char surface[kCachedBytes];
    char hiragana[kCachedBytes];    // the reading in hiragana, once made
    char pronounced[kCachedBytes];  // the pronunciation in hiragana, once made
    char said[1 + kCachedBytes];    // a blank, then the surface as the pronounced text says it
  };

  static std::size_t SetOf(const char* feature) {
    const auto key = reinterpret_cast<std::uintptr_t>(feature);
    // The top bits of the address times 2^64 / φ: addresses a few bytes apart spread over the
    // sets.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - kSetBits));
  }

  // The slot that holds `feature`, or nullptr.
  Cached* Find(const char* feature) {
    Cached* ways = &cache_[2 * SetOf(feature)];
    return ways[0].feature == feature ? &ways[0] : ways[1].feature == feature ? &ways[1] : nullptr;
  }

  // The slot of `feature`, taken over for it when it has none.
  Cached& Slot(const char* feature) {
    const std::size_t set = SetOf(feature);
    Cached* ways = &cache_[2 * set];
    std::size_t way = ways[0].feature == feature ? 0 : ways[1].feature == feature ? 1 : 2;
    if (way == 2) {
      way = recent_[set] ^ 1U;
      Cached& slot = ways[way];
      slot.feature = feature;
      slot.parsed = false;
      slot.surface_length = kNone;
      slot.hiragana_length = kNone;
      slot.pronounced_length = kNone;
      slot.said_length = kNone;
    }
    recent_[set] = static_cast<std::uint8_t>(way);
    return ways[way];
  }

  // ParseFeatures through the cache.
  void Parse(Word& word) {
    if (word.feature != nullptr) Parse(word, Slot(word.feature));
  }
  // ParseFeatures of `word`, not parsed yet, through its slot.
  void Parse(Word& word, Cached& slot) {
    const char* feature = word.feature;
    if (slot.parsed) {
      const auto view = [feature](Field f) { return std::string_view(feature + f.start, f.size); };
      word.feature = nullptr;
      word.part_of_speech = view(slot.fields[0]);
      word.detail = view(slot.fields[1]);
      word.detail2 = view(slot.fields[2]);
      word.conjugation = view(slot.fields[3]);
      word.reading = view(slot.fields[4]);
      word.pronunciation = view(slot.fields[5]);
      word.tags = slot.tags;
      return;
    }
    ParseFeatures(word);
    // Kept only when every field lies within the first 64 KiB of the feature string.
    bool fits = true;
    const auto place = [feature, &fits](std::string_view field) {
      const auto start = static_cast<std::size_t>(field.data() - feature);
      if (field.empty()) return Field();
      if (start + field.size() > 0xFFFF) fits = false;
      return Field{static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(field.size())};
    };
    slot.fields[0] = place(word.part_of_speech);
    slot.fields[1] = place(word.detail);
    slot.fields[2] = place(word.detail2);
    slot.fields[3] = place(word.conjugation);
    slot.fields[4] = place(word.reading);
    slot.fields[5] = place(word.pronunciation);
    slot.tags = static_cast<std::uint16_t>(word.tags);
    slot.plain = !HasHalfWidthKana(word.reading) && !HasHalfWidthKana(word.pronunciation);
    slot.parsed = fits;
  }

  // Whether the first bytes of `a` are those of `b`, compared as a few words of four or eight
  // bytes, which may overlap.
  static bool SameBytes(const char* a, std::string_view b) {
    const std::size_t n = b.size();
    const char* p = b.data();
    const auto same = [a, p](std::size_t at, auto width) {
      decltype(width) x = 0, y = 0;
      std::memcpy(&x, a + at, sizeof x);
      std::memcpy(&y, p + at, sizeof y);
      return x == y;
    };
    if (n >= 8) {
      for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (!same(i, std::uint64_t{})) return false;
      }
      return same(n - 8, std::uint64_t{});
    }
    if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
    return n == 0 || (a[0] == p[0] && a[n / 2] == p[n / 2] && a[n - 1] == p[n - 1]);
  }

  // What `surface`, a word of the features of `slot`, is written with (WrittenWith), through
  // the cache; whether it may start a number in `numeral`.
  [[gnu::always_inline]] Written WrittenThrough(Cached& slot, std::string_view surface,
                                                bool& numeral) {
    if (surface.size() > kCachedBytes || slot.surface_length != surface.size() ||
        !SameBytes(slot.surface, surface)) {
      slot.written = WrittenWith(surface);
      slot.said_length = kNone;  // said of another surface
      // A numeral is a digit or a kanji (IsNumeral): only words with either can hold one, and
      // a number starts with one.
      // A word that may start a reading of reading/preferred.h goes the same way, one that
      // starts it only before 中 when it is (StartsGroup).
      const PreferredStart preferred =
          slot.written.kanji ? MayStartPreferred(surface) : PreferredStart::kNone;
      slot.numeral = ((slot.written.digit || (slot.written.kanji && HasNumeral(surface))) &&
                      MayStartNumber(slot, surface)) ||
                     preferred == PreferredStart::kAlone;
      slot.before_middle = preferred == PreferredStart::kBeforeMiddle;
      slot.preferred = preferred == PreferredStart::kAlone;
      slot.in_number = slot.numeral || MayBeInNumber(surface);
      const bool fits = surface.size() <= kCachedBytes;
      if (fits) surface.copy(slot.surface, surface.size());
      slot.surface_length = fits ? static_cast<std::uint8_t>(surface.size()) : kNone;
    }
    numeral = slot.numeral;
    return slot.written;
  }

  // Whether the word of `node`, of the features of `slot`, starts a group of FindPreferred
  // only with 中 after it, and the analyser's next word is 中.
  static bool StartsGroup(const Cached& slot, const MeCab::Node* node) {
    const MeCab::Node* next = node->next;
    return slot.before_middle && next != nullptr && next->length == 3 &&
           std::memcmp(next->surface, "中", 3) == 0;
  }

  // MayStartNumber of `surface`, a word of the features of `slot`, as FindSegmentNumbers
  // makes its NumberWord.
  bool MayStartNumber(Cached& slot, std::string_view surface) {
    Word word;
    word.surface = surface;
    word.feature = slot.feature;
    Parse(word, slot);
    word32_.clear();
    kana::DecodeUtf8(surface, word32_);
    return reading::MayStartNumber({word32_, NumberKind(word)});
  }

  static NumberWord::Kind NumberKind(const Word& word) {
    if (Has(word, kNoun | kSuffix | kCounter)) return NumberWord::Kind::kCounter;
    if (Has(word, kNoun | kNumber)) return NumberWord::Kind::kNumber;
    return NumberWord::Kind::kOther;
  }

  // Appends the reading of `word` (parsed, of `feature`) in hiragana, made once for the
  // features through the cache.
  void AppendHiragana(const Word& word, const char* feature, std::string& out) {
    AppendHiragana(word.reading, Find(feature), out);
  }
  // The same for the `reading` of the features of `slot` (when not nullptr).
  void AppendHiragana(std::string_view reading, Cached* slot, std::string& out) {
    if (slot == nullptr) {
      const std::size_t begin = out.size();
      out.append(reading);
      ToHiragana(out, begin, scratch_);
      return;
    }
    AppendHiragana(reading, slot->hiragana, slot->hiragana_length, out);
  }
  // `kana` in hiragana, kept in `kept` (of `length`, kNone until made) once made.
  [[gnu::always_inline]] void AppendHiragana(std::string_view kana, char* kept,
                                             std::uint8_t& length, std::string& out) {
    if (length != kNone) {
      out.append(kept, length);
      return;
    }
    const std::size_t begin = out.size();
    out.append(kana);
    ToHiragana(out, begin, scratch_);
    if (out.size() - begin <= kCachedBytes) {
      out.copy(kept, out.size() - begin, begin);
      length = static_cast<std::uint8_t>(out.size() - begin);
    }
  }

  // A word of the best path to walk on from: its node, and how far the words before it reach
  // into what the analyser was given.
  struct Walk {
    const MeCab::Node* node = nullptr;  // nullptr: the first word
    std::size_t covered = 0;
  };
  // Where a walk stopped: the word it stopped at, the word before it (no node when none), and
  // the place after the word it stopped at.
  struct Stop {
    Walk word, before, after;
  };

  // Analyses one run without breaks into words_. The analyser is given ASCII digits in full
  // width, and a comma or a point between two of them as the full-width ，and ．, as the
  // dictionary writes its numbers (it knows ５月 as ごがつ, but reads 5月 as 5 and つき); the
  // words keep the characters as written. Without `digit` the run has no ASCII digit to look
  // for (FindRun saw none). With `skip`, the first `skip` words are left out. With `cut`, the
  // list ends after the first kWordsReadAfterNumber words in a row that are no part of a
  // number (cut_words_ tells whether it did): the numbers of the list are those of the whole.
  // With `from`, the list starts at the place it names; cut_ says where a cut list ended.
  void Analyse(std::string_view segment, Mode mode, bool digit, bool parsed = false,
               std::size_t skip = 0, bool cut = false, const Walk* from = nullptr) {
    words_.clear();
    features_.clear();
    numeral_ = false;
    preferred_ = false;
    plain_ = true;
    cut_words_ = false;
    if (!parsed && !ParseLattice(segment, digit)) return;
    std::size_t apart = 0;  // the words in a row at the end that are no part of a number
    Stop stop;
    ForEachWord(
        segment,
        [&](const MeCab::Node* node, std::string_view surface) {
          if (skip > 0) {
            --skip;
            return true;
          }
          Word& word = words_.emplace_back();
          word.surface = surface;
          word.feature = node->feature;
          features_.push_back(node->feature);
          bool numeral = false;
          Cached& slot = Slot(node->feature);
          word.written = WrittenThrough(slot, word.surface, numeral);
          const bool group = StartsGroup(slot, node) || slot.preferred;
          preferred_ = preferred_ || group;
          numeral = numeral || group;
          numeral_ = numeral_ || numeral;
          if (Apart(mode) || word.written.kanji || word.written.digit) {
            Parse(word, slot);
            plain_ = plain_ && slot.plain;
          }
          apart = slot.in_number || numeral ? 0 : apart + 1;
          cut_words_ = cut && apart == kWordsReadAfterNumber;
          return !cut_words_;
        },
        from, cut ? &stop : nullptr);
    cut_ = cut_words_ ? stop : Stop{};
  }

  // Gives the analyser `segment` (with digits in full width when `digit`, see Analyse);
  // false when it fails.
  bool ParseLattice(std::string_view segment, bool digit) {
    widened_ = digit && ForAnalyser(segment);
    const std::string_view analysed = widened_ ? std::string_view(analysed_) : segment;
    lattice_->set_sentence(analysed.data(), analysed.size());
    return tagger_->parse(lattice_.get());
  }

  // Calls `f` with each word of the best path that ParseLattice found for `segment`, and its
  // surface in `segment`, in order, while it returns true. With `from`, from the place it
  // names; `stop_at` says where `f` returned false, when it did.
  template <typename F>
  [[gnu::always_inline]] void ForEachWord(std::string_view segment, F f, const Walk* from = nullptr,
                                          Stop* stop_at = nullptr) {
    const std::string_view analysed = widened_ ? std::string_view(analysed_) : segment;
    std::size_t covered = from != nullptr ? from->covered : 0;  // how far the words reach
    const MeCab::Node* first =
        from != nullptr && from->node != nullptr ? from->node : lattice_->bos_node();
    Walk before, word;  // the word before the one given to `f`, and that one
    for (const MeCab::Node* node = first; node != nullptr; node = node->next) {
      if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
      if (node->surface < analysed.data()) continue;
      std::size_t start = static_cast<std::size_t>(node->surface - analysed.data());
      std::size_t stop = start + node->length;
      if (start < covered || stop > analysed.size() || node->length == 0) continue;
      // A word that does not start and end between characters is widened to them.
      if (start < analysed.size() && IsContinuation(analysed[start]))
        start = CharacterEnd(analysed, start);
      if (stop < analysed.size() && IsContinuation(analysed[stop]))
        stop = CharacterEnd(analysed, stop);
      if (stop == start) continue;
      if (stop_at != nullptr) {
        before = word;
        word = {node, covered};
      }
      covered = stop;
      if (widened_) {
        start = origin_[start];
        stop = origin_[stop];
      }
      if (!f(node, std::string_view(segment.data() + start, stop - start))) {
        if (stop_at != nullptr) *stop_at = {word, before, {node->next, covered}};
        return;
      }
    }
  }

  // How much of a segment a direct path wrote: none of it (`out` and what the words leave for
  // the next are as they were), all of it, or the words before the first that may start a
  // number, which needs the word list.
  enum class Wrote { kNone, kWhole, kPart };
  // For kPart: how many words were written, and how far into the segment.
  struct Part {
    std::size_t words = 0, bytes = 0;
  };

  // What the words written so far leave for the next, saved to go back to.
  struct Flow {
    Before before;
    bool after_mark, sentence_start;
    char32_t previous;
  };
  Flow Saved() const { return {before_, after_mark_, sentence_start_, previous_}; }
  void Restore(const Flow& flow) {
    before_ = flow.before;
    after_mark_ = flow.after_mark;
    sentence_start_ = flow.sentence_start;
    previous_ = flow.previous;
  }

  // The readings of kanji of a segment, straight from the analyser's words to `out`, as
  // ReadSegmentKanji writes them from the word list, up to the first word that may start a
  // number (kPart; `part` says where). `parsed` tells whether the analyser holds the segment's
  // words for Analyse.
  Wrote ReadSegmentKanjiDirect(std::string_view segment, Mode mode, std::string& out, bool digit,
                               bool& parsed, Part& part) {
    numeral_ = false;
    parsed = ParseLattice(segment, digit);
    if (!parsed) return Wrote::kNone;
    std::size_t copied = 0, words = 0;  // segment[0, copied) is in `out`; the words before
    ForEachWord(segment, [&](const MeCab::Node* node, std::string_view surface) {
      if (OnlyKanaOrAscii(surface)) {  // no kanji, no digit: as it is
        ++words;
        return true;
      }
      bool numeral = false;
      Cached& slot = Slot(node->feature);
      const Written written = WrittenThrough(slot, surface, numeral);
      if (numeral || StartsGroup(slot, node)) {
        numeral_ = true;
        return false;
      }
      ++words;
      if (!written.kanji && !written.digit) return true;
      std::string_view reading;
      if (slot.parsed) {
        reading = std::string_view(node->feature + slot.fields[4].start, slot.fields[4].size);
      } else {
        Word word;
        word.surface = surface;
        word.written = written;
        word.feature = node->feature;
        Parse(word, slot);
        reading = word.reading;
      }
      // As ReadAsReading and AppendWord.
      if (reading.empty() || !written.readable) return true;
      const std::size_t start = static_cast<std::size_t>(surface.data() - segment.data());
      out.append(segment.data() + copied, start - copied);
      if (mode == Mode::kKanjiToHiragana) {
        AppendHiragana(reading, &slot, out);
      } else {
        out.append(reading);
      }
      copied = start + surface.size();
      return true;
    });
    if (numeral_) {
      part = {words, copied};
      return Wrote::kPart;
    }
    out.append(segment.data() + copied, segment.size() - copied);
    return Wrote::kWhole;
  }

  // The pronounced text (Mode::kHepburn) of a segment with no half-width kana, straight from
  // the analyser's words to `out`, as ReadSegment writes it from the word list, up to the
  // first word that may start a number (kPart; `part` says where): a word written before with
  // the same surface and features is what AppendPronounced kept in its slot, put in its place
  // as Place puts it; any other goes through AppendPronounced. None of it when a word has
  // half-width kana in its features. `parsed` tells whether the analyser holds the segment's
  // words for Analyse.
  // For kPart, `walk` names the word before the one it stopped at (that one when it is the
  // first), where the word list starts.
  // With `from`, it goes on after the cut word list that cut_ names (`from` says how far into
  // the segment it wrote, with the analyser holding it), up to the first word that may be part
  // of a number, and leaves the segment's `out` from `out_start` as it is when none of it is
  // written.
  Wrote ReadSegmentPronouncedDirect(std::string_view segment, std::string& out, bool digit,
                                    bool& parsed, Part& part, Walk& walk,
                                    const Part* from = nullptr, std::size_t out_start = 0) {
    if (from == nullptr) {
      parsed = false;
      if (HasHalfWidthKana(segment)) return Wrote::kNone;
      parsed = ParseLattice(segment, digit);
      if (!parsed) return Wrote::kNone;
      out_start = out.size();
      turn_ = false;
    }
    const Flow flow = Saved();
    direct_ = true;
    keep_said_ = true;
    bool plain = true, numeral = false;
    // how far `segment` is written out; the words written before (the list's last) and here
    std::size_t written = from != nullptr ? from->bytes : 0, before = from != nullptr ? 1 : 0;
    std::size_t words = 0;
    // The direct path stops at a word that may start a number; after a list, at one that may
    // be part of one.
    bool Cached::*const stops = from != nullptr ? &Cached::in_number : &Cached::numeral;
    Stop stop;
    ForEachWord(
        segment,
        [&](const MeCab::Node* node, std::string_view surface) {
          Cached& slot = Slot(node->feature);
          const Written with = WrittenThrough(slot, surface, numeral);
          if (slot.*stops || StartsGroup(slot, node)) return numeral = true, false;
          const std::size_t start = static_cast<std::size_t>(surface.data() - segment.data());
          Skipped(segment.substr(written, start - written), out);  // what the analyser skipped
          written = start + surface.size();
          ++words;
          if (slot.said_length != kNone) {
            AppendSaid(slot, out);
            return true;
          }
          Word word;
          word.surface = surface;
          word.written = with;
          word.feature = node->feature;
          Parse(word, slot);
          if (!slot.plain) return plain = false;
          slot_ = &slot;
          AppendPronounced(word, out);
          slot_ = nullptr;
          return true;
        },
        from != nullptr ? &cut_.after : nullptr, &stop);
    direct_ = false;
    keep_said_ = false;
    if (!plain) {
      if (from == nullptr) {
        out.resize(out_start);
        Restore(flow);
      }
      return Wrote::kNone;
    }
    if (numeral) {
      part = {before + words, written};
      // The list starts at the word before, which the direct path or the list wrote.
      walk = words > 0 ? stop.before : from != nullptr ? cut_.word : stop.word;
      return Wrote::kPart;
    }
    Skipped(segment.substr(written), out);
    if (turn_) ToHiragana(out, out_start, scratch_);
    return Wrote::kWhole;
  }

  // Appends the word AppendPronounced kept in `slot`, put in its place as Place puts it: after
  // a blank alone with the blank kept before it.
  void AppendSaid(const Cached& slot, std::string& out) {
    const std::string_view before =
        Leading(slot.placing, Joins(slot.placing.join), slot.said_start);
    if (before == " ") {
      out.append(slot.said, 1 + slot.said_length);
    } else {
      out.append(before);
      out.append(slot.said + 1, slot.said_length);
    }
    Placed(slot.placing, slot.said_start, slot.said_last);
    turn_ = turn_ || slot.said_turns;
  }

  // Whether `slot` keeps the pronounced text of a word written `surface`.
  static bool KeepsSaid(const Cached& slot, std::string_view surface) {
    return slot.said_length != kNone && slot.surface_length == surface.size() &&
           SameBytes(slot.surface, surface);
  }

  static bool HasNumeral(std::string_view word) {
    for (std::size_t i = 0; i < word.size();) {
      char32_t c = 0;
      const std::size_t length = CharacterIn(word, i, c);
      if (length != 0 && IsNumeral(c)) return true;
      i += length == 0 ? 1 : length;
    }
    return false;
  }

  // Fills analysed_ with `segment` as the analyser is given it, and origin_ with the place in
  // `segment` of each byte of it that starts a character (and of its end); false, with neither
  // filled, when the segment has no ASCII digit and goes to the analyser as it is.
  bool ForAnalyser(std::string_view segment) {
    std::size_t i = 0;
    while (i < segment.size() && !(segment[i] >= '0' && segment[i] <= '9')) ++i;
    if (i == segment.size()) return false;
    analysed_.assign(segment, 0, i);
    origin_.resize(i);
    for (std::size_t k = 0; k < i; ++k) origin_[k] = static_cast<std::uint32_t>(k);
    const auto digit = [&](std::size_t k) { return segment[k] >= '0' && segment[k] <= '9'; };
    for (; i < segment.size(); ++i) {
      const char c = segment[i];
      const std::uint32_t at = static_cast<std::uint32_t>(i);
      if (digit(i)) {
        // ０ is U+FF10, EF BC 90.
        analysed_ += "\xEF\xBC";
        analysed_ += static_cast<char>(0x90 + (c - '0'));
        origin_.insert(origin_.end(), 3, at);
      } else if ((c == ',' || c == '.') && i > 0 && i + 1 < segment.size() && digit(i - 1) &&
                 digit(i + 1)) {
        analysed_ += c == ',' ? "，" : "．";
        origin_.insert(origin_.end(), 3, at);
      } else {
        analysed_ += c;
        origin_.push_back(at);
      }
    }
    origin_.push_back(static_cast<std::uint32_t>(segment.size()));
    return true;
  }

  // Finds the numbers among words_ (FindNumbers) and the words read from reading/preferred.h
  // (FindPreferred), when a word may start either (numeral_): groups_ and number_readings_ (UTF-8,
  // with the groups' places in it in bytes).
  void FindSegmentNumbers(std::string_view segment) {
    groups_.clear();
    number_readings_.clear();
    if (!numeral_) return;
    // From the first word on: words_ may leave out words at the start of the segment.
    std::size_t byte = static_cast<std::size_t>(words_.front().surface.data() - segment.data());
    std::size_t character = 0;
    const std::size_t end =
        static_cast<std::size_t>(words_.back().surface.data() - segment.data()) +
        words_.back().surface.size();
    segment32_.clear();
    kana::DecodeUtf8(segment.substr(byte, end - byte), segment32_);
    number_words_.clear();
    for (Word& word : words_) {
      Parse(word);
      const std::size_t start = static_cast<std::size_t>(word.surface.data() - segment.data());
      for (; byte < start; ++byte) character += !IsContinuation(segment[byte]);
      std::size_t length = 0;
      for (; byte < start + word.surface.size(); ++byte) length += !IsContinuation(segment[byte]);
      number_words_.push_back(
          {std::u32string_view(segment32_).substr(character, length), NumberKind(word)});
      character += length;
    }
    readings32_.clear();
    FindNumbers(number_words_, groups_, readings32_);
    if (preferred_) FindPreferred(number_words_, groups_, readings32_);
    // The groups' readings to UTF-8, each group's place counted again in bytes.
    for (NumberGroup& g : groups_) {
      const std::size_t begin = number_readings_.size();
      kana::EncodeUtf8(std::u32string_view(readings32_).substr(g.begin, g.end - g.begin),
                       number_readings_);
      g.begin = begin;
      g.end = number_readings_.size();
    }
  }

  // Analyses one run without breaks and appends its result to `out`. Numbers and their
  // counters are read together, from the table, in place of the words the analyser split them
  // into; every other word as the analyser reads it.
  void ReadSegment(std::string_view segment, Mode mode, std::string& out, bool digit) {
    const std::size_t out_start = out.size();
    previous_before_segment_ = previous_;
    bool parsed = false;
    Part part;
    Walk walk;
    const Flow flow = Saved();
    const bool kanji =
        mode == Mode::kKanjiToHiragana || mode == Mode::kKanjiToKatakana || mode == Mode::kAll;
    const Wrote wrote = kanji ? ReadSegmentKanjiDirect(segment, mode, out, digit, parsed, part)
                        : mode == Mode::kHepburn
                            ? ReadSegmentPronouncedDirect(segment, out, digit, parsed, part, walk)
                            : Wrote::kNone;
    if (wrote == Wrote::kWhole) {
      if (mode == Mode::kAll) ToHiragana(out, out_start, scratch_);
      return;
    }
    // After a direct path's part, the word list starts at the last word it wrote: a number
    // starts no earlier than the word after it, and looks back at the word before it.
    // The pronounced text lists the words only up to kWordsReadAfterNumber words after the
    // numbers and goes on from there as before (see below).
    const std::size_t skip = part.words > 0 ? part.words - 1 : 0;
    const bool cut = wrote == Wrote::kPart && mode == Mode::kHepburn;
    if (cut) {
      Analyse(segment, mode, digit, parsed, 0, true, &walk);
    } else {
      Analyse(segment, mode, digit, parsed, skip);
    }
    FindSegmentNumbers(segment);
    const std::size_t first = part.words - skip;  // the first of words_ to write
    if (!Apart(mode) && mode != Mode::kWords) {
      ReadSegmentKanji(segment, mode, out, first, part.bytes);
      if (mode == Mode::kAll) ToHiragana(out, out_start, scratch_);
      return;
    }
    // With no half-width kana in the segment or its words' features, ToHiragana of what the
    // words write turns character by character: the readings and pronunciations go out in
    // hiragana from the cache, and the segment is turned only when something else written may
    // hold katakana (turn_).
    direct_ = plain_ && !HasHalfWidthKana(segment);
    const auto again = [&] {
      // A word after the part has half-width kana in its features: all from the start.
      out.resize(out_start);
      Restore(flow);
      part = {};
      Analyse(segment, mode, digit, true);
      FindSegmentNumbers(segment);
      ReadWordList(segment, mode, out, out_start, Wrote::kNone, part);
    };
    if (wrote == Wrote::kPart && !direct_) return again();
    ReadWordList(segment, mode, out, out_start, wrote, part);
    // After a list that ended before the run (cut_words_), the direct path goes on from its last
    // word, up to the next word that may be part of a number, and the list from the word
    // before that one, which a number looks back at.
    while (cut_words_) {
      const Word& last = words_.back();
      const Part from = {
          0, static_cast<std::size_t>(last.surface.data() - segment.data()) + last.surface.size()};
      const Wrote more =
          ReadSegmentPronouncedDirect(segment, out, digit, parsed, part, walk, &from, out_start);
      if (more == Wrote::kNone) return again();
      if (more == Wrote::kWhole) return;
      Analyse(segment, mode, digit, true, 0, true, &walk);
      FindSegmentNumbers(segment);
      direct_ = plain_;
      if (!direct_) return again();
      ReadWordList(segment, mode, out, out_start, Wrote::kPart, part);
    }
  }

  // ReadSegment's words written from the word list for the pronounced and words-apart texts,
  // from the word after `part` of a direct path (what `wrote`).
  void ReadWordList(std::string_view segment, Mode mode, std::string& out, std::size_t out_start,
                    Wrote wrote, Part part) {
    const std::size_t first = part.words > 0 ? 1 : 0;  // the first of words_ to write
    // In hiragana as they go, the words of the pronounced text are written from what
    // AppendPronounced kept of them (KeepsSaid), and kept as the direct path keeps them.
    const bool said = direct_ && mode == Mode::kHepburn;
    keep_said_ = said;
    turn_ = wrote == Wrote::kPart ? turn_ : !direct_;
    std::size_t written = part.bytes;  // how far `segment` is written out
    std::size_t group = 0;             // the next group
    for (std::size_t w = first; w < words_.size(); ++w) {
      const Word& word = words_[w];
      const std::size_t start = static_cast<std::size_t>(word.surface.data() - segment.data());
      Skipped(segment.substr(written, start - written), out);  // what the analyser skipped
      if (group < groups_.size() && groups_[group].first == w) {
        const NumberGroup& g = groups_[group++];
        const Word& last = words_[g.last - 1];
        written =
            static_cast<std::size_t>(last.surface.data() - segment.data()) + last.surface.size();
        // Its reading is in hiragana (FindNumbers): it leaves turn_ as it is.
        AppendNumber(segment.substr(start, written - start), word, last,
                     std::string_view(number_readings_).substr(g.begin, g.end - g.begin),
                     g.particle, mode, out);
        w = g.last - 1;
      } else {
        slot_ = Find(features_[w]);
        if (said && slot_ != nullptr && KeepsSaid(*slot_, word.surface)) {
          AppendSaid(*slot_, out);
        } else {
          AppendWord(word, mode, out);
        }
        slot_ = nullptr;
        written = start + word.surface.size();
      }
    }
    keep_said_ = false;
    if (cut_words_) return;  // ReadSegment goes on after words_
    Skipped(segment.substr(written), out);

    if (mode == Mode::kAll || (Apart(mode) && turn_)) ToHiragana(out, out_start, scratch_);
    if (mode == Mode::kApartVowels) LongVowelsAsVowels(out, out_start);
  }

  // ReadSegment's words written out for the readings of kanji, which replace some words and
  // leave every other character as it is: what lies between two replaced words is copied
  // whole. (Nothing here reads what Skipped keeps for the pronounced text.)
  // From words_[first] on, segment[0, copied) being in `out` already.
  void ReadSegmentKanji(std::string_view segment, Mode mode, std::string& out, std::size_t first,
                        std::size_t copied) {
    std::size_t group = 0;  // the next group
    for (std::size_t w = first; w < words_.size(); ++w) {
      const Word& word = words_[w];
      const std::size_t start = static_cast<std::size_t>(word.surface.data() - segment.data());
      if (group < groups_.size() && groups_[group].first == w) {
        const NumberGroup& g = groups_[group++];
        const Word& last = words_[g.last - 1];
        const std::size_t end =
            static_cast<std::size_t>(last.surface.data() - segment.data()) + last.surface.size();
        out.append(segment, copied, start - copied);
        AppendNumber(segment.substr(start, end - start), word, last,
                     std::string_view(number_readings_).substr(g.begin, g.end - g.begin),
                     g.particle, mode, out);
        copied = end;
        w = g.last - 1;
      } else if (ReadAsReading(word)) {
        out.append(segment, copied, start - copied);
        if (mode == Mode::kKanjiToHiragana) {
          AppendHiragana(word, features_[w], out);
        } else {
          AppendWord(word, mode, out);
        }
        copied = start + word.surface.size();
      }
    }
    out.append(segment, copied);
  }

  // Whether the readings of kanji write `word` as its reading, not as it is written.
  static bool ReadAsReading(const Word& word) {
    return !word.reading.empty() && (word.written.kanji || word.written.digit) &&
           word.written.readable;
  }

  static constexpr bool Apart(Mode mode) {
    return mode == Mode::kHepburn || mode == Mode::kApart || mode == Mode::kApartVowels;
  }

  // Each ー of out[from, end) after a kana as the vowel of that kana (こーひー → こおひい), as
  // the classic romaji writer has no long vowel mark; a ー after anything else stays.
  void LongVowelsAsVowels(std::string& out, std::size_t from) {
    char32_t before = previous_before_segment_;
    for (std::size_t i = from; i < out.size();) {
      const char32_t c = CharacterAt(out, i);
      const std::size_t length = SequenceLength(out[i]);
      if (c == U'ー') {
        if (const char32_t vowel = VowelOf(before); vowel != 0) {
          EncodeInPlace(vowel, out, i);  // ー and the vowels are three bytes each
          before = vowel;
          i += length;
          continue;
        }
      }
      before = c;
      i += length;
    }
  }

  // Appends what the analyser skipped (blanks): no word after it joins what came before.
  // Inlined, as most words have nothing skipped before them and cost only the test.
  [[gnu::always_inline]] void Skipped(std::string_view skipped, std::string& out) {
    if (!skipped.empty()) AppendSkipped(skipped, out);
  }
  void AppendSkipped(std::string_view skipped, std::string& out) {
    turn_ = turn_ || WrittenWith(skipped).katakana;
    out.append(skipped);
    after_mark_ = false;
    previous_ = CharacterAt(skipped, CharacterStart(skipped, skipped.size() - 1));
  }

  // Appends a number with its counter, written `surface`, read `reading` (hiragana): `first`
  // and `last` are its first and last word, whose features decide how it joins the words
  // around it in the pronounced text.
  // A reading that ends in a particle (分の: さんぶんの) is pronounced with the particle as a
  // word of its own; `particle` counts its kana.
  void AppendNumber(std::string_view surface, const Word& first, const Word& last,
                    std::string_view reading, std::size_t particle, Mode mode, std::string& out) {
    switch (mode) {
      case Mode::kKanjiToHiragana:
      case Mode::kAll:
        out.append(reading);
        return;
      case Mode::kKanjiToKatakana: {
        const std::size_t begin = out.size();
        out.append(reading);
        ToKatakana(out, begin);
        return;
      }
      case Mode::kApart:
      case Mode::kApartVowels:
      case Mode::kHepburn: {
        Word number = first;
        number.surface = surface;
        number.written = WrittenWith(surface);
        std::size_t split = reading.size();
        for (std::size_t k = 0; k < particle && split > 0; ++k)
          split = CharacterStart(reading, split - 1);
        AppendPronounced(number, out, reading.substr(0, split), &last);
        if (split < reading.size()) {
          out.push_back(' ');
          out.append(reading.substr(split));
          before_ = Before::kOther;
          previous_ = CharacterAt(out, CharacterStart(out, out.size() - 1));
        }
        return;
      }
      case Mode::kWords: {
        // One word with one reading, however many words the analyser made of it: 三本 さんぼん.
        const std::size_t start = static_cast<std::size_t>(surface.data() - text_);
        word_readings_->push_back(
            {start, start + surface.size(), readings_->size(), readings_->size() + reading.size()});
        readings_->append(reading);
        last_word_ = Before::kOther;
        out.append(surface);
        return;
      }
    }
  }

  void AppendWord(const Word& word, Mode mode, std::string& out) {
    switch (mode) {
      case Mode::kKanjiToHiragana:
      case Mode::kKanjiToKatakana:
      case Mode::kAll:
        if (ReadAsReading(word)) {
          if (mode == Mode::kKanjiToHiragana) {
            const std::size_t begin = out.size();
            out.append(word.reading);
            ToHiragana(out, begin, scratch_);
          } else {
            out.append(word.reading);
          }
        } else {
          out.append(word.surface);
        }
        return;
      case Mode::kHepburn:
        AppendPronounced(word, out);
        return;
      case Mode::kApart:
      case Mode::kApartVowels:
        AppendPronounced(word, out, {}, nullptr, true);
        return;
      case Mode::kWords:
        AppendWordReading(word);
        out.append(word.surface);
        return;
    }
  }

  // Records a word with kanji and its reading for ReadWords. A suffix (説明書's 書, 三本's 本),
  // a number after a number (三十) and a word after a prefix (全世界) join the word before
  // them when it was recorded too and ends where they start, so that one reading covers the
  // whole compound.
  void AppendWordReading(const Word& word) {
    const bool recorded = !word.reading.empty() && word.written.kanji && word.written.readable;
    const bool number = Has(word, kNoun | kNumber);
    if (recorded) {
      const std::size_t start = static_cast<std::size_t>(word.surface.data() - text_);
      const std::size_t end = start + word.surface.size();
      const bool joins = !word_readings_->empty() && word_readings_->back().end == start &&
                         (Has(word, kSuffix) || last_word_ == Before::kPrefix ||
                          (number && last_word_ == Before::kNumber));
      const std::size_t begin = readings_->size();
      readings_->append(word.reading);
      ToHiragana(*readings_, begin, scratch_);
      if (joins) {
        word_readings_->back().end = end;
        word_readings_->back().reading_end = readings_->size();
      } else {
        word_readings_->push_back({start, end, begin, readings_->size()});
      }
    }
    last_word_ = !recorded            ? Before::kOther
                 : Has(word, kPrefix) ? Before::kPrefix
                 : number             ? Before::kNumber
                                      : Before::kOther;
  }

  // Appends the reading (`reading`) or pronunciation of the word being written, in hiragana
  // straight from the cache when direct_, else as it is for ToHiragana to turn.
  void AppendKana(std::string_view kana, bool reading, std::string& out) {
    if (!direct_ || slot_ == nullptr) {
      out.append(kana);
      turn_ = true;
    } else if (reading) {
      AppendHiragana(kana, slot_->hiragana, slot_->hiragana_length, out);
    } else {
      AppendHiragana(kana, slot_->pronounced, slot_->pronounced_length, out);
    }
  }

  // Appends the surface of `word` as it is, for ToHiragana to turn when it holds katakana.
  void AppendSurface(const Word& word, std::string& out) {
    out.append(word.surface);
    turn_ = turn_ || word.written.katakana;
  }

  // The last character of `text`, not empty, well-formed: a three-byte one read where it is.
  static char32_t LastCharacter(std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 3 && (static_cast<unsigned char>(text[n - 3]) & 0xF0) == 0xE0) {
      char32_t c = 0;
      CharacterIn(text, n - 3, c);
      return c;
    }
    return CharacterAt(text, CharacterStart(text, n - 1));
  }

  // Whether `word` has every one of the tag bits `tags` (kNoun, …).
  static bool Has(const Word& word, unsigned tags) { return (word.tags & tags) == tags; }

  // How a word joins the word before it (Joins), from its features and surface.
  static Join JoinOf(const Word& word) {
    if (Has(word, kAuxiliary)) return Has(word, kCopula) ? Join::kNever : Join::kAfterInflecting;
    if (Has(word, kParticle)) {
      return Has(word, kConjunctive) &&
                     (word.surface == "て" || word.surface == "で" || word.surface == "ば")
                 ? Join::kAlways
                 : Join::kNever;
    }
    if (Has(word, kSuffix)) return Join::kAlways;
    if (Has(word, kDependent))
      return Has(word, kVerb) || Has(word, kAdjective) ? Join::kAlways : Join::kNever;
    if (Has(word, kNoun | kNumber)) return Join::kAfterNumber;
    return Join::kNever;
  }

  // Whether a word that joins as `join` is written joined to the word before it: always after
  // a prefix.
  bool Joins(Join join) const {
    return before_ == Before::kPrefix || join == Join::kAlways ||
           (join == Join::kAfterInflecting && before_ == Before::kInflecting) ||
           (join == Join::kAfterNumber && before_ == Before::kNumber);
  }

  static Placing PlacingOf(const Word& word, const Word& after, bool number) {
    const char32_t only = OnlyCharacter(word.surface);  // 0 for a word of more characters
    Placing placing;
    placing.join = JoinOf(word);
    placing.after = Has(after, kPrefix)                                     ? Before::kPrefix
                    : Has(after, kNoun | kNumber)                           ? Before::kNumber
                    : (after.tags & (kVerb | kAdjective | kAuxiliary)) != 0 ? Before::kInflecting
                                                                            : Before::kOther;
    placing.lengthens = Has(word, kAuxiliary) && only == U'う';
    placing.mark = IsSentenceMark(only);
    placing.ends = IsSentenceEnd(only);
    placing.proper = Has(word, kProperNoun);
    placing.read = word.written.readable || number;
    return placing;
  }

  // Appends a word as it is pronounced; a number read with its counter is `number` (its
  // reading in hiragana), and `last` its last word.
  // With `as_read`, each word is written as ReadAll writes it (its reading, particles as
  // written) and only the blanks are the pronounced text's.
  // With keep_said_, the word is kept in slot_ as it is written here, with its Placing, when
  // the slot is of its surface: all but a number, a word as read and the volitional う, which
  // depend on more than the word.
  void AppendPronounced(const Word& word, std::string& out, std::string_view number = {},
                        const Word* last = nullptr, bool as_read = false) {
    const std::size_t begin = out.size();
    const Placing placing = PlacingOf(word, last != nullptr ? *last : word, !number.empty());
    const bool joins = Joins(placing.join);
    const bool turned = turn_;
    turn_ = false;
    AppendSaid(word, placing, joins, number, as_read, out);
    Cached* const slot = keep_said_ ? slot_ : nullptr;
    if (slot != nullptr && slot->parsed && number.empty() && !as_read && !placing.lengthens &&
        out.size() - begin <= kCachedBytes && slot->surface_length == word.surface.size() &&
        SameBytes(slot->surface, word.surface)) {
      slot->said[0] = ' ';
      out.copy(slot->said + 1, out.size() - begin, begin);
      slot->said_length = static_cast<std::uint8_t>(out.size() - begin);
      slot->said_turns = turn_;
      slot->said_start = StartOf(out.size() > begin ? CharacterAt(out, begin) : 0);
      slot->said_last = out.size() > begin ? LastCharacter(out) : 0;
      slot->placing = placing;
    }
    turn_ = turned || turn_;
    Place(placing, joins, begin, out);
  }

  // The word of AppendPronounced itself, before Place puts it among the words around it.
  void AppendSaid(const Word& word, const Placing& placing, bool joins, std::string_view number,
                  bool as_read, std::string& out) {
    const bool particle = Has(word, kParticle);
    const char32_t only = OnlyCharacter(word.surface);  // 0 for a word of more characters
    if (as_read) {
      if (!number.empty()) {
        out.append(number);
      } else if (ReadAsReading(word)) {
        AppendKana(word.reading, true, out);
      } else {
        AppendSurface(word, out);
      }
    } else if (!number.empty()) {
      reading::AppendPronounced(number, out);
    } else if (joins && placing.lengthens && EndsInO(previous_)) {
      // The volitional う after an o-sound lengthens it (ましょう mashō, 行こう ikō), though
      // the dictionary gives it its own ウ.
      out.append("ー");
    } else if (const char32_t said = particle ? SaidParticle(only) : 0; said != 0) {
      out.append(3, '\0');
      EncodeInPlace(said, out, out.size() - 3);
    } else if (!word.written.kanji && !word.written.digit) {
      // A word written in kana keeps its writing, not the analyser's pronunciation: ヴァイオリン
      // is vaiorin (not baiorin), with the long vowels of PairAfter (ありがとう arigatō, おおきい
      // ōkii, but せんせい sensei), and only a は, へ or を that its pronunciation says otherwise
      // said so (SaidInstead: こんにちは konnichiwa, but はやく hayaku).
      const std::size_t from = out.size();
      AppendSurface(word, out);
      char32_t before = 0;
      for (std::size_t i = from, length = 0; i < out.size(); i += length) {
        char32_t c = 0;
        length = CharacterIn(out, i, c);
        if (length == 0) {  // not a character: as CharacterAt reads it
          c = 0xFFFD;
          length = SequenceLength(out[i]);
        }
        if (const char32_t said = SaidInstead(word, i - from, c); said != 0) {
          EncodeInPlace(said, out, i);  // は へ を and わ え お are three bytes each
          before = said;
          continue;
        }
        if (c == kana::kHalfWidthVoiced || c == kana::kHalfWidthSemiVoiced) {
          continue;  // ｺﾞ ends in the vowel of ｺ
        }
        if (c >= kana::kFirstHalfWidth && c <= kana::kLastHalfWidth) {
          c = kana::kHalfWidth[c - kana::kFirstHalfWidth].base;  // ｺ as こ, ｳ as う
        }
        const char32_t vowel = VowelOf(before);
        if (PairAfter(vowel, c) == VowelPair::kLong) {
          EncodeInPlace(U'ー', out, i);
          before = vowel;  // a ー keeps the vowel it lengthens
          continue;
        }
        before = c;
      }
    } else if (!word.pronunciation.empty() && word.written.readable) {
      // What the cache holds for the features is Pronounced already: it is made only once.
      const bool cached = direct_ && slot_ != nullptr && slot_->pronounced_length != kNone;
      AppendKana(cached ? word.pronunciation : Pronounced(word, pronounced_), false, out);
    } else {
      AppendSurface(word, out);
    }
  }

  // Puts the word just appended at out[begin, end) among the words around it: what goes
  // before it (Leading), and what it leaves for the next word (Placed).
  void Place(const Placing& placing, bool joins, std::size_t begin, std::string& out) {
    const Opening start = StartOf(out.size() > begin ? CharacterAt(out, begin) : 0);
    const char32_t last = out.size() > begin ? LastCharacter(out) : 0;
    const std::string_view before = Leading(placing, joins, start);
    if (!before.empty()) out.insert(begin, before);
    Placed(placing, start, last);
  }

  // What goes before a word that starts as `start`: a blank, a capital mark, both or nothing.
  // A blank goes between two words, never inside a grapheme cluster: not before a mark that
  // combines with what precedes it (か + ゙), nor after a zero-width joiner; and never inside
  // a syllable the analyser cut in two (ぢ|ゃ, ら|ーめん, あっ|は), where a blank would leave
  // a small kana or ー alone or a っ with nothing to double.
  // The writer's Latin marks turn the letter after it into a capital.
  [[gnu::always_inline]] std::string_view Leading(const Placing& placing, bool joins,
                                                  Opening start) const {
    static constexpr std::string_view kBlankCapital = " \xEE\x80\x80";
    static_assert(kBlankCapital.substr(1) == kCapitalMark);
    if (joins || !start.word) return {};
    const bool blank = start.after_blank && previous_ != 0 && !WaitsForNextKana(previous_) &&
                       previous_ != kZeroWidthJoiner && !(start.latin && IsLatinText(previous_)) &&
                       (after_mark_ || IsWordChar(previous_) || ClosesWord(previous_));
    // Only a word read from kanji or kana takes a capital: one written in Latin letters or
    // digits keeps them as typed (iPhone, ok, km).
    const bool capital = capitals_ && placing.read && (sentence_start_ || placing.proper);
    return kBlankCapital.substr(blank ? 0 : 1,
                                (blank ? 1 : 0) + (capital ? kCapitalMark.size() : 0));
  }

  // What a word that starts as `start` and ends with `last` (0 for an empty word) leaves for
  // the word after it.
  void Placed(const Placing& placing, Opening start, char32_t last) {
    if (last != 0) previous_ = last;
    after_mark_ = placing.mark;
    if (start.word) sentence_start_ = false;
    if (placing.ends) sentence_start_ = true;
    before_ = placing.after;
  }

  std::shared_ptr<const MecabModel> model_;  // outlives the tagger and lattice made from it
  std::unique_ptr<MeCab::Tagger> tagger_;
  std::unique_ptr<MeCab::Lattice> lattice_;
  std::vector<Word> words_;  // the words of the run being read
  bool numeral_ = false;     // whether one of them may start a number
  bool preferred_ = false;   // whether one of them may start a group of FindPreferred
  bool cut_words_ = false;   // they end before the run does (Analyse)
  Stop cut_;                 // where a cut list ended: its last word and the place after it
  bool widened_ = false;     // the analyser was given analysed_, not the run
  bool plain_ = true;        // no word of the run has a half-width kana in its features
  bool direct_ = false;      // the words are written in hiragana as they go (see ReadSegment)
  bool keep_said_ = false;   // AppendPronounced keeps the word in slot_ (when direct_)
  bool turn_ = true;         // the run's output may hold katakana for ToHiragana
  Cached* slot_ = nullptr;   // the slot of the word being written, when it has one
  std::string analysed_;     // the run as the analyser is given it, when that differs
  std::vector<std::uint32_t> origin_;  // where each byte of analysed_ comes from in the run
  std::u32string segment32_;           // the run in code points, for the numbers
  std::vector<NumberWord> number_words_;
  std::vector<NumberGroup> groups_;
  std::u32string readings32_, word32_;
  std::string number_readings_;  // the numbers' readings in hiragana, groups_ placed in bytes
  std::vector<Cached> cache_ = std::vector<Cached>(2 * kSets);
  std::vector<std::uint8_t> recent_ = std::vector<std::uint8_t>(kSets);  // the way used last
  std::vector<const char*> features_;  // the features of each of words_, as the analyser gave them
  std::string scratch_;                // for ToHiragana of text with half-width kana
  std::string pronounced_;             // for Pronounced
  Before before_ = Before::kOther;
  bool after_mark_ = false;  // the last word was 。、？！ with nothing after it yet
  char32_t previous_ = 0;    // the last character written, 0 at the start of a text
  char32_t previous_before_segment_ = 0;
  bool capitals_ = false;  // mark where a capital goes (kCapitalMark)
  bool sentence_start_ =
      true;  // the next word starts a sentence  // previous_ where the run being read starts
  bool reading_ = false;             // inside a text that came in parts, with more to come
  const char* text_ = nullptr;       // for kWords: the text being read
  std::string* readings_ = nullptr;  // for kWords: the readings and the words read
  std::vector<WordReading>* word_readings_ = nullptr;
  Before last_word_ = Before::kOther;  // for kWords: what the last recorded word is
};

std::string LastError() {
  const char* error = MeCab::getLastError();
  return error != nullptr && *error != '\0' ? error : "unknown error";
}

// `message` on one line; empty stays empty, and no message at all is an unknown error.
std::string OneLine(const std::string& message) {
  std::string s = message;
  for (char& c : s) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class MecabModel final : public Model {
 public:
  explicit MecabModel(std::unique_ptr<MeCab::Model> model) : model_(std::move(model)) {}

  std::unique_ptr<Reader> NewReader() const override {
    std::unique_ptr<MeCab::Tagger> tagger(model_->createTagger());
    std::unique_ptr<MeCab::Lattice> lattice(tagger ? model_->createLattice() : nullptr);
    if (!lattice) return nullptr;
    return std::make_unique<MecabReader>(
        std::static_pointer_cast<const MecabModel>(shared_from_this()), std::move(tagger),
        std::move(lattice));
  }

  // Whether the dictionary is the IPA dictionary in UTF-8, whose features this reader reads:
  // its reading of 東京 is トウキョウ in the eighth field. Fills `why` when it is not.
  bool IsIpaDictionary(std::string& why) const {
    const MeCab::DictionaryInfo* info = model_->dictionary_info();
    const std::string name = info != nullptr && info->filename != nullptr ? info->filename : "?";
    std::string charset = info != nullptr && info->charset != nullptr ? info->charset : "";
    for (char& c : charset) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (charset != "UTF-8" && charset != "UTF8") {
      why = "MeCab's dictionary " + name + " is in " + (charset.empty() ? "an unknown" : charset) +
            ", not UTF-8";
      return false;
    }
    std::unique_ptr<MeCab::Tagger> tagger(model_->createTagger());
    std::unique_ptr<MeCab::Lattice> lattice(tagger ? model_->createLattice() : nullptr);
    if (!lattice) {
      why = "MeCab cannot load its dictionary: " + OneLine(LastError());
      return false;
    }
    constexpr std::string_view kProbe = "東京";
    lattice->set_sentence(kProbe.data(), kProbe.size());
    const MeCab::Node* node = tagger->parse(lattice.get()) ? lattice->bos_node()->next : nullptr;
    Word word;
    if (node != nullptr) {
      word.feature = node->feature;
      ParseFeatures(word);
    }
    if (word.reading != "トウキョウ") {
      why = "MeCab's dictionary " + name + " does not give readings as the IPA dictionary does";
      return false;
    }
    return true;
  }

 private:
  std::unique_ptr<MeCab::Model> model_;
};

}  // namespace

bool CompiledIn() { return true; }

std::shared_ptr<const Model> Model::Open(std::string* why) {
  // MeCab trusts the files it maps: they are checked first, and MeCab opens only what passes.
  std::string reason = OneLine(CheckDictionary());
  if (reason.empty()) {
    std::unique_ptr<MeCab::Model> mecab(MeCab::createModel(""));
    if (!mecab) {
      reason = "MeCab cannot load its dictionary: " + OneLine(LastError());
    } else {
      auto model = std::make_shared<const MecabModel>(std::move(mecab));
      if (model->IsIpaDictionary(reason)) return model;
    }
  }
  if (why != nullptr) *why = reason;
  return nullptr;
}

std::unique_ptr<Reader> Reader::Open(std::string* why) {
  const std::shared_ptr<const Model> model = Model::Open(why);
  if (!model) return nullptr;
  std::unique_ptr<Reader> reader = model->NewReader();
  if (!reader && why != nullptr) *why = "MeCab cannot load its dictionary: " + OneLine(LastError());
  return reader;
}

}  // namespace reading
