#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The scripts of the From and To groups, by their button index.
enum class Script { Hiragana = 0, Katakana = 1, Romaji = 2 };

// What "Convert it!" shows for `text` converted from `from` to `to`. A missing `to` is
// treated as Romaji.
std::u32string Convert(Script from, std::optional<Script> to, std::u32string_view text);

}  // namespace orv
