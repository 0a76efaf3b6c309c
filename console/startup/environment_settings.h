#ifndef QUARVEL_CONSOLE_STARTUP_ENVIRONMENT_SETTINGS_H_
#define QUARVEL_CONSOLE_STARTUP_ENVIRONMENT_SETTINGS_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/main.h"
#include "console/terminal/terminal_frontend.h"

namespace quarvel::console {

// QUARVEL_DISPLAY: terminal, window, or headless: no display at all, keys from standard input
// (console/stdin; the display-less console of the tests is console/scripted).
enum class DisplayChoice { kTerminal, kWindow, kStdinKeys };
enum class SoundChoice { kAuto, kOff, kWav };

struct StartupSettings {
  DisplayChoice display = DisplayChoice::kTerminal;
  SoundChoice sound = SoundChoice::kAuto;
  std::filesystem::path wav_path;  // for SoundChoice::kWav
  TerminalOptions terminal;
  // QUARVEL_WINDOW_DUMP: where the window writes every picture it shows; empty: nowhere.
  std::filesystem::path window_dump_folder;
  Settings console;
};

// Looks a variable up; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The settings of one run from the command line and QUARVEL_DISPLAY, QUARVEL_SOUND,
// QUARVEL_SEED, QUARVEL_DATA and QUARVEL_WINDOW_DUMP, and the benchmarks' naive baselines
// QUARVEL_TERMINAL_FULL_REDRAW and QUARVEL_KEY_POLL_SPIN. The only reader of the
// environment; a value that makes no sense is a PlatformError naming the variable.
StartupSettings ReadStartupSettings(const std::vector<std::string>& arguments,
                                    const ProgramInfo& info,
                                    const std::filesystem::path& executable_folder,
                                    const EnvironmentLookup& lookup);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_STARTUP_ENVIRONMENT_SETTINGS_H_
