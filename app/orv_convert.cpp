// orv-convert: the conversions of the window's "Convert it!" as a filter. It reads all of
// its input into memory of its own (app/input.h), checks that all of it is UTF-8 (as it
// reads a large file or a pipe, or after, with convert/pieces.h) before writing anything,
// and then writes what the pieces convert to, in order, so that a large file needs little
// more memory than its own bytes.

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/escape.h"
#include "app/input.h"
#include "app/io.h"
#include "app/lines.h"
#include "app/options.h"
#include "app/output.h"
#include "convert/convert.h"
#include "convert/furigana_format.h"
#include "convert/pieces.h"
#include "convert/stream_converter.h"
#include "kana/utf8/utf8.h"
#include "reading/reader.h"

#ifndef ORV_VERSION
#define ORV_VERSION "unknown"
#endif

namespace {

using filter::WriteAll;
using orv::Options;
using orv::Script;

constexpr std::string_view kName = "orv-convert";
// The copyright and licence lines of --version, as LICENSE and data/copyright give them.
constexpr std::string_view kCopyright =
    "Copyright (c) 2026 The Orv Language Center authors\n"
    "License: MIT <https://opensource.org/license/mit>. This is free software: you are free\n"
    "to change and redistribute it. There is NO WARRANTY, to the extent permitted by law.\n";
constexpr std::string_view kUsage =
    "usage: orv-convert --from SCRIPT --to SCRIPT [--style STYLE] [--read-kanji]"
    " [--furigana FORMAT] [--jobs N] [-u] [-i FILE]... [-o FILE] [TEXT...]"
    "   (--help for more)\n";

std::string Help() {
  std::string help =
      "usage: orv-convert --from SCRIPT --to SCRIPT [--style STYLE] [--read-kanji]"
      " [--furigana FORMAT] [--jobs N] [-u] [-i FILE]... [-o FILE] [TEXT...]\n"
      "Converts Japanese text between romaji, hiragana and katakana, as the Orv Language\n"
      "Center window does.\n"
      "\n"
      "  -f, --from SCRIPT   the script the text is written in\n"
      "  -t, --to SCRIPT     the script wanted\n"
      "  -s, --style STYLE   how the romaji side is read or written (default classic)\n"
      "      --read-kanji    read the text as Japanese writing, kanji included, first\n"
      "      --furigana FORMAT  with --read-kanji: keep the text as written and add the\n"
      "                      readings of its kanji words in the --to script\n"
      "  -j, --jobs N        convert a large input on N threads (default: one per CPU)\n"
      "  -u, --line-buffered convert and write each line as soon as it is read (the\n"
      "                      default when standard input is a terminal)\n"
      "  -i, --input FILE    read FILE instead of standard input; given more than once,\n"
      "                      the files in order, as one text (as cat reads them)\n"
      "  -o, --output FILE   write FILE instead of standard output: a file beside it that\n"
      "                      replaces it only when the run succeeds (FILE keeps its mode)\n"
      "  -h, --help          show this help and exit\n"
      "      --version       show the version and exit\n"
      "SCRIPT is hiragana, katakana or romaji. STYLE is classic (the window's own rules),\n"
      "hepburn (as textbooks print it: shi, tsu, Tōkyō, kon'ya), ime (as input methods\n"
      "read it: wo, nn, xtsu, - for ー), kunrei (as schools teach it: si, tu, hu, Tôkyô),\n"
      "nihon (Kunrei's strict form: di, du, wo, kwa) or passport (Hepburn without\n"
      "macrons: Tokyo, Ono, Namba). Put -- before a TEXT that starts with -.\n";
  if (reading::CompiledIn()) {
    help +=
        "--read-kanji needs --from hiragana or katakana: every word, in kanji, hiragana or\n"
        "katakana, comes out in the --to script, read by MeCab with its IPA dictionary\n"
        "(one reading per word, the analyser's best guess); with --to romaji and\n"
        "--style hepburn the words are apart and は へ を are wa e o.\n"
        "FORMAT is anki (東京[とうきょう]へ 行[い]きます), html (<ruby>東京<rt>とうきょう</rt>\n"
        "</ruby>へ…, & < > escaped, <br> before each line break) or parens\n"
        "(東京(とうきょう)へ行(い)きます).\n";
  } else {
    help += "--read-kanji is not available: this orv-convert was built without MeCab.\n";
  }
  help +=
      "\n"
      "With TEXT, the words are joined by single spaces, converted and printed followed by\n"
      "one newline; a TEXT is always text, even when it names a file (see -i). Without\n"
      "TEXT, UTF-8 is read from standard input (or the -i files) and the converted text\n"
      "is written to standard output (or the -o file), adding nothing. All of the input\n"
      "is read and checked before anything is written; an input of more than 4 MiB is\n"
      "cut where no rule looks across and its pieces are converted on --jobs threads;\n"
      "the output is the same whatever N; --read-kanji, with or without --furigana, cuts\n"
      "it at line feeds only, from 1 MiB on, each thread with an analyser of its own.\n"
      "With -u, or when standard input is a terminal, each line is checked, converted and\n"
      "written as soon as it is complete; invalid UTF-8 then ends the filter at its line,\n"
      "after the lines before it were written.\n"
      "\n"
      "Exit status: 0 on success; 1 when the input cannot be read or is not valid UTF-8\n"
      "(then nothing is written, but for the lines before it with -u), memory runs out,\n"
      "the dictionary for --read-kanji is missing, or the output cannot be written; 2 on\n"
      "a usage error. When the reader of the output goes away early, it ends quietly by\n"
      "SIGPIPE, as cat does.\n";
  return help;
}

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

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

// Reports a failed read of the input that messages call `name`.
int ReadError(int error, std::string_view name) {
  if (error == ENOMEM) {
    Complain("not enough memory to hold the input");
  } else {
    Complain("cannot read " + std::string(name) + ": " + std::strerror(error));
  }
  return kExitFailure;
}

std::string Quoted(std::string_view text) { return "'" + filter::Escaped(text) + "'"; }

// Says, once, how to convert a file that a TEXT names, for someone who meant the file.
void HintAtFiles(const std::vector<std::string_view>& words) {
  for (const std::string_view word : words) {
    struct stat st;
    if (word.empty() || stat(std::string(word).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    Complain("note: TEXT " + Quoted(word) +
             " is converted as text; to convert the file, give it as -i " + Quoted(word) +
             " or on standard input");
    return;
  }
}

// The new-handler: when memory runs out, the program ends at once with a message and status
// 1, from whichever thread asked, rather than by an exception that nothing can handle well.
// Threads that run out together give one message: the first ends the program, the others
// wait for it. Where the program goes on with less (convert/pieces.h: a converting thread
// gives its piece to the writing thread, a thread that cannot start is one fewer) it is told
// by std::bad_alloc instead: the input is then converted on fewer threads, down to the
// writing one, whose memory is taken before any other thread starts.
void EndForWantOfMemory() {
  if (orv::WantOfMemoryIsRecoverable()) throw std::bad_alloc();
  static std::atomic_flag ending = ATOMIC_FLAG_INIT;
  if (ending.test_and_set()) {
    for (;;) pause();
  }
  constexpr char kMessage[] = "orv-convert: not enough memory to convert the input\n";
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  filter::RemoveTemporaryOutput();
  _exit(kExitFailure);
}

// The valid UTF-8 `text` without the spaces that StripEndSpaces removes, at its start when
// `start` and at its end when `end`.
std::string_view WithoutEndSpaces(std::string_view text, bool start, bool end) {
  std::u32string decoded;
  kana::DecodeUtf8(text, decoded);
  const std::u32string_view kept = orv::StripEndSpaces(decoded);
  if (kept.empty()) return start || end ? std::string_view() : text;
  const auto front = static_cast<std::size_t>(kept.data() - decoded.data());
  std::string removed;
  kana::EncodeUtf8(std::u32string_view(decoded).substr(0, front), removed);
  const std::size_t front_bytes = removed.size();
  removed.clear();
  kana::EncodeUtf8(std::u32string_view(decoded).substr(front + kept.size()), removed);
  if (start) text.remove_prefix(front_bytes);
  if (end) text.remove_suffix(removed.size());
  return text;
}

// The stack of each thread that the filter starts (reading, checking and converting pieces,
// and reading kanji with MeCab). The deepest run measured, --read-kanji --furigana and
// --read-kanji -t romaji -s hepburn on real sentences with every thread, works with 20 KiB
// and fails with 16 (ulimit -s, which glibc gives each thread by default); this is more than
// ten times that. glibc's default of 8 MiB would reserve 120 MiB of address space for fifteen
// threads, which under a tight ulimit -v leaves room for only a few of them, and maps and
// unmaps that much for every round of threads. A ulimit -s raised above the usual 8 MiB is
// still what every thread gets.
constexpr std::size_t kThreadStack = 256 << 10;
constexpr rlim_t kUsualStackLimit = 8 << 20;

void SetThreadStacks() {
  struct rlimit limit;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur > kUsualStackLimit)
    return;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, kThreadStack) == 0)
    pthread_setattr_default_np(&attributes);
  pthread_attr_destroy(&attributes);
}

// Prints help or version text and ends the program.
int Print(std::string_view text) {
  if (const int error = WriteAll(STDOUT_FILENO, text)) return WriteError(error);
  if (close(STDOUT_FILENO) != 0) return WriteError(errno);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe shows up as a failed write (EPIPE) in one place, EndByClosedPipe, which
  // then ends the program by the signal, even when the parent had the signal ignored.
  std::signal(SIGPIPE, SIG_IGN);
  // Memory that cannot be had, in any thread, ends the program with its own words.
  std::set_new_handler(EndForWantOfMemory);
  SetThreadStacks();

  filter::Settings settings;
  if (const std::string problem = filter::ParseCommandLine(argc, argv, settings); !problem.empty())
    return UsageError(problem);
  if (settings.action == filter::Settings::Action::kHelp) return Print(Help());
  if (settings.action == filter::Settings::Action::kVersion)
    return Print(std::string(kName) + " " + ORV_VERSION + "\n" + std::string(kCopyright));
  const Script from = *settings.from;
  const Script to = *settings.to;
  Options options = settings.options;
  const bool read_kanji = settings.read_kanji;
  const std::vector<std::string_view>& words = settings.words;

  // One dictionary, shared by the readers of every thread.
  std::shared_ptr<const reading::Model> model;
  std::unique_ptr<reading::Reader> reader;
  if (read_kanji) {
    std::string why;
    model = reading::Model::Open(&why);
    if (model) reader = model->NewReader();
    if (!reader) {
      Complain("cannot read kanji: the MeCab dictionary cannot be loaded (install the package " +
               std::string(reading::kDictionaryPackage) + "): " + filter::Escaped(why));
      return kExitFailure;
    }
    options.reader = reader.get();
  }

  const unsigned threads =
      settings.jobs.value_or(std::max(1u, std::thread::hardware_concurrency()));

  // The inputs, all opened before anything is read: standard input, or the --input files.
  std::vector<int> ins;
  std::vector<std::string> in_names;  // as the messages name them
  if (settings.inputs.empty()) {
    ins.push_back(STDIN_FILENO);
    in_names.push_back("the input");
  }
  for (const std::string_view name : settings.inputs) {
    const int fd = open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      Complain("cannot open " + Quoted(name) + ": " + std::strerror(errno));
      return kExitFailure;
    }
    ins.push_back(fd);
    in_names.push_back(Quoted(name));
  }
  if (!words.empty() && isatty(STDERR_FILENO)) HintAtFiles(words);

  filter::OutputFile output_file;
  int out = STDOUT_FILENO;
  if (settings.output) {
    if (const int error = output_file.Open(*settings.output)) {
      Complain("cannot write " + Quoted(*settings.output) + ": " + std::strerror(error));
      return kExitFailure;
    }
    out = output_file.fd();
  }
  // Ends a run whose output is all written: the temporary output renamed over FILE, or
  // standard output closed, so that a failure to write it is seen.
  const auto finish = [&] {
    if (settings.output) {
      if (const int error = output_file.Commit()) {
        Complain("cannot write " + Quoted(*settings.output) + ": " + std::strerror(error));
        return kExitFailure;
      }
      return 0;
    }
    if (close(STDOUT_FILENO) != 0) return WriteError(errno);
    return 0;
  };

  // Line by line when asked, or when a person types the input; never when the output is an
  // input file itself, which must be read whole before it is overwritten.
  const bool line_by_line = words.empty() && (settings.line_buffered ||
                                              (settings.inputs.empty() && isatty(STDIN_FILENO)));
  const bool out_is_an_input = std::any_of(
      ins.begin(), ins.end(), [out](int in) { return filter::SameRegularFile(in, out); });
  if (line_by_line && !out_is_an_input) {
    // Each part ends at a line feed, where a text may be cut, or ends the text: converted as
    // a piece, all of it at once, and only the ends of the whole lose their spaces.
    orv::StreamConverter converter(from, to, options, orv::TextEnds::kInnerPiece);
    std::optional<orv::FuriganaLines> furigana;
    if (settings.furigana) furigana.emplace(*reader, *settings.furigana, to, options.style);
    const bool strips = orv::StripsEndSpaces(from, to, options);
    const filter::LinesResult result = filter::ConvertLines(
        ins, out, [&](std::string_view lines, bool first, bool last, std::string& converted) {
          if (strips && (first || last)) lines = WithoutEndSpaces(lines, first, last);
          if (furigana) {
            furigana->FeedUtf8(lines, true, converted);
          } else {
            converter.FeedUtf8(lines, true, converted);
          }
        });
    if (result.read_error != 0) return ReadError(result.read_error, in_names[result.input]);
    if (result.write_error != 0) return WriteError(result.write_error);
    if (result.invalid_at != kana::kValidUtf8) {
      Complain("invalid UTF-8 at byte offset " + std::to_string(result.invalid_at) + " of " +
               in_names[result.input]);
      return kExitFailure;
    }
    return finish();
  }

  filter::InputBuffer read;
  std::vector<std::size_t> starts;  // where each input starts in the text
  if (words.empty()) {
    for (std::size_t k = 0; k < ins.size(); ++k) {
      starts.push_back(read.Text().size());
      if (const int error = read.AppendFrom(ins[k], threads)) return ReadError(error, in_names[k]);
    }
  } else {
    for (std::size_t k = 0; k < words.size(); ++k) {
      if (k > 0 && read.Append(" ") != 0) return ReadError(ENOMEM, "");
      if (read.Append(words[k]) != 0) return ReadError(ENOMEM, "");
    }
    starts.push_back(0);
    in_names = {"TEXT (its words joined by spaces)"};
  }
  const std::string_view input = read.Text();
  // What was checked as it was read (a large file read in pieces, a pipe) is not checked
  // again; anything else is checked here.
  if (std::size_t bad =
          read.Checked() ? kana::kValidUtf8 : orv::FindInvalidUtf8InPieces(input, threads);
      bad != kana::kValidUtf8) {
    std::size_t k = 0;
    while (k + 1 < starts.size() && starts[k + 1] <= bad) ++k;
    Complain("invalid UTF-8 at byte offset " + std::to_string(bad - starts[k]) + " of " +
             in_names[k]);
    return kExitFailure;
  }
  // A test's hook: the filter stops itself here, with its input read and checked, so that
  // a test can change the input file before anything is converted.
  if (std::getenv("ORV_CONVERT_TEST_STOP_AFTER_CHECK") != nullptr) raise(SIGSTOP);

  const orv::PieceSink write = [out](std::string_view bytes) { return WriteAll(out, bytes); };
  int error = 0;
  try {
    error = orv::ConvertInPieces(
        {from, to, options, [&model] { return model->NewReader(); }, settings.furigana},
        read.Bytes(), threads, write);
  } catch (const std::bad_alloc&) {
    // What a converting thread could not give back, handed on to this one.
    EndForWantOfMemory();
  }
  if (error != 0) return WriteError(error);
  if (!words.empty()) {
    if (const int error = WriteAll(out, "\n")) return WriteError(error);
  } else if (!settings.output) {
    for (const int in : ins) {
      if (const int error = filter::EndInPlaceOutput(in, STDOUT_FILENO)) return WriteError(error);
    }
  }
  return finish();
}
