#include "kana/utf8.h"

#include <cstdint>
#include <cstring>

namespace kana {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Reads eight bytes without caring for alignment; compilers turn this into one load.
inline std::uint64_t Load8(const unsigned char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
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
      do {
        if (n - i < 3) {
          *d++ = kReplacement;
          i = n;
          break;
        }
        *d++ = static_cast<char32_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) |
                                     (s[i + 2] & 0x3F));
        i += 3;
      } while (i < n && ((c = s[i]) & 0xF0) == 0xE0);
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

void EncodeUtf8(std::u32string_view text, std::string& out) {
  const char32_t* s = text.data();
  const std::size_t n = text.size();
  std::size_t extra = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = s[i];
    extra += static_cast<std::size_t>(c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
  }
  const std::size_t start = out.size();
  out.resize(start + n + extra);
  auto* d = reinterpret_cast<unsigned char*>(out.data() + start);
  std::size_t i = 0;
  while (i < n) {
    char32_t c = s[i];
    if (c < 0x80) {
      while (n - i >= 8 && (s[i] | s[i + 1] | s[i + 2] | s[i + 3] | s[i + 4] | s[i + 5] |
                            s[i + 6] | s[i + 7]) < 0x80) {
        for (int k = 0; k < 8; ++k) d[k] = static_cast<unsigned char>(s[i + k]);
        d += 8;
        i += 8;
      }
      while (i < n && s[i] < 0x80) *d++ = static_cast<unsigned char>(s[i++]);
      continue;
    }
    if (c - 0x800 < 0xF800) {
      do {
        d[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        d[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        d[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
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
}

}  // namespace kana
