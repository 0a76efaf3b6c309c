/*
 * Turns the program's arguments into one Command value: a filled-in command, a request for help,
 * or a UsageError saying what was wrong. ParseCommandLine looks for help first, then finds the
 * subcommand by name and lets Parse sort its arguments by that subcommand's option rules. The
 * sorted result goes to the subcommand's builder, which checks the number of inputs and the option
 * values. Errors travel back as values, and no file is opened here.
 */
#include "tools/scntool/command_line.h"

#include <cctype>
#include <charconv>
#include <map>
#include <set>

namespace quarvel::scntool {
namespace {

// The option names here and in kHelp are plain text: a change to the table in ParseCommandLine has
// to be repeated in both.
constexpr std::string_view kUsage =
    "usage: scntool import ART [-o NAME.SCN] [--top ROW | --split] [--format FORMAT] [--force]\n"
    "       scntool export NAME.SCN -o ART.ans|ART.bin [--force]\n"
    "       scntool png NAME.SCN [-o NAME.png] [--blink on|off] [--force]\n"
    "       scntool show NAME.SCN\n"
    "       scntool sheet NAME.shw [-o NAME.png] [--force]\n"
    "       scntool --help\n";

constexpr std::string_view kHelp =
    "scntool: screen files (.SCN) in and out: ANSI, BIN and text art, PNG pictures.\n"
    "\n"
    "  import ART      ART (.ans, .bin, text or .SCN) as a screen file; the format from a\n"
    "                  screen file's header or the SAUCE record, then the content, then the\n"
    "                  extension. -o names the screen file (default: ART's name in capitals,\n"
    "                  .SCN, in the current folder).\n"
    "    --top ROW     art taller than 25 rows: the 25 rows from ROW (default 1)\n"
    "    --split       every 25 rows as NAME01.SCN, NAME02.SCN, ...; prints their names\n"
    "    --format F    read ART as ansi, bin, text or scn whatever it looks like\n"
    "  export NAME.SCN -o ART.ans|ART.bin\n"
    "                  back to ANSI (with a SAUCE record) or BIN art; importing the result\n"
    "                  gives the same screen file\n"
    "  png NAME.SCN    the screen as the window display draws it, 640 x 400 (default\n"
    "                  NAME.png in the current folder)\n"
    "    --blink on|off  blinking text shown (on, the default) or hidden\n"
    "  show NAME.SCN   the screen in colour on the terminal\n"
    "  sheet NAME.shw  a contact sheet of a show: every entry's screen as a labelled\n"
    "                  thumbnail (default NAME.png in the current folder)\n"
    "\n"
    "  --force         replace an output file that exists\n"
    "\n"
    "Text is code page 437, or UTF-8 where the file is valid UTF-8. ANSI art drawn narrower\n"
    "than 80 columns (SAUCE) wraps at its width; wider art is refused.\n"
    "Exit status: 0 done, 1 bad input or a file that cannot be read or written, 2 wrong usage.\n";

// Arguments sorted by kind. `values` is keyed by the option as typed, dashes included ("-o"), so
// lookups must use the same spelling.
struct Parsed {
  std::vector<std::string> positionals;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
};

// The options one subcommand accepts. Since Parse rejects the others, a builder need not look for
// options that are not its own.
struct OptionRules {
  std::set<std::string> with_value;
  std::set<std::string> flags;
};

// nullopt with `error` set when an option is unknown or lacks its value.
std::optional<Parsed> Parse(const std::vector<std::string>& arguments, const OptionRules& rules,
                            std::string& error) {
  Parsed parsed;
  // Starts at 1 because arguments[0] is the subcommand's name.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    // A lone "-" or an empty argument counts as a positional, not as an option.
    if (argument.size() < 2 || argument[0] != '-') {
      parsed.positionals.push_back(argument);
      continue;
    }
    std::optional<std::string> value;
    // "--top=26" splits into "--top" and "26". The value has to be copied before the resize cuts
    // it off.
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      value = argument.substr(equals + 1);
      argument.resize(equals);
    }
    // A flag given a value, such as "--force=yes", fails this test and ends up as an unknown
    // option.
    if (rules.flags.contains(argument) && !value) {
      parsed.flags.insert(argument);
    } else if (rules.with_value.contains(argument)) {
      // The next argument is taken whatever it looks like, even with a leading dash; ++i keeps it
      // from being read again. "--top=" already has a value, the empty one, and takes nothing
      // more.
      if (!value && i + 1 < arguments.size()) value = arguments[++i];
      if (!value) {
        error = argument + " needs a value";
        return std::nullopt;
      }
      // When an option is repeated, the last value wins.
      parsed.values[argument] = *value;
    } else {
      error = "unknown option " + arguments[i] + " for " + arguments[0];
      return std::nullopt;
    }
  }
  return parsed;
}

std::optional<std::string> Value(const Parsed& parsed, const std::string& name) {
  auto it = parsed.values.find(name);
  if (it == parsed.values.end()) return std::nullopt;
  return it->second;
}

std::optional<int> PositiveNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters ("12x"), the error code refuses empty text and
  // numbers too large for int, and the last test refuses 0 and negatives.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// The one file the command works on.
std::optional<UsageError> OneInput(const Parsed& parsed, std::string_view what) {
  // Exactly one positional passes; nullopt means there is no error.
  if (parsed.positionals.size() == 1) return std::nullopt;
  return UsageError{parsed.positionals.empty() ? std::string(what) + " is missing"
                                               : "one " + std::string(what) + " only"};
}

Command Import(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "art file")) return *error;
  // Designated initializers must keep the order in which ImportCommand declares its fields.
  ImportCommand command{.art = parsed.positionals[0],
                        .output = Value(parsed, "-o"),
                        .top = std::nullopt,
                        .split = parsed.flags.contains("--split"),
                        .format = std::nullopt,
                        .force = parsed.flags.contains("--force")};
  if (auto top = Value(parsed, "--top")) {
    command.top = PositiveNumber(*top);
    // An optional left empty by PositiveNumber means bad text here, not an absent option, because
    // this branch runs only when --top was given.
    if (!command.top) return UsageError{"--top takes a row number from 1"};
    if (command.split) return UsageError{"--top and --split exclude each other"};
  }
  if (auto format = Value(parsed, "--format")) {
    command.format = FormatNamed(*format);
    if (!command.format) return UsageError{"--format takes ansi, bin, text or scn"};
  }
  return command;
}

Command Export(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "screen file")) return *error;
  auto output = Value(parsed, "-o");
  // A missing -o becomes an empty extension and fails the test below, so `*output` is read only
  // when it holds a value. A file named just ".ans" has no extension for std::filesystem and is
  // refused too.
  const std::string extension = output ? LowerExtension(*output) : "";
  if (extension != ".ans" && extension != ".bin") {
    return UsageError{"export needs -o ART.ans or -o ART.bin"};
  }
  return ExportCommand{parsed.positionals[0], *output, parsed.flags.contains("--force")};
}

Command Png(const Parsed& parsed) {
  if (auto error = OneInput(parsed, "screen file")) return *error;
  // Initialized by position: the `true` is blink_shown, which stays on unless --blink says off.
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
  return SheetCommand{parsed.positionals[0], Value(parsed, "-o"), parsed.flags.contains("--force")};
}

// Ties a name to the options Parse may accept and the builder that turns the result into a
// Command.
struct Subcommand {
  std::string_view name;
  OptionRules rules;
  Command (*build)(const Parsed&);
};

}  // namespace

std::string LowerExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char may hold.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

Command ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return UsageError{"no command given"};
  // Runs before anything else is checked, so help wins wherever it stands, even after an unknown
  // command or in the place of an option's value.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return HelpCommand{};
  }
  // In each entry the first set lists options that take a value and the second lists flags. A new
  // option needs its name here as well as code in its builder.
  const Subcommand subcommands[] = {
      {"import", {{"-o", "--top", "--format"}, {"--split", "--force"}}, Import},
      {"export", {{"-o"}, {"--force"}}, Export},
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

}  // namespace quarvel::scntool
