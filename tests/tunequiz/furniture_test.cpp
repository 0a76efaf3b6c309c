/*
 * Draws the quiz's screen furniture on a headless console of 40 columns and reads back text,
 * attributes, cursor and current colours. Tests of the frame and of clearing first fill the screen
 * with marked cells, so that they check what a routine leaves alone as closely as what it draws.
 * The key box tests put keys in the console's script beforehand and measure time on the console's
 * own clock.
 */
#include "tunequiz/furniture.h"

#include <gtest/gtest.h>

#include <string>

#include "console/runtime/keys.h"
#include "console/scripted/scripted_console.h"

namespace quarvel::tunequiz {
namespace {

using console::HeadlessConsole;
using console::HeadlessSetup;

// Owns one console per test, set to 40 columns before the test body runs. The routines under test
// draw through console_, while the checks look at the result through headless_.
class FurnitureTest : public ::testing::Test {
 protected:
  FurnitureTest() { console_.SetTextMode(40); }

  // Every cell an 'x' in white on blue, so what a routine leaves alone shows.
  void FillScreen() {
    // White on blue is attribute 0x1F, the value tests expect in untouched cells. These colours
    // stay current afterwards.
    console_.SetColours(15, 1);
    for (int row = 1; row <= 25; ++row) {
      console_.Locate(row, 1);
      console_.Print(std::string(40, 'x'), console::LineEnd::kNone);
    }
  }

  // Must be declared before console_: members are initialised in the order of declaration, and the
  // reference is taken from this object.
  HeadlessConsole headless_{HeadlessSetup{}};
  console::Console& console_ = headless_.console();
};

TEST_F(FurnitureTest, CentredTextStartsAt42LessItsLengthHalvedWithHalvesUp) {
  struct Case {
    int length;
    int column;
  };
  // The column is (42 - length) / 2 with halves rounded up, and at least 1. Length 12 gives 15;
  // length 39 gives 1.5 and so 2; length 44 gives -1 and so 1.
  for (const Case c : {Case{40, 1}, Case{38, 2}, Case{39, 2}, Case{12, 15}, Case{16, 13},
                       Case{1, 21}, Case{41, 1}, Case{44, 1}}) {
    // A start at column 30 shows that the text is placed by its length and not from where the
    // cursor was.
    console_.Locate(7, 30);
    CentreText(console_, std::string(c.length, 'a'));
    const std::string row = headless_.RowText(7);
    // RowText counts from 0 and screen columns from 1.
    EXPECT_EQ(static_cast<int>(row.find('a')) + 1, c.column) << c.length;
    // Otherwise the letters of a longer text before would still be in the row and be found first.
    console_.ClearScreen();
  }
  console_.Locate(7, 30);
  CentreText(console_, "abc");
  EXPECT_EQ(headless_.CursorRow(), 8);
  EXPECT_EQ(headless_.CursorColumn(), 1);
}

TEST_F(FurnitureTest, FrameIsBrownWithColonMarksAndTheTitleBarAndLeavesCyan) {
  FillScreen();
  DrawFrame(console_);
  const std::string blank_bar = ":" + std::string(38, ' ') + ":";
  EXPECT_EQ(headless_.RowText(1), "::" + std::string(36, ' ') + "::");
  EXPECT_EQ(headless_.RowText(24), "::" + std::string(36, ' ') + "::");
  for (int column : {1, 20, 40}) {
    EXPECT_EQ(headless_.Attribute(1, column), 0x69);
    EXPECT_EQ(headless_.Attribute(24, column), 0x69);
  }
  // The title with its two blanks takes 12 columns, 15 to 26, which leaves 13 filled cells on
  // either side: 1 + 13 + 12 + 13 + 1 = 40. Column 14, the last before it, keeps the filling's
  // attribute.
  EXPECT_EQ(headless_.RowText(2), ":xxxxxxxxxxxxx Platterama xxxxxxxxxxxxx:");
  EXPECT_EQ(headless_.Attribute(2, 15), 0x0B);
  EXPECT_EQ(headless_.Attribute(2, 1), 0x69);
  EXPECT_EQ(headless_.Attribute(2, 14), 0x1F);
  EXPECT_EQ(headless_.RowText(23), ":" + std::string(38, 'x') + ":");
  // Between the marked rows the sides are blanks, so they can be seen by their attribute alone.
  for (int row = 3; row <= 22; ++row) {
    EXPECT_EQ(headless_.RowText(row), " " + std::string(38, 'x') + " ") << row;
    EXPECT_EQ(headless_.Attribute(row, 40), 0x69) << row;
  }
  EXPECT_EQ(console_.foreground(), 11);
  EXPECT_EQ(console_.background(), 0);
}

TEST_F(FurnitureTest, PlayAreaClearingLeavesTheTopRowsTheSidesAndTheBarEnds) {
  FillScreen();
  // Colours and a cursor position that neither the filling nor the clearing uses, so finding them
  // again at the end shows that the routine puts both back.
  console_.SetColours(3, 2);
  console_.Locate(5, 9);
  ClearPlayArea(console_);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(headless_.RowText(row), std::string(40, 'x'));
  for (int row = 4; row <= 23; ++row) {
    EXPECT_EQ(headless_.RowText(row), "x" + std::string(38, ' ') + "x") << row;
    EXPECT_EQ(headless_.Attribute(row, 2), 0x07) << row;
    EXPECT_EQ(headless_.Attribute(row, 39), 0x07) << row;
  }
  // In row 24 the clearing is two columns narrower than above, from 3 to 38, and uses the bar's
  // attribute instead of 0x07.
  EXPECT_EQ(headless_.RowText(24), "xx" + std::string(36, ' ') + "xx");
  EXPECT_EQ(headless_.Attribute(24, 3), 0x69);
  EXPECT_EQ(headless_.Attribute(24, 38), 0x69);
  EXPECT_EQ(headless_.Attribute(24, 2), 0x1F);
  EXPECT_EQ(headless_.RowText(25), std::string(40, 'x'));
  EXPECT_EQ(console_.foreground(), 3);
  EXPECT_EQ(console_.background(), 2);
  EXPECT_EQ(headless_.CursorRow(), 5);
  EXPECT_EQ(headless_.CursorColumn(), 9);
}

TEST_F(FurnitureTest, PressKeyBoxTakesOneWholeKeyAfterAFullSweepAndLeavesMagenta) {
  // Both keys are there from the start, so the time taken is that of the sweep and not of waiting.
  // The second shows how much is read: it must still be there, whole, at the end.
  headless_.AddKeys({console::kKeyUp, "z"});
  const double start = headless_.NowSeconds();
  PressKeyBox(console_);
  const double taken = headless_.NowSeconds() - start;
  // Thirteen star pairs and the two side stars light up before the key is looked at.
  const double star =
      std::chrono::duration<double>(console::DelayLength(console::Delay::kPressKeyStar)).count();
  // Thirteen pairs and the step for the side stars make 14 delays. The upper bound, twice that,
  // rules out a second full sweep before the key is taken.
  EXPECT_GE(taken, 14 * star);
  EXPECT_LT(taken, 2 * 14 * star);
  // Offset 14 is column 15, so the box covers columns 15 to 27.
  EXPECT_EQ(headless_.RowText(22).substr(14, 13), std::string(13, '*'));
  EXPECT_EQ(headless_.RowText(23).substr(14, 13), "*press a key*");
  EXPECT_EQ(headless_.RowText(24).substr(14, 13), std::string(13, '*'));
  for (int column = 15; column <= 27; ++column) {
    EXPECT_EQ(headless_.Attribute(22, column), 0x70) << column;
    EXPECT_EQ(headless_.Attribute(24, column), 0x70) << column;
  }
  EXPECT_EQ(headless_.Attribute(23, 15), 0x70);
  EXPECT_EQ(headless_.Attribute(23, 16), 0x07);
  EXPECT_EQ(headless_.Attribute(23, 27), 0x70);
  EXPECT_EQ(console_.foreground(), 13);
  EXPECT_EQ(console_.background(), 0);
  EXPECT_EQ(console_.InKey(), "z");
}

TEST_F(FurnitureTest, PressKeyBoxAnimatesUntilAKeyComes) {
  // The key comes after five seconds, so the box has to go on well past its first look at the
  // keyboard. The empty InKey afterwards shows that the box took the key itself.
  headless_.AddStep({.key = "k", .delay_seconds = 5});
  const double start = headless_.NowSeconds();
  PressKeyBox(console_);
  EXPECT_GE(headless_.NowSeconds() - start, 5);
  EXPECT_EQ(console_.InKey(), "");
}

}  // namespace
}  // namespace quarvel::tunequiz
