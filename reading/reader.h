#pragma once
// Readings of ordinary Japanese writing, from MeCab with its IPA dictionary.
//
// How a text flows: it arrives as UTF-8 (the code-point calls encode it at their edge and
// decode the result), whole or in parts (ReadPart), is cut into runs at the characters the
// analyser never sees (controls, the line and paragraph separators, bytes that are not UTF-8),
// and a run of more than 4,096 characters is cut again: after a sentence end (。！？ . ! ?) in
// its second half, else after a blank or punctuation, else between two grapheme clusters,
// never inside one. Each run is analysed on the reader's own lattice, straight from the
// caller's bytes, and the words of the best path become a word list (reading/words.h: surface,
// part of speech, reading and pronunciation, each a view of bytes checked once as they enter):
// the one place where a later pass may regroup or align words. The list is then written out,
// in UTF-8, as the call asks. Whatever the analyser skips or does not cover (blanks,
// full-width spaces, tabs, control characters) is copied through from the input exactly as it
// was, so no character is ever lost; a word the dictionary does not know keeps its characters.
//
// Threads: a Model is the loaded dictionary, opened once per program and shared; a Reader
// holds its own tagger and lattice on a model. Model::NewReader may be called from any number
// of threads at once, and each Reader is used by one thread at a time: the filter makes one
// per worker thread, the window keeps one.
//
// This is the only code that includes MeCab. In a build without it, CompiledIn() is false and
// Open() fails with a reason, so every caller compiles either way.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reading/furigana.h"

namespace reading {

enum class Kana { Hiragana, Katakana };

// Whether this build has the analyser at all.
bool CompiledIn();

// The Debian package that brings the dictionary, for messages.
inline constexpr std::string_view kDictionaryPackage = "mecab-ipadic-utf8";

class Reader;

// The analyser's dictionary, loaded once and shared by every reader made from it.
class Model : public std::enable_shared_from_this<Model> {
 public:
  // nullptr, with a one-line reason in `why` (when given), when the analyser or its
  // dictionary cannot be loaded, or is not the IPA dictionary in UTF-8. Writes nothing to
  // stdout or stderr. MeCab takes its settings from the file named by MECABRC, else from
  // ~/.mecabrc, else from the system's mecabrc.
  static std::shared_ptr<const Model> Open(std::string* why);

  virtual ~Model() = default;
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // A reader of its own (tagger and lattice) on this model, which it keeps alive. Safe to
  // call from several threads at once.
  virtual std::unique_ptr<Reader> NewReader() const = 0;

 protected:
  Model() = default;
};

// One analyser's tagger and lattice, reused from call to call. Its calls are not safe to make
// from two threads at once; give each thread its own reader.
class Reader {
 public:
  // A model of its own and a reader on it, for a program that reads on one thread; nullptr
  // with a reason as Model::Open.
  static std::unique_ptr<Reader> Open(std::string* why);

  virtual ~Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Each call appends to `out` the UTF-8 of what it gives for the UTF-8 `text`. A byte of
  // `text` that is not part of well-formed UTF-8 is copied through on its own, like a control
  // character. The code-point forms give the same for `text` as code points; a code unit that
  // is no Unicode scalar value (a lone surrogate, anything above U+10FFFF) is copied through.

  // `text` with each word that holds kanji replaced by its reading (the dictionary's 読み)
  // in `script`; every other character stays as it was, in its script.
  //   東京へ行きます → とうきょうへいきます (Hiragana), トウキョウへイキます (Katakana)
  virtual void ReadKanji(std::string_view text, Kana script, std::string& out) = 0;
  std::u32string ReadKanji(std::u32string_view text, Kana script);

  // Every word, in kanji, hiragana or katakana, as its reading in hiragana (a word with kanji
  // as the dictionary reads it, any other word as it is written, in hiragana), with no blank
  // added and particles as written: what the classic and ime romaji writers take.
  //   コーヒーを飲みます → こーひーをのみます
  virtual void ReadAll(std::string_view text, std::string& out) = 0;
  std::u32string ReadAll(std::u32string_view text);

  // The text as it is pronounced, in hiragana, for Hepburn romaji:
  // - each word with kanji known to the dictionary as its pronunciation (発音), long vowels as
  //   ー: 東京 → とーきょー, 学校 → がっこー, 思う → おもう, but a ー where the reading has an い
  //   after an i or e as that い (新潟 ニーガタ, read ニイガタ → にいがた); a word written in
  //   kana as written (ヴァイオリン stays ヴァイオリン, not the analyser's バイオリン), with ー for
  //   a う after an o or u and an お after an o, as the kana writer lengthens them (ありがとう →
  //   ありがとー, but せんせい stays), and a は, へ or を that its pronunciation says ワ, エ or
  //   オ as わ, え or お (こんにちは → こんにちわ, but はやく stays); the long vowels are
  //   words.h's PairAfter, the rest Pronounced and SaidInstead; an unknown word, and a word
  //   written with digits or letters (３, ＡＢＣ), as written;
  // - the particles は, へ and を (tagged 助詞) as わ, え and お;
  // - words separated by one blank. A word is a content word (noun, verb, adjective, adverb,
  //   particle, …) with what the analyser tags as attached to it joined on: auxiliary verbs
  //   (助動詞: ます, た, ない, …) after a verb, adjective or auxiliary, but never the copula
  //   だ/です, which starts a word; the connective particles て, で and ば; dependent verbs
  //   and adjectives (非自立: いる, しまう, ない after て); suffixes (接尾: さん, 冊, 的); a
  //   number after a number; and any word after a prefix (接頭詞: お, ご). So 食べています →
  //   たべています ("tabeteimasu"), 学生です → がくせい です, 行きました → いきました;
  // - the volitional う after an o-sound as ー (食べましょう → たべましょー, "tabemashō"),
  //   which the dictionary gives as its own ウ;
  // - a blank after the full stop, comma, question and exclamation marks 。、？！ before the
  //   next word, as romanised Japanese is punctuated;
  // - no other blank is added next to a character that is not a letter, digit or kana (an
  //   existing blank, a line break, other punctuation, a symbol), and every such character
  //   stays where it was. 東京へ行きます。昨日、 → とーきょー え いきます。 きのー、
  virtual void ReadForHepburn(std::string_view text, std::string& out) = 0;
  std::u32string ReadForHepburn(std::u32string_view text);

  // The three readings above of a text that comes in parts, in bounded memory: `in` is the
  // next part, behind what the last call left unconsumed; what no later part can change is
  // appended to `out`, and the number of bytes of `in` consumed is returned (all of them with
  // `last`, which ends the text). A call with `last` false leaves unconsumed at most the run
  // that `in` ends in (up to 4,096 characters, as a longer run is cut as above) and a character
  // cut off at its end. The parts read one by one give what the whole text gives.
  // kWordsApart is ReadAll with the words apart as ReadForHepburn puts them (and a blank
  // after 。、？！), for the classic and ime romaji of real text; kWordsApartVowels also
  // writes each ー after a kana as the vowel of that kana (コーヒー → こおひい), as classic
  // romaji has no long vowel mark.
  enum class Reading {
    kKanjiToHiragana,
    kKanjiToKatakana,
    kAll,
    kHepburn,
    kWordsApart,
    kWordsApartVowels,
    // kHepburn and kWordsApart with kCapitalMark before the first word of each sentence and
    // each proper noun (固有名詞), for the styles whose romaji writes them with a capital.
    kHepburnCapitals,
    kWordsApartCapitals
  };
  // U+E000, a private-use character: the romaji writer's Latin marks write the letter after
  // it as a capital and drop it.
  static constexpr char32_t kCapitalMarkCodePoint = 0xE000;
  static constexpr std::string_view kCapitalMark = "\xEE\x80\x80";
  virtual std::size_t ReadPart(Reading reading, std::string_view in, std::string& out, bool last);
  // A whole text, on code points.
  std::u32string Read(Reading reading, std::u32string_view text);

  // The words of `text` that ReadKanji reads, in order: each with its place in the text and
  // its reading, in hiragana, appended to `readings`, places counted in bytes (UTF-8) or code
  // points. For AlignText, which puts the readings over the kanji they belong to.
  //   東京へ行きます → 東京 [0, 2) とうきょう, 行き [3, 5) いき (in code points)
  virtual void ReadWords(std::string_view text, std::string& readings,
                         std::vector<WordReading>& words) = 0;
  void ReadWords(std::u32string_view text, std::u32string& readings,
                 std::vector<WordReading>& words);

 protected:
  Reader() = default;
};

}  // namespace reading
