#include "console/startup/interrupt.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace quarvel::console {
namespace {

// Signals that end the process by default and arrive from outside the program: it can end
// in good order at its next wait.
constexpr int kOutsideSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGUSR1,   SIGUSR2, SIGALRM, SIGPWR,
                                   SIGVTALRM, SIGPROF, SIGPOLL, SIGSTKFLT, SIGXCPU, SIGXFSZ};
// Faults of the program itself: no wait will come.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

volatile std::sig_atomic_t pending_signal = 0;

struct TerminalRescue {
  volatile std::sig_atomic_t armed = 0;
  termios modes{};
  std::array<char, 128> reset{};
  size_t reset_length = 0;
};
TerminalRescue rescue;
std::array<struct sigaction, NSIG> before_faults{};

void NoteSignal(int signal_number) { pending_signal = signal_number; }

// Only what is safe in a signal handler: the terminal's modes and one write.
void RescueTerminal() {
  if (!rescue.armed) return;
  rescue.armed = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &rescue.modes);
  [[maybe_unused]] const ssize_t written =
      write(STDOUT_FILENO, rescue.reset.data(), rescue.reset_length);
}

// The fault's own handling (the default, or a checker's report) follows: a fault happens
// again once this returns, a signal sent by kill is sent again.
void OnFault(int signal_number, siginfo_t* info, void*) {
  RescueTerminal();
  sigaction(signal_number, &before_faults[signal_number], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

void Install(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal should cut a sleep or a wait for input short.
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void InstallInterruptHandlers() {
  for (int signal_number : kOutsideSignals) Install(signal_number, NoteSignal);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    Install(signal_number, NoteSignal);
  }
  for (int signal_number : kFaultSignals) {
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO;
    sigaction(signal_number, &action, &before_faults[signal_number]);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

void InstallQuitHandler() { Install(SIGQUIT, NoteSignal); }

void PrepareHandOver() {
  std::signal(SIGQUIT, SIG_IGN);
  std::signal(SIGTSTP, SIG_IGN);
}

void RequestInterrupt(int signal_number) { pending_signal = signal_number; }

void ThrowIfInterrupted() {
  if (pending_signal != 0) throw Interrupted{pending_signal};
}

void SetTerminalRescue(const termios& modes, std::string_view reset_sequence) {
  rescue.armed = 0;
  rescue.modes = modes;
  rescue.reset_length = std::min(reset_sequence.size(), rescue.reset.size());
  std::memcpy(rescue.reset.data(), reset_sequence.data(), rescue.reset_length);
  rescue.armed = 1;
}

void CancelTerminalRescue() { rescue.armed = 0; }

}  // namespace quarvel::console
