#ifndef QUARVEL_BENCH_SCENARIOS_H_
#define QUARVEL_BENCH_SCENARIOS_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/pty_program.h"

namespace quarvel::bench {

// A key whose output the benchmark counts, after the keys that lead to it.
struct KeyProbe {
  std::string name;
  std::function<void(PtyProgram&)> lead_in;  // may be empty
  std::function<std::string(PtyProgram&)> key;
};

// How one program is started and what its first screen that waits for a key shows.
struct Scenario {
  std::string program{};
  std::vector<std::string> arguments{};
  std::function<void(const std::filesystem::path& folder)> prepare{};
  std::function<bool(const VtScreen&)> first_screen_shown{};
  std::string idle_note{};  // what the program does while it waits
  std::vector<KeyProbe> probes{};
};

std::vector<Scenario> Scenarios(const std::filesystem::path& data_folder);

// Key bytes as an xterm-256color terminal sends them in keypad mode.
inline const std::string kDown = "\x1bOB";
inline const std::string kPgDn = "\x1b[6~";

// A 40-column text as the terminal shows it: each character followed by its second column.
std::string Doubled(std::string_view text);

}  // namespace quarvel::bench

#endif  // QUARVEL_BENCH_SCENARIOS_H_
