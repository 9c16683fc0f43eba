#include "kana/utf8/utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "kana/utf8/kernels.h"
#include "kana/utf8/utf8_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kana {
namespace {

using utf8::IsContinuation;
using utf8::Load8;

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Bytes in memory order: the first byte in the lowest bits.
inline std::uint32_t Little(std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) {
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
  } else {
    return v;
  }
}

inline std::uint32_t Load4(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return Little(v);
}

inline void Store4(unsigned char* p, std::uint32_t v) {
  v = Little(v);
  std::memcpy(p, &v, sizeof v);
}

constexpr char32_t kReplacement = U'\uFFFD';

// Both directions grow their output by a slice at a time, just before writing it, so that
// the zeros std::basic_string::resize must write land in the cache, not in memory by
// themselves.
constexpr std::size_t kDecodeSliceBytes = 8192;
constexpr std::size_t kEncodeSliceChars = 4096;

// By the lead byte's top four bits: the bits of the lead byte that belong to the code
// point, and how far the four-byte reading below must shift to drop the bytes that follow
// a shorter sequence. Continuation bytes (8–B) never lead; their rows do not matter.
constexpr std::uint8_t kLeadBits[16] = {0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F,
                                        0,    0,    0,    0,    0x1F, 0x1F, 0x0F, 0x07};
constexpr std::uint8_t kDropShift[16] = {18, 18, 18, 18, 18, 18, 18, 18,
                                         18, 18, 18, 18, 12, 12, 6,  0};

// The code point of the sequence whose lead byte is the lowest byte of `v`, by the same
// steps for every length: text that mixes ASCII and kana would mispredict a branch at
// every word.
inline char32_t DecodeAt(std::uint32_t v) {
  const std::uint32_t b0 = v & 0xFF;
  const std::uint32_t row = b0 >> 4;
  const std::uint32_t all = ((b0 & kLeadBits[row]) << 18) | (((v >> 8) & 0x3F) << 12) |
                            (((v >> 16) & 0x3F) << 6) | ((v >> 24) & 0x3F);
  return static_cast<char32_t>(all >> kDropShift[row]);
}

#if defined(__SSE2__)
// Sixty-four bytes as four vectors, and masks with bit k standing for byte k.
struct Bytes64 {
  __m128i v[4];

  explicit Bytes64(const unsigned char* p) {
    const auto* from = reinterpret_cast<const __m128i*>(p);
    for (int k = 0; k < 4; ++k) v[k] = _mm_loadu_si128(from + k);
  }

  // The top bit of each byte of f(vector), for all four vectors.
  template <typename F>
  std::uint64_t Bits(F f) const {
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) {
      const auto lanes = static_cast<std::uint16_t>(_mm_movemask_epi8(f(v[k])));
      bits |= static_cast<std::uint64_t>(lanes) << (16 * k);
    }
    return bits;
  }

  bool AllAscii() const {
    const __m128i any = _mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]));
    return _mm_movemask_epi8(any) == 0;
  }

  // Bit 7 - kShift of every byte. Shifting 16-bit lanes moves each byte's bits up; what
  // crosses from the lower byte lands in the upper byte's low bits, not in its top bit.
  template <int kShift>
  std::uint64_t Bit() const {
    return Bits([](__m128i x) { return _mm_slli_epi16(x, kShift); });
  }
};

inline __m128i Splat(unsigned char c) { return _mm_set1_epi8(static_cast<char>(c)); }
inline __m128i Equal(__m128i x, unsigned char c) { return _mm_cmpeq_epi8(x, Splat(c)); }
// Lanes whose byte is c or above, compared unsigned.
inline __m128i AtLeast(__m128i x, unsigned char c) {
  return _mm_cmpeq_epi8(_mm_max_epu8(x, Splat(c)), x);
}

// For each of sixteen bytes from p, the code point of a sequence of one to three bytes that
// would start there, in 16-bit lanes (the caller keeps those of the bytes that do start
// one). Shifting a 16-bit lane left by twelve keeps only the lead byte's low four bits.
inline void DecodeSixteen(const unsigned char* p, std::uint16_t* out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i at[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2))};
  const __m128i low6 = _mm_set1_epi16(0x3F);
  for (int half = 0; half < 2; ++half) {
    const auto widen = [&](__m128i x) {
      return half == 0 ? _mm_unpacklo_epi8(x, zero) : _mm_unpackhi_epi8(x, zero);
    };
    const __m128i a = widen(at[0]);
    const __m128i b = _mm_and_si128(widen(at[1]), low6);
    const __m128i c = _mm_and_si128(widen(at[2]), low6);
    const __m128i three =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi16(a, 12), _mm_slli_epi16(b, 6)), c);
    const __m128i two = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(a, _mm_set1_epi16(0x1F)), 6), b);
    const __m128i one = _mm_cmplt_epi16(a, _mm_set1_epi16(0x80));
    const __m128i lead3 = _mm_cmpgt_epi16(a, _mm_set1_epi16(0xDF));
    const __m128i value =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(one, a), _mm_and_si128(lead3, three)),
                     _mm_andnot_si128(_mm_or_si128(one, lead3), two));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * half), value);
  }
}

// Widens sixteen ASCII bytes to code points.
inline void WidenAscii(__m128i bytes16, char32_t* d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_unpacklo_epi8(bytes16, zero);
  const __m128i hi = _mm_unpackhi_epi8(bytes16, zero);
  auto* to = reinterpret_cast<__m128i*>(d);
  _mm_storeu_si128(to, _mm_unpacklo_epi16(lo, zero));
  _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(lo, zero));
  _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(hi, zero));
  _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(hi, zero));
}

// Whether the 64 bytes from p are well formed given the three bytes before them, which the
// checks of the chunk before have passed (so a character that starts there and reaches into
// the chunk is judged by its bytes here). For each byte, vectors hold the byte itself and the
// bytes one, two and three before it. A byte must be a continuation byte exactly when the byte
// one before it leads any sequence (C0 and up), the byte two before leads one of three or
// four bytes (E0 and up), or the byte three before leads one of four (F0 and up). Apart from
// that, only the byte after a rare lead can be wrong: after C0, C1 and F5–FF, which never
// occur, and after E0, ED, F0 and F4, whose second byte lies in a narrower range (which rules
// out overlong forms, surrogates and code points above U+10FFFF). Text without such leads,
// kana and kanji among it, is judged by the first test alone.
inline bool WellFormed64(const unsigned char* p) {
  const auto load = [](const unsigned char* q) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
  };
  const __m128i zero = _mm_setzero_si128();
  __m128i misplaced = zero;  // lanes whose continuation byte is missing or unexpected
  __m128i rare = zero;       // lanes after a rare lead
  for (int k = 0; k < 64; k += 16) {
    const __m128i now = load(p + k);
    const __m128i one = load(p + k - 1);
    const __m128i two = load(p + k - 2);
    const __m128i three = load(p + k - 3);
    // A saturating subtraction leaves a nonzero byte (below 0x80) where the bound is passed.
    const __m128i lead =
        _mm_or_si128(_mm_or_si128(_mm_subs_epu8(one, Splat(0xBF)), _mm_subs_epu8(two, Splat(0xDF))),
                     _mm_subs_epu8(three, Splat(0xEF)));
    const __m128i required = _mm_cmpgt_epi8(lead, zero);
    // 80–BF are the signed bytes below −64.
    const __m128i continuation = _mm_cmplt_epi8(now, Splat(0xC0));
    misplaced = _mm_or_si128(misplaced, _mm_xor_si128(required, continuation));
    rare = _mm_or_si128(
        rare, _mm_or_si128(
                  _mm_or_si128(Equal(one, 0xE0), Equal(one, 0xED)),
                  _mm_or_si128(AtLeast(one, 0xF0), Equal(_mm_and_si128(one, Splat(0xFE)), 0xC0))));
  }
  if (_mm_movemask_epi8(_mm_or_si128(misplaced, rare)) == 0) return true;
  if (_mm_movemask_epi8(misplaced) != 0) return false;
  // The second bytes after the rare leads. Each is a continuation byte by now; it is below A0
  // when its bit 5 is clear, below 90 when bits 5 and 4 are.
  __m128i fault = zero;
  for (int k = 0; k < 64; k += 16) {
    const __m128i now = load(p + k);
    const __m128i one = load(p + k - 1);
    const __m128i low_a0 = Equal(_mm_and_si128(now, Splat(0x20)), 0);
    const __m128i low_90 = Equal(_mm_and_si128(now, Splat(0x30)), 0);
    const __m128i never =
        _mm_or_si128(AtLeast(one, 0xF5), Equal(_mm_and_si128(one, Splat(0xFE)), 0xC0));
    const __m128i narrow = _mm_or_si128(_mm_or_si128(_mm_and_si128(Equal(one, 0xE0), low_a0),
                                                     _mm_andnot_si128(low_a0, Equal(one, 0xED))),
                                        _mm_or_si128(_mm_and_si128(Equal(one, 0xF0), low_90),
                                                     _mm_andnot_si128(low_90, Equal(one, 0xF4))));
    fault = _mm_or_si128(fault, _mm_or_si128(never, narrow));
  }
  return _mm_movemask_epi8(fault) == 0;
}
#endif

// Writes the UTF-8 of c at d (and up to four bytes from d) and returns its length. Only
// four-byte sequences take a branch; the others are chosen by masks, for the same reason
// as DecodeAt.
inline std::size_t EncodeAt(char32_t c, unsigned char* d) {
  if (c >= 0x10000) {
    d[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    d[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    d[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    d[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
  }
  const std::uint32_t two = (0xC0 | (c >> 6)) | ((0x80 | (c & 0x3F)) << 8);
  const std::uint32_t three =
      (0xE0 | (c >> 12)) | ((0x80 | ((c >> 6) & 0x3F)) << 8) | ((0x80 | (c & 0x3F)) << 16);
  const std::uint32_t ascii = 0u - static_cast<std::uint32_t>(c < 0x80);
  const std::uint32_t wide = 0u - static_cast<std::uint32_t>(c >= 0x800);
  Store4(d, (static_cast<std::uint32_t>(c) & ascii) | (two & ~ascii & ~wide) | (three & wide));
  return 1 + static_cast<std::size_t>(c >= 0x80) + static_cast<std::size_t>(c >= 0x800);
}

#if defined(__SSE2__)
// Encodes four code points below U+10000 into `d` (up to four bytes from each one's start)
// and returns the length: the sequences are built side by side, then stored one by one.
inline std::size_t EncodeFour(__m128i c, unsigned char* d) {
  const __m128i low6 = _mm_set1_epi32(0x3F);
  const __m128i ascii = _mm_cmplt_epi32(c, _mm_set1_epi32(0x80));
  const __m128i wide = _mm_cmpgt_epi32(c, _mm_set1_epi32(0x7FF));
  const __m128i last =
      _mm_slli_epi32(_mm_or_si128(_mm_and_si128(c, low6), _mm_set1_epi32(0x80)), 8);
  const __m128i mid = _mm_and_si128(_mm_srli_epi32(c, 6), low6);
  // 110xxxxx 10xxxxxx, and 1110xxxx 10xxxxxx 10xxxxxx, first byte lowest.
  const __m128i two = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(c, 6), _mm_set1_epi32(0xC0)), last);
  const __m128i three = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(c, 12), _mm_set1_epi32(0x80E0)),
                                     _mm_or_si128(_mm_slli_epi32(mid, 8), _mm_slli_epi32(last, 8)));
  const __m128i bytes = _mm_or_si128(
      _mm_and_si128(ascii, c),
      _mm_or_si128(_mm_and_si128(wide, three), _mm_andnot_si128(_mm_or_si128(ascii, wide), two)));
  // 1, 2 or 3: the masks are -1 where true.
  const __m128i length = _mm_sub_epi32(_mm_add_epi32(_mm_set1_epi32(2), ascii), wide);
  alignas(16) std::uint32_t b[4];
  alignas(16) std::uint32_t l[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(b), bytes);
  _mm_store_si128(reinterpret_cast<__m128i*>(l), length);
  unsigned char* const begin = d;
  for (int k = 0; k < 4; ++k) {
    Store4(d, b[k]);
    d += l[k];
  }
  return static_cast<std::size_t>(d - begin);
}
#endif

// Decodes `bytes` slice by slice, each slice by `slice` (a function of the manner of
// scalar::DecodeUtf8), growing `out` just before each slice is written.
template <typename Slice>
void DecodeInSlices(std::string_view bytes, std::u32string& out, Slice slice) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  std::size_t size = out.size();
  out.reserve(size + bytes.size());  // never more code points than bytes
  while (p < end) {
    const auto count = std::min(static_cast<std::size_t>(end - p), kDecodeSliceBytes);
    if (out.size() < size + count) out.resize(size + count);
    char32_t* const begin = out.data() + size;
    const Stop<unsigned char, char32_t> stop = slice(p, p + count, end, begin);
    p = stop.in;
    size += static_cast<std::size_t>(stop.out - begin);
  }
  out.resize(size);
}

// Encodes `text` slice by slice, each slice by `slice` (of the manner of scalar::EncodeUtf8).
template <typename Slice>
void EncodeInSlices(std::u32string_view text, std::string& out, Slice slice) {
  const char32_t* p = text.data();
  const char32_t* const end = p + text.size();
  std::size_t size = out.size();
  out.reserve(size + 4 * text.size());  // at most four bytes per code point
  while (p < end) {
    const auto count = std::min(static_cast<std::size_t>(end - p), kEncodeSliceChars);
    if (out.size() < size + 4 * count) out.resize(size + 4 * count);
    auto* const begin = reinterpret_cast<unsigned char*>(out.data() + size);
    size += static_cast<std::size_t>(slice(p, p + count, begin) - begin);
    p += count;
  }
  out.resize(size);
}

}  // namespace

namespace scalar {

std::size_t FindInvalidUtf8(std::string_view bytes, std::size_t from) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = from;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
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
      const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
      const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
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

Stop<unsigned char, char32_t> DecodeUtf8(const unsigned char* in, const unsigned char* leads_end,
                                         const unsigned char* end, char32_t* out) {
  const unsigned char* const s = in;
  const std::size_t n = static_cast<std::size_t>(end - in);
  // The kernel may stop past leads_end, after the continuation bytes of its last character.
  const std::size_t to = leads_end > in ? static_cast<std::size_t>(leads_end - in) : 0;
  std::size_t i = 0;
  char32_t* d = out;
  while (i < to) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      *d++ = c;
      i += 1;
    } else if ((c & 0xE0) == 0xC0 && n - i >= 2) {
      *d++ = static_cast<char32_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
      i += 2;
    } else if ((c & 0xF0) == 0xE0 && n - i >= 3) {
      *d++ =
          static_cast<char32_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
      i += 3;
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
  return {s + i, d};
}

unsigned char* EncodeUtf8(const char32_t* in, const char32_t* end, unsigned char* out) {
  for (; in < end; ++in) out += EncodeAt(*in, out);
  return out;
}

void DecodeUtf8(std::string_view bytes, std::u32string& out) {
  DecodeInSlices(
      bytes, out,
      [](const unsigned char* in, const unsigned char* leads_end, const unsigned char* end,
         char32_t* d) { return scalar::DecodeUtf8(in, leads_end, end, d); });
}

void EncodeUtf8(std::u32string_view text, std::string& out) {
  EncodeInSlices(text, out, [](const char32_t* in, const char32_t* end, unsigned char* d) {
    return scalar::EncodeUtf8(in, end, d);
  });
}

}  // namespace scalar

#if defined(__SSE2__)
namespace sse2 {

std::size_t CheckUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (n < 64) return 0;
  // The first chunk is checked from a copy with zeros (ASCII) before it, so that every chunk
  // can read the three bytes before its own.
  alignas(16) unsigned char first[80] = {};
  std::memcpy(first + 16, s, 64);
  std::size_t i = 0;
  for (; n - i >= 64; i += 64) {
    const unsigned char* const p = i == 0 ? first + 16 : s + i;
    // Text that is ASCII to the end of the chunk, after an ASCII byte, needs nothing more.
    if (p[-1] < 0x80 && Bytes64(p).AllAscii()) continue;
    if (!WellFormed64(p)) break;
  }
  // Back to the lead byte of a character that may reach into the unchecked rest: every byte
  // before that rest that is not a continuation byte starts a character.
  std::size_t start = i;
  for (std::size_t back = 1; back <= 3 && back <= i; ++back) {
    if (!IsContinuation(s[i - back])) {
      start = i - back;
      break;
    }
  }
  return start;
}

Stop<unsigned char, char32_t> DecodeUtf8(const unsigned char* in, const unsigned char* leads_end,
                                         const unsigned char* end, char32_t* out) {
  const unsigned char* const s = in;
  const std::size_t n = static_cast<std::size_t>(end - in);
  const std::size_t to = static_cast<std::size_t>(leads_end - in);
  std::size_t i = 0;
  char32_t* d = out;
  // Whole chunks, while a lead byte at the chunk's end still has four bytes to load.
  bool decoded = false;
  while (to - i >= 64 && n - i >= 67) {
    decoded = true;
    const Bytes64 chunk(s + i);
    if (chunk.AllAscii()) {
      for (int k = 0; k < 4; ++k) WidenAscii(chunk.v[k], d + 16 * k);
      d += 64;
      i += 64;
      continue;
    }
    const std::uint64_t high = chunk.Bit<0>();
    // Every byte that is not 10xxxxxx starts a character; continuation bytes of the last
    // one may lie in the next chunk, which skips them as it skips all such bytes.
    std::uint64_t leads = ~high | chunk.Bit<1>();
    const bool four = chunk.Bits([](__m128i x) { return AtLeast(x, 0xF0); }) != 0;
    if (!four) {
      // All sixty-four candidates at once, then the leads' ones in order.
      alignas(16) std::uint16_t value[64];
      for (int k = 0; k < 4; ++k) DecodeSixteen(s + i + 16 * k, value + 16 * k);
      while (leads != 0) {
        *d++ = value[std::countr_zero(leads)];
        leads &= leads - 1;
      }
    } else {
      while (leads != 0) {
        const int k = std::countr_zero(leads);
        leads &= leads - 1;
        *d++ = DecodeAt(Load4(s + i + k));
      }
    }
    i += 64;
  }
  // The continuation bytes of the last chunk's last character, wherever they end.
  if (decoded) {
    while (i < n && IsContinuation(s[i])) ++i;
  }
  return {s + i, d};
}

Stop<char32_t, unsigned char> EncodeUtf8(const char32_t* in, const char32_t* end,
                                         unsigned char* out) {
  const char32_t* const s = in;
  const std::size_t n = static_cast<std::size_t>(end - in);
  std::size_t i = 0;
  unsigned char* d = out;
  const __m128i high = _mm_set1_epi32(~0x7F);
  const __m128i astral = _mm_set1_epi32(~0xFFFF);
  for (; n - i >= 16; i += 16) {
    const auto* from = reinterpret_cast<const __m128i*>(s + i);
    const __m128i v[4] = {_mm_loadu_si128(from), _mm_loadu_si128(from + 1),
                          _mm_loadu_si128(from + 2), _mm_loadu_si128(from + 3)};
    const __m128i any = _mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]));
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, high), zero)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                       _mm_packus_epi16(_mm_packs_epi32(v[0], v[1]), _mm_packs_epi32(v[2], v[3])));
      d += 16;
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, astral), zero)) == 0xFFFF) {
      for (int k = 0; k < 4; ++k) d += EncodeFour(v[k], d);
    } else {
      for (std::size_t k = 0; k < 16; ++k) d += EncodeAt(s[i + k], d);
    }
  }
  return {s + i, d};
}

}  // namespace sse2
#endif

std::size_t FindInvalidUtf8(std::string_view bytes) {
#if defined(__SSE2__)
  return scalar::FindInvalidUtf8(bytes, sse2::CheckUtf8(bytes));
#else
  return scalar::FindInvalidUtf8(bytes);
#endif
}

void DecodeUtf8(std::string_view bytes, std::u32string& out) {
#if defined(__SSE2__)
  DecodeInSlices(bytes, out,
                 [](const unsigned char* in, const unsigned char* leads_end,
                    const unsigned char* end, char32_t* d) {
                   const Stop<unsigned char, char32_t> stop =
                       sse2::DecodeUtf8(in, leads_end, end, d);
                   return scalar::DecodeUtf8(stop.in, leads_end, end, stop.out);
                 });
#else
  scalar::DecodeUtf8(bytes, out);
#endif
}

void EncodeUtf8(std::u32string_view text, std::string& out) {
#if defined(__SSE2__)
  EncodeInSlices(text, out, [](const char32_t* in, const char32_t* end, unsigned char* d) {
    const Stop<char32_t, unsigned char> stop = sse2::EncodeUtf8(in, end, d);
    return scalar::EncodeUtf8(stop.in, end, stop.out);
  });
#else
  scalar::EncodeUtf8(text, out);
#endif
}

}  // namespace kana
