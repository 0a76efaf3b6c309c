/*
 * Starts a program on a new pseudo-terminal and talks to it through the master end: Send writes
 * what the program reads as typed, Read collects its output. Arguments and environment are built
 * first as strings, then as pointer arrays into them, and only then comes the fork. The pid and
 * wait status are shared by WaitForExit and the destructor, which kills just a program not yet
 * reaped.
 */
#include "harness/pty_process.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "harness/child_process.h"

namespace quarvel::harness {
namespace {

// The child's environment: this process's own with TERM and `extra` set over it.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  auto set = [&entries](const std::string& entry) {
    // The name keeps its '=', so that setting TERM= removes TERM=dumb but leaves a TERMINFO= entry
    // alone. Each setting needs an '=': without one the name is empty and matches every entry.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(entries, [&name](const std::string& e) { return e.starts_with(name); });
    entries.push_back(entry);
  };
  set("TERM=xterm-256color");
  for (const std::string& entry : extra) set(entry);
  return entries;
}

// The pointers lead into `texts`, which must stay alive and unchanged until execve; the null after
// the last one is how execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

PtyProcess::PtyProcess(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const std::filesystem::path& folder,
                       const std::vector<std::string>& environment,
                       const std::vector<int>& blocked_signals) {
  // Everything the child needs is made before the fork: another thread may hold the
  // allocator's lock at that moment, and the child only changes folder and executes.
  std::vector<std::string> argument_texts{program.string()};
  argument_texts.insert(argument_texts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment_texts = ChildEnvironment(environment);
  const std::vector<char*> argv = Pointers(argument_texts);
  const std::vector<char*> envp = Pointers(environment_texts);
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal_number : blocked_signals) sigaddset(&blocked, signal_number);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    // The signal mask survives execve, so the program starts with these signals held back.
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0 && !status_) {
    // SIGKILL cannot be caught or blocked, so the wait without a timeout ends.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseTerminal();
}

std::string PtyProcess::Read(std::chrono::milliseconds wait) {
  if (master_ < 0) return "";
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return "";
  char buffer[8192];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : "";
}

void PtyProcess::Send(std::string_view bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("write to the pseudo-terminal failed");
  }
}

void PtyProcess::CloseTerminal() {
  if (master_ >= 0) close(master_);
  // The -1 makes a second call do nothing and Read return "".
  master_ = -1;
}

std::optional<int> PtyProcess::WaitForExit(std::chrono::milliseconds timeout) {
  return WaitForChild(pid_, status_, timeout);
}

}  // namespace quarvel::harness
