#ifndef QUARVEL_BENCH_PTY_PROGRAM_H_
#define QUARVEL_BENCH_PTY_PROGRAM_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/vt_screen.h"

namespace quarvel::bench {

using Clock = std::chrono::steady_clock;

// A program running in a pseudo-terminal of 80 x 25 (TERM=xterm-256color), its output fed
// into a VtScreen and counted.
class PtyProgram {
 public:
  PtyProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& folder, const std::vector<std::string>& environment);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Reads output until the predicate holds or the timeout passes; false on timeout.
  bool WaitFor(const std::function<bool(const VtScreen&)>& done, std::chrono::milliseconds timeout);
  // Reads (and so lets the program write) whatever comes for the whole duration.
  void Drain(std::chrono::milliseconds duration);
  // Reads output until none has come for `quiet`, or `limit` has passed.
  void Settle(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
  void Send(std::string_view bytes);

  const VtScreen& screen() const { return screen_; }
  long bytes_read() const { return bytes_read_; }
  Clock::time_point started() const { return started_; }
  Clock::time_point last_output() const { return last_output_; }
  double CpuSeconds() const;  // processor time of all its threads so far
  // Reads whatever comes for `span` and returns the processor time used meanwhile, in
  // percent of one core.
  double CpuPercentOver(std::chrono::milliseconds span);
  long PeakMemoryKib() const;  // VmHWM

 private:
  bool ReadSome(std::chrono::milliseconds wait);

  pid_t pid_ = -1;
  int master_ = -1;
  VtScreen screen_{80, 25};
  long bytes_read_ = 0;
  Clock::time_point started_;
  Clock::time_point last_output_;
};

}  // namespace quarvel::bench

#endif  // QUARVEL_BENCH_PTY_PROGRAM_H_
