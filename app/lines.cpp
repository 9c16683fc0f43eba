#include "app/lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "app/io.h"
#include "kana/utf8/utf8.h"

namespace filter {

LinesResult ConvertLines(int in, int out, const LineConversion& convert) {
  LinesResult result{0, 0, kana::kValidUtf8};
  std::string pending;        // read, and not yet converted: the start of a line
  std::size_t converted = 0;  // bytes of the input before pending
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
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (AwaitedReady(in, POLLIN)) continue;
      result.read_error = errno;
      return result;
    }
    const bool last = n == 0;
    const std::size_t old_size = pending.size();
    pending.append(buffer, static_cast<std::size_t>(n));
    // Only the bytes just read can end a line: pending held none before.
    std::size_t take = pending.size();
    if (!last) {
      const std::size_t line_end = std::string_view(buffer, n).rfind('\n');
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
      result.invalid_at = at;
      return result;
    }
    if (!write_lines(take, last) || last) return result;
  }
}

}  // namespace filter
