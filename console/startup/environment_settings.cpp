/*
 * Turns the command line and the environment into one StartupSettings value. Variables are read
 * through Value, which makes unset and empty the same, so an empty variable selects the default.
 * Display, sound and seed accept only known forms and go to BadValue otherwise; paths are taken as
 * given. The result is returned whole or not at all: when a reader throws, the caller's settings
 * keep their earlier value.
 */
#include "console/startup/environment_settings.h"

#include <charconv>
#include <string_view>

#include "console/pc/cp437.h"

namespace quarvel::console {
namespace {

// The view borrows the string that the lookup returned, so it must be used or copied while that
// string still exists.
std::string_view Value(const EnvironmentLookup& lookup, const char* name) {
  const char* value = lookup(name);
  return value ? value : "";
}

// A seed of 12x, for example, gives: QUARVEL_SEED: "12x" is not a whole number from 0 to
// 4294967295.
[[noreturn]] void BadValue(const char* name, std::string_view value, std::string_view expected) {
  throw PlatformError{std::string(name) + ": \"" + std::string(value) + "\" is not " +
                      std::string(expected)};
}

DisplayChoice ReadDisplay(const EnvironmentLookup& lookup) {
  constexpr const char* kName = "QUARVEL_DISPLAY";
  const std::string_view value = Value(lookup, kName);
  if (value.empty() || value == "terminal") return DisplayChoice::kTerminal;
  if (value == "window") return DisplayChoice::kWindow;
  if (value == "headless") return DisplayChoice::kStdinKeys;
  BadValue(kName, value, "terminal, window or headless");
}

// Fills in the settings instead of returning a choice, because the wav choice brings a path with
// it. A bare "wav:" fails the size test and is reported as a bad value.
void ReadSound(const EnvironmentLookup& lookup, StartupSettings& settings) {
  constexpr const char* kName = "QUARVEL_SOUND";
  constexpr std::string_view kWavPrefix = "wav:";
  const std::string_view value = Value(lookup, kName);
  if (value.empty() || value == "auto") {
    settings.sound = SoundChoice::kAuto;
  } else if (value == "off") {
    settings.sound = SoundChoice::kOff;
  } else if (value.starts_with(kWavPrefix) && value.size() > kWavPrefix.size()) {
    settings.sound = SoundChoice::kWav;
    settings.wav_path = value.substr(kWavPrefix.size());
  } else {
    BadValue(kName, value, "auto, off or wav:PATH");
  }
}

std::optional<uint32_t> ReadSeed(const EnvironmentLookup& lookup) {
  constexpr const char* kName = "QUARVEL_SEED";
  const std::string_view value = Value(lookup, kName);
  if (value.empty()) return std::nullopt;
  uint32_t seed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
  // from_chars stops at the first character that is not a digit, so "12x" yields 12 without an
  // error and only the end check rejects it. "4294967296" fails as out of range, "-1" as no
  // number.
  if (error != std::errc() || end != value.data() + value.size()) {
    BadValue(kName, value, "a whole number from 0 to 4294967295");
  }
  return seed;
}

// Next to the programs as an installation lays it out: <prefix>/bin with <prefix>/share/quarvel,
// or, as Debian keeps games, <prefix>/games with <prefix>/share/games/quarvel.
std::filesystem::path DefaultDataFolder(const std::filesystem::path& executable_folder) {
  // For /usr/games this gives /usr/games/../share/games/quarvel, normalised to
  // /usr/share/games/quarvel. The normalising works on the text alone and does not look at the
  // disk.
  const std::filesystem::path share = executable_folder / ".." / "share";
  const bool in_games = executable_folder.filename() == "games";
  return ((in_games ? share / "games" : share) / "quarvel").lexically_normal();
}

std::string JoinArguments(const std::vector<std::string>& arguments) {
  std::string text;
  // Starts at 1 to leave out the program's own name. Arguments are joined by single spaces, so one
  // argument "a b" reads the same as two, a and b.
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (i > 1) text += ' ';
    text += arguments[i];
  }
  return text;
}

}  // namespace

StartupSettings ReadStartupSettings(const std::vector<std::string>& arguments,
                                    const ProgramInfo& info,
                                    const std::filesystem::path& executable_folder,
                                    const EnvironmentLookup& lookup) {
  StartupSettings settings;
  settings.display = ReadDisplay(lookup);
  ReadSound(lookup, settings);
  Settings& console = settings.console;
  console.program_name = info.name;
  // The command line comes in the user's locale, UTF-8; the programs read the PC's characters.
  console.command_text = Utf8ToCp437(JoinArguments(arguments));
  console.executable_folder = executable_folder;
  console.program_search_path = Value(lookup, "PATH");
  console.data_file_names = info.data_file_names;
  console.seed = ReadSeed(lookup);
  const std::string_view data = Value(lookup, "QUARVEL_DATA");
  console.data_folder =
      !data.empty() ? std::filesystem::path(data) : DefaultDataFolder(executable_folder);
  settings.window_dump_folder = Value(lookup, "QUARVEL_WINDOW_DUMP");
  // The benchmarks' baselines: a key poll that never sleeps, a terminal redrawn whole.
  if (Value(lookup, "QUARVEL_KEY_POLL_SPIN") == "1") console.idle_key_poll_wait = {};
  settings.terminal.full_redraw = Value(lookup, "QUARVEL_TERMINAL_FULL_REDRAW") == "1";
  return settings;
}

}  // namespace quarvel::console
