// scntool show in a real terminal: the screen as the terminal display shows it, and the
// terminals it refuses.
#include <gtest/gtest.h>

#include <string>

#include "harness/temp_folder.h"
#include "tests/e2e/tmux_session.h"

namespace quarvel::e2e {
namespace {

// A screen file of three drawn rows: a double line in yellow on blue, words in red, and a
// blinking block.
std::string ThreeRowScreen() {
  std::string cells;
  auto put = [&cells](std::string_view text, char attribute, int columns) {
    for (int column = 0; column < columns; ++column) {
      cells += column < static_cast<int>(text.size()) ? text[column] : ' ';
      cells += column < static_cast<int>(text.size()) ? attribute : '\x07';
    }
  };
  put(std::string(10, '\xCD'), '\x1E', 80);
  put("  shown by scntool", '\x04', 80);
  put("\xDB", '\x8F', 80);
  while (cells.size() < 4000) cells += std::string(" \x07", 2);
  return std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7) + cells;
}

TmuxSession Show(const TempFolder& folder, std::map<std::string, std::string> environment,
                 int width = 80) {
  return TmuxSession({.command = {TmuxSession::Program("scntool").string(), "show", "THREE.SCN"},
                      .environment = std::move(environment),
                      .working_folder = folder.path(),
                      .width = width});
}

TEST(ScntoolE2e, ShowPrintsTheScreenInColourLikeCat) {
  TempFolder folder;
  folder.Write("THREE.SCN", ThreeRowScreen());
  TmuxSession session = Show(folder, {{"TERM", "xterm-256color"}});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.Row(1), "══════════");
  EXPECT_EQ(session.Row(2), "  shown by scntool");
  EXPECT_EQ(session.Row(3), "█");
  EXPECT_EQ(session.Cursor(), std::pair(4, 1));
  const std::string colours = session.CaptureWithEscapes();
  EXPECT_NE(colours.find("\x1b[5m"), std::string::npos) << colours;  // the blinking block
}

TEST(ScntoolE2e, ShowRefusesATerminalThatCannotShowTheScreen) {
  TempFolder folder;
  folder.Write("THREE.SCN", ThreeRowScreen());
  TmuxSession dumb = Show(folder, {{"TERM", "dumb"}});
  ASSERT_TRUE(dumb.WaitForExit()) << dumb.Capture();
  EXPECT_EQ(dumb.ExitStatus(), 1);
  EXPECT_EQ(dumb.Row(1), "scntool: terminal \"dumb\": cannot be used: it cannot move the cursor");
  EXPECT_EQ(dumb.Row(2), "");
  TmuxSession narrow = Show(folder, {{"TERM", "xterm-256color"}}, 60);
  ASSERT_TRUE(narrow.WaitForExit()) << narrow.Capture();
  EXPECT_EQ(narrow.ExitStatus(), 1);
  // The one line, wrapped by the narrow pane.
  EXPECT_EQ(narrow.Row(1) + narrow.Row(2),
            "scntool: terminal \"xterm-256color\": is 60 columns wide; a screen needs 80");
  EXPECT_EQ(narrow.Row(3), "");
}

}  // namespace
}  // namespace quarvel::e2e
