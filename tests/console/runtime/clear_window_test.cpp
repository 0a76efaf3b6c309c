/*
 * Checks ClearWindow, which blanks or scrolls a rectangle of the text screen. Its corners count
 * from 0, while the headless console that reads the cells back counts from 1. Each test starts
 * from a 40-column screen full of '#', so any cell touched by mistake stands out, and Blanks
 * counts the cleared cells to show that no others were.
 */
#include "console/runtime/clear_window.h"

#include <gtest/gtest.h>

#include <string>

#include "console/scripted/scripted_console.h"

namespace quarvel::console {
namespace {

class ClearWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_.SetTextMode(40);
    for (int row = 1; row <= 25; ++row) {
      // Each row is located anew, so the filling does not depend on where the cursor goes after a
      // full row.
      console_.Locate(row, 1);
      console_.Print(std::string(40, '#'), LineEnd::kNone);
    }
    console_.Locate(20, 7);
  }
  // How many cells of the screen are blanks in `attribute`.
  int Blanks(uint8_t attribute) const {
    int count = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 40; ++column) {
        // The comparison adds 1 for a match and 0 otherwise.
        count += headless_.Character(row, column) == ' ' &&
                 headless_.Attribute(row, column) == attribute;
      }
    }
    return count;
  }

  HeadlessConsole headless_{HeadlessSetup{}};
  // Refers into `headless_`, so it has to be declared after it.
  Console& console_ = headless_.console();
};

TEST_F(ClearWindowTest, ASingleCellBlanksExactlyThatCell) {
  // Row 4, column 9 counted from 0 is row 5, column 10 for the console. The last two values are a
  // line count of 0, which blanks the whole window, and function 6.
  ClearWindow(console_, 4, 9, 4, 9, 0x1F, 0, 6);
  EXPECT_EQ(headless_.Character(5, 10), ' ');
  EXPECT_EQ(headless_.Attribute(5, 10), 0x1F);
  EXPECT_EQ(Blanks(0x1F), 1);
}

TEST_F(ClearWindowTest, TopRowsAcrossTheWholeWidth) {
  ClearWindow(console_, 0, 0, 10, 39, 0x40, 0, 6);
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(headless_.RowText(row), std::string(40, ' '));
  EXPECT_EQ(headless_.Attribute(11, 40), 0x40);
  EXPECT_EQ(headless_.RowText(12), std::string(40, '#'));
  EXPECT_EQ(Blanks(0x40), 11 * 40);
}

TEST_F(ClearWindowTest, LeavesTheColoursAndTheCursorForLaterPrinting) {
  console_.SetColours(11, 0);
  // The window covers rows 3 to 23 and columns 4 to 37, so the cursor at row 20, column 7 is
  // inside it and is still not moved.
  ClearWindow(console_, 2, 3, 22, 36, 0x69, 0, 6);
  EXPECT_EQ(headless_.CursorRow(), 20);
  EXPECT_EQ(headless_.CursorColumn(), 7);
  console_.Print("ok", LineEnd::kNone);
  EXPECT_EQ(headless_.RowText(20).substr(6, 2), "ok");
  EXPECT_EQ(headless_.Attribute(20, 7), 0x0B);
  // 21 rows of 34 cells, less the two that "ok" has overwritten.
  EXPECT_EQ(Blanks(0x69), 21 * 34 - 2);
}

TEST_F(ClearWindowTest, TakesOnlyTheLowByteOfEachValue) {
  // The low bytes are 3, 1, 3, 2, 0x70, 0 and 6: row 4, columns 2 and 3 on the console, which
  // gives the "#  #" below.
  ClearWindow(console_, 0x100 + 3, 0x200 + 1, 0x300 + 3, 0x400 + 2, 0x570, 0x100, 0x106);
  EXPECT_EQ(headless_.RowText(4).substr(0, 4), "#  #");
  EXPECT_EQ(headless_.Attribute(4, 2), 0x70);
  EXPECT_EQ(Blanks(0x70), 2);
}

TEST_F(ClearWindowTest, CornersOutsideTheScreenStopAtItsEdge) {
  // 200 is cut to the last row and column, so two cells remain to clear: columns 39 and 40 of row
  // 25.
  ClearWindow(console_, 24, 38, 200, 200, 0x07, 0, 6);
  EXPECT_EQ(headless_.RowText(25), std::string(38, '#') + "  ");
  EXPECT_EQ(headless_.RowText(1), std::string(40, '#'));
  EXPECT_EQ(Blanks(0x07), 2);
}

TEST_F(ClearWindowTest, AnInvertedRectangleOrAnotherFunctionChangesNothing) {
  // Top 5 is below bottom 4 here, left 9 is right of 5 in the next call, and the third has a
  // function other than 6.
  ClearWindow(console_, 5, 5, 4, 9, 0x07, 0, 6);
  ClearWindow(console_, 5, 9, 5, 5, 0x07, 0, 6);
  ClearWindow(console_, 0, 0, 24, 39, 0x07, 0, 7);
  EXPECT_EQ(Blanks(0x07), 0);
}

TEST_F(ClearWindowTest, ALineCountScrollsTheWindowUp) {
  console_.Locate(2, 1);
  console_.Print("second", LineEnd::kNone);
  // One line up within rows 1 to 3: row 2 moves to row 1, row 3 becomes blank, and row 4, outside
  // the window, stays.
  ClearWindow(console_, 0, 0, 2, 39, 0x07, 1, 6);
  EXPECT_EQ(headless_.RowText(1).substr(0, 6), "second");
  EXPECT_EQ(headless_.RowText(3), std::string(40, ' '));
  EXPECT_EQ(headless_.RowText(4), std::string(40, '#'));
}

}  // namespace
}  // namespace quarvel::console
