#include "app/lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "app/io.h"
#include "kana/utf8/utf8.h"

namespace filter {

LinesResult ConvertLines(std::span<const int> ins, int out, const LineConversion& convert) {
  LinesResult result{0, 0, 0, kana::kValidUtf8};
  std::string pending;                    // read, and not yet converted: the start of a line
  std::size_t converted = 0;              // bytes of the text before pending
  std::vector<std::size_t> starts = {0};  // where each input starts in the text
  std::size_t total = 0;                  // bytes read so far
  std::string converted_text;
  // Converts and writes the first `take` bytes of pending, valid UTF-8; false on an error.
  const auto write_lines = [&](std::size_t take, bool last) {
    converted_text.clear();
    convert(std::string_view(pending).substr(0, take), converted == 0, last, converted_text);
    result.write_error = WriteAll(out, converted_text);
    converted += take;
    pending.erase(0, take);
    return result.write_error == 0;
  };
  char buffer[64 * 1024];
  std::size_t input = 0;
  for (;;) {
    ssize_t n = 0;
    if (input < ins.size()) {
      n = read(ins[input], buffer, sizeof buffer);
      if (n < 0) {
        if (AwaitedReady(ins[input], POLLIN)) continue;
        result.read_error = errno;
        result.input = input;
        return result;
      }
      if (n == 0) {
        ++input;
        starts.push_back(total);
        continue;
      }
    }
    const bool last = input == ins.size();
    const std::size_t old_size = pending.size();
    pending.append(buffer, static_cast<std::size_t>(n));
    total += static_cast<std::size_t>(n);
    // Only the bytes just read can end a line: pending held none before.
    std::size_t take = pending.size();
    if (!last) {
      const std::size_t line_end =
          std::string_view(buffer, static_cast<std::size_t>(n)).rfind('\n');
      if (line_end == std::string_view::npos) continue;
      take = old_size + line_end + 1;
    }
    const std::string_view lines = std::string_view(pending).substr(0, take);
    if (const std::size_t bad = kana::FindInvalidUtf8(lines); bad != kana::kValidUtf8) {
      // The lines before the one with the bad byte are written first.
      const std::size_t line_start = lines.substr(0, bad).rfind('\n');
      const std::size_t at = converted + bad;
      if (line_start != std::string_view::npos && !write_lines(line_start + 1, false))
        return result;
      while (result.input + 1 < starts.size() && starts[result.input + 1] <= at) ++result.input;
      result.invalid_at = at - starts[result.input];
      return result;
    }
    if (!write_lines(take, last) || last) return result;
  }
}

}  // namespace filter
