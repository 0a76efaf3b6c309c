#include "console/startup/signal_handlers.h"

#include <csignal>

#include "console/ending.h"

namespace quarvel::console {
namespace {

// Signals that end the process by default and come from outside the program: it ends in
// good order at its next wait. (The faults are the terminal's, see fault_rescue.h.)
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

void RequestInterruptOn(int signal_number) {
  struct sigaction action {};
  action.sa_handler = RequestInterrupt;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal should cut a sleep or a wait for input short.
  action.sa_flags = 0;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void InstallInterruptHandlers() {
  ForEachOutsideSignal(RequestInterruptOn);
  std::signal(SIGPIPE, SIG_IGN);
}

sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  ForEachOutsideSignal([&](int signal_number) { sigaddset(&signals, signal_number); });
  sigaddset(&signals, SIGQUIT);
  return signals;
}

void InstallQuitHandler() { RequestInterruptOn(SIGQUIT); }

void PrepareHandOver() {
  std::signal(SIGQUIT, SIG_IGN);
  std::signal(SIGTSTP, SIG_IGN);
}

}  // namespace quarvel::console
