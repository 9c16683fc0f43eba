#pragma once
// Checks on texts that tests and fuzz targets share.

#include <string>
#include <string_view>

namespace orv_test {

// Whether `part` is a subsequence of `whole`: all its characters, in order, gaps allowed.
inline bool IsSubsequence(std::u32string_view part, std::u32string_view whole) {
  std::size_t matched = 0;
  for (char32_t c : whole) {
    if (matched < part.size() && part[matched] == c) ++matched;
  }
  return matched == part.size();
}

// The characters of `text` for which `keep` holds, in order.
template <typename Keep>
std::u32string Only(std::u32string_view text, Keep keep) {
  std::u32string kept;
  for (char32_t c : text) {
    if (keep(c)) kept.push_back(c);
  }
  return kept;
}

}  // namespace orv_test
