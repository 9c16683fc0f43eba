#include "kana/utf8.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Reads eight bytes without caring for alignment; compilers turn this into one load.
inline std::uint64_t Load8(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Bytes in memory order: the first byte in the lowest bits.
inline std::uint32_t Little(std::uint32_t v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap32(v);
#else
  return v;
#endif
}

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

constexpr char32_t kReplacement = U'\uFFFD';

}  // namespace

std::size_t FindInvalidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      // Text is mostly ASCII or mostly not; skip ASCII sixteen bytes at a time.
      while (n - i >= 16 && ((Load8(s + i) | Load8(s + i + 8)) & kHighBits) == 0) i += 16;
      while (i < n && s[i] < 0x80) ++i;
      continue;
    }
    // The bounds of the second byte are what rule out overlong forms (E0, F0), surrogates
    // (ED) and code points above U+10FFFF (F4); C0, C1 and F5–FF never start a sequence.
    if (c < 0xC2) return i;
    if (c < 0xE0) {
      if (n - i < 2 || !IsContinuation(s[i + 1])) return i;
      i += 2;
    } else if (c < 0xF0) {
      // Runs of kana and kanji: check each three-byte sequence with one load while a fourth
      // byte follows; anything unusual goes to the exact checks below.
      while (n - i >= 4) {
        std::uint32_t v;
        std::memcpy(&v, s + i, sizeof v);
        v = Little(v);
        const std::uint32_t lead = v & 0xFF;
        const std::uint32_t second = (v >> 8) & 0xFF;
        if ((v & 0xC0C0F0) != 0x8080E0 || (lead == 0xE0 && second < 0xA0) ||
            (lead == 0xED && second > 0x9F))
          break;
        i += 3;
      }
      if (i == n || s[i] < 0xE0 || s[i] >= 0xF0) continue;
      const unsigned char lead = s[i];
      const unsigned char lo = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned char hi = lead == 0xED ? 0x9F : 0xBF;
      if (n - i < 3 || s[i + 1] < lo || s[i + 1] > hi || !IsContinuation(s[i + 2])) return i;
      i += 3;
    } else if (c < 0xF5) {
      const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
      const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
      if (n - i < 4 || s[i + 1] < lo || s[i + 1] > hi || !IsContinuation(s[i + 2]) ||
          !IsContinuation(s[i + 3]))
        return i;
      i += 4;
    } else {
      return i;
    }
  }
  return kValidUtf8;
}

void DecodeUtf8(std::string_view bytes, std::u32string& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::size_t start = out.size();
  out.resize(start + n);  // never more code points than bytes
  char32_t* d = out.data() + start;
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
#if defined(__SSE2__)
      const __m128i zero = _mm_setzero_si128();
      while (n - i >= 16) {
        const __m128i bytes16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(bytes16) != 0) break;
        const __m128i lo = _mm_unpacklo_epi8(bytes16, zero);
        const __m128i hi = _mm_unpackhi_epi8(bytes16, zero);
        auto* to = reinterpret_cast<__m128i*>(d);
        _mm_storeu_si128(to, _mm_unpacklo_epi16(lo, zero));
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(lo, zero));
        _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(hi, zero));
        _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(hi, zero));
        d += 16;
        i += 16;
      }
#endif
      while (n - i >= 8 && (Load8(s + i) & kHighBits) == 0) {
        for (int k = 0; k < 8; ++k) d[k] = s[i + k];
        d += 8;
        i += 8;
      }
      while (i < n && s[i] < 0x80) *d++ = s[i++];
      continue;
    }
    if ((c & 0xF0) == 0xE0) {
      // Kana and kanji are three bytes each and come in runs.
      // While a fourth byte follows, one load fetches the sequence.
      while (n - i >= 4 && (s[i] & 0xF0) == 0xE0) {
        std::uint32_t v;
        std::memcpy(&v, s + i, sizeof v);
        v = Little(v);
        *d++ = static_cast<char32_t>(((v & 0x0F) << 12) | ((v & 0x3F00) >> 2) |
                                     ((v & 0x3F0000) >> 16));
        i += 3;
      }
      if (i < n && ((c = s[i]) & 0xF0) == 0xE0) {
        if (n - i < 3) {
          *d++ = kReplacement;
          i = n;
        } else {
          *d++ = static_cast<char32_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) |
                                       (s[i + 2] & 0x3F));
          i += 3;
        }
      }
      continue;
    }
    if ((c & 0xE0) == 0xC0 && n - i >= 2) {
      *d++ = static_cast<char32_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
      i += 2;
    } else if ((c & 0xF8) == 0xF0 && n - i >= 4) {
      *d++ = static_cast<char32_t>(((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) |
                                   ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F));
      i += 4;
    } else {
      // Only reached on bytes that FindInvalidUtf8 rejects.
      *d++ = kReplacement;
      i += 1;
    }
  }
  out.resize(static_cast<std::size_t>(d - out.data()));
}

namespace {

// The number of UTF-8 bytes that `text` needs.
std::size_t Utf8Length(std::u32string_view text) {
  const char32_t* s = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  std::size_t length = n;
#if defined(__SSE2__)
  // Each comparison adds -1 per lane where a code point needs one more byte; the lanes
  // are summed before they could overflow.
  const __m128i k7F = _mm_set1_epi32(0x7F);
  const __m128i k7FF = _mm_set1_epi32(0x7FF);
  const __m128i kFFFF = _mm_set1_epi32(0xFFFF);
  while (n - i >= 4) {
    __m128i sum = _mm_setzero_si128();
    for (std::size_t block = 0; block < (1u << 20) && n - i >= 4; ++block, i += 4) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      sum = _mm_add_epi32(sum, _mm_cmpgt_epi32(c, k7F));
      sum = _mm_add_epi32(sum, _mm_cmpgt_epi32(c, k7FF));
      sum = _mm_add_epi32(sum, _mm_cmpgt_epi32(c, kFFFF));
    }
    alignas(16) std::int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), sum);
    for (std::int32_t lane : lanes) length += static_cast<std::size_t>(-static_cast<std::int64_t>(lane));
  }
#endif
  for (; i < n; ++i) {
    const char32_t c = s[i];
    length += static_cast<std::size_t>(c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
  }
  return length;
}

}  // namespace

void EncodeUtf8(std::u32string_view text, std::string& out) {
  const char32_t* s = text.data();
  const std::size_t n = text.size();
  const std::size_t start = out.size();
  const std::size_t length = Utf8Length(text);
  // One spare byte lets a three-byte sequence be written with one four-byte store.
  out.resize(start + length + 1);
  auto* d = reinterpret_cast<unsigned char*>(out.data() + start);
  std::size_t i = 0;
  while (i < n) {
    char32_t c = s[i];
    if (c < 0x80) {
#if defined(__SSE2__)
      const __m128i high = _mm_set1_epi32(~0x7F);
      while (n - i >= 16) {
        const auto* from = reinterpret_cast<const __m128i*>(s + i);
        const __m128i a = _mm_loadu_si128(from);
        const __m128i b = _mm_loadu_si128(from + 1);
        const __m128i c2 = _mm_loadu_si128(from + 2);
        const __m128i e = _mm_loadu_si128(from + 3);
        const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c2, e));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, high),
                                              _mm_setzero_si128())) != 0xFFFF)
          break;
        const __m128i packed =
            _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c2, e));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), packed);
        d += 16;
        i += 16;
      }
#endif
      while (i < n && s[i] < 0x80) *d++ = static_cast<unsigned char>(s[i++]);
      continue;
    }
    if (c - 0x800 < 0xF800) {
      do {
        const std::uint32_t v = (0xE0 | (c >> 12)) | ((0x80 | ((c >> 6) & 0x3F)) << 8) |
                                ((0x80 | (c & 0x3F)) << 16);
        const std::uint32_t bytes4 = Little(v);
        std::memcpy(d, &bytes4, sizeof bytes4);
        d += 3;
      } while (++i < n && (c = s[i]) - 0x800 < 0xF800);
      continue;
    }
    if (c < 0x800) {
      d[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
      d[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      d += 2;
    } else {
      d[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
      d[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
      d[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      d[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
      d += 4;
    }
    ++i;
  }
  out.resize(start + length);
}

}  // namespace kana
