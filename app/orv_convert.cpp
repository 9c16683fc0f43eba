// orv-convert: the conversions of the window's "Convert it!" as a filter. It reads all of
// its input (a regular file is mapped rather than copied), checks that all of it is UTF-8
// before writing anything, and then converts it and writes what comes out in order, so that a
// large file needs little more memory than its own bytes. A large input is cut into pieces at
// places where no conversion rule looks across, and the pieces are converted on several
// threads, a bounded number of them ahead of the one being written.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "convert/convert.h"
#include "convert/stream_converter.h"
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

// The input is converted in parts of this many bytes, and read in steps of at least this.
constexpr std::size_t kPartBytes = 64 * 1024;
// Inputs of more than this many bytes are checked and converted on several threads.
constexpr std::size_t kThreadsFrom = 4 << 20;
// The size that the pieces for the threads aim at; a piece ends at the last place to cut
// before it reaches this, or, when there is none, at the first place after it.
constexpr std::size_t kPieceBytes = 1 << 20;
// A piece with no place to cut in this many bytes is converted as it is written, by the
// writing thread, part by part, rather than held whole by another thread.
constexpr std::size_t kLongestHeldPiece = 4 * kPieceBytes;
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

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Where the character around `at` starts in the valid UTF-8 `text`.
std::size_t CharacterStart(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && IsContinuation(text[at])) --at;
  return at;
}

// The code point of the valid UTF-8 `character` (one whole character).
char32_t CodePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  char32_t c = lead & (0x7F >> character.size());
  for (std::size_t k = 1; k < character.size(); ++k) {
    c = (c << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
  }
  return c;
}

// The length of the character that starts with `lead`.
std::size_t CharacterLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  return byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// Places to cut the valid UTF-8 text: right after a character for which the dispatch's
// CanCutAfter holds, so that the pieces convert one by one to what the whole converts to.
class Cutter {
 public:
  Cutter(Script from, const Options& options) : from_(from), options_(options) {
    for (char32_t c = 0; c < 0x80; ++c) ascii_[c] = orv::CanCutAfter(c, from, options);
  }

  bool CutsAfter(std::string_view character) const {
    if (character.size() == 1) return ascii_[static_cast<unsigned char>(character[0])];
    return orv::CanCutAfter(CodePoint(character), from_, options_);
  }

  // The last place to cut in (low, high] of `text`, or `low` when there is none.
  std::size_t LastBefore(std::string_view text, std::size_t low, std::size_t high) const {
    std::size_t end = CharacterStart(text, high);
    while (end > low) {
      const std::size_t start = CharacterStart(text, end - 1);
      if (CutsAfter(text.substr(start, end - start))) return end;
      end = start;
    }
    return low;
  }

  // The first place to cut after `low` in `text`, or its end when there is none.
  std::size_t FirstAfter(std::string_view text, std::size_t low) const {
    std::size_t at = CharacterStart(text, low);
    while (at < text.size()) {
      const std::size_t length = CharacterLength(text[at]);
      at += length;
      if (at > low && CutsAfter(text.substr(at - length, length))) return at;
    }
    return text.size();
  }

 private:
  Script from_;
  Options options_;
  bool ascii_[0x80];  // CanCutAfter of each ASCII character, by its code
};

// FindInvalidUtf8 of `text`, with its pieces checked on `jobs` threads.
std::size_t FindInvalidUtf8(std::string_view text, unsigned jobs) {
  if (jobs < 2 || text.size() <= kThreadsFrom) return kana::FindInvalidUtf8(text);
  // Each piece starts at a character, so the text is valid exactly when every piece is;
  // where it is not, the first bad byte is found again from the start.
  std::vector<std::size_t> bounds = {0};
  for (unsigned k = 1; k < jobs; ++k) {
    std::size_t at = text.size() / jobs * k;
    for (int step = 0; step < 3 && at < text.size() && IsContinuation(text[at]); ++step) ++at;
    bounds.push_back(std::max(at, bounds.back()));
  }
  bounds.push_back(text.size());
  std::vector<char> valid(jobs, 0);
  {
    std::vector<std::jthread> threads;
    for (unsigned k = 0; k < jobs; ++k) {
      threads.emplace_back([&, k] {
        valid[k] = kana::FindInvalidUtf8(text.substr(bounds[k], bounds[k + 1] - bounds[k])) ==
                   kana::kValidUtf8;
      });
    }
  }
  if (std::all_of(valid.begin(), valid.end(), [](char v) { return v != 0; }))
    return kana::kValidUtf8;
  return kana::FindInvalidUtf8(text);
}

// Converts `text` with `converter`, appending to `out`; `converter` is left ready for a new
// text.
void ConvertWhole(orv::StreamConverter& converter, std::string_view text, std::string& out) {
  if (converter.OnUtf8()) {
    converter.FeedUtf8(text, true, out);
    return;
  }
  // On code points a part at a time, so that what is decoded stays small.
  std::size_t pos = 0;
  do {
    const std::size_t size = std::min(kPartBytes, text.size() - pos);
    converter.FeedUtf8(text.substr(pos, size), pos + size == text.size(), out);
    pos += size;
  } while (pos < text.size());
}

// Converts the valid UTF-8 `input` and writes it to `fd` part by part; returns 0 or the
// errno of the failed write.
int ConvertAndWrite(orv::StreamConverter& converter, std::string_view input, int fd) {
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

// Threads that convert the pieces of a text while one thread writes them in order. At most
// `slots` pieces are in flight: cut and waiting, being converted, or converted and not yet
// written.
class PieceConverters {
 public:
  struct Piece {
    std::string_view text;
    bool by_writer = false;  // converted by the writing thread as it writes it
    bool ready = false;
    std::string out;
  };

  PieceConverters(Script from, std::optional<Script> to, const Options& options, unsigned threads,
                  std::size_t slots)
      : pieces_(slots) {
    for (unsigned k = 0; k < threads; ++k) {
      threads_.emplace_back([this, from, to, options] { Work(from, to, options); });
    }
  }
  PieceConverters(const PieceConverters&) = delete;
  PieceConverters& operator=(const PieceConverters&) = delete;
  ~PieceConverters() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cut_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  bool Full() const { return cut_count_ - written_ == pieces_.size(); }
  bool Empty() const { return cut_count_ == written_; }

  void Add(std::string_view text, bool by_writer) {
    {
      const std::lock_guard lock(mutex_);
      Piece& piece = pieces_[cut_count_ % pieces_.size()];
      piece.text = text;
      piece.by_writer = by_writer;
      piece.ready = by_writer;
      piece.out.clear();
      ++cut_count_;
    }
    if (!by_writer) cut_.notify_one();
  }

  // The oldest piece not yet written, once it is converted (or is the writer's to convert).
  Piece& Oldest() {
    std::unique_lock lock(mutex_);
    Piece& piece = pieces_[written_ % pieces_.size()];
    converted_.wait(lock, [&] { return piece.ready; });
    return piece;
  }

  // The oldest piece is written; its place is free for the next one.
  void Written() {
    const std::lock_guard lock(mutex_);
    // No thread takes a piece that is already written.
    taken_ = std::max(taken_, ++written_);
  }

 private:
  void Work(Script from, std::optional<Script> to, const Options& options) {
    orv::StreamConverter converter(from, to, options, orv::TextEnds::kInnerPiece);
    std::unique_lock lock(mutex_);
    for (;;) {
      cut_.wait(lock, [&] { return stopping_ || taken_ < cut_count_; });
      if (stopping_) return;
      Piece& piece = pieces_[taken_++ % pieces_.size()];
      if (piece.by_writer) continue;
      lock.unlock();
      ConvertWhole(converter, piece.text, piece.out);
      lock.lock();
      piece.ready = true;
      converted_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable cut_;        // a piece was added, or the threads are to stop
  std::condition_variable converted_;  // a piece is converted
  std::vector<Piece> pieces_;          // piece k in pieces_[k % size]
  std::size_t cut_count_ = 0;          // pieces added so far (written only by the writer)
  std::size_t taken_ = 0;              // pieces taken by a converting thread or skipped
  std::size_t written_ = 0;            // pieces written (written only by the writer)
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Converts the valid UTF-8 `input` on `jobs` threads and writes it to `fd` in order; returns
// 0 or the errno of the failed write.
int ConvertOnThreads(Script from, std::optional<Script> to, const Options& options,
                     std::string_view input, unsigned jobs, int fd) {
  // The pieces keep their end spaces, so the spaces at the ends of the whole go first.
  if (orv::StripsEndSpaces(from, to, options)) {
    constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
    for (;;) {
      if (input.starts_with(' ')) {
        input.remove_prefix(1);
      } else if (input.starts_with(kIdeographicSpace)) {
        input.remove_prefix(kIdeographicSpace.size());
      } else if (input.ends_with(' ')) {
        input.remove_suffix(1);
      } else if (input.ends_with(kIdeographicSpace)) {
        input.remove_suffix(kIdeographicSpace.size());
      } else {
        break;
      }
    }
  }
  const Cutter cutter(from, options);
  PieceConverters converters(from, to, options, jobs, 2 * std::size_t{jobs});
  orv::StreamConverter writer_converter(from, to, options, orv::TextEnds::kInnerPiece);
  std::size_t pos = 0;
  while (pos < input.size() || !converters.Empty()) {
    while (pos < input.size() && !converters.Full()) {
      std::size_t end = input.size();
      if (input.size() - pos > kPieceBytes + kPieceBytes / 2) {
        end = cutter.LastBefore(input, pos, pos + kPieceBytes);
        if (end == pos) end = cutter.FirstAfter(input, pos + kPieceBytes);
      }
      converters.Add(input.substr(pos, end - pos), end - pos > kLongestHeldPiece);
      pos = end;
    }
    PieceConverters::Piece& piece = converters.Oldest();
    if (piece.by_writer) {
      if (const int error = ConvertAndWrite(writer_converter, piece.text, fd)) return error;
    } else if (const int error = WriteAll(fd, piece.out)) {
      return error;
    }
    converters.Written();
  }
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
  if (const std::size_t bad = FindInvalidUtf8(input, threads); bad != kana::kValidUtf8) {
    Complain("invalid UTF-8 at byte offset " + std::to_string(bad) + " of " + std::string(where));
    return kExitFailure;
  }

  if (threads > 1 && input.size() > kThreadsFrom) {
    if (const int error = ConvertOnThreads(*from, *to, options, input, threads, STDOUT_FILENO))
      return WriteError(error);
  } else {
    orv::StreamConverter converter(*from, *to, options);
    if (const int error = ConvertAndWrite(converter, input, STDOUT_FILENO))
      return WriteError(error);
  }
  if (!words.empty()) {
    if (const int error = WriteAll(STDOUT_FILENO, "\n")) return WriteError(error);
  }
  if (close(STDOUT_FILENO) != 0) return WriteError(errno);
  return 0;
}
