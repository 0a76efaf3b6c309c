// Measures what users feel: idle processor use at a key wait, bytes sent per key, time to
// the first screen, peak memory and tune timing, each against a naive baseline built from
// the same programs (no change tracking in the terminal, a key poll that never sleeps), and
// beside a DOS emulator waiting for a key on the same machine, and beside the floor: a loop
// that only wakes at the press-a-key box's pace.
//
// Times to the first screen are taken one program at a time; everything else is counted
// (processor time, bytes, memory) and runs several programs at once, so that the whole run
// stays short.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/dos_emulator.h"
#include "bench/pty_program.h"
#include "bench/scenarios.h"
#include "bench/table.h"
#include "bench/tune_timing.h"
#include "console/console.h"
#include "harness/temp_folder.h"
#include "harness/virtual_display.h"

namespace quarvel::bench {
namespace {

namespace fs = std::filesystem;
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// At the budget of 0.1 % a program may use 5 ms of processor time in this span.
constexpr auto kIdleSpan = 5000ms;
// Quiet long enough to outlast a sound effect played before the screen changes.
constexpr auto kKeySettle = 1000ms;
// The window opens and shows its first screen before its idle time is measured.
constexpr auto kWindowStartUp = 1500ms;
// Fixed, unlike the other figures' runs, which BENCH_RUNS can change.
constexpr int kTuneRuns = 3;

const std::string kTerminal = "terminal";
const std::string kWindow = "window";
const std::string kEmulator = "DOS emulator (dosbox)";
const std::string kEmulatorDisplay = "window (Xvfb)";
const std::string kFirstFrame = "first frame";
const std::string kIdleCpu = "idle CPU";
const std::string kPeakMemory = "peak memory";
const std::string kNoDisplay = "none (a pseudo-terminal)";
const std::string kFloor = "a loop that only sleeps, at the press-a-key box's pace";
const std::string kFloorFigure = kIdleCpu + ", waking alone";
const std::string kBoxProgram = "tunequiz";
const std::string kTerminalFloor =
    "a loop that writes one cell to a pseudo-terminal, at the press-a-key box's pace";
const std::string kWindowFloor = "an SDL window changing two cells at the press-a-key box's pace";
// The press-a-key box's idle CPU over its floor's on the same display, measured side by side.
const std::string kBoxOverFloor = kIdleCpu + " at the press-a-key box ÷ the floor's, side by side";
const std::string kTerminalCalls =
    "a loop with the terminal display's own system calls, at the press-a-key box's pace";
const std::string kOverFloor = kIdleCpu + " ÷ the terminal floor's, side by side";

// One side of a comparison: the column its samples go to and the environment entries that make the
// programs behave that way.
struct Variant {
  Side side;
  std::vector<std::string> environment;
};

const Variant kOurs{Side::kOurs, {}};
// The same programs as for kOurs, told through their environment to behave naively, so both sides
// run the same binaries.
const Variant kNaive{Side::kNaive, {"QUARVEL_TERMINAL_FULL_REDRAW=1", "QUARVEL_KEY_POLL_SPIN=1"}};

// One program measured for every two cores: the bench's reader of each takes its share of the
// processor too, and a figure from programs queueing for a core measures the queue.
int DefaultParallel() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
}

struct Settings {
  fs::path bin;
  fs::path wake_floor;
  fs::path window_floor;
  fs::path data;
  int runs = 5;
  int parallel = DefaultParallel();  // programs measured at once, apart from the first frames
  // Only the press-a-key box beside its floors (BENCH_ONLY=box): a quick look at those figures.
  bool box_only = false;
  std::string x_display;
};

using Job = std::function<void()>;

// Runs the jobs on `width` threads; the first failure is thrown once all have ended.
void RunJobs(const std::vector<Job>& jobs, int width) {
  // The shared counter hands each job to exactly one thread. With more threads than jobs, the
  // spare ones draw an index past the end and finish at once.
  std::atomic<size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failure_mutex;
  std::vector<std::thread> threads;
  for (int i = 0; i < width; ++i) {
    threads.emplace_back([&] {
      for (size_t job = next++; job < jobs.size(); job = next++) {
        // An exception that left the thread's function would end the whole process, so it is kept
        // here for the caller. The thread then goes on with the next job, and later failures are
        // dropped.
        try {
          jobs[job]();
        } catch (...) {
          std::lock_guard lock(failure_mutex);
          if (!failure) failure = std::current_exception();
        }
      }
    });
  }
  // The threads use this function's locals by reference, so all must be joined before it returns
  // or throws.
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

// Both DeclareRows and the measuring functions take the name from here, so that samples land in
// the row that was declared for them.
std::string IdleFigure(const Scenario& scenario) {
  return kIdleCpu + " at the " + scenario.idle_note;
}

// A key's figures, named by its probe, and its byte budget: so much a changed cell, and a
// little more for the key as a whole.
std::string BytesFigure(const KeyProbe& probe) { return "bytes for " + probe.name; }
std::string CellsFigure(const KeyProbe& probe) { return "cells changed by " + probe.name; }
std::string OverBudgetFigure(const KeyProbe& probe) {
  return "bytes over budget for " + probe.name;
}
constexpr double kBytesPerChangedCell = 10;
constexpr double kBytesPerKey = 50;

double Mib(long kib) { return static_cast<double>(kib) / 1024.0; }

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// --- Rows ------------------------------------------------------------------------------

void DeclareRows(const Scenario& scenario, const std::string& display, int runs, Table& table) {
  const double first_frame_budget = display == kTerminal ? 10 : 50;
  const double memory_budget = display == kTerminal ? 8 : 12;
  auto declare = [&](std::string figure, std::string unit, std::string budget,
                     std::function<bool(double)> within) {
    table.Declare({.subject = scenario.program,
                   .display = display,
                   .figure = std::move(figure),
                   .unit = std::move(unit),
                   .budget = std::move(budget),
                   .within = std::move(within),
                   .ours_runs = runs,
                   .naive_runs = runs});
  };
  declare(kFirstFrame, "ms", "≤ " + Format(first_frame_budget, 0),
          [first_frame_budget](double v) { return v <= first_frame_budget; });
  declare(IdleFigure(scenario), "%", "≤ 0.1", [](double v) { return v <= 0.1; });
  if (display == kTerminal) {
    for (const KeyProbe& probe : scenario.probes) {
      declare(BytesFigure(probe), "bytes", "see below", nullptr);
      declare(CellsFigure(probe), "cells", "", nullptr);
      declare(OverBudgetFigure(probe), "bytes",
              "≤ 0 (" + Format(kBytesPerChangedCell, 0) + " per cell + " + Format(kBytesPerKey, 0) +
                  ")",
              [](double v) { return v <= 0; });
    }
  }
  declare(kPeakMemory, "MiB", "≤ " + Format(memory_budget, 0),
          [memory_budget](double v) { return v <= memory_budget; });
}

// --- The terminal ------------------------------------------------------------------------

std::vector<std::string> TerminalEnvironment(const Variant& variant) {
  // Both variants get the same sound and seed settings, which leaves the variant's own entries as
  // the only difference between the two sides.
  std::vector<std::string> environment = variant.environment;
  environment.push_back("QUARVEL_SOUND=off");
  environment.push_back("QUARVEL_SEED=7");
  return environment;
}

// A started program in a folder of its own, prepared as its scenario wants.
struct ScenarioRun {
  ScenarioRun(const Settings& settings, const Scenario& scenario,
              const std::vector<std::string>& environment) {
    // The files must be in place before the program starts, since it may read them at once; the
    // optional lets the program be built after this step.
    if (scenario.prepare) scenario.prepare(scratch.path());
    program.emplace(settings.bin / scenario.program, scenario.arguments, scratch.path(),
                    environment);
  }
  // Declared before `program`, so it is destroyed after it: the program is killed and reaped
  // before its folder goes.
  TempFolder scratch;
  std::optional<PtyProgram> program;
};

// The reference returned leads into `run` and is valid only as long as that is.
PtyProgram& AwaitFirstScreen(ScenarioRun& run, const Scenario& scenario) {
  if (!run.program->WaitFor(scenario.first_screen_shown, 10s)) {
    throw std::runtime_error(scenario.program + ": its first screen never appeared");
  }
  return *run.program;
}

void MeasureTerminalFirstFrame(const Settings& settings, const Scenario& scenario,
                               const Variant& variant, Table& table) {
  ScenarioRun run(settings, scenario, TerminalEnvironment(variant));
  PtyProgram& program = AwaitFirstScreen(run, scenario);
  // The span starts before the fork, so loading the program counts. It ends when the output that
  // completed the screen was read, not when the predicate noticed it, so the time spent on testing
  // the screen stays out.
  table.Add(scenario.program, kTerminal, kFirstFrame, variant.side,
            Milliseconds(program.last_output() - program.started()));
}

void MeasureTerminalSession(const Settings& settings, const Scenario& scenario,
                            const Variant& variant, Table& table) {
  ScenarioRun run(settings, scenario, TerminalEnvironment(variant));
  PtyProgram& program = AwaitFirstScreen(run, scenario);
  auto add = [&](const std::string& figure, double sample) {
    table.Add(scenario.program, kTerminal, figure, variant.side, sample);
  };
  add(IdleFigure(scenario), program.CpuPercentOver(kIdleSpan));
  for (const KeyProbe& probe : scenario.probes) {
    if (probe.lead_in) probe.lead_in(program);
    program.Settle(300ms, 5s);
    const auto cells_before = program.screen().cells();
    const long bytes_before = program.bytes_read();
    program.Send(probe.key(program));
    program.Settle(kKeySettle, 5s);
    const double bytes = static_cast<double>(program.bytes_read() - bytes_before);
    const int changed = VtScreen::ChangedCells(cells_before, program.screen().cells());
    add(BytesFigure(probe), bytes);
    add(CellsFigure(probe), changed);
    add(OverBudgetFigure(probe), bytes - (kBytesPerChangedCell * changed + kBytesPerKey));
  }
  add(kPeakMemory, Mib(program.PeakMemoryKib()));
}

// --- The window --------------------------------------------------------------------------

std::vector<std::string> WindowEnvironment(const Settings& settings, const Variant& variant) {
  std::vector<std::string> environment = TerminalEnvironment(variant);
  environment.push_back("QUARVEL_DISPLAY=window");
  environment.push_back("DISPLAY=" + settings.x_display);
  return environment;
}

// Waits until a file named `name` is created in the folder that `watch_fd` watches
// (IN_CREATE); false after `timeout`.
bool WaitForFileCreated(int watch_fd, const std::string& name, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Worked out anew on each round, so that other files created in the folder do not lengthen the
    // wait.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd fd{watch_fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    // The kernel writes inotify_event records into this buffer and they are read in place, so it
    // needs their alignment.
    alignas(inotify_event) char events[4096];
    const ssize_t got = read(watch_fd, events, sizeof events);
    // One read can return several events, each a fixed header followed by `len` bytes of name with
    // its padding. "frame.png.partial" has 17 characters and a null, padded to 32, so with the
    // 16-byte header the next event starts 48 bytes on.
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      // A length of 0 means that the event carries no name. The name is padded with nulls, so it
      // compares as a C string.
      if (event->len > 0 && name == event->name) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// The window's first screen is the first picture it writes out: the moment it starts
// writing, right after sending the picture to the display, so that encoding the file is not
// counted. Writing pictures costs time, so this run is kept apart from the others.
void MeasureWindowFirstFrame(const Settings& settings, const Scenario& scenario,
                             const Variant& variant, Table& table) {
  const TempFolder pictures;
  const int watch_fd = inotify_init1(IN_CLOEXEC);
  if (watch_fd < 0) throw std::runtime_error("inotify_init1 failed");
  // The watch is set before the program starts, so a file created early waits in the queue instead
  // of being missed.
  inotify_add_watch(watch_fd, pictures.path().c_str(), IN_CREATE);
  std::vector<std::string> environment = WindowEnvironment(settings, variant);
  environment.push_back("QUARVEL_WINDOW_DUMP=" + pictures.path().string());
  ScenarioRun run(settings, scenario, environment);
  const bool shown = WaitForFileCreated(watch_fd, "frame.png.partial", 10s);
  // Taken before the clean-up and the check, so that neither adds to the figure.
  const Clock::time_point now = Clock::now();
  close(watch_fd);
  if (!shown) throw std::runtime_error(scenario.program + ": the window never showed a screen");
  table.Add(scenario.program, kWindow, kFirstFrame, variant.side,
            Milliseconds(now - run.program->started()));
}

// Only idle time and peak memory are taken here; the draining during start-up and the idle span
// keeps the program from blocking on its terminal output.
void MeasureWindowSession(const Settings& settings, const Scenario& scenario,
                          const Variant& variant, Table& table) {
  ScenarioRun run(settings, scenario, WindowEnvironment(settings, variant));
  PtyProgram& program = *run.program;
  program.Drain(kWindowStartUp);
  table.Add(scenario.program, kWindow, IdleFigure(scenario), variant.side,
            program.CpuPercentOver(kIdleSpan));
  table.Add(scenario.program, kWindow, kPeakMemory, variant.side, Mib(program.PeakMemoryKib()));
}

// --- The tune and the DOS emulator -------------------------------------------------------

const std::string kTuneDisplay = "WAV sink";
const std::string kTuneFigure = "built-in tune length off its notes and gaps";

// Only the variant's side matters here: it becomes a flag for the tune's own measurement, and the
// environment entries are not used.
void MeasureTune(const Variant& variant, Table& table) {
  const TempFolder scratch;
  const bool naive = variant.side == Side::kNaive;
  const TuneTiming timing = MeasureBuiltInTune(scratch.path(), naive);
  // The deviation in percent, the same whether the tune is too long or too short: 30.06 s against
  // an expected 30 s gives 0.2.
  table.Add("tunequiz", kTuneDisplay, kTuneFigure, variant.side,
            std::abs(timing.wav_seconds - timing.expected_seconds) / timing.expected_seconds * 100);
}

// The emulator has no naive counterpart. Its samples go to the `ours` side, which is where
// PrintComparison reads them.
void MeasureEmulator(const Settings& settings, const fs::path& emulator, Table& table) {
  const EmulatorIdle idle = MeasureDosEmulatorIdle(emulator, settings.x_display, kIdleSpan);
  table.Add(kEmulator, kEmulatorDisplay, kIdleCpu + " in a bare key-poll loop", Side::kOurs,
            idle.cpu_percent);
  table.Add(kEmulator, kEmulatorDisplay, kPeakMemory, Side::kOurs, idle.peak_memory_mib);
}

std::string BoxPeriodMilliseconds() {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                            console::DelayLength(console::Delay::kPressKeyStar))
                            .count());
}

// What waking at the box's pace costs here without doing anything: the box's own figure
// cannot go below it.
void MeasureWakeFloor(const Settings& settings, Table& table) {
  const TempFolder scratch;
  PtyProgram loop(settings.wake_floor, {BoxPeriodMilliseconds()}, scratch.path(), {});
  loop.Drain(300ms);
  table.Add(kFloor, kNoDisplay, kFloorFigure, Side::kOurs, loop.CpuPercentOver(kIdleSpan));
}

// --- The press-a-key box beside its floors ----------------------------------------------

// Processor use of the box and of its floor over the same span, in percent of one core each,
// so that whatever else the machine is doing weighs on the two alike.
std::pair<double, double> CpuPercentSideBySide(PtyProgram& box, PtyProgram& floor) {
  double floor_percent = 0;
  std::thread floor_span([&] { floor_percent = floor.CpuPercentOver(kIdleSpan); });
  const double box_percent = box.CpuPercentOver(kIdleSpan);
  floor_span.join();
  return {box_percent, floor_percent};
}

// The box in the terminal against the least a terminal display can spend at its pace.
void MeasureBoxOverTerminalFloor(const Settings& settings, const Scenario& box, Table& table) {
  ScenarioRun run(settings, box, TerminalEnvironment(kOurs));
  PtyProgram& program = AwaitFirstScreen(run, box);
  const TempFolder scratch;
  PtyProgram loop(settings.wake_floor, {BoxPeriodMilliseconds(), "cell"}, scratch.path(), {});
  loop.Drain(300ms);
  const auto [box_cpu, floor_cpu] = CpuPercentSideBySide(program, loop);
  table.Add(kTerminalFloor, kTerminal, kIdleCpu, Side::kOurs, floor_cpu);
  table.Add(box.program, kTerminal, kBoxOverFloor, Side::kOurs, box_cpu / floor_cpu);
}

// The terminal display's waits and writes alone over the floor: how much of the box's figure
// its system calls account for, and so how much its own work.
void MeasureTerminalCallsOverFloor(const Settings& settings, Table& table) {
  const TempFolder scratch;
  PtyProgram calls(settings.wake_floor, {BoxPeriodMilliseconds(), "terminal"}, scratch.path(), {});
  PtyProgram loop(settings.wake_floor, {BoxPeriodMilliseconds(), "cell"}, scratch.path(), {});
  const auto [calls_cpu, floor_cpu] = CpuPercentSideBySide(calls, loop);
  table.Add(kTerminalCalls, kTerminal, kOverFloor, Side::kOurs, calls_cpu / floor_cpu);
}

// The box in the window against a bare SDL window that animates at its pace.
void MeasureBoxOverWindowFloor(const Settings& settings, const Scenario& box, Table& table) {
  ScenarioRun run(settings, box, WindowEnvironment(settings, kOurs));
  PtyProgram floor(settings.window_floor, {BoxPeriodMilliseconds()}, run.scratch.path(),
                   {"DISPLAY=" + settings.x_display});
  floor.Drain(kWindowStartUp);
  const auto [box_cpu, floor_cpu] = CpuPercentSideBySide(*run.program, floor);
  table.Add(kWindowFloor, kWindow, kIdleCpu, Side::kOurs, floor_cpu);
  table.Add(box.program, kWindow, kBoxOverFloor, Side::kOurs, box_cpu / floor_cpu);
  table.Add(kWindowFloor, kWindow, kPeakMemory, Side::kOurs, Mib(floor.PeakMemoryKib()));
}

void DeclareEmulatorRows(int runs, Table& table) {
  // These names must match the ones MeasureEmulator adds its samples under. The rows have no
  // budget, as they serve for comparison only.
  for (const auto& [figure, unit] :
       {std::pair{kIdleCpu + " in a bare key-poll loop", "%"}, std::pair{kPeakMemory, "MiB"}}) {
    table.Declare({.subject = kEmulator,
                   .display = kEmulatorDisplay,
                   .figure = figure,
                   .unit = unit,
                   .ours_runs = runs});
  }
}

// A floor's own figure and the box's over it, on one display.
void DeclareBoxOverFloorRows(const std::string& floor, const std::string& display, int runs,
                             Table& table) {
  table.Declare(
      {.subject = floor, .display = display, .figure = kIdleCpu, .unit = "%", .ours_runs = runs});
  table.Declare({.subject = kBoxProgram,
                 .display = display,
                 .figure = kBoxOverFloor,
                 .unit = "×",
                 .budget = "≤ 1.25",
                 .within = [](double v) { return v <= 1.25; },
                 .ours_runs = runs});
}

// The suite's highest figure on each display beside the emulator's.
void PrintComparison(const Table& table, std::ostream& out) {
  out << "\n| figure | the suite: its highest median (program) | the DOS emulator | "
         "emulator / suite |\n|---|---|---|---|\n";
  for (const std::string& figure : {kIdleCpu, kPeakMemory}) {
    const Row* emulator = table.Find(kEmulator, figure);
    for (const std::string& display : {kTerminal, kWindow}) {
      const Row* suite = table.Highest(display, figure, kEmulator);
      // Leaves out a line when one side has nothing to show, as when there is no window display or
      // no emulator.
      if (suite == nullptr || emulator == nullptr || emulator->ours.empty()) continue;
      const int decimals = DecimalsFor(suite->unit);
      // The lower bound keeps a suite median of 0 from dividing by zero. With 90 % for the
      // emulator and 0.05 % for the suite the ratio is 1800.
      const double ratio = emulator->ours.Median() / std::max(suite->ours.Median(), 1e-9);
      out << "| " << figure << " (" << suite->unit << "), " << display << " | "
          << Describe(suite->ours, decimals) << " (" << suite->subject << ") | "
          << Describe(emulator->ours, decimals) << " | " << Format(ratio, 0) << "× |\n";
    }
  }
  if (const Row* floor = table.Find(kFloor, kFloorFigure);
      floor != nullptr && !floor->ours.empty()) {
    out << "\nThe floor here: " << kFloor << ", uses " << Describe(floor->ours, 2)
        << " % of a core; the press-a-key box wakes as often, so its idle CPU cannot go below "
           "that.\n";
  }
}

// True when every figure with a budget was measured and is within it.
bool PrintSummary(const Table& table, std::ostream& out) {
  const std::vector<std::string> misses = table.Misses();
  if (misses.empty()) {
    out << "\nAll figures within their goals.\n";
    return true;
  }
  out << "\n" << misses.size() << " figures miss their goals:\n";
  for (const std::string& miss : misses) out << "- " << miss << "\n";
  return false;
}

// --- The whole run -----------------------------------------------------------------------

int Main(int argc, char** argv) {
  Settings settings;
  // Absolute: each program is started from a scratch folder of its own.
  const fs::path build = fs::absolute(argc > 1 ? fs::path(argv[1]) : fs::path(QUARVEL_BUILD_DIR));
  settings.bin = build / "bin";
  settings.wake_floor = build / "bench" / "wake-floor";
  settings.window_floor = build / "bench" / "window-floor";
  settings.data = build / "share" / "quarvel";
  if (const char* runs = std::getenv("BENCH_RUNS")) settings.runs = std::max(1, std::atoi(runs));
  if (const char* width = std::getenv("BENCH_PARALLEL")) {
    settings.parallel = std::max(1, std::atoi(width));
  }
  if (const char* only = std::getenv("BENCH_ONLY")) settings.box_only = std::string(only) == "box";
  const harness::VirtualDisplay display(1024, 768);
  settings.x_display = display.display();
  const std::optional<fs::path> emulator = FindDosEmulator();

  Table table(std::cerr);
  const std::vector<Scenario> scenarios = Scenarios(settings.data);
  std::vector<std::string> displays = {kTerminal};
  if (display.running()) displays.push_back(kWindow);
  if (!settings.box_only) {
    for (const Scenario& scenario : scenarios) {
      for (const std::string& shown_on : displays) {
        DeclareRows(scenario, shown_on, settings.runs, table);
      }
    }
    table.Declare({.subject = "tunequiz",
                   .display = kTuneDisplay,
                   .figure = kTuneFigure,
                   .unit = "%",
                   .budget = "within 0.5",
                   .within = [](double v) { return v <= 0.5; },
                   .ours_runs = kTuneRuns,
                   .naive_runs = kTuneRuns});
    if (emulator && display.running()) DeclareEmulatorRows(settings.runs, table);
  }
  table.Declare({.subject = kFloor,
                 .display = kNoDisplay,
                 .figure = kFloorFigure,
                 .unit = "%",
                 .ours_runs = settings.runs});
  DeclareBoxOverFloorRows(kTerminalFloor, kTerminal, settings.runs, table);
  table.Declare({.subject = kTerminalCalls,
                 .display = kTerminal,
                 .figure = kOverFloor,
                 .unit = "×",
                 .ours_runs = settings.runs});
  if (display.running()) {
    DeclareBoxOverFloorRows(kWindowFloor, kWindow, settings.runs, table);
    // What SDL and X alone hold, beside the programs' peak memory in the window.
    table.Declare({.subject = kWindowFloor,
                   .display = kWindow,
                   .figure = kPeakMemory,
                   .unit = "MiB",
                   .ours_runs = settings.runs});
  }
  const Scenario& box = *std::find_if(scenarios.begin(), scenarios.end(),
                                      [](const Scenario& s) { return s.program == kBoxProgram; });

  std::vector<Job> timed;
  std::vector<Job> counted;
  // A ratio of two programs is only as steady as the share of the processor each gets: the
  // pairs run with nothing else measured beside them.
  std::vector<Job> side_by_side;
  // The tune plays for a while: first, so that it does not end the run alone.
  for (int run = 0; run < kTuneRuns && !settings.box_only; ++run) {
    for (const Variant* variant : {&kOurs, &kNaive}) {
      counted.push_back([&, variant] { MeasureTune(*variant, table); });
    }
  }
  for (int run = 0; run < settings.runs; ++run) {
    for (const Scenario& scenario : scenarios) {
      if (settings.box_only) break;
      for (const Variant* variant : {&kOurs, &kNaive}) {
        const Scenario* s = &scenario;
        timed.push_back(
            [&, s, variant] { MeasureTerminalFirstFrame(settings, *s, *variant, table); });
        counted.push_back(
            [&, s, variant] { MeasureTerminalSession(settings, *s, *variant, table); });
        if (!display.running()) continue;
        timed.push_back(
            [&, s, variant] { MeasureWindowFirstFrame(settings, *s, *variant, table); });
        counted.push_back([&, s, variant] { MeasureWindowSession(settings, *s, *variant, table); });
      }
    }
    if (emulator && display.running() && !settings.box_only) {
      counted.push_back([&] { MeasureEmulator(settings, *emulator, table); });
    }
    counted.push_back([&] { MeasureWakeFloor(settings, table); });
    side_by_side.push_back([&] { MeasureBoxOverTerminalFloor(settings, box, table); });
    side_by_side.push_back([&] { MeasureTerminalCallsOverFloor(settings, table); });
    if (display.running()) {
      side_by_side.push_back([&] { MeasureBoxOverWindowFloor(settings, box, table); });
    }
  }
  std::cerr << "bench: " << timed.size() << " first frames one at a time, then " << counted.size()
            << " runs, " << settings.parallel << " at once, then " << side_by_side.size()
            << " pairs beside their floors one pair at a time\n";
  RunJobs(timed, 1);
  RunJobs(counted, settings.parallel);
  RunJobs(side_by_side, 1);

  std::cout << "\nMeasured on this machine, " << settings.runs
            << " runs per figure (the tune: " << kTuneRuns
            << "); terminal: a pseudo-terminal of 80 x 25, TERM=xterm-256color, sound off; "
               "window: Xvfb, sound off.\n"
               "Naive baseline: the terminal without change tracking (the whole screen at every "
               "update) and a key poll that never sleeps; the window: the key poll that never "
               "sleeps; the tune: every tone started when asked for, without the schedule.\n"
               "Cells are terminal cells (a 40-column character is two). First frames are timed "
               "one program at a time, a program beside its floor one pair at a time; the other "
               "figures are counted with up to "
            << settings.parallel << " programs running at once.\n";
  if (!emulator) std::cout << "The DOS emulator (Debian's dosbox) is not installed.\n";
  std::cout << "\n";
  table.Print(std::cout);
  PrintComparison(table, std::cout);
  return PrintSummary(table, std::cout) ? 0 : 1;
}

}  // namespace
}  // namespace quarvel::bench

// Failures from the worker threads arrive here too, as RunJobs rethrows them; no table is printed
// then, and the status is 1.
int main(int argc, char** argv) {
  try {
    return quarvel::bench::Main(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "bench: " << error.what() << "\n";
    return 1;
  }
}
