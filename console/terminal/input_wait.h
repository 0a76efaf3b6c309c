#ifndef QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_
#define QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_

#include <csignal>

#include "console/devices.h"

namespace quarvel::console {

// The signals that end the program, the resize signal and those that stop and continue it,
// held back for as long as this lives, so that one arriving between the last look for an
// interruption (or a redraw) and the wait is kept for the wait to let through (see
// WaitForInput).
class WakingSignalsHeld {
 public:
  explicit WakingSignalsHeld(const sigset_t& ending_signals);
  ~WakingSignalsHeld();
  WakingSignalsHeld(const WakingSignalsHeld&) = delete;
  WakingSignalsHeld& operator=(const WakingSignalsHeld&) = delete;
  const sigset_t& previous_mask() const { return previous_; }

 private:
  sigset_t previous_;
};

// Input (or a signal) came, the wait passed without any, or the other side has closed.
enum class InputWait { kReady, kTimedOut, kHungUp };

// Sleeps until `fd` has input, `wait` passes or a held signal arrives. Called only once
// nothing could be read: an answer that is not input is a hang-up.
InputWait WaitForInput(int fd, Nanoseconds wait, const WakingSignalsHeld& held);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_
