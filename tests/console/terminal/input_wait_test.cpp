// The terminal's wait for input tells input from a hang-up, and wakes for what its signals
// bring: a resize (after the handler that notes the new size) and a continue after a stop from
// outside (which asks for the whole screen again).
#include "console/terminal/input_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "console/terminal/terminal_rescue.h"

namespace quarvel::console {
namespace {

using std::chrono_literals::operator""s;

volatile std::sig_atomic_t resizes_noted = 0;
void NoteResize(int) { resizes_noted = resizes_noted + 1; }

// A descriptor with no input ever.
int NeverReady() {
  static int ends[2] = {-1, -1};
  if (ends[0] < 0 && pipe(ends) != 0) return -1;
  return ends[0];
}

TEST(InputWait, SaysWhetherInputCameOrTheOtherSideClosed) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  InputWaiter input(ends[0]);
  EXPECT_EQ(input.Wait(std::chrono::milliseconds(10)), InputWait::kTimedOut);
  ASSERT_EQ(write(ends[1], "k", 1), 1);
  EXPECT_EQ(input.Wait(5s), InputWait::kReady);
  close(ends[1]);
  char key = 0;
  ASSERT_EQ(read(ends[0], &key, 1), 1);
  EXPECT_EQ(input.Wait(5s), InputWait::kHungUp);
  close(ends[0]);
}

TEST(InputWait, AResizeJustBeforeTheWaitWakesItAfterTheHandlerBefore) {
  struct sigaction before {};
  sigaction(SIGWINCH, nullptr, &before);
  struct sigaction noting {};
  noting.sa_handler = NoteResize;
  sigaction(SIGWINCH, &noting, nullptr);
  InputWaiter input(NeverReady());
  WakeOnResize();
  WakeOnResize();  // once in place, not wrapped around itself
  resizes_noted = 0;
  raise(SIGWINCH);
  EXPECT_EQ(resizes_noted, 1);
  EXPECT_EQ(input.Wait(5s), InputWait::kReady);
  EXPECT_EQ(input.Wait(std::chrono::milliseconds(10)), InputWait::kTimedOut)
      << "the wake was taken with the wait it woke";
  sigaction(SIGWINCH, &before, nullptr);
}

// Stopped from outside during the wait and continued: the wait wakes and the screen is asked
// for again. In a child, whose terminal is /dev/null: the rescue sets its modes.
TEST(InputWait, AContinueAfterAStopDuringTheWaitWakesItForARedraw) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own under this process's: a stop to an orphaned group is dropped.
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    ArmTerminalRescue({});
    InputWaiter input(NeverReady());
    [[maybe_unused]] const ssize_t sent = write(ready[1], "r", 1);
    if (input.Wait(10s) != InputWait::kReady) _exit(3);
    _exit(TakeRedrawRequest() ? 0 : 4);
  }
  close(ready[1]);  // a child that ends early is an end of input, not a wait forever
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(kill(child, SIGTSTP), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  ASSERT_EQ(kill(child, SIGCONT), 0);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace quarvel::console
