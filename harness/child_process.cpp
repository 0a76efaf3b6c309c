/*
 * Forks a program and polls for its end, so that no wait here can block for good. A child's wait
 * status goes from waitpid into an optional that its owner keeps, and once that is filled the pid
 * is not waited for again. The destructor relies on this to skip a child already reaped.
 */
#include "harness/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace quarvel::harness {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::filesystem::path& folder,
                           const std::vector<std::string>& environment) {
  pid_ = fork();
  // The parent returns here, also after a failed fork, whose -1 the destructor ignores.
  if (pid_ != 0) return;
  for (const std::string& setting : environment) putenv(strdup(setting.c_str()));
  if (chdir(folder.c_str()) != 0) _exit(126);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0 || status_) return;
  kill(pid_, SIGTERM);
  if (!WaitForExit(std::chrono::seconds(5))) {
    kill(pid_, SIGKILL);
    WaitForExit(std::chrono::seconds(5));
  }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  return WaitForChild(pid_, status_, timeout);
}

std::optional<int> WaitForChild(pid_t pid, std::optional<int>& status,
                                std::chrono::milliseconds timeout) {
  WaitFor(
      [&] {
        int reaped = 0;
        if (!status && waitpid(pid, &reaped, WNOHANG) == pid) status = reaped;
        return status.has_value();
      },
      timeout);
  return status;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Tested before the deadline, so a timeout of zero still gives one try.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace quarvel::harness
