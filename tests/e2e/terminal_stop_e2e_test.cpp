// A program stopped from outside and continued from an interactive shell, as a user's job:
// while it is stopped the shell has the terminal as it was (its modes, the cursor, the
// ordinary screen), and on continuing the program's whole screen is there again.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel" / "samples";

struct StopCase {
  const char* name;
  int signal_number;
  bool terminal_given_back;  // SIGSTOP cannot be caught: the terminal stays as the program had it
};

class TerminalStop : public testing::TestWithParam<StopCase> {
 protected:
  TerminalStop() { fs::copy_file(kSamples / "SAMPLE.shw", folder_.path() / "SAMPLE.shw"); }

  // The editor started from the shell's prompt, as its job in the foreground.
  pid_t StartEditor(TmuxSession& shell) {
    shell.SendText("stty -g > modes.before; sh -c 'echo $$ > editor.pid; exec \"$0\" SAMPLE' " +
                   TmuxSession::Program("viewreel").string() + "\n");
    for (int i = 0; i < 250 && folder_.Read("editor.pid").empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return static_cast<pid_t>(std::stol("0" + folder_.Read("editor.pid")));
  }

  TempFolder folder_;
};

TEST_P(TerminalStop, ShellHasTheTerminalWhileStoppedAndTheScreenComesBack) {
  TmuxSession shell({.command = {"bash", "--norc", "--noprofile", "-i"},
                     .environment = {{"PS1", "$ "}},
                     .working_folder = folder_.path()});
  const pid_t editor = StartEditor(shell);
  ASSERT_GT(editor, 0);
  ASSERT_TRUE(shell.WaitForText("WELCOME")) << shell.Capture();
  shell.SendKeys({"Down", "Down"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string screen = shell.CaptureWithEscapes();
  const std::pair<int, int> cursor = shell.Cursor();

  kill(editor, GetParam().signal_number);
  ASSERT_TRUE(shell.WaitForText("Stopped")) << shell.Capture();
  if (GetParam().terminal_given_back) {
    EXPECT_EQ(shell.Query("#{alternate_on}#{cursor_flag}#{keypad_cursor_flag}#{keypad_flag}"),
              "0100");
    shell.SendText("stty -g > modes.stopped\n");
    ASSERT_TRUE(shell.WaitForText("modes.stopped\n$")) << shell.Capture();
    EXPECT_EQ(folder_.Read("modes.stopped"), folder_.Read("modes.before"));
  }

  shell.SendText("fg\n");
  ASSERT_TRUE(shell.WaitForText("WELCOME")) << shell.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(shell.CaptureWithEscapes(), screen);
  EXPECT_EQ(shell.Cursor(), cursor);
  // Its keys are its own again.
  shell.SendKeys({"Escape"});
  EXPECT_TRUE(shell.WaitForText("Save and leave")) << shell.Capture();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalStop,
                         testing::Values(StopCase{"Tstp", SIGTSTP, true},
                                         StopCase{"Stop", SIGSTOP, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quarvel::e2e
