#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

// tmux sends its own sequences for the keys whatever TERM the program is told, as a
// multiplexer or a console set to another terminal's name does: the keys must still arrive.
class TerminalKeys : public testing::TestWithParam<const char*> {};

// The start-up tests' probe reads keys on the terminal display and writes each key text
// as hex to standard error, until Esc.
TEST_P(TerminalKeys, TerminalKeysBecomePcKeyTexts) {
  const TempFolder temp;
  const fs::path& folder = temp.path();
  const fs::path probe = fs::path(QUARVEL_BUILD_DIR) / "tests" / "run_main_probe";
  {
    TmuxSession session({.command = {"sh", "-c", "exec '" + probe.string() + "' keys 2>keys.txt"},
                         .environment = {{"TERM", GetParam()}},
                         .working_folder = folder});
    // Keys typed before the display has taken the terminal would be read in its cooked mode.
    ASSERT_TRUE(session.WaitForText("keys")) << session.Capture();
    session.SendKeys({"Up",  "Down",  "Left",    "Right",  "PageUp", "PageDown", "Home",
                      "End", "IC",    "DC",      "F1",     "F2",     "F5",       "F6",
                      "F10", "Enter", "KPEnter", "BSpace", "Tab",    "a"});
    // Keys without a PC counterpart that the terminal sends as sequences: nothing, not Esc.
    session.SendKeys({"C-Up", "S-F3", "F12"});
    session.SendText("é░");
    // Alt with a letter, digit, - or = comes as Esc and the key: the PC's extended key; Alt
    // with other punctuation is no key at all.
    session.SendKeys({"M-q", "M-M", "M-1", "M-0", "M--", "M-=", "M-.", "M-/"});
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 0);
  }
  const std::string keys = temp.Read("keys.txt");
  EXPECT_EQ(keys,
            "00:48 00:50 00:4b 00:4d 00:49 00:51 00:47 00:4f 00:52 00:53 00:3b 00:3c 00:3f 00:40 "
            "00:44 0d 0d 08 09 61 82 b0 00:10 00:32 00:78 00:81 00:82 00:83 1b ");
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalKeys,
                         testing::Values("tmux-256color", "screen", "xterm-256color", "xterm",
                                         "linux"),
                         [](const testing::TestParamInfo<const char*>& term) {
                           std::string name = term.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace quarvel::e2e
