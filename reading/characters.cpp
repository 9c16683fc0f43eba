#include "reading/characters.h"

#include <cstddef>
#include <string>

#include "kana/utf8/utf8_conversions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reading {

namespace {

// Whether `run` may be cut at byte `at` (a character start) without splitting a cluster.
bool BetweenClusters(std::string_view run, std::size_t at) {
  const char32_t before = CharacterAt(run, CharacterStart(run, at - 1));
  const char32_t after = CharacterAt(run, at);
  if (ExtendsCluster(after) || before == kZeroWidthJoiner) return false;
  if (IsRegionalIndicator(before) && IsRegionalIndicator(after)) {
    // A flag is a pair: the cut is between pairs when an even number of indicators precede.
    std::size_t count = 0;
    for (std::size_t i = at;
         i > 0 && IsRegionalIndicator(CharacterAt(run, CharacterStart(run, i - 1)));
         i = CharacterStart(run, i - 1)) {
      ++count;
    }
    return count % 2 == 0;
  }
  return true;
}

}  // namespace

Run FindRun(std::string_view text, std::size_t most) {
  Run run;
  std::size_t& at = run.bytes;
#if defined(__SSE2__)
  // Sixteen bytes at a time, up to the first that may start a break (a byte below 20, 7F, or
  // the C2 and E2 that lead the C1 controls and the separators), while the run has room for
  // the characters they start (the bytes that are no continuation byte). A character cut off
  // at the end of the sixteen is counted there, and its last bytes passed over after.
  const __m128i below_space = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F),
                c2 = _mm_set1_epi8(static_cast<char>(0xC2)),
                e2 = _mm_set1_epi8(static_cast<char>(0xE2)),
                last_continuation = _mm_set1_epi8(static_cast<char>(0xBF)),
                zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9);
  const auto count = [](unsigned bits) {  // the bits set of sixteen
    bits = bits - ((bits >> 1) & 0x5555);
    bits = (bits & 0x3333) + ((bits >> 2) & 0x3333);
    bits = (bits + (bits >> 4)) & 0x0F0F;
    return static_cast<std::size_t>((bits + (bits >> 8)) & 0x1F);
  };
  while (at + 16 <= text.size()) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i may_break =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(bytes, below_space), bytes),
                                  _mm_cmpeq_epi8(bytes, del)),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, c2), _mm_cmpeq_epi8(bytes, e2)));
    const __m128i from_zero = _mm_sub_epi8(bytes, zero);
    const auto breaks = static_cast<unsigned>(_mm_movemask_epi8(may_break));
    const auto starts =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(bytes, last_continuation)));
    const auto digits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(from_zero, nine), from_zero)));
    const unsigned before = breaks == 0 ? 0xFFFF : (1U << __builtin_ctz(breaks)) - 1;
    const std::size_t characters = count(starts & before);
    if (run.characters + characters > most) break;
    run.characters += characters;
    run.digit = run.digit || (digits & before) != 0;
    if (breaks == 0) {
      at += 16;
      continue;
    }
    at += static_cast<std::size_t>(__builtin_ctz(breaks));  // where a character starts
    if (run.characters == most || BreakLength(text, at) != 0) return run;
    at += SequenceLength(text[at]);  // a C2 or E2 character that is no break
    ++run.characters;
  }
  at = CharacterEnd(text, at);
#endif
  // Character by character: what is left, or the sixteen bytes in which the run reaches `most`.
  for (; at < text.size(); ++run.characters) {
    if (run.characters == most || BreakLength(text, at) != 0) return run;
    run.digit = run.digit || (text[at] >= '0' && text[at] <= '9');
    at += SequenceLength(text[at]);
  }
  return run;
}

std::size_t CutLongRun(std::string_view text, std::size_t length) {
  // The characters of the second half, from the end: the best cut of each kind.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < length; i += SequenceLength(text[i])) ++characters;
  std::size_t blank = 0, cluster = 0;
  std::size_t at = length;
  for (std::size_t k = characters; k > characters / 2; --k) {
    const std::size_t before = CharacterStart(text, at - 1);
    const char32_t c = CharacterAt(text, before);
    if (at == text.size() || BetweenClusters(text, at)) {
      if (IsSentenceEnd(c)) return at;
      if (blank == 0 && !IsWordChar(c)) blank = at;
      if (cluster == 0) cluster = at;
    }
    at = before;
  }
  if (blank != 0) return blank;
  if (cluster != 0) return cluster;
  return length;
}

std::size_t PartialCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const std::size_t start = CharacterStart(text, text.size() - 1);
  const std::size_t have = text.size() - start;
  return have < SequenceLength(text[start]) ? have : 0;
}

void ToHiragana(std::string& text, std::size_t from, std::string& scratch) {
  for (std::size_t i = from; i + 2 < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // A character that is no katakana is passed over whole.
    const std::size_t rest = SequenceLength(static_cast<char>(b0)) - 1;
    if (b0 < 0xE3) {
      i += rest;
      continue;
    }
    const auto b1 = static_cast<unsigned char>(text[i + 1]),
               b2 = static_cast<unsigned char>(text[i + 2]);
    if (b0 == 0xEF && ((b1 == 0xBD && b2 >= 0xA6) || (b1 == 0xBE && b2 <= 0x9F))) {
      // Half-width kana, U+FF66–U+FF9F (EF BD A6–BF, EF BE 80–9F), may compose with the
      // mark after them: the rest goes through the general conversion.
      scratch.clear();
      kana::utf8::ToHiragana(std::string_view(text).substr(i), scratch, true);
      text.replace(i, std::string::npos, scratch);
      return;
    }
    if (b0 != 0xE3 || (b1 != 0x82 && b1 != 0x83)) {
      i += rest;
      continue;
    }
    const char32_t c = 0x3000 | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
    char32_t hiragana = 0;
    if (c >= U'ァ' && c <= U'ヶ') {
      hiragana = c - (U'ァ' - U'ぁ');
    } else if (c == U'ヽ' || c == U'ヾ') {
      hiragana = c - (U'ヽ' - U'ゝ');
    } else {
      i += 2;
      continue;
    }
    text[i + 1] = static_cast<char>(0x80 | ((hiragana >> 6) & 0x3F));
    text[i + 2] = static_cast<char>(0x80 | (hiragana & 0x3F));
    i += 2;
  }
}

bool HasHalfWidthKana(std::string_view text) {
  for (std::size_t i = text.find('\xEF'); i != std::string_view::npos && i + 2 < text.size();
       i = text.find('\xEF', i + 1)) {
    const auto b1 = static_cast<unsigned char>(text[i + 1]),
               b2 = static_cast<unsigned char>(text[i + 2]);
    if ((b1 == 0xBD && b2 >= 0xA6) || (b1 == 0xBE && b2 <= 0x9F)) return true;
  }
  return false;
}

void ToKatakana(std::string& text, std::size_t from) {
  for (std::size_t i = from; i + 2 < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) != 0xE3) continue;
    const char32_t c = CharacterAt(text, i);
    if (c < U'ぁ' || c > U'ゖ') continue;
    const char32_t katakana = c + (U'ァ' - U'ぁ');
    text[i + 1] = static_cast<char>(0x80 | ((katakana >> 6) & 0x3F));
    text[i + 2] = static_cast<char>(0x80 | (katakana & 0x3F));
    i += 2;
  }
}

}  // namespace reading
