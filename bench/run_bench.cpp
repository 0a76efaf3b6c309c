// Measures what users feel: idle processor use at a key wait, bytes sent per key, time to
// the first screen, peak memory and tune timing, each against a naive baseline built from
// the same programs (no change tracking in the terminal, a key poll that never sleeps).
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/pty_program.h"
#include "bench/scenarios.h"
#include "bench/stats.h"
#include "bench/tune_timing.h"
#include "tests/temp_folder.h"

namespace quarvel::bench {
namespace {

namespace fs = std::filesystem;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

constexpr auto kIdleSpan = 5s;
// Quiet long enough to outlast a sound effect played before the screen changes.
constexpr auto kKeySettle = 1000ms;

struct Variant {
  std::string name;
  std::vector<std::string> environment;
};

// One figure of one program, for our build and for the baseline.
struct Row {
  std::string program{};
  std::string display{};
  std::string figure{};
  std::string unit{};
  Figure ours{};
  Figure naive{};
  std::string budget{};
  std::function<bool(double)> within{};
};

struct Settings {
  fs::path bin;
  fs::path data;
  int runs = 5;
};

std::string Format(double value, int decimals) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  out << value;
  return out.str();
}

std::string Describe(const Figure& figure, int decimals) {
  if (figure.empty()) return "n/a";
  return Format(figure.Median(), decimals) + " (" + Format(figure.Min(), decimals) + "–" +
         Format(figure.Max(), decimals) + ")";
}

class Table {
 public:
  Row& At(const std::string& program, const std::string& display, const std::string& figure) {
    for (Row& row : rows_) {
      if (row.program == program && row.display == display && row.figure == figure) return row;
    }
    rows_.push_back({.program = program, .display = display, .figure = figure});
    return rows_.back();
  }

  void Print(std::ostream& out) const {
    out << "| program | display | figure | ours: median (min–max) | naive baseline | "
           "baseline / ours | budget | within |\n";
    out << "|---|---|---|---|---|---|---|---|\n";
    for (const Row& row : rows_) {
      const int decimals = row.unit == "%" || row.unit == "ms" ? 2 : 1;
      const bool has_both = !row.ours.empty() && !row.naive.empty() && row.ours.Median() > 0;
      out << "| " << row.program << " | " << row.display << " | " << row.figure << " (" << row.unit
          << ") | " << Describe(row.ours, decimals) << " | " << Describe(row.naive, decimals)
          << " | " << (has_both ? Format(row.naive.Median() / row.ours.Median(), 1) + "×" : "n/a")
          << " | " << row.budget << " | "
          << (row.ours.empty() || !row.within ? "n/a"
                                              : (row.within(row.ours.Median()) ? "yes" : "NO"))
          << " |\n";
    }
  }

 private:
  std::vector<Row> rows_;
};

void SetBudget(Row& row, std::string unit, std::string budget, std::function<bool(double)> within) {
  row.unit = std::move(unit);
  row.budget = std::move(budget);
  row.within = std::move(within);
}

// One start of a program in the terminal: every figure of that run.
void MeasureTerminalRun(const Settings& settings, const Scenario& scenario, const Variant& variant,
                        bool is_baseline, Table& table) {
  const TempFolder scratch;
  const fs::path& folder = scratch.path();
  if (scenario.prepare) scenario.prepare(folder);
  std::vector<std::string> environment = variant.environment;
  environment.push_back("QUARVEL_SOUND=off");
  environment.push_back("QUARVEL_SEED=7");
  PtyProgram program(settings.bin / scenario.program, scenario.arguments, folder, environment);
  if (!program.WaitFor(scenario.first_screen_shown, 10s)) {
    throw std::runtime_error(scenario.program + ": its first screen never appeared");
  }
  auto figure = [&](const std::string& name) -> Figure& {
    Row& row = table.At(scenario.program, "terminal", name);
    return is_baseline ? row.naive : row.ours;
  };
  const double first_frame_ms =
      std::chrono::duration<double, std::milli>(program.last_output() - program.started()).count();
  figure("first frame").samples.push_back(first_frame_ms);

  const double cpu_before = program.CpuSeconds();
  program.Drain(std::chrono::duration_cast<std::chrono::milliseconds>(kIdleSpan));
  const double idle_percent =
      (program.CpuSeconds() - cpu_before) / std::chrono::duration<double>(kIdleSpan).count() * 100;
  figure("idle CPU at the " + scenario.idle_note).samples.push_back(idle_percent);

  for (const KeyProbe& probe : scenario.probes) {
    if (probe.lead_in) probe.lead_in(program);
    program.Settle(300ms, 5s);
    const auto cells_before = program.screen().cells();
    const long bytes_before = program.bytes_read();
    program.Send(probe.key(program));
    program.Settle(kKeySettle, 5s);
    const double bytes = static_cast<double>(program.bytes_read() - bytes_before);
    const int changed = VtScreen::ChangedCells(cells_before, program.screen().cells());
    figure("bytes for " + probe.name).samples.push_back(bytes);
    figure("cells changed by " + probe.name).samples.push_back(changed);
    figure("bytes over budget for " + probe.name).samples.push_back(bytes - (10.0 * changed + 50));
  }
  figure("peak memory").samples.push_back(static_cast<double>(program.PeakMemoryKib()) / 1024.0);
}

void LabelTerminalRows(const Scenario& scenario, Table& table) {
  auto row = [&](const std::string& name) -> Row& {
    return table.At(scenario.program, "terminal", name);
  };
  SetBudget(row("first frame"), "ms", "< 50", [](double v) { return v < 50; });
  SetBudget(row("idle CPU at the " + scenario.idle_note), "%", "< 1",
            [](double v) { return v < 1; });
  for (const KeyProbe& probe : scenario.probes) {
    SetBudget(row("bytes for " + probe.name), "bytes", "see below", nullptr);
    SetBudget(row("cells changed by " + probe.name), "cells", "", nullptr);
    SetBudget(row("bytes over budget for " + probe.name), "bytes", "≤ 0 (10 per cell + 50)",
              [](double v) { return v <= 0; });
  }
  SetBudget(row("peak memory"), "MiB", "< 20", [](double v) { return v < 20; });
}

void MeasureTuneTiming(const Settings& settings, Table& table) {
  Row& row = table.At("tunequiz", "WAV sink", "built-in tune length off its notes and gaps");
  SetBudget(row, "%", "within 0.5", [](double v) { return v <= 0.5; });
  for (int run = 0; run < std::min(settings.runs, 3); ++run) {
    for (const bool naive : {false, true}) {
      const TempFolder scratch;
      const TuneTiming timing = MeasureBuiltInTune(scratch.path(), naive);
      (naive ? row.naive : row.ours)
          .samples.push_back(std::abs(timing.wav_seconds - timing.expected_seconds) /
                             timing.expected_seconds * 100);
      std::cerr << "tune" << (naive ? " (naive)" : "") << ": " << timing.wav_seconds
                << " s of WAV for " << timing.expected_seconds << " s of notes and gaps\n";
    }
  }
}

// An X server for the window display, when Debian's Xvfb is there.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (system("command -v Xvfb >/dev/null 2>&1") != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      execlp("Xvfb", "Xvfb", ":97", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    sleep(1);
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

std::vector<std::string> WindowEnvironment(const Variant& variant) {
  std::vector<std::string> environment = variant.environment;
  for (const char* entry :
       {"QUARVEL_DISPLAY=window", "DISPLAY=:97", "QUARVEL_SOUND=off", "QUARVEL_SEED=7"}) {
    environment.push_back(entry);
  }
  return environment;
}

// The window's first complete screen is the first picture it writes out; writing it adds a
// millisecond or two, so this run is kept apart from the others.
void MeasureWindowFirstFrame(const Settings& settings, const Scenario& scenario,
                             const Variant& variant, Figure& figure) {
  const TempFolder scratch;
  const fs::path& folder = scratch.path();
  if (scenario.prepare) scenario.prepare(folder);
  std::vector<std::string> environment = WindowEnvironment(variant);
  environment.push_back("QUARVEL_WINDOW_DUMP=" + folder.string());
  PtyProgram program(settings.bin / scenario.program, scenario.arguments, folder, environment);
  const bool shown =
      program.WaitFor([&](const VtScreen&) { return fs::exists(folder / "frame.png"); }, 10s);
  if (!shown) throw std::runtime_error(scenario.program + ": the window never showed a screen");
  figure.samples.push_back(
      std::chrono::duration<double, std::milli>(Clock::now() - program.started()).count());
}

void MeasureWindowRun(const Settings& settings, const Scenario& scenario, const Variant& variant,
                      bool is_baseline, Table& table) {
  auto figure = [&](const std::string& name) -> Figure& {
    Row& row = table.At(scenario.program, "window", name);
    return is_baseline ? row.naive : row.ours;
  };
  MeasureWindowFirstFrame(settings, scenario, variant, figure("first frame"));
  const TempFolder scratch;
  const fs::path& folder = scratch.path();
  if (scenario.prepare) scenario.prepare(folder);
  PtyProgram program(settings.bin / scenario.program, scenario.arguments, folder,
                     WindowEnvironment(variant));
  program.Drain(1500ms);  // the window opens and shows its first screen
  const double cpu_before = program.CpuSeconds();
  program.Drain(std::chrono::duration_cast<std::chrono::milliseconds>(kIdleSpan));
  const double idle_percent =
      (program.CpuSeconds() - cpu_before) / std::chrono::duration<double>(kIdleSpan).count() * 100;
  figure("idle CPU at the " + scenario.idle_note).samples.push_back(idle_percent);
  figure("peak memory").samples.push_back(static_cast<double>(program.PeakMemoryKib()) / 1024.0);
}

void LabelWindowRows(const Scenario& scenario, Table& table) {
  auto row = [&](const std::string& name) -> Row& {
    return table.At(scenario.program, "window", name);
  };
  SetBudget(row("first frame"), "ms", "< 50", [](double v) { return v < 50; });
  SetBudget(row("idle CPU at the " + scenario.idle_note), "%", "< 1",
            [](double v) { return v < 1; });
  SetBudget(row("peak memory"), "MiB", "< 20", [](double v) { return v < 20; });
}

int Main(int argc, char** argv) {
  Settings settings;
  const fs::path build = argc > 1 ? fs::path(argv[1]) : fs::path(QUARVEL_BUILD_DIR);
  settings.bin = build / "bin";
  settings.data = build / "share" / "quarvel";
  if (const char* runs = std::getenv("BENCH_RUNS")) settings.runs = std::max(1, std::atoi(runs));
  const Variant ours{"ours", {}};
  const Variant naive{"naive", {"QUARVEL_TERMINAL_FULL_REDRAW=1", "QUARVEL_KEY_POLL_SPIN=1"}};

  Table table;
  const std::vector<Scenario> scenarios = Scenarios(settings.data);
  for (const Scenario& scenario : scenarios) {
    std::cerr << "measuring " << scenario.program << " in the terminal\n";
    LabelTerminalRows(scenario, table);
    for (int run = 0; run < settings.runs; ++run) {
      MeasureTerminalRun(settings, scenario, ours, false, table);
      MeasureTerminalRun(settings, scenario, naive, true, table);
    }
  }
  VirtualDisplay display;
  if (display.running()) {
    for (const Scenario& scenario : scenarios) {
      std::cerr << "measuring " << scenario.program << " in the window\n";
      LabelWindowRows(scenario, table);
      for (int run = 0; run < settings.runs; ++run) {
        MeasureWindowRun(settings, scenario, ours, false, table);
        MeasureWindowRun(settings, scenario, naive, true, table);
      }
    }
  }
  std::cerr << "measuring the built-in tune\n";
  MeasureTuneTiming(settings, table);

  std::cout << "\nMeasured on this machine, " << settings.runs
            << " runs per figure (the tune: up to 3); terminal: a pseudo-terminal of 80 x 25, "
               "TERM=xterm-256color; window: Xvfb.\n"
               "Naive baseline: the terminal without change tracking (the whole screen at every "
               "update) and a key poll that never sleeps; the window: the key poll that never "
               "sleeps; the tune: every tone started when asked for, without the schedule.\n"
               "Cells are terminal cells (a 40-column character is two).\n\n";
  table.Print(std::cout);
  return 0;
}

}  // namespace
}  // namespace quarvel::bench

int main(int argc, char** argv) {
  try {
    return quarvel::bench::Main(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "bench: " << error.what() << "\n";
    return 1;
  }
}
