#include "console/startup/signal_handlers.h"

#include <unistd.h>

#include <csignal>

#include "console/runtime/ending.h"

namespace quarvel::console {
namespace {

// Signals that end the process by default and come from outside the program: it ends in
// good order at its next wait. (The faults and the stops are the terminal's: see
// terminal_rescue.h.)
constexpr int kOutsideSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGUSR1,   SIGUSR2, SIGALRM, SIGPWR,
                                   SIGVTALRM, SIGPROF, SIGPOLL, SIGSTKFLT, SIGXCPU, SIGXFSZ};

// The outside signals, then the real-time ones, which end the process by default as well.
template <typename Action>
void ForEachOutsideSignal(Action action) {
  for (int signal_number : kOutsideSignals) action(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    action(signal_number);
  }
}

// The kernel also sends SIGXFSZ to a process whose own write goes past its file-size limit
// (a sound library's shared memory, a save): that write fails with "File too large" and is
// reported where it happened. Only a SIGXFSZ sent by another process ends the program.
void RequestInterruptUnlessOwnWrite(int signal_number, siginfo_t* info, void*) {
  if (info != nullptr && info->si_pid == ::getpid()) return;
  RequestInterrupt(signal_number);
}

void RequestInterruptOn(int signal_number) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal should cut a sleep or a wait for input short.
  if (signal_number == SIGXFSZ) {
    action.sa_sigaction = RequestInterruptUnlessOwnWrite;
    action.sa_flags = SA_SIGINFO;
  } else {
    action.sa_handler = RequestInterrupt;
    action.sa_flags = 0;
  }
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void InstallInterruptHandlers() {
  ForEachOutsideSignal(RequestInterruptOn);
  std::signal(SIGPIPE, SIG_IGN);
}

void InstallQuitHandler() { RequestInterruptOn(SIGQUIT); }

void PrepareHandOver() {
  std::signal(SIGQUIT, SIG_IGN);
  std::signal(SIGTSTP, SIG_IGN);
}

}  // namespace quarvel::console
