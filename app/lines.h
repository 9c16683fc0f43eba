// The filter's line-buffered mode (--line-buffered, and the default when standard input is
// a terminal): each line is checked, converted and written as soon as it is complete, so
// that a person typing, or `tail -f`, sees it at once.

#ifndef ORV_APP_LINES_H
#define ORV_APP_LINES_H

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace filter {

// Converts `lines` (valid UTF-8: whole lines, or with `last` the end of the text; with
// `first` the start of the text), appending what comes out to `out`.
using LineConversion =
    std::function<void(std::string_view lines, bool first, bool last, std::string& out)>;

struct LinesResult {
  int read_error = 0;      // the errno of a failed read, or 0
  int write_error = 0;     // the errno of a failed write, or 0
  std::size_t input = 0;   // which of the inputs the failed read or the bad byte is in
  std::size_t invalid_at;  // the offset in that input of the first byte that is not UTF-8,
                           // or kana::kValidUtf8
};

// Reads each of `ins` to its end in turn, as one text (as cat reads them); whenever what it
// has read ends one or more lines, checks them, converts them with `convert` and writes the
// result to `out`. Stops at the first failed read or write, or at the first line that is not
// valid UTF-8, after the lines before it were written.
LinesResult ConvertLines(std::span<const int> ins, int out, const LineConversion& convert);

}  // namespace filter

#endif  // ORV_APP_LINES_H
