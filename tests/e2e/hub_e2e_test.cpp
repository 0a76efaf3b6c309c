/*
 * Runs HUBSTART in tmux sessions and checks what a user meets: the drawn menu, the answers to keys
 * and resizing, and the state in which the terminal is left. The program draws in its own process,
 * so the tests wait for a text or for the exit before they compare rows, cursor, tmux variables or
 * exit status. Rows and columns count from 1.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

// HUBSTART copied into a fresh folder, next to a stand-in tunequiz and nothing else.
class HubE2eTest : public ::testing::Test {
 protected:
  HubE2eTest() {
    fs::copy_file(TmuxSession::Program("HUBSTART"), folder_ / "HUBSTART");
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // it is made executable and run.
    std::ofstream(folder_ / "tunequiz") << "#!/bin/sh\necho stand-in tunequiz started\n";
    fs::permissions(folder_ / "tunequiz", fs::perms::owner_all);
  }
  // The short PATH keeps programs installed elsewhere by the developer out of the test, so letmix2
  // stays missing.
  TmuxSession Start(int width = 80, int height = 25) {
    return TmuxSession({.command = {(folder_ / "HUBSTART").string()},
                        .environment = {{"PATH", "/usr/bin:/bin"}},
                        .working_folder = folder_,
                        .width = width,
                        .height = height});
  }

  TempFolder temp_;
  // Bound to the path inside temp_, so it must be declared after it: members are initialised in
  // order of declaration.
  const fs::path& folder_ = temp_.path();
};

// The 32 spaces are 16 double-width cells, so the title starts in cell 17 of 40. Trailing blanks
// are not captured, hence no padding on the right.
const std::string kTitle = std::string(32, ' ') + Doubled("Quarvel");

TEST_F(HubE2eTest, ShowsDoubledCellsInPcColours) {
  TmuxSession hub = Start();
  ASSERT_TRUE(hub.WaitForText(Doubled("Choose a program"))) << hub.Capture();
  EXPECT_EQ(hub.Row(2), kTitle);
  EXPECT_EQ(hub.Row(9), std::string(10, ' ') + Doubled("1   viewreel  show editor"));
  // The title band is brown (CGA 0xAA5500, xterm 130) behind light blue.
  const std::string escapes = hub.CaptureWithEscapes();
  EXPECT_NE(escapes.find("48;5;130"), std::string::npos) << escapes;
  // tmux reports 0 here when the cursor is hidden.
  EXPECT_EQ(hub.Query("#{cursor_flag}"), "0");
}

TEST_F(HubE2eTest, RefusesWrongKeysAndMissingProgramsThenStartsOne) {
  TmuxSession hub = Start();
  ASSERT_TRUE(hub.WaitForText(Doubled("Press 1, 2, 3 or Esc")));
  const std::string menu = hub.Capture();
  // Keys are read in order, so the message for 3 also proves that these three neither ended the
  // menu nor started a program.
  hub.SendKeys({"x", "Enter", "Up"});
  hub.SendKeys({"3"});
  ASSERT_TRUE(hub.WaitForText(Doubled("letmix2 is not installed"))) << hub.Capture();
  EXPECT_FALSE(hub.Ended());
  EXPECT_EQ(hub.Row(2), kTitle);
  hub.SendKeys({"2"});
  ASSERT_TRUE(hub.WaitForText("stand-in tunequiz started")) << hub.Capture();
  ASSERT_TRUE(hub.WaitForExit());
  EXPECT_EQ(hub.ExitStatus(), 0);
}

TEST_F(HubE2eTest, EscLeavesTheLastScreenAndThePromptBelowIt) {
  // One row more than the 25 of the screen leaves row 26 free for the prompt.
  TmuxSession hub = Start(80, 26);
  ASSERT_TRUE(hub.WaitForText(Doubled("Press 1, 2, 3 or Esc")));
  hub.SendKeys({"Escape"});
  ASSERT_TRUE(hub.WaitForExit(1000ms));  // Esc answers without a long escape delay
  EXPECT_EQ(hub.ExitStatus(), 0);
  // 0 means the terminal is back on its normal screen, so the rows read below are those that stay
  // after the exit.
  EXPECT_EQ(hub.Query("#{alternate_on}"), "0");
  EXPECT_EQ(hub.Row(2), kTitle);
  EXPECT_EQ(hub.Row(21), std::string(20, ' ') + Doubled("Press 1, 2, 3 or Esc"));
  // The whole screen is left, its blank rows too; the shell carries on below it.
  EXPECT_EQ(hub.Cursor(), std::make_pair(26, 1));
  EXPECT_EQ(hub.CaptureWithEscapes().find("\x1b[5m"), std::string::npos);
}

TEST_F(HubE2eTest, SmallTerminalShowsANoticeUntilItGrows) {
  TmuxSession hub = Start(60, 20);
  ASSERT_TRUE(hub.WaitForText("The terminal is 60 x 20; please make it at least 80 x 25."))
      << hub.Capture();
  EXPECT_EQ(hub.Row(1), "The terminal is 60 x 20; please make it at least 80 x 25.");
  hub.Resize(100, 30);
  // Centred: (30 - 25) / 2 rows and (100 - 80) / 2 columns around it.
  ASSERT_TRUE(hub.WaitForText(Doubled("Choose a program"))) << hub.Capture();
  // Two rows down, from row 2 to row 4, and ten columns further in.
  EXPECT_EQ(hub.Row(4), std::string(10, ' ') + kTitle);
  // One row too few is enough to bring the notice back, though the width still fits.
  hub.Resize(80, 24);
  ASSERT_TRUE(hub.WaitForText("The terminal is 80 x 24; please make it at least 80 x 25."))
      << hub.Capture();
  // Too narrow for one line: split after its first clause.
  hub.Resize(40, 24);
  // The whole notice has 57 characters, which fit in 60 columns but not in 40; its halves have 24
  // and 32.
  ASSERT_TRUE(hub.WaitForText("The terminal is 40 x 24;\nplease make it at least 80 x 25."))
      << hub.Capture();
  hub.Resize(80, 25);
  ASSERT_TRUE(hub.WaitForText(Doubled("Choose a program"))) << hub.Capture();
  EXPECT_EQ(hub.Row(2), kTitle);
}

// Keys typed while the notice hides the menu would start a program or end the menu unseen.
TEST_F(HubE2eTest, KeysTypedBehindTheNoticeAreDropped) {
  TmuxSession hub = Start(60, 20);
  ASSERT_TRUE(hub.WaitForText("please make it at least 80 x 25.")) << hub.Capture();
  hub.SendKeys({"2", "Escape"});
  EXPECT_FALSE(hub.WaitForExit(1000ms)) << hub.Capture();
  hub.Resize(80, 25);
  ASSERT_TRUE(hub.WaitForText(Doubled("Choose a program"))) << hub.Capture();
  hub.SendKeys({"2"});
  EXPECT_TRUE(hub.WaitForText("stand-in tunequiz started")) << hub.Capture();
}

TEST_F(HubE2eTest, ControlCEndsTheProgramBehindTheNotice) {
  TmuxSession hub = Start(60, 20);
  ASSERT_TRUE(hub.WaitForText("please make it at least 80 x 25.")) << hub.Capture();
  hub.SendKeys({"C-c"});
  ASSERT_TRUE(hub.WaitForExit()) << hub.Capture();
  // 128 + 2 = 130, the status by which shells report an end by SIGINT.
  EXPECT_EQ(hub.ExitStatus(), 128 + SIGINT);
}

TEST_F(HubE2eTest, TerminalThatCannotMoveItsCursorIsRefusedInOneLine) {
  // Built without Start, since this case needs its own TERM.
  TmuxSession hub({.command = {(folder_ / "HUBSTART").string()},
                   .environment = {{"TERM", "dumb"}},
                   .working_folder = folder_});
  ASSERT_TRUE(hub.WaitForExit()) << hub.Capture();
  EXPECT_EQ(hub.ExitStatus(), 1);
  EXPECT_EQ(hub.Row(1), "HUBSTART: terminal \"dumb\": cannot be used: it cannot move the cursor");
}

TEST_F(HubE2eTest, InterruptionsRestoreTheTerminal) {
  struct Case {
    const char* name;
    int signal_number;
  };
  // Each signal ends the program, so every round needs a new session; the expected statuses are
  // 130, 143 and 129.
  for (const Case c : {Case{"Ctrl-C", SIGINT}, Case{"SIGTERM", SIGTERM}, Case{"SIGHUP", SIGHUP}}) {
    TmuxSession hub = Start(80, 26);
    ASSERT_TRUE(hub.WaitForText(Doubled("Press 1, 2, 3 or Esc"))) << c.name;
    // Ctrl-C is typed, to cover the way through the terminal; the other two signals go straight to
    // the process.
    if (c.signal_number == SIGINT) {
      hub.SendKeys({"C-c"});
    } else {
      kill(hub.ProgramPid(), c.signal_number);
    }
    ASSERT_TRUE(hub.WaitForExit()) << c.name;
    EXPECT_EQ(hub.ExitStatus(), 128 + c.signal_number) << c.name;
    EXPECT_EQ(hub.Query("#{alternate_on}"), "0") << c.name;
    EXPECT_EQ(hub.Row(2), kTitle) << c.name;
  }
}

}  // namespace
}  // namespace quarvel::e2e
