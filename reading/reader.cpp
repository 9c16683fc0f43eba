// The code-point forms of the reader's calls: the text goes to UTF-8 run by run of Unicode
// scalar values, and what is no scalar value is copied through between the runs.

#include "reading/reader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kana/utf8/utf8.h"

namespace reading {
namespace {

constexpr bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Calls `run(begin, in)` for each run of scalar values of `text` that starts at `begin`, with
// the run in UTF-8, and `other(c)` for each character between the runs that is none.
template <typename Run, typename Other>
void ForEachScalarRun(std::u32string_view text, Run run, Other other) {
  std::string in;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && IsScalar(text[end])) ++end;
    if (end > i) {
      in.clear();
      kana::EncodeUtf8(text.substr(i, end - i), in);
      run(i, std::string_view(in));
    }
    if (end < text.size()) other(text[end++]);
    i = end;
  }
}

template <typename Read>
std::u32string OnCodePoints(std::u32string_view text, Read read) {
  std::u32string out;
  out.reserve(text.size() + text.size() / 2);
  std::string result;
  ForEachScalarRun(
      text,
      [&](std::size_t, std::string_view in) {
        result.clear();
        read(in, result);
        kana::DecodeUtf8(result, out);
      },
      [&](char32_t c) { out.push_back(c); });
  return out;
}

// Counts code points along a UTF-8 string, forward only: where byte `at` is, in characters.
class Counter {
 public:
  explicit Counter(std::string_view bytes) : bytes_(bytes) {}
  std::size_t At(std::size_t at) {
    for (; byte_ < at && byte_ < bytes_.size(); ++byte_) {
      if ((static_cast<unsigned char>(bytes_[byte_]) & 0xC0) != 0x80) ++characters_;
    }
    return characters_;
  }

 private:
  std::string_view bytes_;
  std::size_t byte_ = 0, characters_ = 0;
};

}  // namespace

void Reader::ReadWords(std::u32string_view text, std::u32string& readings,
                       std::vector<WordReading>& words) {
  std::string read;
  std::vector<WordReading> found;
  // What is no scalar value has no reading.
  ForEachScalarRun(
      text,
      [&](std::size_t i, std::string_view in) {
        read.clear();
        found.clear();
        ReadWords(in, read, found);
        const std::size_t base = readings.size();
        kana::DecodeUtf8(read, readings);
        // Places come in order, so one forward count maps each from bytes to code points.
        Counter in_text(in), in_readings(read);
        for (const WordReading& w : found) {
          const std::size_t begin = i + in_text.At(w.begin), stop = i + in_text.At(w.end);
          const std::size_t reading_begin = base + in_readings.At(w.reading_begin);
          words.push_back({begin, stop, reading_begin, base + in_readings.At(w.reading_end)});
        }
      },
      [](char32_t) {});
}

// A reader that reads only whole texts waits for the last part: it consumes nothing before.
std::size_t Reader::ReadPart(Reading reading, std::string_view in, std::string& out, bool last) {
  if (!last) return 0;
  switch (reading) {
    case Reading::kKanjiToHiragana:
      ReadKanji(in, Kana::Hiragana, out);
      break;
    case Reading::kKanjiToKatakana:
      ReadKanji(in, Kana::Katakana, out);
      break;
    case Reading::kAll:
    case Reading::kWordsApart:
    case Reading::kWordsApartVowels:
    case Reading::kWordsApartCapitals:
      ReadAll(in, out);
      break;
    case Reading::kHepburn:
    case Reading::kHepburnCapitals:
      ReadForHepburn(in, out);
      break;
  }
  return in.size();
}

std::u32string Reader::Read(Reading reading, std::u32string_view text) {
  return OnCodePoints(
      text, [&](std::string_view in, std::string& out) { ReadPart(reading, in, out, true); });
}

std::u32string Reader::ReadKanji(std::u32string_view text, Kana script) {
  return OnCodePoints(text,
                      [&](std::string_view in, std::string& out) { ReadKanji(in, script, out); });
}

std::u32string Reader::ReadAll(std::u32string_view text) {
  return OnCodePoints(text, [&](std::string_view in, std::string& out) { ReadAll(in, out); });
}

std::u32string Reader::ReadForHepburn(std::u32string_view text) {
  return OnCodePoints(text,
                      [&](std::string_view in, std::string& out) { ReadForHepburn(in, out); });
}

}  // namespace reading
