#ifndef QUARVEL_HARNESS_PTY_PROCESS_H_
#define QUARVEL_HARNESS_PTY_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvel::harness {

// A program on a pseudo-terminal of its own, 80 x 25, with TERM=xterm-256color and
// `environment` ("NAME=value") set over this process's own; killed with the object unless it
// has ended.
class PtyProcess {
 public:
  PtyProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& folder, const std::vector<std::string>& environment,
             const std::vector<int>& blocked_signals = {});
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }
  // What the program wrote within `wait`; "" when nothing came or the terminal is gone.
  std::string Read(std::chrono::milliseconds wait);
  void Send(std::string_view bytes);
  // Lets go of the terminal, as a terminal window that is closed does.
  void CloseTerminal();
  // The wait status once the program has ended within `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
};

}  // namespace quarvel::harness

#endif  // QUARVEL_HARNESS_PTY_PROCESS_H_
