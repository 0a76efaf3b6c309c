#include "bench/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quarvel::bench {

PtyProgram::PtyProgram(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder,
                       const std::vector<std::string>& environment) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  started_ = Clock::now();
  last_output_ = started_;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool PtyProgram::ReadSome(std::chrono::milliseconds wait) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[8192];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  bytes_read_ += got;
  last_output_ = Clock::now();
  screen_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
  return true;
}

bool PtyProgram::WaitFor(const std::function<bool(const VtScreen&)>& done,
                         std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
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

void PtyProgram::Send(std::string_view bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("write to the pseudo-terminal failed");
  }
}

double PtyProgram::CpuSeconds() const {
  // schedstat's first field is nanoseconds on the processor: finer than clock ticks, and
  // summed over all threads (an audio thread counts too).
  double seconds = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double nanoseconds = 0;
    if (schedstat >> nanoseconds) seconds += nanoseconds / 1e9;
  }
  return seconds;
}

long PtyProgram::PeakMemoryKib() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

}  // namespace quarvel::bench
