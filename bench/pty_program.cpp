/*
 * Runs a program, feeds its output to a VtScreen and reads its processor time and memory from
 * /proc. All output passes through ReadSome, which updates the byte count, the time of last output
 * and the screen together; WaitFor, Drain and Settle differ in when they stop calling it. Nothing
 * is read between those calls, so last_output_ is when a chunk was read, not when it was written.
 */
#include "bench/pty_program.h"

#include <fstream>
#include <string>
#include <vector>

namespace quarvel::bench {

PtyProgram::PtyProgram(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder,
                       const std::vector<std::string>& environment)
    : process_(program, arguments, folder, environment),
      started_(Clock::now()),
      last_output_(started_) {}

bool PtyProgram::ReadSome(std::chrono::milliseconds wait) {
  const std::string output = process_.Read(wait);
  if (output.empty()) return false;
  bytes_read_ += static_cast<long>(output.size());
  last_output_ = Clock::now();
  screen_.Feed(output);
  return true;
}

bool PtyProgram::WaitFor(const std::function<bool(const VtScreen&)>& done,
                         std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The screen is tested before the clock, so output from the last read still counts even if the
  // deadline passed meanwhile.
  while (!done(screen_)) {
    if (Clock::now() >= deadline) return false;
    ReadSome(std::chrono::milliseconds(5));
  }
  return true;
}

void PtyProgram::Drain(std::chrono::milliseconds duration) {
  const auto deadline = Clock::now() + duration;
  while (Clock::now() < deadline) ReadSome(std::chrono::milliseconds(20));
}

void PtyProgram::Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (!ReadSome(quiet)) return;
  }
}

void PtyProgram::Send(std::string_view bytes) { process_.Send(bytes); }

double PtyProgram::CpuSeconds() const {
  // schedstat's first field is nanoseconds on the processor: finer than clock ticks, and
  // summed over all threads (an audio thread counts too).
  double seconds = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(process_.pid()) + "/task";
  std::error_code error;
  // With the error code, a task folder that cannot be opened gives no iterations and 0 seconds
  // rather than an exception.
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double nanoseconds = 0;
    if (schedstat >> nanoseconds) seconds += nanoseconds / 1e9;
  }
  return seconds;
}

double PtyProgram::CpuPercentOver(std::chrono::milliseconds span) {
  const double before = CpuSeconds();
  Drain(span);
  // For example, 0.005 s used over a 5000 ms span is 0.1 percent; several busy threads can exceed
  // 100.
  return (CpuSeconds() - before) / std::chrono::duration<double>(span).count() * 100;
}

long PtyProgram::PeakMemoryKib() const {
  std::ifstream status("/proc/" + std::to_string(process_.pid()) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  // Also reached when the program has ended: its status then has no VmHWM line, or cannot be
  // opened.
  return -1;
}

}  // namespace quarvel::bench
