#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

// The start-up tests' probe reads keys on the terminal display and writes each key text
// as hex to standard error, until Esc.
TEST(TerminalKeys, TerminalKeysBecomePcKeyTexts) {
  std::string pattern = (fs::temp_directory_path() / "quarvel-keys-XXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  const fs::path probe = fs::path(QUARVEL_BUILD_DIR) / "tests" / "run_main_probe";
  {
    TmuxSession session({.command = {"sh", "-c", "exec '" + probe.string() + "' keys 2>keys.txt"},
                         .working_folder = folder});
    // Keys typed before the display has taken the terminal would be read in its cooked mode.
    for (int i = 0; i < 250 && session.Query("#{alternate_on}") != "1"; ++i) {
      std::this_thread::sleep_for(20ms);
    }
    session.SendKeys({"Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End", "IC",
                      "DC", "F1", "F10", "Enter", "BSpace", "Tab", "a"});
    session.SendText("é░");
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 0);
  }
  std::ifstream in(folder / "keys.txt");
  const std::string keys(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(keys,
            "00:48 00:50 00:4b 00:4d 00:49 00:51 00:47 00:4f 00:52 00:53 00:3b 00:44 0d 08 09 "
            "61 82 b0 1b ");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quarvel::e2e
