// A signal that ends the program, arriving while the terminal's key read is between its look
// for an interruption and its sleep on input, is held back until the sleep, which it then
// cuts short: the program ends at once instead of after the longest sleep.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "console/runtime/ending.h"
#include "console/startup/signal_handlers.h"
#include "console/terminal/input_wait.h"

namespace quarvel::console {
namespace {

// What a child process found for one signal.
enum Finding {
  kWokeTheWait = 0,
  kNotEnding,        // the start-up's handlers leave it alone
  kHandledTooEarly,  // it got through before the wait
  kWaitNotCutShort,  // the wait slept on
  kOtherInterruption,
};

Finding Check(int signal_number) {
  InstallInterruptHandlers();
  InstallQuitHandler();
  struct sigaction action {};
  sigaction(signal_number, nullptr, &action);
  if (action.sa_handler != RequestInterrupt) return kNotEnding;
  int never_ready[2];
  if (pipe(never_ready) != 0) return kWaitNotCutShort;
  const WakingSignalsHeld held(EndingSignals());
  raise(signal_number);
  try {
    ThrowIfInterrupted();
  } catch (const Interrupted&) {
    return kHandledTooEarly;
  }
  WaitForInput(never_ready[0], std::chrono::seconds(2), held);
  try {
    ThrowIfInterrupted();
  } catch (const Interrupted& interrupted) {
    return interrupted.signal_number == signal_number ? kWokeTheWait : kOtherInterruption;
  }
  return kWaitNotCutShort;
}

TEST(EndingSignals, EachOneIsHeldBackForTheWaitForInputAndWakesIt) {
  int ending = 0;
  for (int signal_number = 1; signal_number <= SIGRTMAX; ++signal_number) {
    if (signal_number == SIGKILL || signal_number == SIGSTOP) continue;
    // The interruption, once requested, stays for the process: each signal in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(Check(signal_number));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal_number;
    if (WEXITSTATUS(status) == kNotEnding) continue;
    ++ending;
    EXPECT_EQ(WEXITSTATUS(status), kWokeTheWait) << "signal " << signal_number;
  }
  EXPECT_GT(ending, 0) << "the start-up's handlers end the program on some signals";
}

}  // namespace
}  // namespace quarvel::console
