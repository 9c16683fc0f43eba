/*
 * Turns the command line into Settings by means of a table. ParseCommandLine splits each argument
 * into a name and perhaps a joined value, finds the row with that name, settles the value by
 * whether the row takes one, and calls the row's apply function to store it. Problems travel back
 * as strings, an empty one meaning success, and the first ends the parsing. Rules that involve
 * several options are checked after the loop, when all of them are known.
 */
#include "app/options.h"

#include <charconv>
#include <cstddef>

#include "app/escape.h"
#include "kana/styles/romaji_style.h"
#include "reading/reader.h"

namespace filter {

namespace {

using orv::Script;

// For text as the user typed it; option names that matched a table row are put in messages without
// it.
std::string Quoted(std::string_view text) { return "'" + Escaped(text) + "'"; }

std::optional<Script> ParseScript(std::string_view name) {
  if (name == "hiragana") return Script::Hiragana;
  if (name == "katakana") return Script::Katakana;
  if (name == "romaji") return Script::Romaji;
  return std::nullopt;
}

std::string SetScript(std::optional<Script>& script, std::string_view name,
                      std::string_view value) {
  // An unknown name leaves `script` empty, which is what the next line tests.
  script = ParseScript(value);
  if (script) return {};
  return "unknown SCRIPT " + Quoted(value) + " for '" + std::string(name) +
         "' (use hiragana, katakana or romaji)";
}

// One option. `apply` sets what the option sets, from its value as given after `name` (the
// long or the short form, as typed); it returns an empty string or the problem.
struct OptionRow {
  std::string_view long_name;
  std::string_view short_name;  // or empty
  std::string_view value_name;  // what its value is called in messages; empty: it takes none
  bool repeatable;
  // A plain function pointer, so the lambdas in the table can capture nothing and reach the
  // settings only through their parameter.
  std::string (*apply)(Settings&, std::string_view name, std::string_view value);
};

// clang-format off
constexpr OptionRow kOptions[] = {
    {"--from", "-f", "SCRIPT", false,
     [](Settings& s, std::string_view name, std::string_view value) {
       return SetScript(s.from, name, value);
     }},
    {"--to", "-t", "SCRIPT", false,
     [](Settings& s, std::string_view name, std::string_view value) {
       return SetScript(s.to, name, value);
     }},
    {"--style", "-s", "STYLE", false,
     [](Settings& s, std::string_view name, std::string_view value) -> std::string {
       const std::optional<kana::RomajiStyle> style = kana::ParseRomajiStyle(value);
       if (!style)
         return "unknown STYLE " + Quoted(value) + " for '" + std::string(name) +
                "' (use classic, hepburn, ime, kunrei, nihon or passport)";
       s.options.style = *style;
       return {};
     }},
    {"--read-kanji", "", "", false,
     [](Settings& s, std::string_view, std::string_view) -> std::string {
       // Refused as soon as the option is met, before the checks that follow the loop.
       if (!reading::CompiledIn()) return "option '--read-kanji' is not available: built without MeCab";
       s.read_kanji = true;
       return {};
     }},
    {"--furigana", "", "FORMAT", false,
     [](Settings& s, std::string_view name, std::string_view value) -> std::string {
       s.furigana = orv::ParseFuriganaFormat(value);
       if (!s.furigana)
         return "unknown FORMAT " + Quoted(value) + " for '" + std::string(name) +
                "' (use anki, html or parens)";
       return {};
     }},
    {"--jobs", "-j", "N", false,
     [](Settings& s, std::string_view name, std::string_view value) -> std::string {
       unsigned jobs = 0;
       const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
       // The whole value must be digits: "8x" stops before its end, "+8" and "" do not parse, a
       // number too large for unsigned sets the error, and 0 and 1025 fall outside the range.
       if (error != std::errc() || end != value.data() + value.size() || jobs < 1 ||
           jobs > kMostJobs)
         return "invalid N " + Quoted(value) + " for '" + std::string(name) +
                "' (use a whole number from 1 to " + std::to_string(kMostJobs) + ")";
       s.jobs = jobs;
       return {};
     }},
    {"--line-buffered", "-u", "", false,
     [](Settings& s, std::string_view, std::string_view) -> std::string {
       s.line_buffered = true;
       return {};
     }},
    {"--input", "-i", "FILE", true,
     [](Settings& s, std::string_view, std::string_view value) -> std::string {
       s.inputs.push_back(value);
       return {};
     }},
    {"--output", "-o", "FILE", false,
     [](Settings& s, std::string_view, std::string_view value) -> std::string {
       s.output = value;
       return {};
     }},
    {"--help", "-h", "", true,
     [](Settings& s, std::string_view, std::string_view) -> std::string {
       s.action = Settings::Action::kHelp;
       return {};
     }},
    {"--version", "", "", true,
     [](Settings& s, std::string_view, std::string_view) -> std::string {
       s.action = Settings::Action::kVersion;
       return {};
     }},
};
// clang-format on

// How a value is called after "needs": "a SCRIPT", "a number N".
std::string NeededValue(std::string_view value_name) {
  if (value_name == "N") return "a number N";
  return "a " + std::string(value_name);
}

}  // namespace

// The words, inputs and output kept in `settings` are views into argv, so argv must stay unchanged
// for as long as they are used.
std::string ParseCommandLine(int argc, char** argv, Settings& settings) {
  // Indexed by table row, so that -f and --from count as the same option.
  bool given[std::size(kOptions)] = {};
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An empty argument and a lone "-" are words too, as is everything after "--".
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      settings.words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    // `--name`, `--name=VALUE`, `-n` or `-nVALUE`; a value not joined on is the next argument.
    const bool long_form = arg.starts_with("--");
    const std::size_t equals = long_form ? arg.find('=') : std::string_view::npos;
    // "--from=romaji" gives the name "--from" and the value "romaji"; without an equals sign,
    // substr takes the whole argument.
    const std::string_view name = long_form ? arg.substr(0, equals) : arg.substr(0, 2);
    std::optional<std::string_view> joined;
    if (long_form && equals != std::string_view::npos) joined = arg.substr(equals + 1);
    // "-fromaji" is -f with "romaji". An equals sign is not skipped here: "-f=romaji" has the
    // value "=romaji".
    if (!long_form && arg.size() > 2) joined = arg.substr(2);

    std::size_t row = 0;
    while (row < std::size(kOptions) &&
           name != (long_form ? kOptions[row].long_name : kOptions[row].short_name))
      ++row;
    if (row == std::size(kOptions) || name.empty()) return "unknown option " + Quoted(arg);
    const OptionRow& option = kOptions[row];
    std::string_view value;
    if (option.value_name.empty()) {
      if (joined) {
        // Short options cannot be bundled: "-uh" reads as -u with the value "h", and since -u
        // takes none, the whole argument is reported as unknown.
        if (!long_form) return "unknown option " + Quoted(arg);
        return "option '" + std::string(name) + "' takes no value";
      }
    } else if (joined) {
      // May be empty, as in "--from="; it is then still the value, and the next argument is not
      // taken.
      value = *joined;
    } else if (i + 1 < argc) {
      // Taken whatever it looks like, even when it starts with "-"; the increment keeps the loop
      // from reading it again.
      value = argv[++i];
    } else {
      return "option '" + std::string(name) + "' needs " + NeededValue(option.value_name);
    }
    if (given[row] && !option.repeatable)
      return "option '" + std::string(name) + "' is given more than once";
    given[row] = true;
    if (std::string problem = option.apply(settings, name, value); !problem.empty()) return problem;
    // Help or version was asked for: returning here skips the checks below, so that --help works
    // without --from and --to.
    if (settings.action != Settings::Action::kConvert) return {};
  }
  if (!settings.from) return "missing --from SCRIPT";
  if (!settings.to) return "missing --to SCRIPT";
  // Relies on the check above that `from` is set.
  if (settings.read_kanji && *settings.from == Script::Romaji)
    return "option '--read-kanji' needs --from hiragana or katakana";
  if (!settings.inputs.empty() && !settings.words.empty())
    return "TEXT and --input cannot be given together";
  // Together with the --read-kanji check above, this also keeps --furigana from being used with
  // --from romaji.
  if (settings.furigana && !settings.read_kanji) return "option '--furigana' needs --read-kanji";
  return {};
}

}  // namespace filter
