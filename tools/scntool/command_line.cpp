/*
 * Turns the arguments after the program's name into one Command value, or into a UsageError that
 * says what was wrong. ParseCommandLine deals with help and version first, then finds the
 * subcommand's row in its table. Parse sorts the arguments by that row's option rules, and the
 * row's build function checks the values and fills in the command. Nothing here opens a file or
 * prints: file names stay strings and errors come back as values.
 */
#include "tools/scntool/command_line.h"

#include <charconv>
#include <map>
#include <set>

namespace quarvel::scntool {
namespace {

// Plain text that the parser does not read. The table in ParseCommandLine decides which options
// are accepted, so a new option has to be added there as well as here and in kHelp.
constexpr std::string_view kUsage =
    "usage: scntool import ART [-o NAME.SCN] [--top ROW | --split] [--format FORMAT] [--force]\n"
    "       scntool export NAME.SCN -o ART.ans|ART.bin [--format ansi|bin] [--force]\n"
    "       scntool png NAME.SCN [-o NAME.png] [--blink on|off] [--force]\n"
    "       scntool show NAME.SCN\n"
    "       scntool sheet NAME.shw [-o NAME.png] [--force]\n"
    "       scntool --help | --version\n";

constexpr std::string_view kHelp =
    "scntool: screen files (.SCN) in and out: ANSI, BIN, XBin and text art, PNG pictures.\n"
    "\n"
    "  import ART      ART (.ans, .bin, .xb, text or .SCN) as a screen file; the format from a\n"
    "                  screen file's header, the XBin header or the SAUCE record, then the\n"
    "                  content, then the extension. -o names the screen file (default: ART's\n"
    "                  letters and digits in capitals, .SCN, in the current folder); prints\n"
    "                  the names of the screen files it writes.\n"
    "    --top ROW     art taller than 25 rows: the 25 rows from ROW (default 1)\n"
    "    --split       every 25 rows as NAME01.SCN, NAME02.SCN, ... (at most 99); all or none\n"
    "    --format F    read ART as ansi, bin, xbin, text or scn whatever it looks like\n"
    "  export NAME.SCN -o ART.ans|ART.bin\n"
    "                  back to ANSI or BIN art with a SAUCE record; importing the result\n"
    "                  gives the same screen file\n"
    "    --format F    ansi or bin whatever -o's extension (needed for -o -)\n"
    "  png NAME.SCN    the screen as the window display draws it, 640 x 400 (default\n"
    "                  NAME.png in the current folder)\n"
    "    --blink on|off  blinking text shown (on, the default) or hidden\n"
    "  show NAME.SCN   the screen in colour on the terminal\n"
    "  sheet NAME.shw  a contact sheet of a show: every entry's screen as a labelled\n"
    "                  thumbnail (default NAME.png in the current folder); a screen that\n"
    "                  is missing is a grey tile, named on standard error (exit status 1)\n"
    "\n"
    "  --force         replace an output file that exists; import: also write a screen file\n"
    "                  whose name does not end in .SCN, or over the art file itself\n"
    "  -               as a file name: standard input, or with -o standard output\n"
    "\n"
    "Text is code page 437, or UTF-8 where the file is valid UTF-8 (ANSI art only without a\n"
    "SAUCE record). ANSI art drawn narrower than 80 columns (SAUCE) wraps at its width; wider\n"
    "art is refused.\n"
    "Exit status: 0 done, 1 bad input or a file that cannot be read or written, 2 wrong usage.\n";

// Arguments sorted by kind but not yet checked for meaning. Options keep their dashes as keys:
// "--top 5" becomes values["--top"] = "5", and "--force" goes into flags.
struct Parsed {
  std::string command;  // the command's name
  std::vector<std::string> positionals;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
};

// The options one subcommand accepts, spelled with their dashes. An option in neither set is
// refused by Parse.
struct OptionRules {
  std::set<std::string> with_value;
  std::set<std::string> flags;
};

// nullopt with `error` set when an option is unknown or lacks its value.
std::optional<Parsed> Parse(const std::vector<std::string>& arguments, const OptionRules& rules,
                            std::string& error) {
  // The caller must pass at least the command's name, because arguments[0] is read unchecked;
  // ParseCommandLine returns early on an empty list.
  Parsed parsed;
  parsed.command = arguments[0];
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    // A lone "-" is shorter than two characters and so counts as a file name, which lets it stand
    // for a standard stream. An empty argument is a positional too.
    if (argument.size() < 2 || argument[0] != '-') {
      parsed.positionals.push_back(argument);
      continue;
    }
    std::optional<std::string> value;
    // Splits at the first '=' only: "-o=a=b.SCN" gives the option "-o" and the value "a=b.SCN".
    // "--top=" gives an empty value, which still counts as given and is left to the build function
    // to judge.
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument.resize(equals);
    }
    // A flag written with a value, such as "--force=1", fails this test and ends as an unknown
    // option.
    if (rules.flags.contains(argument) && !value) {
      parsed.flags.insert(argument);
    } else if (rules.with_value.contains(argument)) {
      // The next argument is taken whatever it looks like, so "-o -" works, and "-o --force" names
      // a file "--force". The ++i keeps the loop from reading the value again as an argument of
      // its own.
      if (!value && i + 1 < arguments.size()) value = arguments[++i];
      if (!value) {
        error = argument + " needs a value";
        return std::nullopt;
      }
      // When an option is repeated, the last value wins.
      parsed.values[argument] = *value;
    } else {
      // Uses arguments[i] because `argument` may have been cut at its '='; the message then shows
      // what was typed.
      error = "unknown option " + arguments[i] + " for " + arguments[0];
      return std::nullopt;
    }
  }
  return parsed;
}

// nullopt means the option was not given, which differs from an option given with an empty value.
std::optional<std::string> Value(const Parsed& parsed, const std::string& name) {
  auto it = parsed.values.find(name);
  if (it == parsed.values.end()) return std::nullopt;
  return it->second;
}

std::optional<int> PositiveNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "25x" stops before the end, "+5" and "" do not parse, and a
  // number too large for int sets an error. "0" and "-5" parse but are below 1.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// The one file the command works on.
std::optional<UsageError> OneInput(const Parsed& parsed, std::string_view what) {
  // The build functions call this first, since they read positionals[0] without a check of their
  // own.
  if (parsed.positionals.size() == 1) return std::nullopt;
  return UsageError{parsed.positionals.empty() ? std::string(what) + " is missing"
                                               : "one " + std::string(what) + " only"};
}

Command Import(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "art file")) return *error;
  ImportCommand command{.art = parsed.positionals[0],
                        .output = Value(parsed, "-o"),
                        .top = std::nullopt,
                        .split = parsed.flags.contains("--split"),
                        .format = std::nullopt,
                        .force = parsed.flags.contains("--force")};
  if (auto top = Value(parsed, "--top")) {
    command.top = PositiveNumber(*top);
    if (!command.top) return UsageError{"--top takes a row number from 1"};
    // Tested only when --top was given; --split alone is fine.
    if (command.split) return UsageError{"--top and --split exclude each other"};
  }
  if (auto format = Value(parsed, "--format")) {
    command.format = FormatNamed(*format);
    if (!command.format) return UsageError{"--format takes ansi, bin, xbin, text or scn"};
  }
  if (command.art == kStandardStream && !command.output) {
    return UsageError{"import from standard input needs -o"};
  }
  // An absent -o never equals "-", so --split without -o passes and the names are made from the
  // art's name later.
  if (command.split && command.output == kStandardStream) {
    return UsageError{"--split writes several screen files: -o names them, and cannot be -"};
  }
  return command;
}

Command Export(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "screen file")) return *error;
  const std::optional<std::string> output = Value(parsed, "-o");
  if (!output) return UsageError{"export needs -o ART.ans or -o ART.bin"};
  const std::string extension = LowerExtension(*output);
  // Drops the dot, so "out.ANS" gives "ans". Without --format this is what picks the format.
  std::string format = extension.empty() ? "" : extension.substr(1);
  if (auto given = Value(parsed, "--format")) {
    if (*given != "ansi" && *given != "bin")
      return UsageError{"export's --format takes ansi or bin"};
    // --format wins over the extension: "-o a.ans --format bin" writes BIN. The word "ansi" is
    // mapped to "ans" so that both sources share the test below.
    format = *given == "ansi" ? "ans" : "bin";
  }
  if (format != "ans" && format != "bin") {
    // Standard output has no extension to go by, so its message asks for --format rather than for
    // another name.
    return UsageError{*output == kStandardStream
                          ? "export to standard output needs --format ansi or --format bin"
                          : "export needs -o ART.ans or -o ART.bin"};
  }
  return ExportCommand{parsed.positionals[0], *output,
                       format == "bin" ? ArtFormat::kBin : ArtFormat::kAnsi,
                       parsed.flags.contains("--force")};
}

// A picture named after its input needs an input with a name.
std::optional<UsageError> NamedOutputFromStandardInput(const Parsed& parsed) {
  // Reads positionals[0], so OneInput must have passed before this is called.
  if (parsed.positionals[0] != kStandardStream || Value(parsed, "-o")) return std::nullopt;
  return UsageError{parsed.command + " from standard input needs -o"};
}

Command Png(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "screen file")) return *error;
  if (auto error = NamedOutputFromStandardInput(parsed)) return *error;
  // Blinking text is shown unless --blink says off.
  PngCommand command{parsed.positionals[0], Value(parsed, "-o"), true,
                     parsed.flags.contains("--force")};
  if (auto blink = Value(parsed, "--blink")) {
    if (*blink != "on" && *blink != "off") return UsageError{"--blink takes on or off"};
    command.blink_shown = *blink == "on";
  }
  return command;
}

Command Show(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "screen file")) return *error;
  return ShowCommand{parsed.positionals[0]};
}

Command Sheet(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "show file")) return *error;
  if (auto error = NamedOutputFromStandardInput(parsed)) return *error;
  return SheetCommand{parsed.positionals[0], Value(parsed, "-o"), parsed.flags.contains("--force")};
}

// One row of the command table: what the user types, the options it takes, and the function that
// turns the sorted arguments into a Command. `build` runs only after Parse has accepted the
// options.
struct Subcommand {
  std::string_view name;
  OptionRules rules;
  Command (*build)(const Parsed&);
};

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return UsageError{"no command given"};
  for (const std::string& argument : arguments) {
    // Help wins wherever it stands, even after an unknown command or where an option's value would
    // be: "import -o --help" prints the help. --version counts only as the first argument.
    if (argument == "--help" || argument == "-h") return HelpCommand{};
  }
  if (arguments[0] == "--version") return VersionCommand{};
  // In each row the first set holds the options that take a value, the second the flags.
  const Subcommand subcommands[] = {
      {"import", {{"-o", "--top", "--format"}, {"--split", "--force"}}, Import},
      {"export", {{"-o", "--format"}, {"--force"}}, Export},
      {"png", {{"-o", "--blink"}, {"--force"}}, Png},
      {"show", {{}, {}}, Show},
      {"sheet", {{"-o"}, {"--force"}}, Sheet},
  };
  for (const Subcommand& subcommand : subcommands) {
    if (arguments[0] != subcommand.name) continue;
    std::string error;
    std::optional<Parsed> parsed = Parse(arguments, subcommand.rules, error);
    if (!parsed) return UsageError{error};
    return subcommand.build(*parsed);
  }
  return UsageError{"unknown command " + arguments[0]};
}

std::string_view UsageText() { return kUsage; }

std::string_view HelpText() { return kHelp; }

std::string VersionText() { return std::string("scntool ") + QUARVEL_VERSION + "\n"; }

}  // namespace quarvel::scntool
