#include "console/startup/signal_handlers.h"

#include <unistd.h>

#include <csignal>

#include "console/ending.h"

namespace quarvel::console {
namespace {

// Signals that end the process by default and come from outside the program: it ends in
// good order at its next wait. (The faults are the terminal's, see fault_rescue.h.)
constexpr int kOutsideSignals[] = {SIGINT, SIGTERM,   SIGHUP,  SIGUSR1, SIGUSR2,   SIGALRM,
                                   SIGPWR, SIGVTALRM, SIGPROF, SIGPOLL, SIGSTKFLT, SIGXCPU};

void RequestInterruptOn(int signal_number) {
  struct sigaction action {};
  action.sa_handler = RequestInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal should cut a sleep or a wait for input short.
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

// The kernel sends SIGXFSZ to a process whose own write goes past its file-size limit (the
// sound library's shared memory, a save): that write fails with "File too large" and is
// reported where it happened. Only a SIGXFSZ sent by another process ends the program.
void OnFileSizeSignal(int signal_number, siginfo_t* info, void*) {
  if (info != nullptr && info->si_pid == ::getpid()) return;
  RequestInterrupt(signal_number);
}

void RequestInterruptOnOutsideFileSizeSignal() {
  struct sigaction action {};
  action.sa_sigaction = OnFileSizeSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace

void InstallInterruptHandlers() {
  for (int signal_number : kOutsideSignals) RequestInterruptOn(signal_number);
  RequestInterruptOnOutsideFileSizeSignal();
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    RequestInterruptOn(signal_number);
  }
  std::signal(SIGPIPE, SIG_IGN);
}

void InstallQuitHandler() { RequestInterruptOn(SIGQUIT); }

void PrepareHandOver() {
  std::signal(SIGQUIT, SIG_IGN);
  std::signal(SIGTSTP, SIG_IGN);
}

}  // namespace quarvel::console
