#pragma once
// RomaToHira's letter classes and pair keys of a text worked out two ways, for the tests and
// the fuzz target that set the kernels beside their scalar twins: as RomaToHira works them out
// (the kernel, then the scalar code from where the kernel stopped; one class past the end,
// which RomaToHira fills in itself) and by the scalar code alone.

#include <cstdint>
#include <string_view>
#include <vector>

#include "kana/utf8/kernels.h"

namespace orv_test {

struct LetterClasses {
  std::vector<std::uint8_t> classes;
  std::vector<std::uint16_t> keys;
  bool operator==(const LetterClasses&) const = default;
};

inline LetterClasses ClassifyLetters(std::u32string_view text, bool scalar_only) {
  LetterClasses result{std::vector<std::uint8_t>(text.size() + 1, 0),
                       std::vector<std::uint16_t>(text.size(), 0)};
  const char32_t* const end = text.data() + text.size();
  std::uint8_t* const classes = result.classes.data();
  std::uint8_t* const classes_end = classes + text.size();
  std::uint16_t* const keys = result.keys.data();
#if defined(__SSE2__)
  if (!scalar_only) {
    const auto classified = kana::sse2::ClassifyLetters(text.data(), end, classes);
    kana::scalar::ClassifyLetters(classified.in, end, classified.out);
    const auto keyed = kana::sse2::PairKeys(classes, classes_end, keys);
    kana::scalar::PairKeys(keyed.in, classes_end, keyed.out);
    return result;
  }
#endif
  static_cast<void>(scalar_only);
  kana::scalar::ClassifyLetters(text.data(), end, classes);
  kana::scalar::PairKeys(classes, classes_end, keys);
  return result;
}

}  // namespace orv_test
