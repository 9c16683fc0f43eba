#include <mecab.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kana/mapping/kana_mapping.h"
#include "kana/utf8/utf8.h"
#include "reading/numbers.h"
#include "reading/reader.h"

namespace reading {
namespace {

// A segment longer than this is cut, preferably after a blank or punctuation, so that the
// lattice of one call stays small however long a line is.
constexpr std::size_t kMaxSegment = 4096;

// Characters the analyser never sees: C0 and C1 controls (NUL, tab, CR and LF among them),
// DEL, the Unicode line and paragraph separators, and code units that are not Unicode scalar
// values. Each is copied through on its own and ends the run around it.
constexpr bool IsBreak(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
         (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

constexpr bool IsKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF) || c == U'々' ||
         c == U'〆' || c == U'〇';
}

// Letters, digits and kana: a blank is added between two words only where both sides are these.
constexpr bool IsWordChar(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x3041 && c <= 0x309F) ||
         (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) ||
         (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A) || (c >= 0xFF66 && c <= 0xFF9F) || IsKanji(c);
}

constexpr std::size_t Utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

constexpr bool IsKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A1 && c <= 0x30FF) ||
         (c >= 0xFF66 && c <= 0xFF9F);
}

constexpr bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

// Whether a word is written in kanji, kana and digits only, and not in digits alone, so that
// its reading stands for every one of its characters: the dictionary's ５月 (ごがつ) and ３つ
// (みっつ) are read, a bare ３ and a word with a letter in it (ＡＢＣ, 〒) keep their characters.
bool IsReadable(std::u32string_view word) {
  bool digits_only = true;
  for (char32_t c : word) {
    if (!IsKanji(c) && !IsKana(c) && !IsDigit(c)) return false;
    digits_only &= IsDigit(c);
  }
  return !digits_only;
}

bool HasDigit(std::u32string_view word) {
  for (char32_t c : word) {
    if (IsDigit(c)) return true;
  }
  return false;
}

// What the analyser is given in place of `c`: ASCII digits in full width, and a comma or a
// point between two of them as the full-width ，and ．, as the dictionary writes its numbers
// (it knows ５月 as ごがつ, but reads 5月 as 5 and つき).
constexpr char32_t ForAnalyser(std::u32string_view text, std::size_t i) {
  const char32_t c = text[i];
  if (c >= U'0' && c <= U'9') return c - U'0' + U'０';
  if ((c == U',' || c == U'.') && i > 0 && i + 1 < text.size() && text[i - 1] >= U'0' &&
      text[i - 1] <= U'9' && text[i + 1] >= U'0' && text[i + 1] <= U'9')
    return c == U',' ? U'，' : U'．';
  return c;
}

// Whether the kana `c` (either script) ends in the vowel o: お こ … ろ を, ぉ, ょ.
bool EndsInO(char32_t c) {
  if (c >= U'ァ' && c <= U'ヶ') c -= U'ァ' - U'ぁ';
  constexpr std::u32string_view kORow = U"おこごそぞとどのほぼぽもよろをぉょ";
  return kORow.find(c) != std::u32string_view::npos;
}

// The marks after which romanised Japanese puts a blank before the next word: the full stop,
// comma, question and exclamation marks.
bool IsSentenceMark(std::u32string_view word) {
  return word == U"。" || word == U"、" || word == U"？" || word == U"！";
}

bool HasKanji(std::u32string_view word) {
  for (char32_t c : word) {
    if (IsKanji(c)) return true;
  }
  return false;
}

// The comma-separated features of a dictionary word: 品詞, 細分類 1–3, 活用型, 活用形, 原形,
// 読み, 発音. A word the dictionary does not know has only the first seven.
struct Features {
  static constexpr std::size_t kMax = 12;
  std::array<std::string_view, kMax> field{};
  std::size_t count = 0;

  explicit Features(const char* feature) {
    std::string_view rest = feature != nullptr ? feature : "";
    while (count < kMax) {
      std::size_t comma = rest.find(',');
      field[count++] = rest.substr(0, comma);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  std::string_view Get(std::size_t i) const { return i < count ? field[i] : std::string_view(); }
  std::string_view PartOfSpeech() const { return Get(0); }
  std::string_view Detail() const { return Get(1); }
  std::string_view Conjugation() const { return Get(4); }
  // Empty when the dictionary gives none ("*" or a word it does not know).
  std::string_view Reading() const { return Known(7); }
  std::string_view Pronunciation() const { return Known(8); }

 private:
  std::string_view Known(std::size_t i) const {
    std::string_view f = count >= 9 ? Get(i) : std::string_view();
    return f == "*" ? std::string_view() : f;
  }
};

// A reading the dictionary gives, checked before it is decoded: a user's dictionary may hold
// anything.
bool IsText(std::string_view reading) {
  return !reading.empty() && kana::FindInvalidUtf8(reading) == kana::kValidUtf8;
}

enum class Mode { kKanjiToHiragana, kKanjiToKatakana, kAll, kHepburn, kWords };

class MecabReader final : public Reader {
 public:
  MecabReader(std::unique_ptr<MeCab::Model> model, std::unique_ptr<MeCab::Tagger> tagger,
              std::unique_ptr<MeCab::Lattice> lattice)
      : model_(std::move(model)), tagger_(std::move(tagger)), lattice_(std::move(lattice)) {}

  std::u32string ReadKanji(std::u32string_view text, Kana script) override {
    return Read(text, script == Kana::Hiragana ? Mode::kKanjiToHiragana : Mode::kKanjiToKatakana);
  }
  std::u32string ReadAll(std::u32string_view text) override { return Read(text, Mode::kAll); }
  std::u32string ReadForHepburn(std::u32string_view text) override {
    return Read(text, Mode::kHepburn);
  }
  void ReadWords(std::u32string_view text, std::u32string& readings,
                 std::vector<WordReading>& words) override {
    readings_ = &readings;
    words_ = &words;
    last_word_ = Before::kOther;
    Read(text, Mode::kWords);
    readings_ = nullptr;
    words_ = nullptr;
  }

 private:
  struct Span {
    std::size_t begin, end;
  };

  std::u32string Read(std::u32string_view text, Mode mode) {
    std::u32string out;
    out.reserve(text.size() + text.size() / 2);
    before_ = Before::kOther;
    after_mark_ = std::u32string::npos;
    std::size_t i = 0;
    while (i < text.size()) {
      if (IsBreak(text[i])) {
        out.push_back(text[i++]);
        before_ = Before::kOther;
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && !IsBreak(text[end]) && end - i < kMaxSegment) ++end;
      if (end - i == kMaxSegment && end < text.size() && !IsBreak(text[end])) {
        for (std::size_t cut = end; cut > i + kMaxSegment / 2; --cut) {
          if (!IsWordChar(text[cut - 1])) {
            end = cut;
            break;
          }
        }
      }
      segment_start_ = i;
      ReadSegment(text.substr(i, end - i), mode, out);
      i = end;
    }
    return out;
  }

  // Analyses one run without breaks and appends its result to `out`.
  void ReadSegment(std::u32string_view segment, Mode mode, std::u32string& out) {
    const std::size_t out_start = out.size();
    analysed_.resize(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) analysed_[i] = ForAnalyser(segment, i);
    bytes_.clear();
    kana::EncodeUtf8(analysed_, bytes_);
    lattice_->set_sentence(bytes_.data(), bytes_.size());
    spans_.clear();
    segment_words_.clear();
    number_words_.clear();
    std::size_t byte = 0, ch = 0;  // how far the words cover `segment`, in bytes and characters
    auto advance_to = [&](std::size_t target) {
      while (byte < target && ch < segment.size()) byte += Utf8Length(analysed_[ch++]);
    };
    if (tagger_->parse(lattice_.get())) {
      for (const MeCab::Node* node = lattice_->bos_node(); node != nullptr; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        if (node->surface < bytes_.data()) continue;
        const std::size_t start = static_cast<std::size_t>(node->surface - bytes_.data());
        const std::size_t stop = start + node->length;
        if (start < byte || stop > bytes_.size() || node->length == 0) continue;
        advance_to(start);
        const std::size_t from = ch;
        advance_to(stop);
        segment_words_.push_back({from, ch, node->feature});
        number_words_.push_back({segment.substr(from, ch - from), NumberKind(node->feature)});
      }
    }
    // Numbers and their counters are read together, from the table, in place of the words the
    // analyser split them into; every other word as the analyser reads it.
    number_groups_.clear();
    number_readings_.clear();
    FindNumbers(number_words_, number_groups_, number_readings_);
    std::size_t done = 0, group = 0;  // how far `segment` is written out; the next group
    for (std::size_t w = 0; w < segment_words_.size(); ++w) {
      const Word& word = segment_words_[w];
      out.append(segment.substr(done, word.begin - done));  // what the analyser skipped
      word_start_ = segment_start_ + word.begin;
      const Features f(word.feature);
      if (group < number_groups_.size() && number_groups_[group].first == w) {
        const NumberGroup& g = number_groups_[group++];
        const std::u32string_view reading =
            std::u32string_view(number_readings_).substr(g.begin, g.end - g.begin);
        done = segment_words_[g.last - 1].end;
        AppendNumber(segment.substr(word.begin, done - word.begin), f,
                     Features(segment_words_[g.last - 1].feature), reading, g.particle, mode, out);
        w = g.last - 1;
      } else {
        AppendWord(segment.substr(word.begin, word.end - word.begin), f, mode, out);
        done = word.end;
      }
    }
    out.append(segment.substr(done));

    if (mode == Mode::kKanjiToHiragana && !spans_.empty()) {
      // The readings, full-width katakana from the dictionary, go to hiragana together, one
      // character for one. Should a reading map otherwise, each goes on its own, the last
      // first, so that the places of the others stay as they are.
      scratch_.clear();
      for (Span s : spans_) scratch_.append(out, s.begin, s.end - s.begin);
      const std::u32string hiragana = kana::ToHiragana(scratch_);
      if (hiragana.size() == scratch_.size()) {
        std::size_t from = 0;
        for (Span s : spans_) {
          out.replace(s.begin, s.end - s.begin, hiragana, from, s.end - s.begin);
          from += s.end - s.begin;
        }
      } else {
        for (auto s = spans_.rbegin(); s != spans_.rend(); ++s) {
          out.replace(
              s->begin, s->end - s->begin,
              kana::ToHiragana(std::u32string_view(out).substr(s->begin, s->end - s->begin)));
        }
      }
    } else if (mode == Mode::kAll || mode == Mode::kHepburn) {
      std::u32string hiragana = kana::ToHiragana(std::u32string_view(out).substr(out_start));
      out.replace(out_start, out.size() - out_start, hiragana);
    }
  }

  static NumberWord::Kind NumberKind(const char* feature) {
    const Features f(feature);
    if (f.PartOfSpeech() != "名詞") return NumberWord::Kind::kOther;
    if (f.Detail() == "数") return NumberWord::Kind::kNumber;
    if (f.Detail() == "接尾" && f.Get(2) == "助数詞") return NumberWord::Kind::kCounter;
    return NumberWord::Kind::kOther;
  }

  // Appends a number with its counter, written `surface`, read `reading` (hiragana): `first`
  // and `last` are the features of its first and last word, which decide how it joins the
  // words around it in the pronounced text.
  void AppendNumber(std::u32string_view surface, const Features& first, const Features& last,
                    std::u32string_view reading, std::size_t particle, Mode mode,
                    std::u32string& out) {
    switch (mode) {
      case Mode::kKanjiToHiragana:
      case Mode::kAll:
        out.append(reading);
        return;
      case Mode::kKanjiToKatakana:
        for (char32_t c : reading) out.push_back(c >= U'ぁ' && c <= U'ゖ' ? c + 0x60 : c);
        return;
      case Mode::kHepburn:
        AppendPronounced(surface, first, out, reading.substr(0, reading.size() - particle), &last);
        if (particle > 0) {
          out.push_back(U' ');
          out.append(reading.substr(reading.size() - particle));
          before_ = Before::kOther;
        }
        return;
      case Mode::kWords:
        // One word with one reading, however many words the analyser made of it: 三本 さんぼん.
        words_->push_back({word_start_, word_start_ + surface.size(), readings_->size(),
                           readings_->size() + reading.size()});
        readings_->append(reading);
        last_word_ = Before::kOther;
        out.append(surface);
        return;
    }
  }

  void AppendWord(std::u32string_view surface, const Features& f, Mode mode, std::u32string& out) {
    switch (mode) {
      case Mode::kKanjiToHiragana:
      case Mode::kKanjiToKatakana:
      case Mode::kAll:
        if ((HasKanji(surface) || HasDigit(surface)) && IsReadable(surface) &&
            IsText(f.Reading())) {
          const std::size_t begin = out.size();
          kana::DecodeUtf8(f.Reading(), out);
          if (mode == Mode::kKanjiToHiragana) spans_.push_back({begin, out.size()});
        } else {
          out.append(surface);
        }
        return;
      case Mode::kHepburn:
        AppendPronounced(surface, f, out);
        return;
      case Mode::kWords:
        AppendWordReading(surface, f);
        out.append(surface);
        return;
    }
  }

  // Records a word with kanji and its reading for ReadWords. A suffix (説明書's 書, 三本's 本),
  // a number after a number (三十) and a word after a prefix (全世界) join the word before
  // them when it was recorded too and ends where they start, so that one reading covers the
  // whole compound.
  void AppendWordReading(std::u32string_view surface, const Features& f) {
    const bool recorded = HasKanji(surface) && IsReadable(surface) && IsText(f.Reading());
    const bool number = f.PartOfSpeech() == "名詞" && f.Detail() == "数";
    if (recorded) {
      const bool joins = !words_->empty() && words_->back().end == word_start_ &&
                         (f.Detail() == "接尾" || last_word_ == Before::kPrefix ||
                          (number && last_word_ == Before::kNumber));
      scratch_.clear();
      kana::DecodeUtf8(f.Reading(), scratch_);
      const std::size_t begin = readings_->size();
      readings_->append(kana::ToHiragana(scratch_));
      if (joins) {
        words_->back().end = word_start_ + surface.size();
        words_->back().reading_end = readings_->size();
      } else {
        words_->push_back({word_start_, word_start_ + surface.size(), begin, readings_->size()});
      }
    }
    last_word_ = !recorded                      ? Before::kOther
                 : f.PartOfSpeech() == "接頭詞" ? Before::kPrefix
                 : number                       ? Before::kNumber
                                                : Before::kOther;
  }

  // What a word is to the word after it, for JoinsWordBefore.
  enum class Before { kOther, kInflecting, kNumber, kPrefix };

  // Whether a word of these features is written joined to the word before it.
  bool JoinsWordBefore(std::u32string_view surface, const Features& f) const {
    const std::string_view pos = f.PartOfSpeech(), detail = f.Detail();
    if (before_ == Before::kPrefix) return true;
    if (pos == "助動詞") {
      return before_ == Before::kInflecting && f.Conjugation() != "特殊・ダ" &&
             f.Conjugation() != "特殊・デス";
    }
    if (pos == "助詞") {
      return detail == "接続助詞" && (surface == U"て" || surface == U"で" || surface == U"ば");
    }
    if (detail == "接尾") return true;
    if (detail == "非自立") return pos == "動詞" || pos == "形容詞";
    if (pos == "名詞" && detail == "数") return before_ == Before::kNumber;
    return false;
  }

  // Appends a word as it is pronounced; a number read with its counter is `number` (its
  // reading in hiragana), and `last` the features of its last word.
  void AppendPronounced(std::u32string_view surface, const Features& f, std::u32string& out,
                        std::u32string_view number = {}, const Features* last = nullptr) {
    const std::size_t begin = out.size();
    const bool joins = JoinsWordBefore(surface, f);
    const bool particle = f.PartOfSpeech() == "助詞";
    if (!number.empty()) {
      reading::AppendPronounced(number, out);
    } else if (joins && f.PartOfSpeech() == "助動詞" && surface == U"う" && begin > 0 &&
               EndsInO(out[begin - 1])) {
      // The volitional う after an o-sound lengthens it (ましょう mashō, 行こう ikō), though
      // the dictionary gives it its own ウ.
      out.push_back(U'ー');
    } else if (particle && surface == U"は") {
      out.push_back(U'わ');
    } else if (particle && surface == U"へ") {
      out.push_back(U'え');
    } else if (particle && surface == U"を") {
      out.push_back(U'お');
    } else if (IsReadable(surface) && IsText(f.Pronunciation())) {
      kana::DecodeUtf8(f.Pronunciation(), out);
    } else {
      out.append(surface);
    }
    if (!joins && begin > 0 && out.size() > begin && IsWordChar(out[begin]) &&
        (IsWordChar(out[begin - 1]) || begin == after_mark_)) {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(begin), U' ');
    }
    after_mark_ = IsSentenceMark(surface) ? out.size() : std::u32string::npos;
    const Features& after = last != nullptr ? *last : f;
    const std::string_view pos = after.PartOfSpeech();
    before_ = pos == "接頭詞"                                       ? Before::kPrefix
              : pos == "名詞" && after.Detail() == "数"             ? Before::kNumber
              : pos == "動詞" || pos == "形容詞" || pos == "助動詞" ? Before::kInflecting
                                                                    : Before::kOther;
  }

  std::unique_ptr<MeCab::Model> model_;
  std::unique_ptr<MeCab::Tagger> tagger_;
  std::unique_ptr<MeCab::Lattice> lattice_;
  // A word of the segment: its characters [begin, end) and the analyser's features.
  struct Word {
    std::size_t begin, end;
    const char* feature;
  };
  std::u32string analysed_;  // the segment as the analyser is given it (digits in full width)
  std::string bytes_;        // the segment being analysed, in UTF-8; the lattice points into it
  std::vector<Word> segment_words_;  // the segment's words, on the analyser's best path
  std::vector<NumberWord> number_words_;
  std::vector<NumberGroup> number_groups_;
  std::u32string number_readings_;
  std::vector<Span> spans_;  // where the segment's readings are in the output
  std::u32string scratch_;   // the segment's readings, side by side
  Before before_ = Before::kOther;
  std::size_t after_mark_ = std::u32string::npos;  // where the output after 。、？！ starts
  std::size_t segment_start_ = 0;       // where the segment being analysed starts in the text
  std::size_t word_start_ = 0;          // where the word being appended starts in the text
  std::u32string* readings_ = nullptr;  // for kWords: the readings and the words read
  std::vector<WordReading>* words_ = nullptr;
  Before last_word_ = Before::kOther;  // for kWords: what the last recorded word is
};

std::string OneLine(const char* message) {
  std::string s = message != nullptr && *message != '\0' ? message : "unknown error";
  for (char& c : s) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Whether the dictionary is the IPA dictionary in UTF-8, whose features this reader reads: its
// reading of 東京 is トウキョウ in the eighth field. Fills `why` when it is not.
bool IsIpaDictionary(const MeCab::Model& model, MeCab::Tagger& tagger, MeCab::Lattice& lattice,
                     std::string& why) {
  const MeCab::DictionaryInfo* info = model.dictionary_info();
  const std::string name = info != nullptr && info->filename != nullptr ? info->filename : "?";
  std::string charset = info != nullptr && info->charset != nullptr ? info->charset : "";
  for (char& c : charset) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (charset != "UTF-8" && charset != "UTF8") {
    why = "MeCab's dictionary " + name + " is in " + (charset.empty() ? "an unknown" : charset) +
          ", not UTF-8";
    return false;
  }
  constexpr std::string_view kProbe = "東京";
  lattice.set_sentence(kProbe.data(), kProbe.size());
  const MeCab::Node* word = tagger.parse(&lattice) ? lattice.bos_node()->next : nullptr;
  if (word == nullptr || Features(word->feature).Reading() != "トウキョウ") {
    why = "MeCab's dictionary " + name + " does not give readings as the IPA dictionary does";
    return false;
  }
  return true;
}

}  // namespace

bool CompiledIn() { return true; }

std::unique_ptr<Reader> Reader::Open(std::string* why) {
  std::unique_ptr<MeCab::Model> model(MeCab::createModel(""));
  std::unique_ptr<MeCab::Tagger> tagger(model ? model->createTagger() : nullptr);
  std::unique_ptr<MeCab::Lattice> lattice(tagger ? model->createLattice() : nullptr);
  std::string reason;
  if (!lattice) {
    reason = "MeCab cannot load its dictionary: " + OneLine(MeCab::getLastError());
  } else if (IsIpaDictionary(*model, *tagger, *lattice, reason)) {
    return std::make_unique<MecabReader>(std::move(model), std::move(tagger), std::move(lattice));
  }
  if (why != nullptr) *why = reason;
  return nullptr;
}

}  // namespace reading
