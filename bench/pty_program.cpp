/*
 * Starts a program on a pseudo-terminal and keeps the master end, through which the bench types
 * keys and reads what the program draws. WaitFor, Drain and Settle differ in when they stop; they
 * all read through ReadSome, which feeds the screen, counts the bytes and stamps the time of the
 * last output. Output is taken in only while one of them runs, so a child that writes much blocks
 * once the terminal's buffer is full. Processor time and peak memory come from the child's /proc
 * entries and must be read while it is still running; the destructor kills and reaps it.
 */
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
#include <string>
#include <vector>

namespace quarvel::bench {

namespace {

// The child's environment: the bench's own with TERM and `extra` set over it.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  auto set = [&entries](const std::string& entry) {
    // The name keeps its '=', so "TERM=" replaces an inherited TERM but leaves TERMINFO alone.
    // Entries must contain a '=': without one the name is empty and matches every entry.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(entries, [&name](const std::string& e) { return e.starts_with(name); });
    entries.push_back(entry);
  };
  set("TERM=xterm-256color");
  for (const std::string& entry : extra) set(entry);
  return entries;
}

// The pointers lead into `texts`, which must outlive them and stay unchanged; execve needs the
// closing null.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

PtyProgram::PtyProgram(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder,
                       const std::vector<std::string>& environment) {
  // Everything the child needs is made before the fork: other threads of the bench may hold
  // the allocator's lock at that moment, and the child only changes folder and executes.
  std::vector<std::string> argument_texts{program.string()};
  argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment_texts = ChildEnvironment(environment);
  const std::vector<char*> argv = Pointers(argument_texts);
  const std::vector<char*> envp = Pointers(environment_texts);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  started_ = Clock::now();
  last_output_ = started_;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // _exit, not exit: the child must not flush the stdio buffers or run the exit handlers it
    // copied from the bench.
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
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
  // On Linux, reading the master fails with EIO once the child's side is closed; that counts as no
  // output, as a timeout does.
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
    // Each piece of output starts the quiet time anew: with `quiet` at 300 ms and output at 0, 200
    // and 450 ms, this returns at about 750 ms.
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

double PtyProgram::CpuPercentOver(std::chrono::milliseconds span) {
  const double before = CpuSeconds();
  Drain(span);
  // 0.05 s of processor time over a span of 5 s gives 1; several busy threads can pass 100.
  return (CpuSeconds() - before) / std::chrono::duration<double>(span).count() * 100;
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
  // A process that has ended but is not yet reaped has a status file without memory lines, which
  // leads here.
  return -1;
}

}  // namespace quarvel::bench
