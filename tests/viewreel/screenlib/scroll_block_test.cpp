/*
 * Checks ScrollBlock by comparing video memory after a call with a snapshot taken before it. Each
 * test fills memory with a pattern, takes the snapshot, scrolls and compares, most often against a
 * model of the move. The model treats the page as one line of 2000 cells, so a move is a single
 * signed shift that may run from one row into the next. A row held back because its target lies
 * below the page does not fit the model and is tested separately.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/viewreel/screenlib/screen_fixture.h"

namespace quarvel::screenlib {
namespace {

constexpr uint8_t kFillCharacter = '.';
constexpr uint8_t kFillAttribute = 0x4F;

struct Block {
  uint16_t page, row, column, width, height;
  // The sums are done in int, so a height of 256 does not wrap. Cell 739 is row 739 / 80 + 1 = 10
  // and column 739 % 80 + 1 = 20.
  bool Holds(int cell) const {  // cell: 0-1999 within the page
    const int r = cell / 80 + 1;
    const int c = cell % 80 + 1;
    return r >= row && r < row + height && c >= column && c < column + width;
  }
};

class ScrollBlockTest : public ScreenFixture {
 protected:
  // What the page must show after the block moved by `cells` cells (80 per row): the moved
  // cells where they land, the fill where the block was and nothing moved in, the rest as
  // before. Cells whose source or target would leave the page are not in these cases.
  void ExpectMoved(const std::vector<uint8_t>& before, const Block& block, int cells) {
    const uint32_t page_start = block.page * 4096u;
    for (int cell = 0; cell < 2000; ++cell) {
      const int source = cell - cells;
      // What moved in wins over the fill, since source and target may overlap. With columns 20-29
      // of row 10 moved right by 3, cells 739-748 land on 742-751 and only 739-741 take the fill.
      const bool moved_in = source >= 0 && source < 2000 && block.Holds(source);
      const uint32_t from = page_start + 2u * static_cast<uint32_t>(moved_in ? source : cell);
      const bool filled = !moved_in && block.Holds(cell);
      const uint32_t at = page_start + 2u * static_cast<uint32_t>(cell);
      ASSERT_EQ(memory().Read8(kColour, at), filled ? kFillCharacter : before[from])
          << "cell " << cell;
      ASSERT_EQ(memory().Read8(kColour, at + 1), filled ? kFillAttribute : before[from + 1])
          << "cell " << cell;
    }
    ExpectOutsidePageUnchanged(before, block.page);
  }

  void ExpectOutsidePageUnchanged(const std::vector<uint8_t>& before, uint16_t page) {
    const std::vector<uint8_t> after = Snapshot(kColour);
    for (uint32_t i = 0; i < after.size(); ++i) {
      // Only the 4000 visible bytes are skipped, so the 96 bytes after them in the same page must
      // stay unchanged too.
      if (i / 4096 == page && i % 4096 < 4000) continue;
      ASSERT_EQ(after[i], before[i]) << "byte " << i << " outside page " << page;
    }
  }

  void Scroll(const Block& b, uint16_t direction, uint16_t distance) {
    lib_.ScrollBlock(b.page, b.row, b.column, b.width, b.height, direction, distance,
                     kFillCharacter, kFillAttribute);
  }
};

TEST_F(ScrollBlockTest, MovesTheBlockAndFillsWhatItLeaves) {
  struct Case {
    const char* what;
    Block block;
    uint16_t direction;
    uint16_t distance;
    int cells;  // the resulting move, 80 cells a row
  };
  // Directions 1 to 4 are up, down, right and left.
  const std::vector<Case> cases = {
      {"the list up by one", {0, 8, 2, 79, 15}, 1, 1, -80},
      {"the list down by one", {0, 7, 2, 79, 15}, 2, 1, 80},
      {"right by 3", {0, 10, 20, 10, 1}, 3, 3, 3},
      {"left by 3", {0, 10, 20, 10, 2}, 4, 3, -3},
      {"up by 2", {1, 10, 30, 4, 5}, 1, 2, -160},
      {"down by 3", {2, 5, 5, 10, 6}, 2, 3, 240},
      {"direction 7 as up", {0, 8, 2, 79, 15}, 7, 1, -80},
      {"direction 0 as up", {3, 4, 4, 4, 4}, 0, 1, -80},
      {"right past column 80 onto the next row", {0, 3, 75, 6, 2}, 3, 3, 3},
      {"left past column 1 onto the row above", {0, 5, 1, 4, 1}, 4, 2, -2},
      {"up by 2 from the top row: its rows have no target", {1, 1, 1, 10, 5}, 1, 2, -160},
      {"a height of 0 takes 256 rows, clipped to the page", {0, 1, 1, 80, 0}, 1, 1, -80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillPattern();
    const std::vector<uint8_t> before = Snapshot(kColour);
    Scroll(c.block, c.direction, c.distance);
    Block model = c.block;
    // Holds finds no cell in a height of 0. With 256 rows, row 25 takes the fill because its
    // source would be row 26.
    if (model.height == 0) model.height = 256;
    ExpectMoved(before, model, c.cells);
  }
}

TEST_F(ScrollBlockTest, ArgumentsOtherThanThePageAreTakenAsEightBits) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot(kColour);
  // Adding multiples of 256 keeps the low bytes, so the result must equal that of the first case
  // above.
  lib_.ScrollBlock(0, 8 + 256, 2 + 512, 79 + 256, 15 + 256, 1 + 256, 1 + 256, kFillCharacter + 256,
                   kFillAttribute + 256);
  ExpectMoved(before, {0, 8, 2, 79, 15}, -80);
}

TEST_F(ScrollBlockTest, DistanceZeroFillsTheWholeBlock) {
  for (uint16_t direction = 1; direction <= 4; ++direction) {
    SCOPED_TRACE(direction);
    FillPattern();
    const std::vector<uint8_t> before = Snapshot(kColour);
    const Block block{0, 3, 3, 5, 4};
    Scroll(block, direction, 0);
    for (int cell = 0; cell < 2000; ++cell) {
      const int row = cell / 80 + 1;
      const int column = cell % 80 + 1;
      const uint32_t at = 2u * static_cast<uint32_t>(cell);
      EXPECT_EQ(Character(row, column), block.Holds(cell) ? kFillCharacter : before[at]);
    }
  }
}

// Cell 1999 moved right by 3 would be 2002, so the whole row stays, even columns 71-77 whose
// targets exist, and it gets no fill.
TEST_F(ScrollBlockTest, ARowWhoseFirstTargetLeavesThePageStaysAsItWas) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot(kColour);
  // Right moves start from the row's last cell, whose target lies beyond the page.
  Scroll({0, 25, 71, 10, 1}, 3, 3);
  EXPECT_EQ(Snapshot(kColour), before);
  // Down moves start from the bottom row; only the rows with a target inside move.
  Scroll({1, 23, 1, 80, 3}, 2, 2);
  ExpectOutsidePageUnchanged(before, 1);
  // Rows 24 and 25 would land on 26 and 27 and stay; row 23 lands on 25 and leaves the fill
  // behind. ExpectMoved would wrongly expect the fill in row 24.
  for (int column = 1; column <= 80; ++column) {
    const uint32_t old_row_23 = 4096u + CellOffset(0, 23, column);
    EXPECT_EQ(Character(25, column, 1), before[old_row_23]);
    EXPECT_EQ(Character(23, column, 1), kFillCharacter);
    EXPECT_EQ(Character(24, column, 1), before[4096u + CellOffset(0, 24, column)]);
  }
}

// Unlike a height of 0, which counts as 256, a width of 0 neither moves nor fills a cell.
TEST_F(ScrollBlockTest, AWidthOfZeroMovesNothing) {
  FillPattern();
  const std::vector<uint8_t> before = Snapshot(kColour);
  Scroll({0, 5, 5, 0, 10}, 1, 1);
  EXPECT_EQ(Snapshot(kColour), before);
}

}  // namespace
}  // namespace quarvel::screenlib
