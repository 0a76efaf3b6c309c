#ifndef QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_
#define QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_

#include "console/devices.h"

namespace quarvel::console {

// Input (or a signal's wake) came, the wait passed without any, or the other side has closed.
enum class InputWait { kReady, kTimedOut, kHungUp };

// Waits for input on one descriptor, or for a signal handler's wake (see
// console/runtime/signal_wake.h): an interruption, a resize, a continue. Both are watched
// from an epoll set made once, so that a sleep with nothing coming costs what a timer's does;
// a poll would look the terminal over anew at every sleep.
class InputWaiter {
 public:
  // A PlatformError when `fd` cannot be watched.
  explicit InputWaiter(int fd);
  ~InputWaiter();
  InputWaiter(const InputWaiter&) = delete;
  InputWaiter& operator=(const InputWaiter&) = delete;

  // Sleeps until input comes, `wait` passes (at least that long) or a signal wakes it.
  // Called only once nothing could be read: an answer that is not input is a hang-up.
  InputWait Wait(Nanoseconds wait);

 private:
  int fd_;
  int watched_;  // the epoll set
};

// The resize handler in place (ncurses', which notes the new size for its next read) keeps
// doing that and then wakes the wait, so that the screen is drawn again at once.
void WakeOnResize();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_INPUT_WAIT_H_
