/*
 * Sleeps on an epoll set that holds the input descriptor and, where there is one, the signal wake
 * descriptor, and tells the caller whether something came, the time ran out or the input hung up.
 * WakeOnResize puts OnResize in front of the SIGWINCH handler in place, so that a resize ends the
 * sleep too.
 */
#include "console/terminal/input_wait.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>

#include "console/runtime/ending.h"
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

[[noreturn]] void CannotWait() {
  throw PlatformError{std::string("terminal: cannot wait for input: ") + std::strerror(errno)};
}

void Watch(int watched, int fd) {
  epoll_event event{.events = EPOLLIN, .data = {.fd = fd}};
  if (epoll_ctl(watched, EPOLL_CTL_ADD, fd, &event) != 0) CannotWait();
}

// Whole milliseconds, rounded up: a wait never ends before its time.
int Milliseconds(Nanoseconds wait) {
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
}

}  // namespace

InputWaiter::InputWaiter(int fd) : fd_(fd), watched_(epoll_create1(EPOLL_CLOEXEC)) {
  if (watched_ < 0) CannotWait();
  try {
    Watch(watched_, fd);
    const int wake = SignalWakeDescriptor();
    if (wake >= 0) Watch(watched_, wake);
  } catch (...) {
    // The destructor does not run for a constructor that throws.
    close(watched_);
    throw;
  }
}

InputWaiter::~InputWaiter() { close(watched_); }

InputWait InputWaiter::Wait(Nanoseconds wait) {
  epoll_event events[2];
  // A signal that interrupts the sleep gives -1: the loop is skipped and the answer is kReady, not
  // a hang-up.
  const int answer = epoll_wait(watched_, events, 2, Milliseconds(wait));
  if (answer == 0) return InputWait::kTimedOut;
  bool hung_up = false;
  for (int i = 0; i < answer; ++i) {
    if (events[i].data.fd == fd_) {
      hung_up = (events[i].events & (EPOLLHUP | EPOLLERR)) != 0;
    } else {
      TakeSignalWakes();
    }
  }
  return hung_up ? InputWait::kHungUp : InputWait::kReady;
}

void WakeOnResize() {
  struct sigaction current {};
  sigaction(SIGWINCH, nullptr, &current);
  // Saving OnResize as the handler from before would make it call itself without end.
  if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnResize) return;
  // Saved before the new handler goes in, as a resize may come right after.
  resize_before = current;
  struct sigaction action = current;
  action.sa_sigaction = OnResize;
  action.sa_flags = current.sa_flags | SA_SIGINFO;
  sigaction(SIGWINCH, &action, nullptr);
}

}  // namespace quarvel::console
