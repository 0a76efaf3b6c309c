// A terminal that goes away while a program waits for a key ends the program as a hang-up,
// even when the SIGHUP itself never arrives (it is blocked here to show that).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>

#include "harness/pty_process.h"

namespace {

using std::chrono_literals::operator""ms;

TEST(TerminalHangUp, ClosingTheTerminalEndsAWaitingProgram) {
  quarvel::harness::PtyProcess menu(std::string(QUARVEL_BUILD_DIR) + "/bin/HUBSTART", {}, ".",
                                    {"QUARVEL_SOUND=off"}, {SIGHUP});
  // Let the menu come up and wait for a key, reading what it draws.
  const auto until = std::chrono::steady_clock::now() + 1000ms;
  while (std::chrono::steady_clock::now() < until) menu.Read(50ms);
  menu.CloseTerminal();

  const std::optional<int> status = menu.WaitForExit(2000ms);
  ASSERT_TRUE(status) << "the program kept running without its terminal";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGHUP);
}

}  // namespace
