#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "harness/temp_folder.h"
#include "tests/e2e/tmux_session.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

// The character of a 40-column cell (1-based) in a captured row, as UTF-8.
std::string Cell(std::string_view row_text, int column) {
  int terminal_column = 0;
  const int wanted = 2 * (column - 1);
  for (size_t i = 0; i < row_text.size();) {
    size_t length = 1;
    const auto lead = static_cast<unsigned char>(row_text[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    if (terminal_column == wanted) return std::string(row_text.substr(i, length));
    i += length;
    ++terminal_column;
  }
  return " ";  // trailing blanks are not captured
}

// Polls until the cell shows the character.
bool WaitForCell(TmuxSession& session, int row, int column, std::string_view character) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Cell(session.Row(row), column) == character) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The program copied into a fresh folder beside a stand-in menu, so leaving starts the
// stand-in rather than whatever menu the build holds.
class Letmix2InTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "bin");
    fs::copy_file(TmuxSession::Program("letmix2"), folder_ / "bin" / "letmix2");
    const fs::path menu = folder_ / "bin" / "HUBSTART";
    std::ofstream(menu) << "#!/bin/sh\necho STAND-IN MENU STARTED\n";
    fs::permissions(menu, fs::perms::owner_all);
  }

  TempFolder temp_;
  const fs::path& folder_ = temp_.path();
};

TEST_F(Letmix2InTerminal, FromTheTitleIntoPuzzleOneAndOutToTheMenu) {
  TmuxSession session(
      {.command = {(folder_ / "bin" / "letmix2").string()}, .working_folder = folder_});
  ASSERT_TRUE(session.WaitForText(Doubled("QUARVEL PRESENTS:"))) << session.Capture();
  EXPECT_EQ(Cell(session.Row(5), 14), "L");
  EXPECT_EQ(Cell(session.Row(14), 3), "E");

  session.SendKeys({"1"});
  ASSERT_TRUE(session.WaitForText(Doubled(" Puzzle 1"))) << session.Capture();
  ASSERT_TRUE(WaitForCell(session, 10, 29, "T")) << session.Capture();
  EXPECT_EQ(Cell(session.Row(9), 28), "┌");
  EXPECT_EQ(Cell(session.Row(21), 21), "↑");
  EXPECT_EQ(Cell(session.Row(24), 29), "↓");

  session.SendKeys({"Down"});  // A drops into the crossing
  ASSERT_TRUE(WaitForCell(session, 18, 29, "A")) << session.Capture();
  session.SendKeys({"Left"});  // and moves along the row
  ASSERT_TRUE(WaitForCell(session, 18, 27, "A")) << session.Capture();
  EXPECT_EQ(Cell(session.Row(17), 28), "┼");
  EXPECT_EQ(Cell(session.Row(16), 29), "N");

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText(Doubled("OR ESC TO RETURN TO QUARVEL."))) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("STAND-IN MENU STARTED")) << session.Capture();
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
}  // namespace quarvel::e2e
