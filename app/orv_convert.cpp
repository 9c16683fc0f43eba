// orv-convert: the conversions of the window's "Convert it!" as a filter. It reads all of
// its input (a regular file is mapped rather than copied), has convert/pieces.h check that
// all of it is UTF-8 before writing anything, and then writes what the pieces convert to, in
// order, so that a large file needs little more memory than its own bytes.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "convert/convert.h"
#include "convert/pieces.h"
#include "kana/styles/romaji_style.h"
#include "kana/utf8/utf8.h"
#include "reading/reader.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

namespace {

using orv::Options;
using orv::Script;

constexpr std::string_view kName = "orv-convert";
constexpr std::string_view kUsage =
    "usage: orv-convert --from SCRIPT --to SCRIPT [--style STYLE] [--read-kanji] [--jobs N]"
    " [TEXT...]   (--help for more)\n";

std::string Help() {
  std::string help =
      "usage: orv-convert --from SCRIPT --to SCRIPT [--style STYLE] [--read-kanji] [--jobs N]"
      " [TEXT...]\n"
      "Converts Japanese text between romaji, hiragana and katakana, as the Orv Language\n"
      "Center window does.\n"
      "\n"
      "  -f, --from SCRIPT   the script the text is written in\n"
      "  -t, --to SCRIPT     the script wanted\n"
      "  -s, --style STYLE   how the romaji side is read or written (default classic)\n"
      "      --read-kanji    read the text as Japanese writing, kanji included, first\n"
      "  -j, --jobs N        convert a large input on N threads (default: one per CPU)\n"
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
      "is written to standard output, adding nothing. An input of more than 4 MiB is cut\n"
      "where no rule looks across and its pieces are converted on --jobs threads; the\n"
      "output is the same whatever N. --read-kanji converts on one thread.\n"
      "\n"
      "Exit status: 0 on success; 1 when the input cannot be read or is not valid UTF-8\n"
      "(then nothing is written), the dictionary for --read-kanji is missing, or the output\n"
      "cannot be written; 2 on a usage error. When the reader of the output goes away\n"
      "early, it ends quietly by SIGPIPE, as cat does.\n";
  return help;
}

// The input is read in steps of at least this many bytes.
constexpr std::size_t kPartBytes = 64 * 1024;
// The most threads that --jobs asks for.
constexpr unsigned kMostJobs = 1024;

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
  pthread_sigmask(SIG_UNBLOCK, &pipe_only, nullptr);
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

// Ends the program at once, from a signal handler, when the mapped input faults.
void EndOnShortenedFile() {
  struct sigaction action = {};
  action.sa_handler = [](int) {
    constexpr char kMessage[] = "orv-convert: cannot read the input: the file was shortened\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
  };
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
}

// The whole input: a regular file mapped into memory, or the bytes read from anything else.
// A mapped file that another program shortens while it is converted makes the pages past its
// new end fault with SIGBUS in whichever thread reads them; that ends the program with a
// message and status 1, as a failed read does, rather than a crash.
class Input {
 public:
  Input() = default;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  ~Input() {
    if (map_ != nullptr) munmap(map_, map_size_);
  }

  std::string_view Text() const { return map_ != nullptr ? mapped_ : std::string_view(read_); }
  std::string& Bytes() { return read_; }

  // Reads `fd` to its end; returns 0 or the errno of the failed read.
  int Read(int fd) {
    if (MapFile(fd)) {
      EndOnShortenedFile();
      return 0;
    }
    return ReadAll(fd, read_);
  }

 private:
  // Maps `fd` from where it stands to its end when it is a regular file that ends there: a
  // file that grows while it is read is read instead, as cat would read it.
  bool MapFile(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || at >= st.st_size) return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map == MAP_FAILED) return false;
    char byte;
    if (pread(fd, &byte, 1, st.st_size) != 0) {
      munmap(map, size);
      return false;
    }
    map_ = map;
    map_size_ = size;
    mapped_ =
        std::string_view(static_cast<const char*>(map) + at, size - static_cast<std::size_t>(at));
    return true;
  }

  void* map_ = nullptr;
  std::size_t map_size_ = 0;
  std::string_view mapped_;
  std::string read_;
};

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

std::optional<unsigned> ParseJobs(std::string_view text) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMostJobs)
    return std::nullopt;
  return jobs;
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
  std::optional<unsigned> jobs;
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
    if (Matches({"--jobs", "-j"}, arg, argc, argv, i, name, value)) {
      if (!value) return UsageError("option '" + std::string(name) + "' needs a number N");
      if (jobs) return UsageError("option '" + std::string(name) + "' is given more than once");
      jobs = ParseJobs(*value);
      if (!jobs)
        return UsageError("invalid N '" + std::string(*value) + "' for '" + std::string(name) +
                          "' (use a whole number from 1 to " + std::to_string(kMostJobs) + ")");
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

  // One reader per program, and it must not be called from two threads at once.
  const unsigned threads =
      read_kanji ? 1 : jobs.value_or(std::max(1u, std::thread::hardware_concurrency()));

  Input read;
  std::string_view where;
  if (words.empty()) {
    if (const int error = read.Read(STDIN_FILENO)) {
      Complain(std::string("cannot read the input: ") + std::strerror(error));
      return kExitFailure;
    }
    where = "the input";
  } else {
    std::string& joined = read.Bytes();
    for (std::size_t k = 0; k < words.size(); ++k) {
      if (k > 0) joined.push_back(' ');
      joined.append(words[k]);
    }
    where = "TEXT (its words joined by spaces)";
  }
  const std::string_view input = read.Text();
  if (const std::size_t bad = orv::FindInvalidUtf8InPieces(input, threads);
      bad != kana::kValidUtf8) {
    Complain("invalid UTF-8 at byte offset " + std::to_string(bad) + " of " + std::string(where));
    return kExitFailure;
  }

  const orv::PieceSink write = [](std::string_view out) { return WriteAll(STDOUT_FILENO, out); };
  if (const int error = orv::ConvertInPieces({*from, *to, options}, input, threads, write))
    return WriteError(error);
  if (!words.empty()) {
    if (const int error = WriteAll(STDOUT_FILENO, "\n")) return WriteError(error);
  }
  if (close(STDOUT_FILENO) != 0) return WriteError(errno);
  return 0;
}
