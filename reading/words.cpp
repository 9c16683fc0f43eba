#include "reading/words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "reading/characters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reading {
namespace {

// A reading or pronunciation as given, or empty when the dictionary gives none ("*") or
// gives bytes that are not UTF-8: a user's dictionary may hold anything.
std::string_view Checked(std::string_view field) {
  if (field == "*") return {};
  for (std::size_t i = 0; i < field.size();) {
    // Kana and kanji, three bytes from E1 to EC, go by their bytes alone; the rest by
    // NextCharacter.
    const auto b = static_cast<unsigned char>(field[i]);
    if (b >= 0xE1 && b <= 0xEC && i + 2 < field.size() &&
        (static_cast<unsigned char>(field[i + 1]) & 0xC0) == 0x80 &&
        (static_cast<unsigned char>(field[i + 2]) & 0xC0) == 0x80) {
      i += 3;
      continue;
    }
    char32_t c;
    const std::size_t length = NextCharacter(field, i, c);
    if (length == 0) return {};
    i += length;
  }
  return field;
}

// Where the first `wanted` fields of the NUL-terminated `feature` end (at a comma or at the
// NUL), in `ends`; returns how many there are. With SSE2 it compares sixteen bytes at a time, from
// the 16-byte block that holds the first byte: an aligned load never crosses into another page, so
// reading past the NUL inside the last block is safe, though outside the string (hence no
// AddressSanitizer there).
#if defined(__SSE2__)
__attribute__((no_sanitize("address"))) int FindFields(const char* feature, const char** ends,
                                                       int wanted) {
  const auto first = reinterpret_cast<std::uintptr_t>(feature);
  const char* block = reinterpret_cast<const char*>(first & ~std::uintptr_t{15});
  const __m128i comma = _mm_set1_epi8(','), nul = _mm_setzero_si128();
  unsigned skip = static_cast<unsigned>(first & 15);  // bytes of the first block before the string
  int count = 0;
  for (;; block += 16, skip = 0) {
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(block));
    const auto nuls =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nul))) >> skip << skip;
    auto found =
        (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma))) >> skip << skip) |
        nuls;
    while (found != 0) {
      const int at = __builtin_ctz(found);
      ends[count++] = block + at;
      if (((nuls >> at) & 1) != 0 || count == wanted) return count;
      found &= found - 1;
    }
  }
}
#else
int FindFields(const char* feature, const char** ends, int wanted) {
  int count = 0;
  for (const char* p = feature;; ++p) {
    if (*p == ',' || *p == '\0') {
      ends[count++] = p;
      if (*p == '\0' || count == wanted) return count;
    }
  }
}
#endif

// Which field (by its place in the feature string) holds which value for each tag.
struct TagRow {
  int field;
  std::string_view value;
  unsigned tag;
};
constexpr TagRow kTagRows[] = {
    {0, "名詞", kNoun},           {0, "動詞", kVerb},
    {0, "形容詞", kAdjective},    {0, "助動詞", kAuxiliary},
    {0, "助詞", kParticle},       {0, "接頭詞", kPrefix},
    {1, "数", kNumber},           {1, "接尾", kSuffix},
    {1, "非自立", kDependent},    {1, "接続助詞", kConjunctive},
    {1, "固有名詞", kProperNoun}, {2, "助数詞", kCounter},
    {4, "特殊・ダ", kCopula},     {4, "特殊・デス", kCopula},
};

}  // namespace

void ParseFeatures(Word& word) {
  const char* feature = word.feature;
  if (feature == nullptr) return;
  word.feature = nullptr;
  // Fields 0, 1, 2, 4, 7 and 8 are used; the scan stops at the end of the ninth.
  constexpr int kFields = 9;
  const char* ends[kFields];
  const int count = FindFields(feature, ends, kFields);
  const auto field = [&](int k) {
    if (k >= count) return std::string_view();
    const char* start = k == 0 ? feature : ends[k - 1] + 1;
    return std::string_view(start, static_cast<std::size_t>(ends[k] - start));
  };
  word.part_of_speech = field(0);
  word.detail = field(1);
  word.detail2 = field(2);
  word.conjugation = field(4);
  word.tags = 0;
  for (const TagRow& row : kTagRows) {
    if (field(row.field) == row.value) word.tags |= row.tag;
  }
  if (count == kFields) {
    word.reading = Checked(field(7));
    word.pronunciation = Checked(field(8));
  }
}

namespace {
// The number of characters of well-formed UTF-8 `text`.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char b : text) count += IsContinuation(b) ? 0 : 1;
  return count;
}
}  // namespace

std::string_view Pronounced(const Word& word, std::string& kept) {
  const std::string_view said = word.pronunciation, read = word.reading;
  if (said.find("ー") == std::string_view::npos) return said;
  bool changed = false;  // `kept` holds the pronunciation, changed
  std::size_t i = 0, j = 0;
  char32_t before = 0;
  while (i < said.size() && j < read.size()) {
    char32_t s = 0, r = 0;
    const std::size_t is = CharacterIn(said, i, s), rs = CharacterIn(read, j, r);
    if (is == 0 || rs == 0) return said;
    if (s == U'ー' && PairAfter(VowelOf(before), r) == VowelPair::kOwn) {
      if (!changed) kept.assign(said);
      EncodeInPlace(r, kept, i);  // ー and い or イ are three bytes each
      s = r;
      changed = true;
    }
    before = s;
    i += is;
    j += rs;
  }
  return changed && i == said.size() && j == read.size() ? std::string_view(kept) : said;
}

bool SaysAt(const Word& word, std::size_t at, char32_t said) {
  const std::string_view surface = word.surface, pronunciation = word.pronunciation;
  if (CharacterCount(surface) != CharacterCount(pronunciation)) return false;
  std::size_t k = CharacterCount(surface.substr(0, at));  // the place of the character
  for (std::size_t i = 0; i < pronunciation.size(); i += SequenceLength(pronunciation[i])) {
    if (k-- == 0) return CharacterAt(pronunciation, i) == said;
  }
  return false;
}

}  // namespace reading
