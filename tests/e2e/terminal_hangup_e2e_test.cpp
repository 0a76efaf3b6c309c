// A terminal that goes away while a program waits for a key ends the program as a hang-up,
// even when the SIGHUP itself never arrives (it is blocked here to show that).
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

using std::chrono_literals::operator""ms;

TEST(TerminalHangUp, ClosingTheTerminalEndsAWaitingProgram) {
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sigset_t hangup;
    sigemptyset(&hangup);
    sigaddset(&hangup, SIGHUP);
    sigprocmask(SIG_BLOCK, &hangup, nullptr);
    setenv("TERM", "xterm-256color", 1);
    setenv("QUARVEL_SOUND", "off", 1);
    const std::string program = std::string(QUARVEL_BUILD_DIR) + "/bin/HUBSTART";
    execl(program.c_str(), "HUBSTART", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Let the menu come up and wait for a key, reading what it draws.
  const auto until = std::chrono::steady_clock::now() + 1000ms;
  char buffer[4096];
  while (std::chrono::steady_clock::now() < until) {
    pollfd output{master, POLLIN, 0};
    if (poll(&output, 1, 50) > 0 && read(master, buffer, sizeof buffer) <= 0) break;
  }
  close(master);

  int status = 0;
  pid_t ended = 0;
  for (int tries = 0; tries < 100 && ended == 0; ++tries) {
    ended = waitpid(pid, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(20ms);
  }
  if (ended == 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
  ASSERT_EQ(ended, pid) << "the program kept running without its terminal";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

}  // namespace
