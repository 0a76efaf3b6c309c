#include "console/terminal/input_wait.h"

#include <poll.h>

#include <chrono>
#include <csignal>
#include <ctime>

#include "console/runtime/signal_wake.h"

namespace quarvel::console {
namespace {

struct sigaction resize_before {};

void OnResize(int signal_number, siginfo_t* info, void* context) {
  if (resize_before.sa_flags & SA_SIGINFO) {
    resize_before.sa_sigaction(signal_number, info, context);
  } else if (resize_before.sa_handler != SIG_DFL && resize_before.sa_handler != SIG_IGN) {
    resize_before.sa_handler(signal_number);
  }
  WakeFromSignal();
}

}  // namespace

InputWait WaitForInput(int fd, Nanoseconds wait) {
  pollfd watched[] = {{fd, POLLIN, 0}, {SignalWakeDescriptor(), POLLIN, 0}};
  const auto seconds = std::chrono::floor<std::chrono::seconds>(wait);
  const timespec timeout{.tv_sec = static_cast<time_t>(seconds.count()),
                         .tv_nsec = static_cast<long>((wait - seconds).count())};
  // No signal mask: the handlers' wake, not the interrupted call, says that one came.
  const int answer = ppoll(watched, 2, &timeout, nullptr);
  if (answer == 0) return InputWait::kTimedOut;
  if (watched[1].revents & POLLIN) TakeSignalWakes();
  const bool hung_up = answer > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  return hung_up ? InputWait::kHungUp : InputWait::kReady;
}

void WakeOnResize() {
  struct sigaction current {};
  sigaction(SIGWINCH, nullptr, &current);
  if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnResize) return;
  resize_before = current;
  struct sigaction action = current;
  action.sa_sigaction = OnResize;
  action.sa_flags = current.sa_flags | SA_SIGINFO;
  sigaction(SIGWINCH, &action, nullptr);
}

}  // namespace quarvel::console
