#include "console/terminal/terminal_rescue.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "console/runtime/signal_wake.h"

namespace quarvel::console {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// A sequence kept where a signal handler can read it without allocating.
struct Sequence {
  std::array<char, 256> bytes{};
  size_t length = 0;

  void Keep(std::string_view sequence) {
    length = std::min(sequence.size(), bytes.size());
    std::copy_n(sequence.data(), length, bytes.data());  // an empty one may have no data
  }
  void Send() const {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, bytes.data(), length);
  }
};

struct Rescue {
  volatile std::sig_atomic_t armed = 0;
  termios shell_modes{};
  termios program_modes{};
  Sequence leave;
  Sequence enter;
};
Rescue rescue;
volatile std::sig_atomic_t redraw_requested = 0;
std::array<struct sigaction, NSIG> before_faults{};
bool handlers_installed = false;

void GiveBack() {
  tcsetattr(STDIN_FILENO, TCSANOW, &rescue.shell_modes);
  rescue.leave.Send();
}

// The handling from before follows: a fault happens again once this returns, a signal sent
// by kill or raise is sent again.
void OnFault(int signal_number, siginfo_t* info, void*) {
  if (rescue.armed) {
    rescue.armed = 0;
    GiveBack();
  }
  sigaction(signal_number, &before_faults[signal_number], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

void OnStop(int);

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, nullptr);
}

// Stops the process as the signal's default would, with the terminal given back first.
void OnStop(int) {
  const int saved_errno = errno;
  if (rescue.armed) GiveBack();
  Handle(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t before;
  raise(SIGTSTP);  // held back while this handler runs: it stops the process once let through
  sigprocmask(SIG_UNBLOCK, &stop, &before);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  Handle(SIGTSTP, OnStop);
  errno = saved_errno;
}

void OnContinue(int) {
  if (!rescue.armed) return;
  const int saved_errno = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &rescue.program_modes);
  rescue.enter.Send();
  redraw_requested = 1;
  errno = saved_errno;
  WakeFromSignal();
}

void InstallHandlers() {
  for (int signal_number : kFaultSignals) {
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(signal_number, &action, &before_faults[signal_number]);
  }
  Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
  handlers_installed = true;
}

}  // namespace

void ArmTerminalRescue(const TerminalTakeOver& take_over) {
  rescue.armed = 0;
  rescue.shell_modes = take_over.shell_modes;
  rescue.program_modes = take_over.program_modes;
  rescue.leave.Keep(take_over.leave);
  rescue.enter.Keep(take_over.enter);
  if (!handlers_installed) InstallHandlers();
  rescue.armed = 1;
}

void DisarmTerminalRescue() { rescue.armed = 0; }

bool TakeRedrawRequest() {
  if (!redraw_requested) return false;
  redraw_requested = 0;
  return true;
}

}  // namespace quarvel::console
