#include "console/runtime/ending.h"

#include <csignal>

namespace quarvel::console {
namespace {

volatile std::sig_atomic_t pending_signal = 0;

}  // namespace

void RequestInterrupt(int signal_number) { pending_signal = signal_number; }

void ThrowIfInterrupted() {
  if (pending_signal != 0) throw Interrupted{pending_signal};
}

}  // namespace quarvel::console
