#include "console/startup/interrupt.h"

#include <csignal>
#include <initializer_list>

namespace quarvel::console {
namespace {

volatile std::sig_atomic_t pending_signal = 0;

void NoteSignal(int signal_number) { pending_signal = signal_number; }

}  // namespace

void InstallInterruptHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a signal should cut a sleep or a wait for input short.
  action.sa_flags = 0;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

void RequestInterrupt(int signal_number) { pending_signal = signal_number; }

void ThrowIfInterrupted() {
  if (pending_signal != 0) throw Interrupted{pending_signal};
}

}  // namespace quarvel::console
