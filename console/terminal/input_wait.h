#ifndef QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_
#define QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_

#include "console/devices.h"

namespace quarvel::console {

// Input (or a signal's wake) came, the wait passed without any, or the other side has closed.
enum class InputWait { kReady, kTimedOut, kHungUp };

// Sleeps until `fd` has input, `wait` passes or a signal handler wakes it (see
// console/runtime/signal_wake.h): an interruption, a resize, a continue. Called only once
// nothing could be read: an answer that is not input is a hang-up.
InputWait WaitForInput(int fd, Nanoseconds wait);

// The resize handler in place (ncurses', which notes the new size for its next read) keeps
// doing that and then wakes the wait, so that the screen is drawn again at once.
void WakeOnResize();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_
