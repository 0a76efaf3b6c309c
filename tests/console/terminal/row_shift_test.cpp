#include "console/terminal/row_shift.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quarvel::console {
namespace {

// A 25-row screen whose rows show the given texts, from the top; the rest are blank.
ScreenImage Rows(const std::vector<std::string>& texts, int first_row = 1) {
  ScreenImage screen;
  screen.columns = 80;
  screen.cells.fill(0);
  for (size_t index = 0; index < texts.size(); ++index) {
    const int row = first_row + static_cast<int>(index);
    for (size_t column = 0; column < texts[index].size(); ++column) {
      screen.cells[((row - 1) * 80 + column) * 2] = static_cast<uint8_t>(texts[index][column]);
      screen.cells[((row - 1) * 80 + column) * 2 + 1] = 0x07;
    }
  }
  return screen;
}

TEST(RowShift, AListThatScrollsMovesItsRows) {
  const ScreenImage before = Rows({"head", "one", "two", "three", "four", "five", "foot"});
  const struct {
    const char* name;
    ScreenImage after;
    std::optional<RowShift> shift;
  } cases[] = {
      // One line on: rows 2-4 show rows 3-5, row 5 is left blank by the scroll.
      {"up", Rows({"head", "two", "three", "four", "new", "five", "foot"}), RowShift{2, 5, 1}},
      {"down", Rows({"head", "zero", "one", "two", "three", "four", "foot"}), RowShift{2, 6, -1}},
      {"up by two", Rows({"head", "three", "four", "five", "x", "y", "foot"}), RowShift{2, 6, 2}},
      // Two rows moved are not worth a scroll; nor is a screen that did not move.
      {"too few", Rows({"head", "two", "three", "x", "y", "z", "foot"}), std::nullopt},
      {"unmoved", Rows({"head", "one", "two", "x", "y", "z", "foot"}), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindRowShift(before, c.after, Changes(before, c.after)), c.shift) << c.name;
    if (!c.shift) continue;
    // What the terminal shows once scrolled differs from the new screen only in the rows
    // that did not move with the others.
    const ScreenImage shown = Scrolled(before, c.after, *c.shift);
    for (int row = c.shift->top; row <= c.shift->bottom; ++row) {
      const bool moved = row < c.shift->first_blank_row() || row > c.shift->last_blank_row();
      const bool same =
          std::equal(shown.cells.begin() + (row - 1) * 160, shown.cells.begin() + row * 160,
                     c.after.cells.begin() + (row - 1) * 160);
      EXPECT_TRUE(same) << c.name << " row " << row << (moved ? " moved" : " left blank");
    }
  }
}

}  // namespace
}  // namespace quarvel::console
