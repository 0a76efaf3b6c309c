/*
 * Checks what LoadPuzzle puts into a game state for the two built-in puzzles, and the shape of the
 * riddle text BuiltInPuzzle returns. The parameterised test loads each puzzle into the fixture's
 * state_ and compares words, items and rows with a LoadCase. The other fixture tests look at
 * state_ before a load and after a load over a played position. Stages, cells and items count from
 * 1 but the expected vectors from 0, hence the index shifts.
 */
#include "letmix2/puzzle_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/letmix2/letmix2_test_support.h"

namespace quarvel::letmix2 {
namespace {

struct LoadCase {
  int puzzle;
  std::vector<std::string> word_columns;  // stages 1 to 4, cells 1 to 8 top to bottom
  int first_item_cell;                    // of the riddle stage's column
  std::vector<AnswerItem> items;
};

class LoadPuzzleTest : public PuzzleTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadPuzzleTest, LaysOutWordsItemsAndEmptyRows) {
  const LoadCase& expected = GetParam();
  LoadPuzzle(state_, expected.puzzle);

  EXPECT_EQ(state_.puzzle_number, expected.puzzle);
  for (int word = 1; word <= 4; ++word) {
    EXPECT_EQ(LineText(state_.stages[word].column), expected.word_columns[word - 1]);
  }
  for (int stage = 1; stage <= 5; ++stage) {
    EXPECT_EQ(LineText(state_.stages[stage].row), "        ") << "stage " << stage;
  }
  const int item_count = static_cast<int>(expected.items.size());
  // A wrong count ends the test here, because the last loop takes item_count as the number of
  // entries present in state_.items.
  ASSERT_EQ(state_.item_count, item_count);
  const CrossStage& riddle = state_.stages[kRiddleStage];
  for (int cell = 1; cell <= 8; ++cell) {
    // The riddle column holds item numbers, stacked downwards from first_item_cell. In puzzle 1
    // that is cell 3, so cell 5 wants item 5 - 3 + 1 = 3, while cells 2 and 7 give 0 and 5,
    // outside 1 to 4, and must be empty.
    const int item = cell - expected.first_item_cell + 1;
    const int want = item >= 1 && item <= item_count ? item : kEmptyCell;
    EXPECT_EQ(riddle.column[cell], want) << "riddle column cell " << cell;
  }
  for (int k = 1; k <= item_count; ++k) {
    EXPECT_EQ(state_.items[k].word, expected.items[k - 1].word) << "item " << k;
    EXPECT_EQ(state_.items[k].cell, expected.items[k - 1].cell) << "item " << k;
    EXPECT_EQ(state_.items[k].answer_letter, expected.items[k - 1].answer_letter) << "item " << k;
  }
}

// Read in order, the answer letters spell BYTE and QUEUE.
INSTANTIATE_TEST_SUITE_P(
    BothPuzzles, LoadPuzzleTest,
    ::testing::Values(
        LoadCase{1,
                 {"  TSNA  ", "  MKEA  ", " IBSAC  ", " DYRTI  "},
                 3,
                 {{1, 3, 0, 'B'}, {2, 4, 0, 'Y'}, {3, 1, 0, 'T'}, {4, 5, 0, 'E'}}},
        LoadCase{
            2,
            {"  NLEI  ", " LEADY  ", "IUNDGR  ", " TQUSE  "},
            2,
            {{1, 4, 0, 'Q'}, {2, 2, 0, 'U'}, {3, 2, 0, 'E'}, {4, 1, 0, 'U'}, {4, 2, 0, 'E'}}}));

TEST_F(PuzzleTest, EveryCellStartsEmptyGuardsIncluded) {
  for (const CrossStage& stage : state_.stages) {
    // Cells 0 and 9 are the guards on either side of playing cells 1 to 8.
    for (int i = 0; i <= 9; ++i) {
      EXPECT_EQ(stage.column[i], kEmptyCell);
      EXPECT_EQ(stage.row[i], kEmptyCell);
    }
  }
}

TEST_F(PuzzleTest, ReloadRestoresTheScrambledPuzzle) {
  LoadPuzzle(state_, 2);
  SetCross(state_.stages[1], "        ", "LINE    ");
  SetCross(state_.stages[kRiddleStage], "        ", "QUEUE   ");
  // The first load has to clear puzzle 2's words; the second runs over puzzle 1 itself, so
  // leftovers from either would show.
  LoadPuzzle(state_, 1);
  LoadPuzzle(state_, 1);

  EXPECT_EQ(LineText(state_.stages[1].column), "  TSNA  ");
  EXPECT_EQ(LineText(state_.stages[1].row), "        ");
  EXPECT_EQ(LineText(state_.stages[kRiddleStage].row), "        ");
  // Puzzle 2 stacked its five items from cell 2; puzzle 1's four start at cell 3.
  EXPECT_EQ(state_.stages[kRiddleStage].column[2], kEmptyCell);
}

TEST(PuzzleDataTest, RiddlesAreFiveLinesOfEighteenCharacters) {
  for (int puzzle = 1; puzzle <= 2; ++puzzle) {
    for (std::string_view line : BuiltInPuzzle(puzzle).riddle) {
      EXPECT_EQ(line.size(), 18u) << "puzzle " << puzzle << ": \"" << line << "\"";
    }
  }
  // Seven characters of text and 11 spaces make up the 18.
  EXPECT_EQ(BuiltInPuzzle(1).riddle[4], "a ----.           ");
  // One dash per letter of QUEUE, closing the fourth line; the fifth is blank.
  EXPECT_TRUE(BuiltInPuzzle(2).riddle[3].ends_with(" -----."));
  EXPECT_EQ(BuiltInPuzzle(2).riddle[4], std::string(18, ' '));
}

}  // namespace
}  // namespace quarvel::letmix2
