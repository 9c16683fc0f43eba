// orv-convert: the conversions of the window's "Convert it!" as a filter. It reads all of
// its input, checks that all of it is UTF-8 before writing anything, and then feeds it part
// by part to a StreamConverter and writes what comes out, so that a large file needs little
// more memory than its own bytes.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "kana/utf8.h"
#include "window/conversion_dispatch.h"
#include "window/stream_converter.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

namespace {

using orv::Script;

constexpr std::string_view kName = "orv-convert";
constexpr std::string_view kUsage =
    "usage: orv-convert --from SCRIPT --to SCRIPT [TEXT...]"
    "   (SCRIPT: hiragana, katakana or romaji; --help for more)\n";
constexpr std::string_view kHelp =
    "usage: orv-convert --from SCRIPT --to SCRIPT [TEXT...]\n"
    "Converts Japanese text between romaji, hiragana and katakana, as the Orv Language\n"
    "Center window does.\n"
    "\n"
    "  -f, --from SCRIPT   the script the text is written in\n"
    "  -t, --to SCRIPT     the script wanted\n"
    "      --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "SCRIPT is hiragana, katakana or romaji. Put -- before a TEXT that starts with -.\n"
    "\n"
    "With TEXT, the words are joined by single spaces, converted and printed followed by\n"
    "one newline. Without TEXT, UTF-8 is read from standard input and the converted text\n"
    "is written to standard output, adding nothing.\n"
    "\n"
    "Exit status: 0 on success; 1 when the input cannot be read or is not valid UTF-8\n"
    "(then nothing is written) or the output cannot be written; 2 on a usage error.\n"
    "When the reader of the output goes away early, it ends quietly by SIGPIPE, as cat does.\n";

// The input is converted in parts of this many bytes, and read in steps of at least this.
constexpr std::size_t kPartBytes = 64 * 1024;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Whether a failed read or write only means that `fd`, handed down non-blocking by whoever
// started the program, is not ready yet; then this waits until it is.
bool AwaitedReady(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
  return true;
}

// Writes all of `bytes` to `fd`; returns 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (AwaitedReady(fd, POLLOUT)) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

void Complain(std::string_view message) {
  std::string line;
  line.append(kName).append(": ").append(message).append("\n");
  WriteAll(STDERR_FILENO, line);
}

int UsageError(std::string_view problem) {
  std::string text;
  text.append(kName).append(": ").append(problem).append("\n").append(kUsage);
  WriteAll(STDERR_FILENO, text);
  return kExitUsage;
}

// A reader that has gone away (`orv-convert ... | head`) ends the program as it ends the
// standard tools: by SIGPIPE, with no message, whatever the parent did with the signal.
[[noreturn]] void EndByClosedPipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
  raise(SIGPIPE);
  _exit(128 + SIGPIPE);
}

int WriteError(int error) {
  if (error == EPIPE) EndByClosedPipe();
  Complain(std::string("cannot write the output: ") + std::strerror(error));
  return kExitFailure;
}

// Prints help or version text and ends the program.
int Print(std::string_view text) {
  if (const int error = WriteAll(STDOUT_FILENO, text)) return WriteError(error);
  if (close(STDOUT_FILENO) != 0) return WriteError(errno);
  return 0;
}

// Reads `fd` to its end into `data`; returns 0 or the errno of the failed read.
int ReadAll(int fd, std::string& data) {
  std::size_t capacity = kPartBytes;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const off_t at = lseek(fd, 0, SEEK_CUR);
    // One byte more than the file, so that the read that sees its end needs no growth.
    if (at >= 0 && st.st_size > at) capacity = static_cast<std::size_t>(st.st_size - at) + 1;
  }
  data.resize(capacity);
  std::size_t length = 0;
  for (;;) {
    if (length == data.size()) data.resize(data.size() + data.size() / 2);
    const ssize_t n = read(fd, data.data() + length, data.size() - length);
    if (n == 0) break;
    if (n < 0) {
      if (AwaitedReady(fd, POLLIN)) continue;
      return errno;
    }
    length += static_cast<std::size_t>(n);
  }
  data.resize(length);
  return 0;
}

// Converts the valid UTF-8 `input` and writes it to `fd` part by part; returns 0 or the
// errno of the failed write.
int ConvertAndWrite(Script from, Script to, std::string_view input, int fd) {
  orv::StreamConverter converter(from, to);
  std::string out;
  std::size_t pos = 0;
  do {
    const std::size_t size = std::min(kPartBytes, input.size() - pos);
    out.clear();
    converter.FeedUtf8(input.substr(pos, size), pos + size == input.size(), out);
    pos += size;
    if (const int error = WriteAll(fd, out)) return error;
  } while (pos < input.size());
  return 0;
}

std::optional<Script> ParseScript(std::string_view name) {
  if (name == "hiragana") return Script::Hiragana;
  if (name == "katakana") return Script::Katakana;
  if (name == "romaji") return Script::Romaji;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe shows up as a failed write (EPIPE) in one place, EndByClosedPipe, which
  // then ends the program by the signal, even when the parent had the signal ignored.
  std::signal(SIGPIPE, SIG_IGN);

  std::optional<Script> from;
  std::optional<Script> to;
  std::vector<std::string_view> words;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    if (arg == "--help") return Print(kHelp);
    if (arg == "--version") return Print(std::string(kName) + " " + ORV_VERSION + "\n");

    std::optional<Script>* target = nullptr;
    std::string_view option;
    std::optional<std::string_view> value;
    for (auto [long_name, short_name, slot] :
         {std::tuple{std::string_view("--from"), std::string_view("-f"), &from},
          std::tuple{std::string_view("--to"), std::string_view("-t"), &to}}) {
      if (arg == long_name || arg == short_name) {
        option = arg;
      } else if (arg.starts_with(long_name) && arg[long_name.size()] == '=') {
        option = long_name;
        value = arg.substr(long_name.size() + 1);
      } else if (arg.starts_with(short_name) && !arg.starts_with("--")) {
        option = short_name;
        value = arg.substr(short_name.size());
      } else {
        continue;
      }
      target = slot;
      break;
    }
    if (target == nullptr) return UsageError("unknown option '" + std::string(arg) + "'");
    if (!value) {
      if (i + 1 == argc) return UsageError("option '" + std::string(option) + "' needs a SCRIPT");
      value = argv[++i];
    }
    if (target->has_value())
      return UsageError("option '" + std::string(option) + "' is given more than once");
    *target = ParseScript(*value);
    if (!target->has_value())
      return UsageError("unknown SCRIPT '" + std::string(*value) + "' for '" + std::string(option) +
                        "' (use hiragana, katakana or romaji)");
  }
  if (!from) return UsageError("missing --from SCRIPT");
  if (!to) return UsageError("missing --to SCRIPT");

  std::string input;
  std::string_view where;
  if (words.empty()) {
    if (const int error = ReadAll(STDIN_FILENO, input)) {
      Complain(std::string("cannot read the input: ") + std::strerror(error));
      return kExitFailure;
    }
    where = "the input";
  } else {
    for (std::size_t k = 0; k < words.size(); ++k) {
      if (k > 0) input.push_back(' ');
      input.append(words[k]);
    }
    where = "TEXT (its words joined by spaces)";
  }
  if (const std::size_t bad = kana::FindInvalidUtf8(input); bad != kana::kValidUtf8) {
    Complain("invalid UTF-8 at byte offset " + std::to_string(bad) + " of " + std::string(where));
    return kExitFailure;
  }

  if (const int error = ConvertAndWrite(*from, *to, input, STDOUT_FILENO)) return WriteError(error);
  if (!words.empty()) {
    if (const int error = WriteAll(STDOUT_FILENO, "\n")) return WriteError(error);
  }
  if (close(STDOUT_FILENO) != 0) return WriteError(errno);
  return 0;
}
