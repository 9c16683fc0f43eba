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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kana/romaji_style.h"
#include "kana/utf8.h"
#include "reading/reader.h"
#include "window/conversion_dispatch.h"
#include "window/stream_converter.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

namespace {

using orv::Script;

constexpr std::string_view kName = "orv-convert";
constexpr std::string_view kUsage =
    "usage: orv-convert --from SCRIPT --to SCRIPT [--style STYLE] [--read-kanji] [TEXT...]"
    "   (--help for more)\n";

std::string Help() {
  std::string help =
      "usage: orv-convert --from SCRIPT --to SCRIPT [--style STYLE] [--read-kanji] [TEXT...]\n"
      "Converts Japanese text between romaji, hiragana and katakana, as the Orv Language\n"
      "Center window does.\n"
      "\n"
      "  -f, --from SCRIPT   the script the text is written in\n"
      "  -t, --to SCRIPT     the script wanted\n"
      "  -s, --style STYLE   how the romaji side is read or written (default classic)\n"
      "      --read-kanji    read the text as Japanese writing, kanji included, first\n"
      "      --help          show this help and exit\n"
      "      --version       show the version and exit\n"
      "SCRIPT is hiragana, katakana or romaji. STYLE is classic (the window's own rules),\n"
      "hepburn (as textbooks print it: shi, tsu, Tōkyō, kon'ya) or ime (as input methods\n"
      "read it: wo, nn, xtsu, - for ー). Put -- before a TEXT that starts with -.\n";
  if (reading::CompiledIn()) {
    help +=
        "--read-kanji needs --from hiragana or katakana: every word, in kanji, hiragana or\n"
        "katakana, comes out in the --to script, read by MeCab with its IPA dictionary\n"
        "(one reading per word, the analyser's best guess); with --to romaji and\n"
        "--style hepburn the words are apart and は へ を are wa e o.\n";
  } else {
    help += "--read-kanji is not available: this orv-convert was built without MeCab.\n";
  }
  help +=
      "\n"
      "With TEXT, the words are joined by single spaces, converted and printed followed by\n"
      "one newline. Without TEXT, UTF-8 is read from standard input and the converted text\n"
      "is written to standard output, adding nothing.\n"
      "\n"
      "Exit status: 0 on success; 1 when the input cannot be read or is not valid UTF-8\n"
      "(then nothing is written), the dictionary for --read-kanji is missing, or the output\n"
      "cannot be written; 2 on a usage error. When the reader of the output goes away\n"
      "early, it ends quietly by SIGPIPE, as cat does.\n";
  return help;
}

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
int ConvertAndWrite(Script from, Script to, const orv::Options& options, std::string_view input,
                    int fd) {
  orv::StreamConverter converter(from, to, options);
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

// An option with a value, as `--long VALUE`, `--long=VALUE`, `-s VALUE` or `-sVALUE`.
struct ValueOption {
  std::string_view long_name, short_name;
};

// Whether `arg` (argv[i]) is `option`; then `value` is its value, taken from the next
// argument when it is not joined on (i then moves past it), or nullopt when there is none.
bool Matches(const ValueOption& option, std::string_view arg, int argc, char** argv, int& i,
             std::string_view& name, std::optional<std::string_view>& value) {
  if (arg == option.long_name || arg == option.short_name) {
    name = arg;
    value = i + 1 < argc ? std::optional<std::string_view>(argv[++i]) : std::nullopt;
  } else if (arg.starts_with(option.long_name) && arg.size() > option.long_name.size() &&
             arg[option.long_name.size()] == '=') {
    name = option.long_name;
    value = arg.substr(option.long_name.size() + 1);
  } else if (arg.starts_with(option.short_name) && !arg.starts_with("--")) {
    name = option.short_name;
    value = arg.substr(option.short_name.size());
  } else {
    return false;
  }
  return true;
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
  orv::Options options;
  bool style_given = false;
  bool read_kanji = false;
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
    if (arg == "--help") return Print(Help());
    if (arg == "--read-kanji") {
      if (!reading::CompiledIn())
        return UsageError("option '--read-kanji' is not available: built without MeCab");
      read_kanji = true;
      continue;
    }
    if (arg == "--version") return Print(std::string(kName) + " " + ORV_VERSION + "\n");

    std::string_view name;
    std::optional<std::string_view> value;
    if (Matches({"--style", "-s"}, arg, argc, argv, i, name, value)) {
      if (!value) return UsageError("option '" + std::string(name) + "' needs a STYLE");
      if (style_given)
        return UsageError("option '" + std::string(name) + "' is given more than once");
      style_given = true;
      const std::optional<kana::RomajiStyle> style = kana::ParseRomajiStyle(*value);
      if (!style)
        return UsageError("unknown STYLE '" + std::string(*value) + "' for '" + std::string(name) +
                          "' (use classic, hepburn or ime)");
      options.style = *style;
      continue;
    }
    std::optional<Script>* target = nullptr;
    if (Matches({"--from", "-f"}, arg, argc, argv, i, name, value)) {
      target = &from;
    } else if (Matches({"--to", "-t"}, arg, argc, argv, i, name, value)) {
      target = &to;
    } else {
      return UsageError("unknown option '" + std::string(arg) + "'");
    }
    if (!value) return UsageError("option '" + std::string(name) + "' needs a SCRIPT");
    if (target->has_value())
      return UsageError("option '" + std::string(name) + "' is given more than once");
    *target = ParseScript(*value);
    if (!target->has_value())
      return UsageError("unknown SCRIPT '" + std::string(*value) + "' for '" + std::string(name) +
                        "' (use hiragana, katakana or romaji)");
  }
  if (!from) return UsageError("missing --from SCRIPT");
  if (!to) return UsageError("missing --to SCRIPT");
  if (read_kanji && *from == Script::Romaji)
    return UsageError("option '--read-kanji' needs --from hiragana or katakana");

  std::unique_ptr<reading::Reader> reader;
  if (read_kanji) {
    std::string why;
    reader = reading::Reader::Open(&why);
    if (!reader) {
      Complain("cannot read kanji: the MeCab dictionary cannot be loaded (install the package " +
               std::string(reading::kDictionaryPackage) + "): " + why);
      return kExitFailure;
    }
    options.reader = reader.get();
  }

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

  if (const int error = ConvertAndWrite(*from, *to, options, input, STDOUT_FILENO)) return WriteError(error);
  if (!words.empty()) {
    if (const int error = WriteAll(STDOUT_FILENO, "\n")) return WriteError(error);
  }
  if (close(STDOUT_FILENO) != 0) return WriteError(errno);
  return 0;
}
