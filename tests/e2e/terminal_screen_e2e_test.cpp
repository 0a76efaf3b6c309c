// The terminal display as a user meets it: where its cursor stands, how large it takes the
// terminal to be, what it says of a terminal it cannot use, and keys typed far ahead.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "harness/temp_folder.h"
#include "tests/e2e/tmux_session.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel" / "samples";

TmuxSession SampleShow(int width, int height) {
  return TmuxSession({.command = {TmuxSession::Program("viewreel").string(), "SAMPLE"},
                      .working_folder = kSamples,
                      .width = width,
                      .height = height});
}

// The editor writes video memory directly and leaves the program's cursor at row 1,
// column 1, shown; the terminal's cursor must stand there after every update, not behind the
// last cell drawn.
TEST(TerminalScreen, CursorStandsWhereTheProgramsCursorIs) {
  TmuxSession session = SampleShow(80, 25);
  ASSERT_TRUE(session.WaitForText("WELCOME")) << session.Capture();
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  session.SendText("ABC");
  ASSERT_TRUE(session.WaitForText("Name: ABC_")) << session.Capture();
  EXPECT_EQ(session.Cursor(), std::make_pair(1, 1));
  EXPECT_EQ(session.Query("#{cursor_flag}"), "1");
  // Centred in a larger terminal: (31 - 25) / 2 rows and (100 - 80) / 2 columns before it.
  session.Resize(100, 31);
  ASSERT_TRUE(session.WaitForText(std::string(13, ' ') + "Arrows PgUp")) << session.Capture();
  EXPECT_EQ(session.Cursor(), std::make_pair(4, 11));
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Arrows PgUp")) << session.Capture();
  EXPECT_EQ(session.Cursor(), std::make_pair(4, 11));
}

// A shell's exported COLUMNS and LINES say nothing of this terminal.
TEST(TerminalScreen, SizeComesFromTheTerminalNotTheEnvironment) {
  TmuxSession session({.command = {TmuxSession::Program("viewreel").string(), "SAMPLE"},
                       .environment = {{"COLUMNS", "200"}, {"LINES", "60"}},
                       .working_folder = kSamples});
  ASSERT_TRUE(session.WaitForText("WELCOME")) << session.Capture();
  EXPECT_TRUE(session.Row(1).starts_with(" \u2554\u2550 SAMPLE.SHW")) << session.Capture();
  EXPECT_TRUE(session.Row(25).starts_with("      Ins insert an entry")) << session.Capture();
  session.Resize(100, 30);
  ASSERT_TRUE(session.WaitForText(std::string(11, ' ') + "\u2554\u2550 SAMPLE.SHW"))
      << session.Capture();
  EXPECT_TRUE(session.Row(3).starts_with(std::string(11, ' ') + "\u2554")) << session.Capture();
}

struct TermCase {
  const char* setting;  // the shell's words that set TERM for the program
  const char* report;
};

class UnusableTerminal : public testing::TestWithParam<TermCase> {};

TEST_P(UnusableTerminal, SaysWhichTerminalAndWhy) {
  const fs::path probe = fs::path(QUARVEL_BUILD_DIR) / "tests" / "run_main_probe";
  TmuxSession session(
      {.command = {"sh", "-c",
                   std::string(GetParam().setting) + " exec '" + probe.string() + "' keys"}});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 1);
  EXPECT_EQ(session.Row(1), GetParam().report);
  EXPECT_EQ(session.Row(2), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terms, UnusableTerminal,
    testing::Values(TermCase{"unset TERM;", "probe: terminal: TERM is not set"},
                    TermCase{"TERM=;", "probe: terminal: TERM is not set"},
                    TermCase{"TERM=foo;", "probe: terminal: no terminal description for foo"}));

// Each refused key on the puzzle's title rings a quarter-second bell. A paste of thousands
// must not fill the terminal's input so that Ctrl-C cannot get in, nor ring for minutes.
TEST(TerminalScreen, KeysTypedFarAheadDoNotLockTheUserOut) {
  TmuxSession session({.command = {TmuxSession::Program("letmix2").string()}});
  ASSERT_TRUE(session.WaitForText(Doubled("LETTERMIXER #2"))) << session.Capture();
  session.SendText(std::string(4400, 'x'));
  session.SendKeys({"C-c"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 128 + 2);
}

TEST(TerminalScreen, KeysTypedAheadAreAKeyboardBufferFull) {
  TmuxSession session({.command = {TmuxSession::Program("letmix2").string()}});
  ASSERT_TRUE(session.WaitForText(Doubled("LETTERMIXER #2"))) << session.Capture();
  // The first refused key rings while the rest arrive: 15 are kept and the others dropped,
  // so that a "1" typed a second later chooses the first puzzle after 16 bells (4 s), not
  // after 400 (100 s).
  session.SendText(std::string(400, 'x'));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  session.SendKeys({"1"});
  EXPECT_TRUE(session.WaitForText(Doubled("Shift  all of  the"), std::chrono::milliseconds(8000)))
      << session.Capture();
}

// The name editor reads keys as fast as they come: a pasted name arrives whole.
TEST(TerminalScreen, APastedNameArrivesWhole) {
  TmuxSession session = SampleShow(80, 25);
  ASSERT_TRUE(session.WaitForText("WELCOME")) << session.Capture();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Name:")) << session.Capture();
  session.SendText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_TRUE(session.WaitForText("Name: ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << session.Capture();
}

}  // namespace
}  // namespace quarvel::e2e
