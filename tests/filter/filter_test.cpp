// orv-convert run as a process, as a shell runs it: its arguments, standard input and
// output, exit status and messages.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "convert/convert.h"
#include "convert/furigana_format.h"
#include "kana/utf8/utf8.h"
#include "reading/reader.h"
#include "tests/support/text_cases.h"

// Starts the built orv-convert program as a child process with chosen arguments, environment and
// descriptors, and checks its exit status, output and messages. Table rows go through RunFilter,
// which feeds and drains pipes, or through RunOnDescriptors, which hands down an open file and can
// change that file while the child is stopped. Where a row does not spell out its output, the
// expected text comes from orv::Convert run on the whole input in this process. TempFile and
// TempFolder own the files on disk and remove them when they go out of scope. `environ` is passed
// on to the children.
extern char** environ;

namespace {

using namespace std::string_view_literals;
using orv::Script;

// Where the child's standard output goes.
// kNonBlocking is a pipe whose end is handed down with O_NONBLOCK set, as some parents do;
// kReadsThenCloses is a reader that takes the first bytes and goes away, as `head -c` does.
enum class Stdout { kPipe, kDevFull, kClosedPipe, kNonBlocking, kReadsThenCloses };
// Where its standard input comes from.
enum class Stdin { kPipe, kDirectory, kNonBlocking };

// What a finished child left behind. A normal exit gives 0 or more and a death by signal gives a
// negative number, so SIGPIPE reads as -13 on Linux. The initial -1 remains when the pipes or the
// child could not be made, next to a recorded test failure.
struct Result {
  int status = -1;  // exit status, or -signal
  std::string out, err;
};

// `environment` holds NAME=VALUE settings that the child sees before the test's own.
Result RunFilter(const std::vector<std::string>& args, std::string_view input = {},
                 Stdout out_kind = Stdout::kPipe, Stdin in_kind = Stdin::kPipe,
                 const std::vector<std::string>& environment = {}) {
  // Without this, writing to a child that has already gone would kill the test program; now the
  // write fails with EPIPE and the loop below closes the pipe. An ignored signal stays ignored
  // across exec, so the child starts with SIGPIPE ignored too and has to restore the default
  // itself to end with the -SIGPIPE that some tests expect.
  std::signal(SIGPIPE, SIG_IGN);
  Result result;
  int in[2], out[2], err[2];
  // O_CLOEXEC keeps the pipe ends themselves out of the child, which gets just the copies made by
  // dup2 as descriptors 0, 1 and 2. If the child inherited in[1], it would hold its own input open
  // and wait for an end of file that cannot come.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return result;
  }
  int in_source = in[0];
  // A directory can be opened for reading, but read() on it fails with EISDIR, which gives the
  // child an input that breaks at its first read.
  if (in_kind == Stdin::kDirectory) in_source = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int out_sink = out[1];
  // Opening /dev/full works and writing to it fails with ENOSPC, so the child sees a full disk
  // without one being filled.
  if (out_kind == Stdout::kDevFull) out_sink = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (out_kind == Stdout::kClosedPipe) close(out[0]);  // nobody will ever read
  // The flag belongs to the open file description, which the copy made by dup2 shares, so the
  // child finds its standard output non-blocking. The read end is a description of its own and is
  // not changed by this.
  if (out_kind == Stdout::kNonBlocking) fcntl(out_sink, F_SETFL, O_NONBLOCK);
  if (in_kind == Stdin::kNonBlocking) fcntl(in_source, F_SETFL, O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the copy, so the three standard descriptors survive the exec
  // while their sources do not.
  posix_spawn_file_actions_adddup2(&actions, in_source, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out_sink, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<std::string> argv_strings = {ORV_CONVERT};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  // posix_spawn takes arrays of mutable char pointers that end with a null pointer. These pointers
  // lead into argv_strings, so that vector must be complete before this loop and must stay
  // unchanged until the spawn has returned.
  std::vector<char*> argv;
  for (std::string& a : argv_strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings = environment;
  std::vector<char*> env;
  // The row's settings come before the inherited ones because a lookup such as glibc's getenv
  // stops at the first match: MECABRC=/nonexistent then wins over a MECABRC that the test program
  // was started with.
  for (std::string& e : env_strings) env.push_back(e.data());
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid;
  const int spawned = posix_spawn(&pid, ORV_CONVERT, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its copies of the child's ends. As long as it held out[1] or err[1]
  // itself, reading out[0] or err[0] would never reach the end of file, and the loop below would
  // wait forever.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // in[0] is closed by now, but its number still tells whether in_source was a separate
  // descriptor. A replacement was opened while in[0] was open, so the two numbers cannot be equal
  // by chance.
  if (in_source != in[0]) close(in_source);
  if (out_sink != out[1]) close(out_sink);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << ORV_CONVERT;
    return result;
  }

  // Feed the input and drain both outputs together, so that no pipe fills up and blocks.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  // From here on -1 marks a descriptor that is closed. poll() passes over negative descriptors,
  // and the loop ends once the writer and both readers are -1.
  int writer = in[1];
  // For kClosedPipe the read end was closed before the spawn, so it must not be polled or closed
  // again here.
  int readers[2] = {out_kind == Stdout::kClosedPipe ? -1 : out[0], err[0]};
  std::string* sinks[2] = {&result.out, &result.err};
  // With nothing to send, the write end is closed before the first poll, and the child finds the
  // end of its input at once.
  if (input.empty()) writer = (close(writer), -1);
  while (writer >= 0 || readers[0] >= 0 || readers[1] >= 0) {
    pollfd fds[3] = {{writer, POLLOUT, 0}, {readers[0], POLLIN, 0}, {readers[1], POLLIN, 0}};
    // There is no time-out: a child that neither ends nor closes its outputs holds up the test
    // here. An interrupted poll is simply repeated.
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Anything in revents counts, not just POLLOUT. When the child has closed its input, poll
    // reports POLLERR; the write then fails with EPIPE and the next lines give up on the rest of
    // the input.
    if (writer >= 0 && fds[0].revents != 0) {
      // The write end is non-blocking, so this takes what fits in the pipe and returns. A blocking
      // write of 65536 bytes could wait for a child that is itself waiting for its output to be
      // read, and neither would move again.
      const ssize_t n = write(writer, input.data(), std::min<std::size_t>(input.size(), 65536));
      if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
      // EAGAIN means that the pipe is full for now and the writer stays. Another error drops the
      // unsent input. Closing after the last byte is what tells the child that its input is
      // complete.
      if ((n < 0 && errno != EAGAIN) || input.empty()) writer = (close(writer), -1);
    }
    for (int k = 0; k < 2; ++k) {
      // The readers follow the writer in fds, hence k + 1. A hang-up also sets revents, and the
      // read then returns 0, which closes the reader below.
      if (readers[k] < 0 || fds[k + 1].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(readers[k], buffer, sizeof buffer);
      if (n > 0) {
        sinks[k]->append(buffer, static_cast<std::size_t>(n));
        // One successful read and the reader is gone, so what the child writes afterwards meets a
        // pipe without readers.
        if (k == 0 && out_kind == Stdout::kReadsThenCloses) readers[k] = (close(readers[k]), -1);
      } else if (n == 0 || errno != EINTR) {
        readers[k] = (close(readers[k]), -1);
      }
    }
  }
  int status = 0;
  // The child is waited for after its outputs are drained: one that is blocked on a full pipe
  // would never exit. The loop body is empty because it just repeats an interrupted wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Exit status 2 stays 2, while a child killed by signal 13 gives -13, so the two kinds of ending
  // cannot be confused.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return result;
}

// Splits at line feeds without copying, so the views last no longer than the text behind them. A
// line feed at the end starts no further line: "a\nb\n" gives "a" and "b", "a\n\nb" gives three
// lines with an empty one in the middle, and empty text gives none.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
  }
  return lines;
}

// Appends whole units until there are at least `bytes` bytes, so the result can be longer than
// asked: "ab" with 3 gives "abab". No unit is cut, which keeps multi-byte characters intact.
// `unit` must not be empty unless `bytes` is 0, or the loop would not end.
std::string Repeat(std::string_view unit, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += unit;
  return text;
}

// What the window would show for `text`, as UTF-8.
std::string Expected(Script from, Script to, std::string_view text,
                     kana::RomajiStyle style = kana::RomajiStyle::Classic) {
  // The whole text is decoded and converted in one call in this process. The program may work in
  // pieces, on threads or line by line, and comparing its bytes with these shows a cut that
  // changed the result.
  std::u32string decoded;
  orv_test::ReferenceDecode(text, &decoded);
  orv::Options options;
  options.style = style;
  return orv_test::Utf8(orv::Convert(from, to, decoded, options));
}

using orv_test::RowName;

// A run that has to succeed: status 0, exactly `out` on standard output and nothing on standard
// error. The plain conversions, the kanji readings and the furigana all use it. `args` leaves out
// the program's name, which RunFilter puts in front.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string_view input;
  std::string_view out;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name with
// it. Without it, a struct such as this one would appear in messages as a dump of its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Case kConversions[] = {
    {"stdin_romaji_to_katakana", {"--from", "romaji", "--to", "katakana"}, "kyouto\n",
     "キョウト\n"},
    {"argument_romaji_to_katakana", {"--from", "romaji", "--to", "katakana", "kyouto"}, "",
     "キョウト\n"},
    {"stdin_adds_nothing", {"-f", "katakana", "-t", "hiragana"}, "カナ", "かな"},
    {"argument_adds_one_newline", {"-f", "katakana", "-t", "hiragana", "カナ"}, "", "かな\n"},
    {"words_joined_by_one_space", {"-f", "hiragana", "-t", "katakana", "かな", "", "あ"}, "",
     "カナ  ア\n"},
    {"stdin_ignored_with_text", {"-f", "hiragana", "-t", "katakana", "か"}, "ignored", "カ\n"},
    {"equals_forms", {"--from=hiragana", "--to=romaji"}, "きょうと", "kyouto"},
    {"attached_short_forms", {"-fhiragana", "-tromaji"}, "きょうと", "kyouto"},
    {"options_after_text", {"かな", "-f", "hiragana", "-t", "katakana"}, "", "カナ\n"},
    {"double_dash_ends_options", {"-f", "romaji", "-t", "romaji", "--", "-x", "--to"}, "",
     "-x --to\n"},
    {"lone_dash_is_text", {"-f", "romaji", "-t", "romaji", "-"}, "", "-\n"},
    {"kata_to_hira_strips_stdin", {"-f", "katakana", "-t", "hiragana"}, " \u3000カナ \n ",
     "かな \n"},
    {"kata_to_hira_strips_text", {"-f", "katakana", "-t", "hiragana", " カナ", "\u3000"}, "",
     "かな\n"},
    {"kata_to_roma_keeps_spaces", {"-f", "katakana", "-t", "romaji"}, "  カナ  ", "  kana  "},
    {"same_script_unchanged", {"-f", "romaji", "-t", "romaji"}, "KyouTo\r\n\n", "KyouTo\r\n\n"},
    {"empty_stdin", {"-f", "romaji", "-t", "katakana"}, "", ""},
    {"empty_text", {"-f", "romaji", "-t", "katakana", ""}, "", "\n"},
    // --style: how the romaji side is read or written.
    {"style_classic_is_the_default", {"-f", "romaji", "-t", "hiragana", "fairu"}, "",
     "〓〓〓る\n"},
    {"style_classic_named", {"-f", "hiragana", "-t", "romaji", "--style", "classic", "まっちゃ"},
     "", "maccha\n"},
    {"style_hepburn_reads", {"-f", "romaji", "-t", "hiragana", "--style", "hepburn", "fairu"}, "",
     "ふぁいる\n"},
    {"style_hepburn_writes", {"-f", "hiragana", "-t", "romaji", "-s", "hepburn"}, "まっちゃ",
     "matcha"},
    {"style_ime_reads", {"-f", "romaji", "-t", "hiragana", "--style=ime", "konpyu-ta-"}, "",
     "こんぴゅーたー\n"},
    {"style_ime_attached_short_form", {"-f", "romaji", "-t", "katakana", "-sime"}, "konpyu-ta-",
     "コンピューター"},
    {"style_ignored_between_kana", {"-f", "katakana", "-t", "hiragana", "-s", "hepburn"},
     " カナ ", "かな"},
    {"jobs_on_small_text", {"-f", "romaji", "-t", "katakana", "--jobs", "3", "kyouto"}, "",
     "キョウト\n"},
    {"jobs_attached_short_form", {"-f", "romaji", "-t", "katakana", "-j2"}, "kyouto", "キョウト"},
    {"jobs_one", {"-f", "romaji", "-t", "katakana", "-j", "1"}, "kyouto", "キョウト"},
};
// clang-format on

class Conversion : public testing::TestWithParam<Case> {};

TEST_P(Conversion, ConvertsArgumentsAndStandardInput) {
  const Case& c = GetParam();
  const Result r = RunFilter(c.args, c.input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Filter, Conversion, testing::ValuesIn(kConversions), RowName());

// The nine From/To pairs, by their names on the command line.
struct Pair {
  const char* name;
  Script from, to;
  const char* from_name;
  const char* to_name;
};
void PrintTo(const Pair& p, std::ostream* os) { *os << p.name; }

// LargeName puts these names at the end of its test names, so they must differ from one another
// and hold nothing but ASCII letters, digits and underscores, as GoogleTest requires.
constexpr Pair kPairs[] = {
    {"hira_to_hira", Script::Hiragana, Script::Hiragana, "hiragana", "hiragana"},
    {"hira_to_kata", Script::Hiragana, Script::Katakana, "hiragana", "katakana"},
    {"hira_to_roma", Script::Hiragana, Script::Romaji, "hiragana", "romaji"},
    {"kata_to_hira", Script::Katakana, Script::Hiragana, "katakana", "hiragana"},
    {"kata_to_kata", Script::Katakana, Script::Katakana, "katakana", "katakana"},
    {"kata_to_roma", Script::Katakana, Script::Romaji, "katakana", "romaji"},
    {"roma_to_hira", Script::Romaji, Script::Hiragana, "romaji", "hiragana"},
    {"roma_to_kata", Script::Romaji, Script::Katakana, "romaji", "katakana"},
    {"roma_to_roma", Script::Romaji, Script::Romaji, "romaji", "romaji"},
};

class EveryPair : public testing::TestWithParam<Pair> {};

// Neither TEXT nor input is given, so the program reads an empty pipe. The output must be empty as
// well, without the line feed that an empty TEXT argument gets in the empty_text row.
TEST_P(EveryPair, EmptyInputGivesEmptyOutput) {
  const Result r = RunFilter({"--from", GetParam().from_name, "--to", GetParam().to_name});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(Filter, EveryPair, testing::ValuesIn(kPairs), RowName());

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  // Searched for as a part of that line, so a row may hold just the piece that matters, such as
  // the quoted option.
  std::string_view problem;  // the first line of standard error holds this
};
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

// The "twice" rows show that the short and the long spelling count as one option (-t and then
// --to), and that a repeat is refused even when both values agree (-s ime and --style=ime). The
// jobs rows sit on both sides of the allowed range: 0 and 1025 are refused where 1 to 1024 is
// accepted.
const UsageCase kUsageErrors[] = {
    {"no_arguments", {}, "missing --from"},
    {"missing_from", {"--to", "romaji"}, "missing --from"},
    {"missing_to", {"--from", "romaji", "kyouto"}, "missing --to"},
    {"unknown_option", {"--from", "romaji", "--to", "katakana", "--fast"}, "'--fast'"},
    {"unknown_short_option", {"-x", "--from", "romaji", "--to", "katakana"}, "'-x'"},
    {"bad_script", {"--from", "kanji", "--to", "romaji"}, "'kanji'"},
    {"script_is_case_sensitive", {"--from", "Romaji", "--to", "romaji"}, "'Romaji'"},
    {"empty_script", {"--from=", "--to", "romaji"}, "''"},
    {"option_without_script", {"--to", "romaji", "--from"}, "'--from' needs a SCRIPT"},
    {"option_twice", {"-f", "romaji", "-t", "romaji", "--to", "hiragana"}, "more than once"},
    {"unknown_style",
     {"-f", "romaji", "-t", "hiragana", "--style", "kunrei-shiki"},
     "unknown STYLE 'kunrei-shiki' for '--style' (use classic, hepburn, ime, kunrei, nihon or "
     "passport)"},
    {"style_is_case_sensitive", {"-f", "romaji", "-t", "hiragana", "-s", "Hepburn"}, "'Hepburn'"},
    {"style_without_value",
     {"-f", "romaji", "-t", "hiragana", "--style"},
     "'--style' needs a STYLE"},
    {"style_twice",
     {"-f", "romaji", "-t", "hiragana", "-s", "ime", "--style=ime"},
     "'--style' is given more than once"},
    // Without MeCab the option itself is refused; the message names it either way.
    {"read_kanji_from_romaji",
     {"--read-kanji", "-f", "romaji", "-t", "hiragana"},
     "'--read-kanji'"},
    {"furigana_without_read_kanji",
     {"--furigana", "anki", "-f", "hiragana", "-t", "hiragana"},
     "'--furigana' needs --read-kanji"},
    {"unknown_furigana_format",
     {"-f", "hiragana", "-t", "hiragana", "--furigana=Anki", "--read-kanji"},
     "unknown FORMAT 'Anki' for '--furigana'"},
    {"furigana_without_format",
     {"-f", "hiragana", "-t", "hiragana", "--furigana"},
     "'--furigana' needs a FORMAT"},
    {"furigana_twice",
     {"--furigana", "html", "--furigana=html", "-f", "hiragana", "-t", "hiragana"},
     "'--furigana' is given more than once"},
    {"read_kanji_twice",
     {"--read-kanji", "-f", "hiragana", "-t", "romaji", "--read-kanji"},
     "'--read-kanji'"},
    {"flag_with_a_value",
     {"-f", "romaji", "-t", "hiragana", "--help=yes"},
     "'--help' takes no value"},
    {"short_flag_with_more", {"-f", "romaji", "-t", "hiragana", "-hx"}, "unknown option '-hx'"},
    // User text in a message is escaped: control bytes and invalid UTF-8 as \xNN.
    {"unknown_option_escaped",
     {"-f", "romaji", "-t", "hiragana", "--\x1B[2J"},
     "unknown option '--\\x1B[2J'"},
    {"script_escaped", {"--from=kana\nx", "-t", "romaji"}, "unknown SCRIPT 'kana\\x0Ax'"},
    {"style_escaped",
     {"-f", "romaji", "-t", "hiragana", "-s", "h\xFF\xC3"},
     "unknown STYLE 'h\\xFF\\xC3'"},
    {"jobs_escaped", {"-f", "romaji", "-t", "hiragana", "-j", "4\r"}, "invalid N '4\\x0D'"},
    {"jobs_zero", {"-f", "romaji", "-t", "hiragana", "--jobs", "0"}, "invalid N '0'"},
    {"jobs_not_a_number", {"-f", "romaji", "-t", "hiragana", "-j", "many"}, "invalid N 'many'"},
    {"jobs_negative", {"-f", "romaji", "-t", "hiragana", "--jobs=-2"}, "invalid N '-2'"},
    {"jobs_trailing_junk", {"-f", "romaji", "-t", "hiragana", "-j", "4x"}, "invalid N '4x'"},
    {"jobs_too_many", {"-f", "romaji", "-t", "hiragana", "-j", "1025"}, "from 1 to 1024"},
    {"jobs_without_value", {"-f", "romaji", "-t", "hiragana", "--jobs"}, "'--jobs' needs a number"},
    {"jobs_twice", {"-f", "romaji", "-t", "hiragana", "-j", "2", "-j", "2"}, "more than once"},
};

class UsageError : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, ExitsTwoWithProblemAndUsage) {
  const UsageCase& c = GetParam();
  // Input that could be converted is offered in these runs, so the empty output checked below
  // shows that mistakes in the arguments are found before anything is converted.
  const Result r = RunFilter(c.args, "kyouto");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  const std::vector<std::string_view> lines = Lines(r.err);
  // Exactly two lines, the problem and the usage. This also checks the escaping: the argument in
  // script_escaped holds a line feed, which would make a third line if it were printed raw. It is
  // an ASSERT because the checks below index both lines.
  ASSERT_EQ(lines.size(), 2u) << r.err;
  EXPECT_TRUE(lines[0].starts_with("orv-convert: ")) << lines[0];
  EXPECT_NE(lines[0].find(c.problem), lines[0].npos) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("usage: orv-convert --from SCRIPT --to SCRIPT"));
}

INSTANTIATE_TEST_SUITE_P(Filter, UsageError, testing::ValuesIn(kUsageErrors), RowName());

TEST(Filter, HelpAndVersion) {
  const Result help = RunFilter({"--help"});
  EXPECT_EQ(help.status, 0);
  // The usage text is compared up to and including its line feed, so an option added to the
  // program's usage line has to be added here as well.
  EXPECT_TRUE(help.out.starts_with(
      "usage: orv-convert --from SCRIPT --to SCRIPT [--style STYLE] [--read-kanji] "
      "[--furigana FORMAT] [--jobs N] [-u] [-i FILE]... [-o FILE] [TEXT...]\n"));
  EXPECT_NE(help.out.find("hiragana, katakana or romaji"), std::string::npos);
  EXPECT_NE(help.out.find("classic"), std::string::npos);
  EXPECT_NE(help.out.find("-j, --jobs N"), std::string::npos);
  // Without MeCab, the help says that the option is absent.
  EXPECT_EQ(help.out.find("--read-kanji is not available") != std::string::npos,
            !reading::CompiledIn());
  EXPECT_EQ(help.err, "");

  const Result version = RunFilter({"--version"});
  EXPECT_EQ(version.status, 0);
  // ORV_VERSION has to be a string literal, since the compiler joins it with the literals on both
  // sides.
  EXPECT_TRUE(version.out.starts_with("orv-convert " ORV_VERSION "\nCopyright (c) "))
      << version.out;
  EXPECT_NE(version.out.find("\nLicense: MIT "), std::string::npos) << version.out;
  EXPECT_EQ(version.err, "");

  const Result short_help = RunFilter({"-h"});
  EXPECT_EQ(short_help.status, 0);
  EXPECT_EQ(short_help.out, help.out);

  // Help wins over the options that would be missing, but not over an earlier mistake.
  EXPECT_EQ(RunFilter({"-f", "romaji", "--help"}).status, 0);
  EXPECT_EQ(RunFilter({"--bogus", "--help"}).status, 2);
}

struct InvalidCase {
  const char* name;
  std::vector<std::string> args;
  // Owns its bytes, unlike Case::input: late_in_large_input builds its text at run time, and a
  // view of that temporary string would dangle once the table is made.
  std::string input;
  std::string_view message;
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const InvalidCase kInvalid[] = {
    {"truncated_at_end", {}, "kyouto\xE3\x81", "byte offset 6 of the input"},
    {"stray_continuation", {}, "\x80kyouto", "byte offset 0 of the input"},
    {"surrogate", {}, "ab\xED\xA0\x80", "byte offset 2 of the input"},
    // Far past the first piece: still nothing may have been written.
    {"late_in_large_input", {}, std::string(300000, 'a') + "\n\xFF",
     "byte offset 300001 of the input"},
    {"in_text", {"ab", "c\xC0\xAF"}, "", "byte offset 4 of TEXT"},
};
// clang-format on

class InvalidUtf8 : public testing::TestWithParam<InvalidCase> {};

// The offset is that of the first byte of the malformed sequence: "kyouto" fills bytes 0 to 5, so
// the cut-off character after it is at 6. For TEXT the count runs over the joined arguments: "ab",
// a space and "c" fill 0 to 3, so the bad byte is at 4. The empty output, even for the row with
// 300000 valid bytes in front, demands that the whole input is checked before the first write.
TEST_P(InvalidUtf8, ExitsOneNamingTheOffsetAndWritesNothing) {
  const InvalidCase& c = GetParam();
  std::vector<std::string> args = {"-f", "romaji", "-t", "katakana"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const Result r = RunFilter(args, c.input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Filter, InvalidUtf8, testing::ValuesIn(kInvalid), RowName());

// A file of the test's own, removed at the end.
class TempFile {
 public:
  // mkstemp replaces the X's in path_ with a name that was free and opens the file for reading and
  // writing.
  explicit TempFile(std::string_view text) {
    fd_ = mkstemp(path_);
    // One write has to take the whole text. A short count is treated as a failure and not
    // continued, which suits the regular files of some tens of megabytes that are made here.
    if (fd_ < 0 || write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      ADD_FAILURE() << "cannot write " << path_;
    // The child gets a copy of this descriptor and shares its offset. Without going back, it would
    // start at the end of the file and read nothing.
    lseek(fd_, 0, SEEK_SET);
  }
  // A copy would close the same descriptor and unlink the same path a second time.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    close(fd_);
    unlink(path_);
  }
  const char* path() const { return path_; }
  int fd() const { return fd_; }
  // pread takes its position from the bytes gathered so far. It neither depends on the offset that
  // the child has moved nor moves it again.
  std::string Contents() const {
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = pread(fd_, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

 private:
  // A writable array, since mkstemp changes it in place. The initial text has 27 characters and
  // fits with its terminating NUL.
  char path_[32] = "/tmp/orv-filter-test-XXXXXX";
  int fd_ = -1;
};

// Runs `argv` (a program and its arguments) with standard input from the descriptor `in`,
// standard output to `out` or, when it is -1, to a pipe that the result holds. With
// `while_stopped`, the filter stops itself once it has read and checked its input; then
// `while_stopped` runs, and the filter goes on.
Result RunOnDescriptors(const std::vector<std::string>& argv_strings, int in, int out = -1,
                        void (*while_stopped)(int in) = nullptr) {
  Result result;
  int out_pipe[2], err_pipe[2];
  // Both pipes are made even when `out` is given. In that case nobody writes to out_pipe once the
  // parent has closed its write end, so the read loop meets the end of file at once and result.out
  // stays empty.
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out >= 0 ? out : out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  std::vector<std::string> strings = argv_strings;
  std::vector<char*> argv;
  for (std::string& a : strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A named string, because env holds a pointer into it until the spawn has returned. It is passed
  // just for runs with `while_stopped`; other children never see the setting and run straight
  // through.
  std::string stop = "ORV_CONVERT_TEST_STOP_AFTER_CHECK=1";
  std::vector<char*> env;
  if (while_stopped != nullptr) env.push_back(stop.data());
  for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid;
  // posix_spawn does not search PATH, so the first word must be a full path, such as the program's
  // own or /bin/sh.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  int status = 0;
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
  } else {
    if (while_stopped != nullptr) {
      // WUNTRACED makes waitpid return for a child that has stopped as well as for one that has
      // ended; without it this would wait for an exit that a stopped child cannot reach. The pipes
      // are not drained until later, so the child has to get to its stop without filling one of
      // them.
      while (waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
      }
      if (WIFSTOPPED(status)) {
        // The child is halted while the callback runs, so the change to the file falls between its
        // check of the input and its conversion, with no race between the two processes. SIGCONT
        // then lets it go on.
        while_stopped(in);
        kill(pid, SIGCONT);
      } else {
        ADD_FAILURE() << "the filter ended before it stopped";
      }
    }
    // Just the two outputs need polling here, as the child reads its input directly from the
    // descriptor it was given.
    int readers[2] = {out_pipe[0], err_pipe[0]};
    std::string* sinks[2] = {&result.out, &result.err};
    while (readers[0] >= 0 || readers[1] >= 0) {
      pollfd fds[2] = {{readers[0], POLLIN, 0}, {readers[1], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (int k = 0; k < 2; ++k) {
        if (readers[k] < 0 || fds[k].revents == 0) continue;
        char buffer[65536];
        const ssize_t n = read(readers[k], buffer, sizeof buffer);
        if (n > 0) {
          sinks[k]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          readers[k] = (close(readers[k]), -1);
        }
      }
    }
    // If the child ended before it stopped, the first waitpid has already collected it. This one
    // then fails with ECHILD, the loop ends, and `status` still holds the value from the first
    // wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  return result;
}

// RunOnDescriptors expects the program as the first word, where RunFilter adds it by itself.
std::vector<std::string> Filter(std::vector<std::string> args) {
  args.insert(args.begin(), ORV_CONVERT);
  return args;
}

// Regular files in three sizes: read at once, converted on threads, and read in pieces on
// threads as well (16 MiB and more).
std::string SmallFile() { return "kyouto to toukyou\nshashin\n"; }
// The repeated text has 26 bytes. At 6 MiB the file is above the 4 MiB where threads begin and
// below the 16 MiB where the reading is split as well.
std::string ThreadedFile() { return Repeat("kyouto to toukyou\nshashin\n", 6u << 20); }
std::string PiecesFile() { return Repeat("kyouto to toukyou\nshashin\n", 17u << 20); }

struct FileCase {
  const char* name;
  // A function and not a string, so the text is built when its test runs and not for the whole
  // table at start-up.
  std::string (*make)();
  std::vector<std::string> jobs;
  // Gets the file's own descriptor and runs while the child is stopped.
  void (*change)(int in);  // what another program does to the file meanwhile
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Invalid UTF-8 written over the middle of the file, and the file cut to a third.
void Overwrite(int fd) {
  struct stat st;
  fstat(fd, &st);
  // Half of the file but at most 1 MiB, placed from a quarter of the way in: the 26-byte file gets
  // 13 bytes at offset 6. The byte 0xFF occurs nowhere in valid UTF-8, so a program that read the
  // file again would trip over it. pwrite leaves the offset shared with the child where it is.
  const std::string bad(std::min<off_t>(st.st_size / 2, 1 << 20), '\xFF');
  if (pwrite(fd, bad.data(), bad.size(), st.st_size / 4) != static_cast<ssize_t>(bad.size()))
    ADD_FAILURE() << "pwrite";
}
void Shorten(int fd) {
  struct stat st;
  fstat(fd, &st);
  // The 26-byte file keeps 8 bytes. A second read would come up short, and touching a memory
  // mapping beyond the new end would raise SIGBUS, which the status check would show as a negative
  // number.
  if (ftruncate(fd, st.st_size / 3) != 0) ADD_FAILURE() << "ftruncate";
}

const FileCase kChangedFiles[] = {
    {"small_overwritten", SmallFile, {}, Overwrite},
    {"small_shortened", SmallFile, {}, Shorten},
    {"threaded_overwritten_one_job", ThreadedFile, {"--jobs", "1"}, Overwrite},
    {"threaded_overwritten", ThreadedFile, {"--jobs", "4"}, Overwrite},
    {"pieces_overwritten", PiecesFile, {"--jobs", "4"}, Overwrite},
    {"pieces_shortened", PiecesFile, {"--jobs", "4"}, Shorten},
};

class ChangedInputFile : public testing::TestWithParam<FileCase> {};

// The filter converts the bytes that it read and checked, whatever becomes of the file
// after that: never bytes it did not check, and never a crash.
TEST_P(ChangedInputFile, ConvertsTheBytesItChecked) {
  const FileCase& c = GetParam();
  const std::string text = c.make();
  const TempFile file(text);
  std::vector<std::string> args = {"-f", "romaji", "-t", "hiragana"};
  args.insert(args.end(), c.jobs.begin(), c.jobs.end());
  const Result r = RunOnDescriptors(Filter(args), file.fd(), -1, c.change);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Compared inside EXPECT_TRUE so that a mismatch prints the size and not megabytes of text. The
  // expected value comes from `text`, the contents before the change.
  EXPECT_TRUE(r.out == Expected(Script::Romaji, Script::Hiragana, text)) << r.out.size();
}

INSTANTIATE_TEST_SUITE_P(Filter, ChangedInputFile, testing::ValuesIn(kChangedFiles), RowName());

struct InPlaceCase {
  const char* name;
  std::string (*make)();
  Pair pair;
  std::vector<std::string> jobs;
};
void PrintTo(const InPlaceCase& c, std::ostream* os) { *os << c.name; }

// The name is empty because the pair is part of a row that has a name of its own.
constexpr Pair kHiraToRomaPair = {"", Script::Hiragana, Script::Romaji, "hiragana", "romaji"};
constexpr Pair kRomaToHiraPair = {"", Script::Romaji, Script::Hiragana, "romaji", "hiragana"};
std::string SmallKanaFile() { return "きょうと と とうきょう\nしゃしん\n"; }
std::string PiecesKanaFile() { return Repeat(SmallKanaFile(), 17u << 20); }

// Kana take 3 bytes each, so "kyouto" grows from 6 bytes to the 12 of きょうと, and the other way
// round it shrinks. When it grows, the output runs over input further on in the same file; when it
// shrinks, what is left of the old text behind the new end has to be cut off.
const InPlaceCase kInPlace[] = {
    {"grows", SmallFile, kRomaToHiraPair, {}},
    {"shrinks", SmallKanaFile, kHiraToRomaPair, {}},
    {"grows_on_threads", PiecesFile, kRomaToHiraPair, {"--jobs", "4"}},
    {"shrinks_on_threads", PiecesKanaFile, kHiraToRomaPair, {"--jobs", "4"}},
};

class InPlace : public testing::TestWithParam<InPlaceCase> {};

// `orv-convert ... < f 1<> f` leaves in f what `orv-convert ... < f > g` leaves in g.
TEST_P(InPlace, EqualsTheConversionToAnotherFile) {
  const InPlaceCase& c = GetParam();
  const std::string text = c.make();
  const TempFile file(text);
  // A second open gives an offset of its own that starts at 0, as 1<> does in the shell. There is
  // no O_TRUNC, which would empty the input before the child could read it.
  const int out = open(file.path(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(out, 0);
  std::vector<std::string> args = {"-f", c.pair.from_name, "-t", c.pair.to_name};
  args.insert(args.end(), c.jobs.begin(), c.jobs.end());
  const Result r = RunOnDescriptors(Filter(args), file.fd(), out);
  close(out);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Compares the whole file, so old bytes left behind the new text would fail the test too.
  EXPECT_TRUE(file.Contents() == Expected(c.pair.from, c.pair.to, text)) << file.Contents().size();
}

INSTANTIATE_TEST_SUITE_P(Filter, InPlace, testing::ValuesIn(kInPlace), RowName());

// A file read in pieces (16 MiB and more) is checked as it is read, each thread its own piece a
// part (1 MiB) at a time: the checks must meet where two pieces of PiecesKanaFile meet,
// whichever byte of a character falls there. On four threads its pieces start at 4, 8 and
// 12 MiB (a quarter of it each, from a huge page's boundary of the buffer on).
constexpr long long kPiecesMeet = 8 << 20;
struct PiecesCheckCase {
  const char* name;
  std::size_t shift;      // ASCII bytes before the text, to move its characters across the meeting
  long long at;           // where `bytes` replace the text's own, from the meeting (or from 0)
  bool from_the_meeting;  // `at` counts from where two pieces meet
  std::string_view bytes;
};
void PrintTo(const PiecesCheckCase& c, std::ostream* os) { *os << c.name; }

const PiecesCheckCase kPiecesChecks[] = {
    {"valid_shifted_by_none", 0, 0, true, ""},
    {"valid_shifted_by_one", 1, 0, true, ""},
    {"valid_shifted_by_two", 2, 0, true, ""},
    {"bad_byte_where_pieces_meet", 0, 0, true, "\xFF"},
    {"lead_byte_cut_off_before_the_meeting", 1, -1, true, "\xE3"},
    {"four_continuations_from_the_meeting", 2, 0, true, "\x80\x80\x80\x80"},
    {"surrogate_across_the_meeting", 0, -1, true, "\xED\xA0\x80"},
    {"overlong_across_a_part", 0, (1 << 20) - 1, false, "\xC0\xAF"},
    {"bad_last_byte", 0, -1, false, "\xFF"},
};

class PiecesCheck : public testing::TestWithParam<PiecesCheckCase> {};

TEST_P(PiecesCheck, FindsWhatTheWholeCheckFinds) {
  const PiecesCheckCase& c = GetParam();
  // With no shift, a line of the file starts where the pieces meet.
  const std::size_t lead = static_cast<std::size_t>(kPiecesMeet) % SmallKanaFile().size();
  std::string text = std::string(lead + c.shift, 'a') + PiecesKanaFile();
  const long long at = c.from_the_meeting ? kPiecesMeet + c.at
                       : c.at < 0         ? static_cast<long long>(text.size()) + c.at
                                          : c.at;
  text.replace(static_cast<std::size_t>(at), c.bytes.size(), c.bytes);
  const TempFile file(text);
  const Result r =
      RunOnDescriptors(Filter({"-f", "hiragana", "-t", "katakana", "--jobs", "4"}), file.fd());
  const std::size_t bad = kana::FindInvalidUtf8(text);
  if (bad == kana::kValidUtf8) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == Expected(Script::Hiragana, Script::Katakana, text)) << r.out.size();
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "orv-convert: invalid UTF-8 at byte offset " + std::to_string(bad) +
                         " of the input\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Filter, PiecesCheck, testing::ValuesIn(kPiecesChecks), RowName());

// A pipe is checked a read at a time as it comes: a character that one write of the program
// before cuts off and its next write completes is one character, and the first bad byte is
// found wherever the reads end.
struct PipeCheckCase {
  const char* name;
  const char* first;   // written, then a pause, then
  const char* second;  // written
  int status;
  std::string_view out, err;
};
void PrintTo(const PipeCheckCase& c, std::ostream* os) { *os << c.name; }

const PipeCheckCase kPipeChecks[] = {
    {"character_across_two_writes", "\xE3\x81", "\x8B\n", 0, "カ\n", ""},
    {"cut_off_before_ascii", "ab\xE3\x81", "a\n", 1, "",
     "orv-convert: invalid UTF-8 at byte offset 2 of the input\n"},
    {"bad_byte_in_the_second_write", "かな", "\xFF", 1, "",
     "orv-convert: invalid UTF-8 at byte offset 6 of the input\n"},
    {"cut_off_at_the_end", "かな", "\xE3", 1, "",
     "orv-convert: invalid UTF-8 at byte offset 6 of the input\n"},
};

class PipeCheck : public testing::TestWithParam<PipeCheckCase> {};

TEST_P(PipeCheck, FindsWhatTheWholeCheckFinds) {
  const PipeCheckCase& c = GetParam();
  const TempFile nothing("");
  const Result r = RunOnDescriptors(
      {"/bin/sh", "-c",
       "{ printf %s \"$1\"; sleep 0.2; printf %s \"$2\"; } | \"$0\" -f hiragana -t katakana",
       ORV_CONVERT, c.first, c.second},
      nothing.fd());
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Filter, PipeCheck, testing::ValuesIn(kPipeChecks), RowName());

struct OffsetCase {
  const char* name;
  std::string (*make)();
  off_t start;  // where the input's offset stands when the filter starts
  std::vector<std::string> jobs;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

// Offset 6 lies just behind the first "kyouto", so the conversion starts at the space after it.
// Offset 26 is the whole length of the small file, which leaves the program nothing to convert.
const OffsetCase kOffsets[] = {
    {"small", SmallFile, 0, {}},
    {"small_from_the_middle", SmallFile, 6, {}},
    {"at_its_end_already", SmallFile, 26, {}},
    {"pieces", PiecesFile, 0, {"--jobs", "4"}},
    {"pieces_from_the_middle", PiecesFile, 6, {"--jobs", "4"}},
};

class InputOffset : public testing::TestWithParam<OffsetCase> {};

// `{ orv-convert ...; cat; } < file`: the filter converts the file from where its offset
// stands and leaves it at the end, as cat would, so that cat reads nothing more.
TEST_P(InputOffset, StandsAtTheEndAfterwards) {
  const OffsetCase& c = GetParam();
  const std::string text = c.make();
  const TempFile file(text);
  // The child and the shell's cat share this offset through their copies of the descriptor, so it
  // both sets the start and shows later how far the filter has moved it.
  ASSERT_EQ(lseek(file.fd(), c.start, SEEK_SET), c.start);
  std::string jobs;
  // Puts a space before each word, so that {"--jobs", "4"} becomes " --jobs 4" and no words leave
  // the command unchanged.
  for (const std::string& word : c.jobs) jobs += " " + word;
  // With sh -c, the word after the script becomes $0, which hands over the program's path without
  // quoting it into the script. If the filter left the offset short of the end, cat would print
  // the rest after the line feed of echo, and the comparison below would fail.
  const Result r = RunOnDescriptors(
      {"/bin/sh", "-c", "{ \"$0\" -f romaji -t hiragana" + jobs + "; echo; cat; }", ORV_CONVERT},
      file.fd());
  // This is the status of cat, the last command in the group. A failure of the filter itself shows
  // in the two checks that follow.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out ==
              Expected(Script::Romaji, Script::Hiragana, std::string_view(text).substr(c.start)) +
                  "\n")
      << r.out.size();
}

INSTANTIATE_TEST_SUITE_P(Filter, InputOffset, testing::ValuesIn(kOffsets), RowName());

struct MemoryCase {
  const char* name;
  std::string (*make)();
  // Run by sh, where "$0" is the program and "$1" the path of the file.
  const char* command;  // the filter's command in sh, its input file as "$1"
  int kib;              // the limit on the address space (ulimit -v)
  std::string_view message;
};
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

// The first three texts have 40 MiB under a limit of 30000 KiB, about 29 MiB, so they cannot be
// held however they arrive. In the last row, 12 MiB of input fit under 40000 KiB, and it is the
// conversion that runs out.
const MemoryCase kOutOfMemory[] = {
    {"file_larger_than_memory", [] { return std::string(40 << 20, 'a'); },
     "\"$0\" -f romaji -t hiragana -j 1 < \"$1\"", 30000,
     "orv-convert: not enough memory to hold the input\n"},
    {"file_larger_than_memory_on_threads", [] { return std::string(40 << 20, 'a'); },
     "\"$0\" -f romaji -t hiragana < \"$1\"", 30000,
     "orv-convert: not enough memory to hold the input\n"},
    {"pipe_longer_than_memory", [] { return std::string(40 << 20, 'a'); },
     "cat \"$1\" | \"$0\" -f romaji -t hiragana -j 1", 30000,
     "orv-convert: not enough memory to hold the input\n"},
    // The input fits, but what the hepburn writer holds of a run of っ does not.
    {"conversion_larger_than_memory", [] { return Repeat("っ", 12 << 20); },
     "\"$0\" -f hiragana -t romaji -s hepburn -j 1 < \"$1\"", 40000,
     "orv-convert: not enough memory to convert the input\n"},
};

class OutOfMemory : public testing::TestWithParam<MemoryCase> {};

// Memory that runs out ends the filter with its own words and status 1: no abort, no core,
// and nothing written.
TEST_P(OutOfMemory, EndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#endif
  const MemoryCase& c = GetParam();
  const TempFile file(c.make());
  // The limit is set in the shell, so it binds the shell and its children and not the test
  // program. The && keeps the filter from running without a limit if ulimit fails. For the row
  // with a pipe, the status is that of the filter, the last command in it.
  const Result r =
      RunOnDescriptors({"/bin/sh", "-c", "ulimit -v " + std::to_string(c.kib) + " && " + c.command,
                        ORV_CONVERT, file.path()},
                       file.fd());
  // Exactly 1, not just a failure: an abort would show as 134, or as -6 where the shell replaces
  // itself with its last command.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, c.message);
}

INSTANTIATE_TEST_SUITE_P(Filter, OutOfMemory, testing::ValuesIn(kOutOfMemory), RowName());

TEST(Filter, UnreadableInputExitsOne) {
  const Result r =
      RunFilter({"-f", "romaji", "-t", "katakana"}, {}, Stdout::kPipe, Stdin::kDirectory);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("cannot read the input"), std::string::npos) << r.err;
}

struct WriteErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  Stdout out;
};
void PrintTo(const WriteErrorCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const WriteErrorCase kWriteErrors[] = {
    {"full_disk_stdin", {"-f", "romaji", "-t", "katakana"}, "kyouto\n", Stdout::kDevFull},
    {"full_disk_text", {"-f", "romaji", "-t", "katakana", "kyouto"}, "", Stdout::kDevFull},
    {"full_disk_empty_text", {"-f", "romaji", "-t", "katakana", ""}, "", Stdout::kDevFull},
    {"full_disk_help", {"--help"}, "", Stdout::kDevFull},
};
// clang-format on

class WriteError : public testing::TestWithParam<WriteErrorCase> {};

// The error has to be noticed however little is written: for an empty TEXT the output is a single
// line feed, and --help converts nothing at all.
TEST_P(WriteError, IsReportedAndFails) {
  const WriteErrorCase& c = GetParam();
  const Result r = RunFilter(c.args, c.input, c.out);
  EXPECT_NE(r.status, 0);
  // Says what went wrong when the status is negative, which the check above lets pass.
  EXPECT_GT(r.status, 0) << "ended by a signal, not by an exit";
  EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Filter, WriteError, testing::ValuesIn(kWriteErrors), RowName());

// A reader that goes away early ends the filter as it ends cat: by SIGPIPE, with no message.
struct GoneReaderCase {
  const char* name;
  std::vector<std::string> args;
  Stdout out;
};
void PrintTo(const GoneReaderCase& c, std::ostream* os) { *os << c.name; }

const GoneReaderCase kGoneReaders[] = {
    {"closed_before_start", {"-f", "romaji", "-t", "katakana"}, Stdout::kClosedPipe},
    {"closed_after_first_read", {"-f", "romaji", "-t", "katakana"}, Stdout::kReadsThenCloses},
    {"closed_after_first_read_text",
     {"-f", "hiragana", "-t", "katakana", "あ"},
     Stdout::kClosedPipe},
};

class GoneReader : public testing::TestWithParam<GoneReaderCase> {};

TEST_P(GoneReader, EndsQuietlyBySigpipe) {
  const GoneReaderCase& c = GetParam();
  // 4 MiB is far more than a pipe holds (64 KiB by default on Linux), so in the kReadsThenCloses
  // row the child still has output to write when its reader goes away. The row with TEXT leaves
  // this input unread.
  const Result r = RunFilter(c.args, std::string(4 << 20, 'a'), c.out);
  EXPECT_EQ(r.status, -SIGPIPE);
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Filter, GoneReader, testing::ValuesIn(kGoneReaders), RowName());

// A descriptor handed down non-blocking answers EAGAIN whenever it is not ready; the filter
// waits on it instead of failing, and what comes out is complete.
struct NonBlockingCase {
  const char* name;
  Stdin in;
  Stdout out;
};
void PrintTo(const NonBlockingCase& c, std::ostream* os) { *os << c.name; }

const NonBlockingCase kNonBlocking[] = {
    {"stdin", Stdin::kNonBlocking, Stdout::kPipe},
    {"stdout", Stdin::kPipe, Stdout::kNonBlocking},
    {"both", Stdin::kNonBlocking, Stdout::kNonBlocking},
};

class NonBlocking : public testing::TestWithParam<NonBlockingCase> {};

TEST_P(NonBlocking, IsWaitedOn) {
  const NonBlockingCase& c = GetParam();
  // 3 MiB go through pipes that hold 64 KiB by default on Linux, so the child cannot read or write
  // all of it in one go and can meet an input that is empty for the moment or an output that is
  // full.
  std::string input;
  while (input.size() < (3u << 20)) input += "kyouto to toukyou\n";
  const Result r = RunFilter({"-f", "romaji", "-t", "katakana"}, input, c.out, c.in);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Bytes dropped or written twice around an EAGAIN would show here, as the whole output is
  // compared.
  EXPECT_EQ(r.out, Expected(Script::Romaji, Script::Katakana, input));
}

INSTANTIATE_TEST_SUITE_P(Filter, NonBlocking, testing::ValuesIn(kNonBlocking), RowName());

// Large inputs are converted piece by piece; what comes out must still be what the window
// shows for the whole text.
std::string ManyLines() {
  // clang-format off
  constexpr std::string_view kLines[] = {
      "kyouto to toukyou ni ikimasu\n", "  konnichiwa, sakka-san!  \n",
      "きょうと　とうきょう　がっこう\n", "キョウト トウキョウ ガッコウ\n",
      "ｶﾞｯｺｳ ﾊﾟﾝ ｳﾞｧ\n", "漢字とかなとカナ 123 😀\n", "matcha jja x a ok 1 KKA Kka\n",
      "    \u3000\u3000    \n", "\n"};
  // clang-format on
  std::string text;
  // Picks the lines in a fixed but mixed order that is the same in each run. The indices start 0,
  // 7, 5, 3, 1 and go on with 0 where i * 7 alone would give 8, because i / 5 has gone up by one.
  // The shift keeps the order from simply repeating after nine lines, so cuts fall between
  // different neighbours. The text ends with a whole line, at 3,000,000 bytes or a little more.
  for (std::size_t i = 0; text.size() < 3'000'000; ++i) text += kLines[(i * 7 + i / 5) % 9];
  return text;
}

// The large inputs, made when a test needs them.
struct LargeCase {
  const char* name;
  std::string (*make)();
};
void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.name; }

const LargeCase kLarge[] = {
    {"many_lines", ManyLines},
    // No place to cut at all: each is converted as one piece.
    {"kana_without_breaks", [] { return Repeat("きょうカッコｶﾞっしゃ", 1'000'000); }},
    {"romaji_without_breaks", [] { return Repeat("kyoutokonnichiwashinbun", 1'000'000); }},
    // Runs of spaces longer than a piece, at the ends and inside.
    {"long_space_runs",
     [] {
       // Blanks at the ends have to go from katakana to hiragana, while those in the middle have
       // to stay, and a program that sees one piece of blanks cannot tell the two apart without
       // looking beyond it.
       return std::string(200'000, ' ') + "カナ" + Repeat("\u3000 ", 300'000) + "ｶﾞ" +
              std::string(200'000, ' ');
     }},
    {"only_spaces", [] { return Repeat(" \u3000", 400'000); }},
};

// Combine crosses the five texts with the nine pairs, which makes 45 tests.
class LargeInput : public testing::TestWithParam<std::tuple<LargeCase, Pair>> {};

TEST_P(LargeInput, EqualsTheWholeTextConverted) {
  const auto& [large, pair] = GetParam();
  const std::string input = large.make();
  const Result r = RunFilter({"--from", pair.from_name, "--to", pair.to_name}, input);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out == Expected(pair.from, pair.to, input)) << r.out.size() << " bytes";
}

// The parameter is a tuple without a name of its own, so the two names are joined, as in
// many_lines_hira_to_kata.
std::string LargeName(const testing::TestParamInfo<std::tuple<LargeCase, Pair>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Filter, LargeInput,
                         testing::Combine(testing::ValuesIn(kLarge), testing::ValuesIn(kPairs)),
                         LargeName);

// --read-kanji, where the dictionary can be loaded here; the rows are skipped where it cannot.
// clang-format off
const Case kReadKanji[] = {
    {"hepburn_pronunciation", {"--read-kanji", "-f", "hiragana", "-t", "romaji", "-s", "hepburn",
                               "東京へ行きます"}, "", "Tōkyō e ikimasu\n"},
    {"to_katakana_from_stdin", {"--read-kanji", "-f", "hiragana", "-t", "katakana"},
     "東京へ行きます\n", "トウキョウヘイキマス\n"},
    {"from_katakana_to_hiragana_keeps_spaces", {"--read-kanji", "-f", "katakana", "-t", "hiragana"},
     " 東京 ", " とうきょう "},
};
// clang-format on

class ReadKanji : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    std::string why;
    // Opens a reader just to learn whether a dictionary can be loaded and drops it at once; the
    // conversions happen in the child. A skip in SetUp also keeps the test body from running.
    if (reading::Reader::Open(&why) == nullptr) GTEST_SKIP() << "no MeCab dictionary: " << why;
  }
};

// The rows show where reading differs from a plain conversion. へ is written e in hepburn, as it is
// spoken, but stays ヘ in katakana. Blanks at the ends are kept from katakana to hiragana, where a
// conversion without --read-kanji strips them. The furigana table runs through this body too.
TEST_P(ReadKanji, ReadsTheWordsFirst) {
  const Case& c = GetParam();
  const Result r = RunFilter(c.args, c.input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Filter, ReadKanji, testing::ValuesIn(kReadKanji), RowName());

// Reading kanji on threads, each with its own analyser on the shared dictionary: above 1 MiB
// the text is cut at line feeds, and the bytes are those of one reader for the whole (with
// --furigana, for each line), however many threads, with a line longer than a piece among
// short ones.
struct ReadingThreadCase {
  const char* name;
  Script from, to;
  kana::RomajiStyle style;
  const char* furigana = nullptr;  // the --furigana FORMAT, if any
};
void PrintTo(const ReadingThreadCase& c, std::ostream* os) { *os << c.name; }

constexpr ReadingThreadCase kReadingThreadCases[] = {
    {"to_katakana", Script::Hiragana, Script::Katakana, kana::RomajiStyle::Classic},
    {"to_hepburn", Script::Hiragana, Script::Romaji, kana::RomajiStyle::Hepburn},
    {"katakana_to_hiragana_keeps_spaces", Script::Katakana, Script::Hiragana,
     kana::RomajiStyle::Classic},
    {"furigana_anki", Script::Hiragana, Script::Hiragana, kana::RomajiStyle::Classic, "anki"},
    {"furigana_html_in_hepburn", Script::Katakana, Script::Romaji, kana::RomajiStyle::Hepburn,
     "html"},
};

// `text` with furigana in `format`, as one reader writes it a line at a time.
std::string WithFuriganaByLines(reading::Reader& reader, std::string_view text,
                                orv::FuriganaFormat format, Script to, kana::RomajiStyle style) {
  std::string out;
  std::u32string line;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    line.clear();
    kana::DecodeUtf8(text.substr(0, end), line);
    kana::EncodeUtf8(orv::WithFurigana(reader, line, format, to, style), out);
    text.remove_prefix(end);
  }
  return out;
}

class ReadKanjiOnThreads : public testing::TestWithParam<ReadingThreadCase> {};

TEST_P(ReadKanjiOnThreads, GiveWhatOneReaderGivesForTheWhole) {
  const ReadingThreadCase& c = GetParam();
  std::string why;
  const std::unique_ptr<reading::Reader> reader = reading::Reader::Open(&why);
  if (reader == nullptr) GTEST_SKIP() << "no MeCab dictionary: " << why;
  const std::string lines =
      "東京へ行きます。\n昨日、学校で友達に会った。\n  コーヒーを飲みます \n\n"
      "今日は雨が降っています。\n";
  const std::string input = Repeat(lines, 700'000) + Repeat("今日は雨", 400'000) + "\n" +
                            Repeat(lines, 700'000) + " 東京";
  std::string expected;
  if (c.furigana != nullptr) {
    expected =
        WithFuriganaByLines(*reader, input, *orv::ParseFuriganaFormat(c.furigana), c.to, c.style);
  } else {
    std::u32string text;
    kana::DecodeUtf8(input, text);
    kana::EncodeUtf8(orv::Convert(c.from, c.to, text, {.style = c.style, .reader = reader.get()}),
                     expected);
  }
  const std::string style(kana::RomajiStyleName(c.style));
  const std::string from = c.from == Script::Hiragana ? "hiragana" : "katakana";
  const std::string to = c.to == Script::Romaji     ? "romaji"
                         : c.to == Script::Hiragana ? "hiragana"
                                                    : "katakana";
  for (const char* jobs : {"1", "3", ""}) {
    std::vector<std::string> args = {"--read-kanji", "-f", from, "-t", to, "-s", style};
    if (c.furigana != nullptr) args.insert(args.end(), {"--furigana", c.furigana});
    if (*jobs != 0) args.insert(args.end(), {"--jobs", jobs});
    const Result r = RunFilter(args, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == expected)
        << "--jobs " << jobs << ": " << r.out.size() << " bytes, not " << expected.size();
  }
}

INSTANTIATE_TEST_SUITE_P(Filter, ReadKanjiOnThreads, testing::ValuesIn(kReadingThreadCases),
                         RowName());

// --furigana: the text as written, with the readings of its kanji words in the --to script.
// clang-format off
const Case kFurigana[] = {
    {"anki_no_blank_at_the_start_of_a_line", {"--read-kanji", "--furigana", "anki", "-f", "hiragana", "-t", "hiragana"},
     "東京へ行きます\n行きます", "東京[とうきょう]へ 行[い]きます\n行[い]きます"},
    {"anki_text_arguments", {"--read-kanji", "--furigana=anki", "-f", "hiragana", "-t", "hiragana", "お茶", "です"},
     "", "お 茶[ちゃ] です\n"},
    {"anki_keeps_crlf", {"--read-kanji", "--furigana", "anki", "-f", "hiragana", "-t", "hiragana"},
     "東京\r\n大阪\r\n", "東京[とうきょう]\r\n大阪[おおさか]\r\n"},
    {"html_escapes_and_breaks_lines", {"--read-kanji", "--furigana", "html", "-f", "hiragana", "-t", "hiragana"},
     "<b>東京</b> & 茶\n茶", "&lt;b&gt;<ruby>東京<rt>とうきょう</rt></ruby>&lt;/b&gt; &amp; <ruby>茶<rt>ちゃ</rt></ruby><br>\n<ruby>茶<rt>ちゃ</rt></ruby>"},
    {"parens_in_katakana", {"--read-kanji", "--furigana", "parens", "-f", "hiragana", "-t", "katakana"},
     "東京へ行きます", "東京(トウキョウ)へ行(イ)きます"},
    {"anki_in_hepburn", {"--read-kanji", "--furigana", "anki", "-f", "hiragana", "-t", "romaji", "-s", "hepburn"},
     "東京へ行きます", "東京[tōkyō]へ 行[i]きます"},
    {"base_text_kept_as_written", {"--read-kanji", "--furigana", "parens", "-f", "katakana", "-t", "hiragana"},
     " コーヒーを飲みます ", " コーヒーを飲(の)みます "},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Furigana, ReadKanji, testing::ValuesIn(kFurigana), RowName());

// A dictionary that cannot be loaded is a plain failure: one line naming the package to
// install, nothing written.
TEST(Filter, ReadKanjiWithoutDictionaryFails) {
  if (!reading::CompiledIn()) GTEST_SKIP() << "built without MeCab";
  // The setting goes in front of the inherited environment, so the dictionary fails to load even
  // on a machine where MeCab is set up.
  const Result r = RunFilter({"--read-kanji", "-f", "hiragana", "-t", "romaji"}, "東京\n",
                             Stdout::kPipe, Stdin::kPipe, {"MECABRC=/nonexistent"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // One line, where a usage error has two: the arguments are right, and it is the machine that
  // lacks something.
  ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find(reading::kDictionaryPackage), std::string::npos) << r.err;
}

// Settings that name a FIFO are refused at once, not waited on: status 1 and one line naming
// the file.
TEST(Filter, ReadKanjiWithSettingsOnAFifoFailsAtOnce) {
  if (!reading::CompiledIn()) GTEST_SKIP() << "built without MeCab";
  const std::string dir = testing::TempDir() + "/orv-fifo-settings";
  std::filesystem::create_directories(dir);
  const std::string fifo = dir + "/mecabrc";
  // The path is the same in each run, and mkfifo fails on a name that exists, so a FIFO left by an
  // interrupted run has to go first.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO to read blocks until somebody opens it to write, and nobody does here. A
  // program that simply opened it would hang, and the test with it, since RunFilter waits without
  // a time-out.
  const Result r = RunFilter({"--read-kanji", "-f", "hiragana", "-t", "romaji"}, "東京\n",
                             Stdout::kPipe, Stdin::kPipe, {"MECABRC=" + fifo, "HOME=" + dir});
  // Removed before the checks, because a failed ASSERT leaves the test at once and would leave the
  // FIFO behind.
  std::remove(fifo.c_str());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find(fifo), std::string::npos) << r.err;
}

// Built without MeCab, the option is a usage error even where it would otherwise be fine.
TEST(Filter, ReadKanjiWithoutMecabIsAUsageError) {
  if (reading::CompiledIn()) GTEST_SKIP() << "built with MeCab";
  const Result r = RunFilter({"--read-kanji", "-f", "hiragana", "-t", "romaji", "東京"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  const std::vector<std::string_view> lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 2u) << r.err;
  EXPECT_NE(lines[0].find("not available"), lines[0].npos) << lines[0];
}

// Inputs above the size where the filter converts on several threads (4 MiB): with
// --jobs 4 the output is the same bytes as with --jobs 1 and as the window's for the whole.
constexpr std::size_t kAboveThreads = 6u << 20;

// Repeats the text of ManyLines whole. For 6 MiB two copies of about 3,000,000 bytes fall short,
// so there are three, some 9 MB.
std::string LinesOf(std::size_t bytes) { return Repeat(ManyLines(), bytes); }

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected text.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct ThreadCase {
  const char* name;
  Pair pair;
  kana::RomajiStyle style;
  std::string (*make)();
};
void PrintTo(const ThreadCase& c, std::ostream* os) { *os << c.name; }

constexpr Pair kRomaToHira = {"", Script::Romaji, Script::Hiragana, "romaji", "hiragana"};
constexpr Pair kRomaToKata = {"", Script::Romaji, Script::Katakana, "romaji", "katakana"};
constexpr Pair kKataToHira = {"", Script::Katakana, Script::Hiragana, "katakana", "hiragana"};
constexpr Pair kKataToRoma = {"", Script::Katakana, Script::Romaji, "katakana", "romaji"};
constexpr Pair kHiraToRoma = {"", Script::Hiragana, Script::Romaji, "hiragana", "romaji"};

// Each text is larger than 4 MiB, which the test asserts. They differ in where they can be cut: at
// many lines, inside long blanks, nowhere, or just between six stretches of about 1,200,000 bytes.
const ThreadCase kThreadCases[] = {
    {"many_lines_roma_to_kata", kRomaToKata, kana::RomajiStyle::Classic,
     [] { return LinesOf(kAboveThreads); }},
    {"many_lines_kata_to_roma", kKataToRoma, kana::RomajiStyle::Classic,
     [] { return LinesOf(kAboveThreads); }},
    {"many_lines_hepburn", kHiraToRoma, kana::RomajiStyle::Hepburn,
     [] { return LinesOf(kAboveThreads); }},
    {"many_lines_ime", kRomaToHira, kana::RomajiStyle::Ime, [] { return LinesOf(kAboveThreads); }},
    // Spaces at the ends, longer than a piece, go; inside they stay, even at a piece's ends.
    {"end_spaces_across_pieces", kKataToHira, kana::RomajiStyle::Classic,
     [] {
       return Repeat(" \u3000", 1'500'000) + LinesOf(kAboveThreads) + Repeat("\u3000 ", 1'500'000);
     }},
    {"only_spaces", kKataToHira, kana::RomajiStyle::Classic,
     [] { return Repeat(" \u3000", kAboveThreads); }},
    // No place to cut for longer than several pieces: converted as it is written.
    {"romaji_without_breaks", kRomaToHira, kana::RomajiStyle::Classic,
     [] { return "kyouto " + Repeat("kyoutokonnichiwashinbun", kAboveThreads); }},
    // Stretches a little longer than a piece without a place to cut, between lines.
    {"kana_runs_between_lines", kKataToHira, kana::RomajiStyle::Classic,
     [] { return Repeat(Repeat("キョウカッコｶﾞっしゃ", 1'200'000) + "\n", kAboveThreads); }},
};

class Threads : public testing::TestWithParam<ThreadCase> {};

TEST_P(Threads, GiveTheSameBytesAsOneThread) {
  const ThreadCase& c = GetParam();
  const std::string input = c.make();
  // Guards the table: a smaller text would be converted on one thread with either setting, and the
  // comparison would prove nothing.
  ASSERT_GT(input.size(), 4u << 20);
  const std::string style(kana::RomajiStyleName(c.style));
  const std::vector<std::string> args = {"-f", c.pair.from_name, "-t", c.pair.to_name, "-s", style};
  std::vector<std::string> one = args, four = args;
  one.insert(one.end(), {"--jobs", "1"});
  four.insert(four.end(), {"--jobs", "4"});
  const Result by_one = RunFilter(one, input);
  const Result by_four = RunFilter(four, input);
  EXPECT_EQ(by_one.status, 0) << by_one.err;
  EXPECT_EQ(by_four.status, 0) << by_four.err;
  EXPECT_EQ(by_four.err, "");
  // Two comparisons, as they catch different faults: this one finds a difference that the threads
  // make, the next one a mistake that both runs share.
  EXPECT_TRUE(by_four.out == by_one.out) << by_four.out.size() << " and " << by_one.out.size();
  EXPECT_TRUE(by_four.out == Expected(c.pair.from, c.pair.to, input, c.style))
      << by_four.out.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Filter, Threads, testing::ValuesIn(kThreadCases), RowName());

// A thread that cannot be started means fewer threads, down to one: a stack as large as the
// address space allowed (ulimit -s beyond ulimit -v) fails every thread's start, and --jobs
// 1024 asks for more threads than the system gives anyway.
TEST(Filter, ThreadsThatCannotStartGiveTheSameBytes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under ulimit -v";
#endif
  const std::string input = LinesOf(kAboveThreads);
  // The process number keeps test programs that run at the same time from writing to each other's
  // files.
  const std::string id = std::to_string(getpid());
  const std::string in_path = testing::TempDir() + "orv-threads-in-" + id + ".txt";
  const std::string out_path = testing::TempDir() + "orv-threads-out-" + id + ".txt";
  ASSERT_TRUE(WriteFile(in_path, input));
  const std::string expected = Expected(Script::Romaji, Script::Katakana, input);
  // The limits are in KiB: a stack of about 1.9 GiB cannot be placed in an address space of about
  // 1 GiB. The empty string runs the same commands without limits, where 1024 jobs are the larger
  // demand.
  for (const char* limits : {"ulimit -v 1000000; ulimit -s 2000000;", ""}) {
    for (const char* jobs : {"4", "1024"}) {
      // The single quotes let the paths hold blanks, but a path with a single quote in it would
      // break the command. The redirection empties the output file in each round, so no bytes of
      // an earlier round can pass for this one's. The filter comes last, so its status is the one
      // that the shell returns.
      const std::string command = std::string(limits) + " '" + ORV_CONVERT +
                                  "' -f romaji -t katakana -j " + jobs + " <'" + in_path + "' >'" +
                                  out_path + "'";
      const int status = std::system(command.c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
      EXPECT_TRUE(ReadFile(out_path) == expected) << command;
    }
  }
}

// A converting thread that runs out of memory gives its piece to the writing thread, and a
// thread whose start runs out is one fewer: under an address space that one thread's
// conversion fits in, but not every thread's stack, malloc arena and pieces at once, many
// threads give the same bytes.
TEST(Filter, ThreadsThatRunOutOfMemoryGiveTheSameBytes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit under ulimit -v";
#endif
  const std::string input = LinesOf(kAboveThreads);
  const std::string id = std::to_string(getpid());
  const std::string in_path = testing::TempDir() + "orv-memory-in-" + id + ".txt";
  const std::string out_path = testing::TempDir() + "orv-memory-out-" + id + ".txt";
  ASSERT_TRUE(WriteFile(in_path, input));
  const std::string expected = Expected(Script::Romaji, Script::Katakana, input);
  for (const char* kib : {"60000", "80000", "200000"}) {
    for (const char* jobs : {"4", "64"}) {
      const std::string command = std::string("ulimit -v ") + kib + "; '" + ORV_CONVERT +
                                  "' -f romaji -t katakana -j " + jobs + " <'" + in_path + "' >'" +
                                  out_path + "'";
      const int status = std::system(command.c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
      EXPECT_TRUE(ReadFile(out_path) == expected) << command;
    }
  }
  std::remove(in_path.c_str());
  std::remove(out_path.c_str());
}

// The errors of a large input on several threads, as on one.
TEST(Filter, ThreadsCheckAllOfTheInputBeforeWriting) {
  const std::string input = LinesOf(kAboveThreads) + "\xE3\x81";
  const Result r = RunFilter({"-f", "romaji", "-t", "katakana", "-j", "4"}, input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The text ends with the first two bytes of a three-byte character. The offset must be where
  // that character starts, two before the end, counted over the whole input and not within one
  // thread's piece.
  EXPECT_NE(r.err.find("byte offset " + std::to_string(input.size() - 2) + " of the input"),
            std::string::npos)
      << r.err;
}

TEST(Filter, ThreadsReportAFullDisk) {
  const Result r = RunFilter({"-f", "romaji", "-t", "katakana", "-j", "4"}, LinesOf(kAboveThreads),
                             Stdout::kDevFull);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write the output"), std::string::npos) << r.err;
  // One message for the run, however many threads were at work when the disk was full.
  EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
}

TEST(Filter, ThreadsEndQuietlyBySigpipe) {
  // The reader is gone either before the start or after its first read, when several threads may
  // already be converting pieces that can no longer be written.
  for (Stdout out : {Stdout::kClosedPipe, Stdout::kReadsThenCloses}) {
    const Result r =
        RunFilter({"-f", "romaji", "-t", "katakana", "-j", "4"}, LinesOf(kAboveThreads), out);
    EXPECT_EQ(r.status, -SIGPIPE);
    EXPECT_EQ(r.err, "");
  }
}

// Line by line (-u): each line is checked, converted and written as it comes.
struct LineCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string_view out;
  int status;
  std::string_view message;  // standard error holds this
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const LineCase kLineBuffered[] = {
    {"lines", {"-u", "-f", "romaji", "-t", "hiragana"}, "kyouto\nshashin\n",
     "きょうと\nしゃしん\n", 0, ""},
    {"long_form", {"--line-buffered", "-f", "romaji", "-t", "hiragana"}, "kyouto\n", "きょうと\n",
     0, ""},
    {"no_final_line_feed", {"-u", "-f", "romaji", "-t", "hiragana"}, "kyouto\nka", "きょうと\nか",
     0, ""},
    {"end_spaces_of_the_whole_text", {"-u", "-f", "katakana", "-t", "hiragana"},
     " \u3000カナ \n カ \u3000 ", "かな \n か", 0, ""},
    {"empty", {"-u", "-f", "romaji", "-t", "hiragana"}, "", "", 0, ""},
    // Invalid UTF-8 ends the filter at its line, after the lines before it are written.
    {"invalid_ends_at_its_line", {"-u", "-f", "romaji", "-t", "hiragana"},
     "kyouto\nka\nab\xFF\nshashin\n", "きょうと\nか\n", 1, "byte offset 12 of the input"},
    {"invalid_first_line", {"-u", "-f", "romaji", "-t", "hiragana"}, "\xFFkyouto\nka\n", "", 1,
     "byte offset 0 of the input"},
    {"invalid_unfinished_last_line", {"-u", "-f", "romaji", "-t", "hiragana"}, "kyouto\nka\xE3\x81",
     "きょうと\n", 1, "byte offset 9 of the input"},
    {"invalid_far_into_a_long_line", {"-u", "-f", "romaji", "-t", "hiragana"},
     "ka\n" + std::string(200000, 'a') + "\xC0\n", "か\n", 1, "byte offset 200003 of the input"},
};
// clang-format on

class LineBuffered : public testing::TestWithParam<LineCase> {};

// Offsets count from the start of the input, not of the line: "kyouto\n" and "ka\n" fill 10 bytes
// and "ab" two more, so the bad byte is at 12. Unlike a run without -u, the lines before it are
// expected in the output. Blanks are still judged by the whole text: the one at the start of the
// second line stays, and those after the last カ go.
TEST_P(LineBuffered, WritesEachLineOnceItIsComplete) {
  const LineCase& c = GetParam();
  const Result r = RunFilter(c.args, c.input);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, c.out);
  // An empty message is found in every string, so for the rows that succeed this line proves
  // nothing, and the check below demands silence instead.
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  if (c.status == 0) {
    EXPECT_EQ(r.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Filter, LineBuffered, testing::ValuesIn(kLineBuffered), RowName());

class LineBufferedPair : public testing::TestWithParam<Pair> {};

// Many lines, arriving in parts that end anywhere: the same bytes as the whole text gives.
TEST_P(LineBufferedPair, GivesTheBytesOfTheWholeText) {
  const Pair& pair = GetParam();
  // The text ends in blanks without a line feed, so the program has to decide about them when the
  // input ends: from katakana to hiragana they go.
  const std::string input = ManyLines() + "kyouto \u3000";
  const Result r = RunFilter({"-u", "-f", pair.from_name, "-t", pair.to_name}, input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == Expected(pair.from, pair.to, input)) << r.out.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Filter, LineBufferedPair, testing::ValuesIn(kPairs), RowName());

// Reads from `fd` until `want` bytes came or `seconds` passed with nothing new; returns what
// came.
std::string ReadAtMost(int fd, std::size_t want, int seconds) {
  std::string got;
  while (got.size() < want) {
    pollfd ready = {fd, POLLIN, 0};
    // The time-out starts anew with each wait, so it limits the silence between two arrivals and
    // not the whole call. A result of 0 means that it ran out, and what has come so far is
    // returned.
    const int n = poll(&ready, 1, seconds * 1000);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    char buffer[4096];
    // Asks for no more than is still wanted, so bytes beyond `want` stay in the pipe for the next
    // call.
    const ssize_t r = read(fd, buffer, std::min(sizeof buffer, want - got.size()));
    if (r <= 0) break;
    got.append(buffer, static_cast<std::size_t>(r));
  }
  return got;
}

// How the input stays open between the lines: a pipe with -u, or a terminal (a pseudo-
// terminal), where lines are the default.
struct OpenInputCase {
  const char* name;
  bool terminal;
  std::vector<std::string> args;
};
void PrintTo(const OpenInputCase& c, std::ostream* os) { *os << c.name; }

const OpenInputCase kOpenInputs[] = {
    {"pipe_with_u", false, {"-u", "-f", "romaji", "-t", "hiragana"}},
    {"terminal_by_default", true, {"-f", "romaji", "-t", "hiragana"}},
};

class OpenInput : public testing::TestWithParam<OpenInputCase> {};

// The first line's conversion arrives while the input is still open and before the second
// line is written; the wait on it has a generous time-out only so that a fault fails the test
// instead of hanging it.
TEST_P(OpenInput, FirstLineArrivesBeforeTheSecondIsWritten) {
  const OpenInputCase& c = GetParam();
  int child_in = -1, feed = -1;
  if (c.terminal) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // program. This is the side that plays the keyboard.
    feed = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // A container or chroot without /dev/pts has no pseudo-terminal to give.
    if (feed < 0) GTEST_SKIP() << "no pseudo-terminal: " << std::strerror(errno);
    // The other side can be opened by its name only after these two calls.
    ASSERT_EQ(grantpt(feed), 0);
    ASSERT_EQ(unlockpt(feed), 0);
    child_in = open(ptsname(feed), O_RDWR | O_NOCTTY | O_CLOEXEC);
  } else {
    int in[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    child_in = in[0];
    feed = in[1];
  }
  ASSERT_GE(child_in, 0);
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  // Standard error is not redirected, so messages of the child appear among the test's own.
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, child_in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> strings = Filter(c.args);
  std::vector<char*> argv;
  for (std::string& a : strings) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, ORV_CONVERT, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The parent lets go of the child's ends. With out[1] still open here, the last read would not
  // find the end of the output and would run into its time-out.
  close(child_in);
  close(out[1]);

  ASSERT_EQ(write(feed, "kyouto\n", 7), 7);
  // 13 bytes are four kana of 3 bytes and the line feed. They have to come while the input is
  // still open, which a program that waits for the end of its input or for a full buffer cannot
  // do.
  EXPECT_EQ(ReadAtMost(out[0], 13, 60), "きょうと\n");
  ASSERT_EQ(write(feed, "shashin\n", 8), 8);
  EXPECT_EQ(ReadAtMost(out[0], 13, 60), "しゃしん\n");
  // The end of the input: a closed pipe, or the end-of-file character at a terminal.
  if (c.terminal) {
    // The terminal turns this character into an end of file because it comes at the start of a
    // line; after unfinished text it would just hand that text over.
    ASSERT_EQ(write(feed, "\x04", 1), 1);
  }
  int status = 0;
  if (!c.terminal) close(feed);
  // Asks for one byte and expects none: the child has to close its output without writing anything
  // more.
  EXPECT_EQ(ReadAtMost(out[0], 1, 60), "");
  waitpid(pid, &status, 0);
  // Closed after the child has ended, since closing this side hangs up the terminal that the child
  // reads from.
  if (c.terminal) close(feed);
  close(out[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

INSTANTIATE_TEST_SUITE_P(Filter, OpenInput, testing::ValuesIn(kOpenInputs), RowName());

// A folder of the test's own with files in it, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    if (mkdtemp(path_) == nullptr) ADD_FAILURE() << "mkdtemp";
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    // rmdir removes just an empty folder, so the files go first. Names() lists hidden files too,
    // but a folder inside this one would stay behind.
    for (const std::string& name : Names()) unlink((std::string(path_) + "/" + name).c_str());
    rmdir(path_);
  }
  std::string Path(std::string_view name) const {
    return std::string(path_) + "/" + std::string(name);
  }
  void Write(std::string_view name, std::string_view text, mode_t mode = 0644) const {
    const int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      ADD_FAILURE() << "cannot write " << name;
    // The mode given to open() is reduced by the umask and has no effect on a file that exists:
    // with a umask of 077, 0640 would become 0600. fchmod sets exactly what the row asks for.
    fchmod(fd, mode);
    close(fd);
  }
  // An absent file gives nullopt and an empty one an empty string, so the tests can tell them
  // apart.
  std::optional<std::string> Read(std::string_view name) const {
    const int fd = open(Path(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
  }
  mode_t Mode(std::string_view name) const {
    struct stat st;
    // Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file
    // type. An absent file gives 0.
    return stat(Path(name).c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_)) {
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    // readdir promises no order, and the tests compare the list as a whole.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  char path_[40] = "/tmp/orv-filter-folder-XXXXXX";
};

// The arguments with "@NAME" at the end of each (-i @a, -i@a, --input=@a) replaced by the
// path of NAME in `folder`.
std::vector<std::string> InFolder(const TempFolder& folder, std::vector<std::string> args) {
  for (std::string& arg : args) {
    // Everything after the first @ is taken as the name: "-i@a" becomes "-i", the folder's path
    // and "/a". Arguments without an @ stay as they are.
    if (const std::size_t at = arg.find('@'); at != std::string::npos)
      arg = arg.substr(0, at) + folder.Path(arg.substr(at + 1));
  }
  return args;
}

struct InputFilesCase {
  const char* name;
  // Written into a fresh folder before the run. The order of reading comes from `args`, so a file
  // may be named twice there or not at all.
  std::vector<std::pair<std::string, std::string>> files;  // name, contents
  std::vector<std::string> args;
  std::string_view stdin_text;
  std::string_view out;
  int status;
  std::string_view message;  // standard error holds this
};
void PrintTo(const InputFilesCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const InputFilesCase kInputFiles[] = {
    {"several_in_order", {{"a", "kyou"}, {"b", "to\nsha"}},
     {"-f", "romaji", "-t", "hiragana", "-i", "@a", "--input", "@b"}, "", "きょうと\nしゃ", 0, ""},
    {"one_file_twice", {{"a", "ka\n"}}, {"-f", "romaji", "-t", "hiragana", "-i@a", "--input=@a"},
     "", "か\nか\n", 0, ""},
    {"character_across_files", {{"a", "\xE3\x81"}, {"b", "\x8B"}},
     {"-f", "hiragana", "-t", "katakana", "-i", "@a", "-i", "@b"}, "", "カ", 0, ""},
    {"several_line_by_line", {{"a", "kyou"}, {"b", "to\nsha"}},
     {"-u", "-f", "romaji", "-t", "hiragana", "-i", "@a", "-i", "@b"}, "", "きょうと\nしゃ", 0, ""},
    {"standard_input_not_read", {{"a", "ka"}}, {"-f", "romaji", "-t", "hiragana", "-i", "@a"},
     "shi", "か", 0, ""},
    {"missing_file", {{"a", "ka\n"}}, {"-f", "romaji", "-t", "hiragana", "-i", "@a", "-i", "@none"},
     "", "", 1, "cannot open '/tmp/orv-filter-folder-"},
    {"missing_file_line_by_line", {{"a", "ka\n"}},
     {"-u", "-f", "romaji", "-t", "hiragana", "-i", "@a", "-i", "@none"}, "", "", 1,
     "/none': No such file or directory"},
    {"invalid_in_the_second", {{"a", "ka\n"}, {"b", "ab\xFF"}},
     {"-f", "romaji", "-t", "hiragana", "-i", "@a", "-i", "@b"}, "", "", 1, "byte offset 2 of '"},
    {"invalid_in_the_second_line_by_line", {{"a", "ka\n"}, {"b", "ab\xFF"}},
     {"-u", "-f", "romaji", "-t", "hiragana", "-i", "@a", "-i", "@b"}, "", "か\n", 1,
     "/b'"},
    {"with_text", {{"a", "ka"}}, {"-f", "romaji", "-t", "hiragana", "-i", "@a", "shi"}, "", "", 2,
     "TEXT and --input"},
};
// clang-format on

class InputFiles : public testing::TestWithParam<InputFilesCase> {};

// -i FILE: the files in order, as cat reads them, all opened before anything is written.
TEST_P(InputFiles, AreReadAsOneText) {
  const InputFilesCase& c = GetParam();
  const TempFolder folder;
  for (const auto& [name, contents] : c.files) folder.Write(name, contents);
  // The files are joined before they are decoded: E3 81 at the end of one and 8B at the start of
  // the next make one か. An error is still placed within its own file: the bad byte in "ab\xFF" is
  // at offset 2, although 3 bytes of the first file came before it.
  const Result r = RunFilter(InFolder(folder, c.args), c.stdin_text);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, c.out);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  if (c.status == 0) {
    EXPECT_EQ(r.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Filter, InputFiles, testing::ValuesIn(kInputFiles), RowName());

struct OutputFileCase {
  const char* name;
  // nullopt means that no file is there when the program starts, which is not the same as an empty
  // one.
  std::optional<std::string> old;  // FILE before the run, or none
  mode_t mode;                     // FILE's mode before the run
  std::vector<std::string> args;   // "@out" is FILE
  std::string_view stdin_text;
  int status;
  std::optional<std::string_view> after;  // FILE after the run: nullopt, the old text
};
void PrintTo(const OutputFileCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const OutputFileCase kOutputFiles[] = {
    {"replaces_a_file_keeping_its_mode", "old\n", 0640,
     {"-f", "romaji", "-t", "hiragana", "-o", "@out"}, "kyouto\n", 0, "きょうと\n"},
    {"creates_a_file", std::nullopt, 0, {"-f", "romaji", "-t", "hiragana", "--output=@out"},
     "kyouto\n", 0, "きょうと\n"},
    {"text_to_a_file", "old\n", 0600, {"-f", "romaji", "-t", "hiragana", "-o@out", "ka"}, "", 0,
     "か\n"},
    {"from_itself", "kyouto\n", 0644, {"-f", "romaji", "-t", "hiragana", "-i", "@out", "-o", "@out"},
     "", 0, "きょうと\n"},
    {"line_by_line", "old\n", 0644, {"-u", "-f", "romaji", "-t", "hiragana", "-o", "@out"},
     "ka\nshi\n", 0, "か\nし\n"},
    // A failed run leaves FILE as it was, or absent, and no temporary file behind.
    {"invalid_input_keeps_the_file", "old\n", 0640,
     {"-f", "romaji", "-t", "hiragana", "-o", "@out"}, "kyouto\n\xFF", 1, "old\n"},
    {"invalid_input_creates_nothing", std::nullopt, 0,
     {"-f", "romaji", "-t", "hiragana", "-o", "@out"}, "kyouto\n\xFF", 1, std::nullopt},
    {"invalid_line_keeps_the_file", "old\n", 0644,
     {"-u", "-f", "romaji", "-t", "hiragana", "-o", "@out"}, "kyouto\n\xFF", 1, "old\n"},
    {"missing_input_keeps_the_file", "old\n", 0644,
     {"-f", "romaji", "-t", "hiragana", "-i", "@none", "-o", "@out"}, "", 1, "old\n"},
};
// clang-format on

class OutputFile : public testing::TestWithParam<OutputFileCase> {};

TEST_P(OutputFile, IsReplacedOnlyBySuccess) {
  const OutputFileCase& c = GetParam();
  const TempFolder folder;
  if (c.old) folder.Write("out", *c.old, c.mode);
  const Result r = RunFilter(InFolder(folder, c.args), c.stdin_text);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, "");
  // Without `after` the file has to be absent, so the rows in which the old text survives spell it
  // out again there.
  EXPECT_EQ(folder.Read("out"), c.after ? std::optional<std::string>(*c.after) : std::nullopt);
  // Looks at the whole folder, hidden names included, so a temporary file left behind fails the
  // test after a success as well as after an error.
  EXPECT_EQ(folder.Names(), c.after ? std::vector<std::string>{"out"} : std::vector<std::string>{});
  if (c.old) {
    // Holds for rows that fail as well as for those that replace the file: a new file put in its
    // place has to take over the old one's mode.
    EXPECT_EQ(folder.Mode("out"), c.mode);
  } else if (c.after) {
    // The umask can be read just by setting it, so it is set to 0 and put back at once. A file
    // created by the run has to get the usual mode: with a mask of 022, 0666 becomes 0644.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(folder.Mode("out"), 0666 & ~mask);
  }
}

INSTANTIATE_TEST_SUITE_P(Filter, OutputFile, testing::ValuesIn(kOutputFiles), RowName());

// A FILE that is no regular file, here a FIFO, is written where it is and stays a FIFO: a file
// renamed over it would replace it (and /dev/null with it). The FIFO's reading end is open
// before the run, so that the filter's open does not wait, and the output fits its buffer.
TEST(OutputFileNotRegular, WritesAFifoWhereItIs) {
  const TempFolder folder;
  const std::string fifo = folder.Path("out");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const Result r =
      RunFilter(InFolder(folder, {"-f", "romaji", "-t", "hiragana", "-o", "@out"}), "kyouto\n");
  EXPECT_EQ(r.status, 0) << r.err;
  char buffer[64];
  const ssize_t n = read(reader, buffer, sizeof buffer);
  close(reader);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "きょうと\n");
  struct stat st;
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out"});
}

}  // namespace
