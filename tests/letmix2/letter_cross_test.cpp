/*
 * Checks the two crossing lines of letters: how a shift moves them, how their boxes are drawn and
 * which character joins the boxes at a corner. Cell 7 of the column and cell 7 of the row are one
 * place stored twice, so a shift of either line has to keep both copies equal. The shift tests
 * read the stored cells, the drawing tests read the screen. On the screen, cell k of the column is
 * at row 4 + 2k, column 29, and cell k of the row at row 18, column 15 + 2k, so both give row 18,
 * column 29 for cell 7.
 */
#include "letmix2/letter_cross.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/letmix2/letmix2_test_support.h"

namespace quarvel::letmix2 {
namespace {

enum class Line { kColumn, kRow };

// One shift of one line by a single step; both texts are eight characters, with spaces for empty
// cells.
struct ShiftCase {
  const char* name;
  Line line;
  int direction;
  std::string before;  // cells 1 to 8 of the shifted line
  std::string after;
};

class ShiftTest : public PuzzleTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTest, MovesLettersTowardsTheEndAndKeepsTheCrossingShared) {
  const ShiftCase& shift = GetParam();
  CrossStage& stage = CurrentStage();
  if (shift.line == Line::kColumn) {
    // The Q in the other line's cell 1 lies away from the crossing and must stay where it is.
    SetCross(stage, shift.before, "Q       ");
    ShiftColumn(console(), state_, shift.direction);
    EXPECT_EQ(LineText(stage.column), shift.after);
    EXPECT_EQ(stage.row[kCrossingCell], stage.column[kCrossingCell]);
    EXPECT_EQ(stage.row[1], 'Q');
  } else {
    SetLine(stage.row, shift.before);
    SetLine(stage.column, "Q       ");
    // Copied by hand, because SetCross would take the crossing from the column and wipe a letter
    // that the row has in cell 7.
    stage.column[kCrossingCell] = stage.row[kCrossingCell];
    ShiftRow(console(), state_, shift.direction);
    EXPECT_EQ(LineText(stage.row), shift.after);
    EXPECT_EQ(stage.column[kCrossingCell], stage.row[kCrossingCell]);
    EXPECT_EQ(stage.column[1], 'Q');
  }
}

// A letter moves one cell when the cell ahead is empty or is being vacated in the same shift.
// Going up, the letters in cells 7 and 8 both move, to 6 and 7, while in "A B" the A is already at
// the end and just the B closes up. Going down, "A B    C" keeps its C in cell 8 and moves the
// other two.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShiftTest,
    ::testing::Values(
        ShiftCase{"ColumnUp", Line::kColumn, kMoveUp, "  TSNA  ", " TSNA   "},
        ShiftCase{"ColumnUpPacked", Line::kColumn, kMoveUp, "TSNA    ", "TSNA    "},
        ShiftCase{"ColumnUpGaps", Line::kColumn, kMoveUp, " A B    ", "A B     "},
        ShiftCase{"ColumnUpClosesUp", Line::kColumn, kMoveUp, "A B     ", "AB      "},
        ShiftCase{"ColumnUpFromCrossing", Line::kColumn, kMoveUp, "      AB", "     AB "},
        ShiftCase{"ColumnDownIntoCrossing", Line::kColumn, kMoveDown, "  TSNA  ", "   TSNA "},
        ShiftCase{"ColumnDownPacked", Line::kColumn, kMoveDown, "    TSNA", "    TSNA"},
        ShiftCase{"ColumnDownGaps", Line::kColumn, kMoveDown, "A B    C", " A B   C"},
        ShiftCase{"RowLeft", Line::kRow, kMoveLeft, "    ANTS", "   ANTS "},
        ShiftCase{"RowLeftPacked", Line::kRow, kMoveLeft, "ANTS    ", "ANTS    "},
        ShiftCase{"RowLeftGaps", Line::kRow, kMoveLeft, "A  N  T ", "A N  T  "},
        ShiftCase{"RowRight", Line::kRow, kMoveRight, "ANTS    ", " ANTS   "},
        ShiftCase{"RowRightPacked", Line::kRow, kMoveRight, "    ANTS", "    ANTS"},
        ShiftCase{"RowRightOutOfCrossing", Line::kRow, kMoveRight, "      A ", "       A"}),
    [](const ::testing::TestParamInfo<ShiftCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Moving down brings the A from cell 6 into the crossing, where the row has it too. Moving the row
// left carries it to the row's cell 6 and leaves the column with T, S and N. The two opposite
// shifts, in reverse order, restore the start.
TEST_F(PuzzleTest, TheCrossingLetterTravelsWithWhicheverLineMoves) {
  CrossStage& stage = CurrentStage();
  SetCross(stage, "  TSNA  ", "        ");
  ShiftColumn(console(), state_, kMoveDown);
  EXPECT_EQ(LineText(stage.row), "      A ");
  ShiftRow(console(), state_, kMoveLeft);
  EXPECT_EQ(LineText(stage.row), "     A  ");
  EXPECT_EQ(LineText(stage.column), "   TSN  ");
  ShiftRow(console(), state_, kMoveRight);
  ShiftColumn(console(), state_, kMoveUp);
  EXPECT_EQ(LineText(stage.column), "  TSNA  ");
  EXPECT_EQ(LineText(stage.row), "        ");
}

TEST_F(PuzzleTest, ShiftsNeverFillTheGuardsNorLoseALetter) {
  CrossStage& stage = CurrentStage();
  // Both lines are full and share the G, so no letter has room to move and a step past either end
  // would land in guard cell 0 or 9.
  SetCross(stage, "ABCDEFGH", "IJKLMNGP");
  auto letters = [&] {
    int count = 0;
    for (int i = 1; i <= 8; ++i)
      count += (stage.column[i] != kEmptyCell) + (stage.row[i] != kEmptyCell);
    // The loop counts an occupied crossing twice, once in each line, so one is taken off: 16
    // filled cells are 15 letters.
    return count - (stage.column[kCrossingCell] != kEmptyCell);
  };
  const int start_letters = letters();
  for (int round = 0; round < 10; ++round) {
    // Even rounds push down and odd ones up; the row goes right in rounds 0, 3, 6 and 9, so all
    // four directions press against the ends.
    ShiftColumn(console(), state_, round % 2 ? kMoveUp : kMoveDown);
    ShiftRow(console(), state_, round % 3 ? kMoveLeft : kMoveRight);
    ShiftRow(console(), state_, kMoveLeft);
    for (int guard : {0, 9}) {
      ASSERT_EQ(stage.column[guard], kEmptyCell) << "round " << round;
      ASSERT_EQ(stage.row[guard], kEmptyCell) << "round " << round;
    }
    ASSERT_EQ(letters(), start_letters) << "round " << round;
  }
}

class DrawingTest : public PuzzleTest {
 protected:
  // Seventeen rows: eight cells and the nine border lines round them, each three columns wide.
  std::vector<std::string> ColumnPicture() const {
    std::vector<std::string> rows;
    for (int row = 5; row <= 21; ++row) rows.push_back(Screen(row, 28, 3));
    return rows;
  }
  // Gives the screen a known character first, so a cell that drawing blanked can be told from one
  // it never touched.
  void FillScreen(char fill) {
    for (int row = 1; row <= 24; ++row) {
      console().Locate(row, 1);
      console().Print(std::string(40, fill), console::LineEnd::kNone);
    }
  }
};

TEST_F(DrawingTest, PuzzleOneFirstStageColumn) {
  LoadPuzzle(state_, 1);
  FillScreen('x');
  DrawColumn(console(), state_);
  // The letters are in cells 3 to 6, so the first box begins at row 9 and the T is at row 10. The
  // places of empty cells are drawn as spaces over the fill.
  const std::vector<std::string> expected = {
      "   ", "   ", "   ", "   ", "┌─┐", "│T│", "├─┤", "│S│", "├─┤",
      "│N│", "├─┤", "│A│", "└─┘", "   ", "   ", "   ", "   ",
  };
  EXPECT_EQ(ColumnPicture(), expected);
  for (int row = 5; row <= 21; ++row) {
    for (int column = 28; column <= 30; ++column) {
      ASSERT_EQ(scripted_.Attribute(row, column), 0x02) << row << "," << column;
    }
  }
  // The rows above and below the column and the screen columns beside it keep the fill.
  EXPECT_EQ(Screen(4, 28, 3), "xxx");
  EXPECT_EQ(Screen(22, 28, 3), "xxx");
  EXPECT_EQ(Screen(10, 27, 1) + Screen(10, 31, 1), "xx");
}

TEST_F(DrawingTest, LettersPassingIntoTheRowJoinTheirBorders) {
  LoadPuzzle(state_, 1);
  // Drawn once here; after this the shifts themselves bring the screen up to date. The first shift
  // down puts A in the crossing, the shift left moves it to the row's cell 6, and the second shift
  // down brings N into the crossing with S above it.
  DrawColumn(console(), state_);
  ShiftColumn(console(), state_, kMoveDown);
  ShiftRow(console(), state_, kMoveLeft);
  ShiftColumn(console(), state_, kMoveDown);
  EXPECT_EQ(Screen(17, 26, 5), "┌─┼─┤");
  EXPECT_EQ(Screen(18, 26, 5), "│A│N│");
  EXPECT_EQ(Screen(19, 26, 5), "└─┴─┘");
}

TEST_F(DrawingTest, TheRowDrawsItsCellsAndTheCrossingPlaces) {
  // The crossing holds Y, with an X above and below it and the row's cells 6 and 8 empty, so its
  // borders join upwards and downwards but not sideways.
  SetCross(CurrentStage(), "     XYX", "AB C  Y ");
  FillScreen('x');
  DrawRow(console(), state_);
  EXPECT_EQ(Screen(17, 15, 19), "x┌─┬─┐ ┌─┐   ├─┤  x");
  EXPECT_EQ(Screen(18, 15, 19), "x│A│B│ │C│   │Y│  x");
  EXPECT_EQ(Screen(19, 15, 19), "x└─┴─┘ └─┘   ├─┤  x");
  // The column has letters above and below, yet drawing the row touches rows 17 to 19 alone.
  EXPECT_EQ(Screen(16, 16, 17), std::string(17, 'x'));
  EXPECT_EQ(Screen(20, 16, 17), std::string(17, 'x'));
  EXPECT_EQ(scripted_.Attribute(18, 16), 0x02);
  EXPECT_EQ(scripted_.Attribute(18, 32), 0x02);
}

TEST_F(DrawingTest, AnEmptyCrossDrawsOnlySpaces) {
  FillScreen('x');
  DrawColumn(console(), state_);
  DrawRow(console(), state_);
  for (int row = 5; row <= 21; ++row) EXPECT_EQ(Screen(row, 28, 3), "   ") << "row " << row;
  for (int row = 17; row <= 19; ++row) {
    EXPECT_EQ(Screen(row, 16, 17), std::string(17, ' ')) << "row " << row;
  }
}

TEST_F(DrawingTest, TheRiddleStageShowsCollectedLetters) {
  LoadPuzzle(state_, 1);
  state_.current_stage = kRiddleStage;
  const char collected[] = "TEB?";
  // In this stage the cells hold item numbers, and what is drawn is each item's collected letter.
  // Items 1 to 4 stand in cells 3 to 6, at rows 10 to 16, and a question mark is drawn like a
  // letter.
  for (int k = 1; k <= 4; ++k) state_.items[k].collected_letter = collected[k - 1];
  DrawColumn(console(), state_);
  EXPECT_EQ(Screen(10, 29, 1) + Screen(12, 29, 1) + Screen(14, 29, 1) + Screen(16, 29, 1), "TEB?");
}

// Every shape of the corner table, each at a grid point round the crossing where the places
// that meet there can be set up; the index 0 shape (all four occupied) cannot occur.
struct CornerCase {
  // Used only to name the test. It equals the four places round the corner read as bits, 1 for
  // empty, with upper left the highest, then upper right, lower left and lower right.
  int index;
  // One character for each place in the order of the name. "..xxx" at row 19, column 30 has the
  // crossing upper left, the row's cell 8 upper right and the column's cell 8 lower left; no cell
  // lies lower right, so the bits are 0001.
  std::string column6_row6_crossing_row8_column8;  // 'x' occupied
  int row;
  int column;
  std::string shape;
};

class CornerTest : public DrawingTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerTest, BothLinesDrawTheJoinOfTheFourPlaces) {
  const CornerCase& corner = GetParam();
  const std::string& places = corner.column6_row6_crossing_row8_column8;
  // Text position 5 is cell 6, 6 is the crossing and 7 is cell 8. The crossing is set in the
  // column alone, as SetCross copies it to the row.
  std::string column = "        ";
  std::string row = "        ";
  if (places[0] == 'x') column[5] = 'C';
  if (places[1] == 'x') row[5] = 'R';
  if (places[2] == 'x') column[6] = 'X';
  if (places[3] == 'x') row[7] = 'R';
  if (places[4] == 'x') column[7] = 'C';
  SetCross(CurrentStage(), column, row);

  FillScreen('?');
  DrawColumn(console(), state_);
  EXPECT_EQ(Screen(corner.row, corner.column, 1), corner.shape) << "drawn with the column";
  // Filled anew so that the row has to draw the corner itself; the column's drawing would
  // otherwise still be there. The fill is none of the expected shapes.
  FillScreen('?');
  DrawRow(console(), state_);
  EXPECT_EQ(Screen(corner.row, corner.column, 1), corner.shape) << "drawn with the row";
}

INSTANTIATE_TEST_SUITE_P(
    AllShapes, CornerTest,
    ::testing::Values(CornerCase{1, "..xxx", 19, 30, "┼"}, CornerCase{2, ".xx.x", 19, 28, "┼"},
                      CornerCase{3, ".xx..", 19, 28, "┴"}, CornerCase{4, "x.xx.", 17, 30, "┼"},
                      CornerCase{5, "x.x..", 17, 30, "┤"}, CornerCase{6, "x..x.", 17, 30, "┼"},
                      CornerCase{7, "x....", 17, 30, "┘"}, CornerCase{8, "xxx..", 17, 28, "┼"},
                      CornerCase{9, "xx...", 17, 28, "┼"}, CornerCase{10, "x.x..", 17, 28, "├"},
                      CornerCase{11, "x....", 17, 28, "└"}, CornerCase{12, ".xx..", 17, 28, "┬"},
                      CornerCase{13, ".x...", 17, 28, "┐"}, CornerCase{14, "..x..", 17, 28, "┌"},
                      CornerCase{15, ".....", 17, 28, " "}),
    [](const ::testing::TestParamInfo<CornerCase>& param_info) {
      return "Index" + std::to_string(param_info.param.index);
    });

// A 1 means that the place is empty and a 0 that it is occupied: 0, 1, 0, 1 has boxes on the left
// only, which gives a border with a join to the left.
struct EmptyPlaces {
  int upper_left, upper_right, lower_left, lower_right;
  const char* shape;
};

TEST_F(PuzzleTest, CornerIndexPicksTheShapeOfTheOccupiedPlaces) {
  // All sixteen combinations, with the fully occupied one that the drawing tests cannot set up.
  const EmptyPlaces cases[] = {
      {0, 0, 0, 0, "┼"}, {0, 0, 0, 1, "┼"}, {0, 0, 1, 0, "┼"}, {0, 0, 1, 1, "┴"},
      {0, 1, 0, 0, "┼"}, {0, 1, 0, 1, "┤"}, {0, 1, 1, 0, "┼"}, {0, 1, 1, 1, "┘"},
      {1, 0, 0, 0, "┼"}, {1, 0, 0, 1, "┼"}, {1, 0, 1, 0, "├"}, {1, 0, 1, 1, "└"},
      {1, 1, 0, 0, "┬"}, {1, 1, 0, 1, "┐"}, {1, 1, 1, 0, "┌"}, {1, 1, 1, 1, " "},
  };
  for (const EmptyPlaces& places : cases) {
    const int index =
        CornerIndex(places.upper_left, places.upper_right, places.lower_left, places.lower_right);
    // The bounds are asserted first because the index is then used on the shape table.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, kCornerShapes);
    std::string shape;
    console::AppendUtf8(shape, console::Cp437Glyph(state_.corner_shapes[index]));
    EXPECT_EQ(shape, places.shape)
        << places.upper_left << places.upper_right << places.lower_left << places.lower_right;
  }
}

}  // namespace
}  // namespace quarvel::letmix2
