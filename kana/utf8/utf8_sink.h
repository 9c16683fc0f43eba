#pragma once
// The names that the romaji styles' UTF-8 code knows the shared output buffer
// (kana/output_buffer.h) and byte helpers (kana/utf8/utf8_bytes.h) by.

#include <cstddef>

#include "kana/output_buffer.h"
#include "kana/utf8/utf8_bytes.h"

namespace kana::utf8::detail {

using Sink = OutputBuffer<char>;
inline constexpr std::size_t kSliceBytes = Sink::kSlice;
inline constexpr std::size_t kSlackBytes = Sink::kSlack;

using utf8::CharacterStart;
using utf8::IsContinuation;
using utf8::Load8;
using utf8::SequenceLength;
using utf8::Store8;
using utf8::WholeCharactersEnd;

}  // namespace kana::utf8::detail
