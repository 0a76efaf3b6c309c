// A signal that ends the program wakes the terminal's wait for input, however it lands: just
// after the wait's last look for an interruption (before its sleep), or during the sleep on
// another thread than the waiting one (a sound library's). The program then ends at once
// instead of after the longest sleep.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "console/runtime/ending.h"
#include "console/runtime/signal_wake.h"
#include "console/startup/signal_handlers.h"
#include "console/terminal/input_wait.h"

namespace quarvel::console {
namespace {

using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

// What a child process found for one signal.
enum Finding {
  kWokeTheWait = 0,
  kNotEnding,  // the start-up's handlers leave it alone
  kNoPipe,
  kWaitNotCutShort,  // the wait slept on
  kNotInterrupted,
  kOtherInterruption,
};

bool Ending(int signal_number) {
  struct sigaction action {};
  sigaction(signal_number, nullptr, &action);
  return action.sa_handler == RequestInterrupt;
}

// The wait for input that never comes, and the interruption it should have been woken for.
Finding WaitWokenBy(int signal_number, const std::function<void()>& deliver) {
  int never_ready[2];
  if (pipe(never_ready) != 0 || SignalWakeDescriptor() < 0) return kNoPipe;
  InputWaiter input(never_ready[0]);
  deliver();
  if (input.Wait(2s) != InputWait::kReady) return kWaitNotCutShort;
  try {
    ThrowIfInterrupted();
  } catch (const Interrupted& interrupted) {
    return interrupted.signal_number == signal_number ? kWokeTheWait : kOtherInterruption;
  }
  return kNotInterrupted;
}

// Each case in a child: an interruption, once requested, stays for the process.
int InChild(const std::function<int()>& check) {
  const pid_t child = fork();
  if (child == 0) _exit(check());
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(EndingSignals, EachOneArrivingJustBeforeTheWaitForInputWakesIt) {
  int ending = 0;
  for (int signal_number = 1; signal_number <= SIGRTMAX; ++signal_number) {
    if (signal_number == SIGKILL || signal_number == SIGSTOP) continue;
    const int finding = InChild([&] {
      InstallInterruptHandlers();
      InstallQuitHandler();
      if (!Ending(signal_number)) return kNotEnding;
      return WaitWokenBy(signal_number, [&] { raise(signal_number); });
    });
    if (finding == kNotEnding) continue;
    ++ending;
    EXPECT_EQ(finding, kWokeTheWait) << "signal " << signal_number;
  }
  EXPECT_GT(ending, 0) << "the start-up's handlers end the program on some signals";
}

TEST(EndingSignals, OneHandledOnAnotherThreadDuringTheWaitWakesIt) {
  const int finding = InChild([] {
    InstallInterruptHandlers();
    std::thread other;
    const Finding found = WaitWokenBy(SIGTERM, [&] {
      other = std::thread([] {
        std::this_thread::sleep_for(100ms);
        raise(SIGTERM);  // handled on this thread: the waiting one is not interrupted by it
      });
    });
    other.join();
    return found;
  });
  EXPECT_EQ(finding, kWokeTheWait);
}

}  // namespace
}  // namespace quarvel::console
