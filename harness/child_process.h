#ifndef QUARVEL_HARNESS_CHILD_PROCESS_H_
#define QUARVEL_HARNESS_CHILD_PROCESS_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quarvel::harness {

// A process started for a test or a measurement; ended (SIGTERM, then SIGKILL) with the object.
class ChildProcess {
 public:
  // Runs `argv` in `folder` with `environment` ("NAME=value") added to this process's own.
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder,
               const std::vector<std::string>& environment);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The wait status once it has ended within `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The wait status of the child `pid` once it has ended within `timeout`; `status` keeps it,
// so that the child is reaped once however often this is asked.
std::optional<int> WaitForChild(pid_t pid, std::optional<int>& status,
                                std::chrono::milliseconds timeout);

// Polls `condition` every 20 ms until it holds or `timeout` passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace quarvel::harness

#endif  // QUARVEL_HARNESS_CHILD_PROCESS_H_
