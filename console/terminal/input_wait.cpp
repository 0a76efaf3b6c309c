#include "console/terminal/input_wait.h"

#include <poll.h>
#include <pthread.h>

#include <chrono>
#include <ctime>

namespace quarvel::console {

WakingSignalsHeld::WakingSignalsHeld(const sigset_t& ending_signals) {
  sigset_t held = ending_signals;
  sigaddset(&held, SIGWINCH);
  sigaddset(&held, SIGTSTP);
  sigaddset(&held, SIGCONT);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

WakingSignalsHeld::~WakingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

InputWait WaitForInput(int fd, Nanoseconds wait, const WakingSignalsHeld& held) {
  pollfd input{fd, POLLIN, 0};
  const auto seconds = std::chrono::floor<std::chrono::seconds>(wait);
  const timespec timeout{.tv_sec = static_cast<time_t>(seconds.count()),
                         .tv_nsec = static_cast<long>((wait - seconds).count())};
  const int answer = ppoll(&input, 1, &timeout, &held.previous_mask());
  if (answer == 0) return InputWait::kTimedOut;
  const bool hung_up = answer > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  return hung_up ? InputWait::kHungUp : InputWait::kReady;
}

}  // namespace quarvel::console
