// The filter's command line: a table of options (app/options.cpp), each row naming the
// option, its short form, the kind of value it takes and what it sets.

#ifndef ORV_APP_OPTIONS_H
#define ORV_APP_OPTIONS_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert.h"
#include "convert/furigana_format.h"

namespace filter {

// The most threads that --jobs asks for.
inline constexpr unsigned kMostJobs = 1024;

struct Settings {
  enum class Action { kConvert, kHelp, kVersion };
  Action action = Action::kConvert;
  std::optional<orv::Script> from, to;
  orv::Options options;  // the style; the reader is set when the dictionary is open
  bool read_kanji = false;
  std::optional<orv::FuriganaFormat> furigana;
  std::optional<unsigned> jobs;
  bool line_buffered = false;  // asked for; a terminal as standard input is line-buffered too
  std::vector<std::string_view> inputs;  // --input FILE, in order
  std::optional<std::string_view> output;
  std::vector<std::string_view> words;  // TEXT, in order
};

// Reads the arguments argv[1] … argv[argc - 1] into `settings`. Returns an empty string, or
// the usage error (one line, its user text escaped). --help and --version end the reading
// where they stand, so that they win over what follows them but not over an earlier error.
std::string ParseCommandLine(int argc, char** argv, Settings& settings);

}  // namespace filter

#endif  // ORV_APP_OPTIONS_H
