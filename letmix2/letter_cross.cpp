/*
 * Moves letters along the current stage's column and row and paints both as bordered cells. A
 * shift changes one line in place, copies the crossing cell into the other line and redraws the
 * line that moved. Drawing looks at the two lines as one grid, so the borders round the crossing
 * cell come out the same from either line.
 */
#include "letmix2/letter_cross.h"

#include <string>

#include "console/pc/colours.h"
#include "letmix2/screen_text.h"

namespace quarvel::letmix2 {
namespace {

constexpr char kHorizontalLine = static_cast<char>(196);
constexpr char kVerticalLine = static_cast<char>(179);
// Row cell 7 starts at screen column 16 + 2 * 6 = 28, on the column's left border; the two lines
// would miss each other if these constants moved alone.
constexpr int kRowTopLine = 17;
constexpr int kRowFirstColumn = 16;

using Line = std::array<int16_t, 10>;

// Walks away from the end the letters move towards, so filling one gap opens the next and a letter
// moves at most one cell. With A, empty, B, C in cells 1 to 4 and direction 1, A stays, cell 2
// takes B and cell 3 takes C. At the last cell the neighbour is a guard, which is empty and stays
// so.
void ShiftLine(Line& line, int direction) {
  const int first = direction > 0 ? 1 : 8;
  for (int i = first; i >= 1 && i <= 8; i += direction) {
    if (line[i] != kEmptyCell) continue;
    line[i] = line[i + direction];
    line[i + direction] = kEmptyCell;
  }
}

// The cross seen as a grid: column cell i at grid (0, i), row cell j at grid (j - 7, 7).
// Everything else, guard cells included, is an empty place.
class CrossGrid {
 public:
  explicit CrossGrid(const PuzzleState& state)
      : state_(state), stage_(state.stages[state.current_stage]) {}

  bool Occupied(int x, int y) const { return Value(x, y) != kEmptyCell; }

  char Letter(int x, int y) const {
    const int16_t value = Value(x, y);
    // Tested first, because the empty value 32 would lie far outside the items array.
    if (value == kEmptyCell) return ' ';
    if (state_.current_stage == kRiddleStage) {
      return static_cast<char>(state_.items[value].collected_letter);
    }
    return static_cast<char>(value);
  }

  // The segment along the top edge of place (x, y) and along its left edge.
  char TopSegment(int x, int y) const {
    return Occupied(x, y - 1) || Occupied(x, y) ? kHorizontalLine : ' ';
  }
  char LeftSegment(int x, int y) const {
    return Occupied(x - 1, y) || Occupied(x, y) ? kVerticalLine : ' ';
  }
  // The grid point at the top-left corner of place (x, y).
  char TopLeftCorner(int x, int y) const {
    const int index = CornerIndex(!Occupied(x - 1, y - 1), !Occupied(x, y - 1), !Occupied(x - 1, y),
                                  !Occupied(x, y));
    return static_cast<char>(state_.corner_shapes[index]);
  }

 private:
  int16_t Value(int x, int y) const {
    if (x == 0 && y >= 0 && y <= 9) return stage_.column[y];
    if (y == kCrossingCell && x >= -7 && x <= 2) return stage_.row[x + 7];
    return kEmptyCell;
  }

  const PuzzleState& state_;
  const CrossStage& stage_;
};

}  // namespace

void ShiftColumn(console::Console& console, PuzzleState& state, int direction) {
  CrossStage& stage = state.stages[state.current_stage];
  ShiftLine(stage.column, direction);
  // Without this copy the next row shift would move the old crossing letter.
  stage.row[kCrossingCell] = stage.column[kCrossingCell];
  DrawColumn(console, state);
}

void ShiftRow(console::Console& console, PuzzleState& state, int direction) {
  CrossStage& stage = state.stages[state.current_stage];
  ShiftLine(stage.row, direction);
  // Needed before the redraw, since CrossGrid reads the crossing cell from the column, not the
  // row.
  stage.column[kCrossingCell] = stage.row[kCrossingCell];
  DrawRow(console, state);
}

void DrawColumn(console::Console& console, const PuzzleState& state) {
  console.SetColours(console::kGreen, console::kBlack);
  const CrossGrid grid(state);
  for (int i = 1; i <= 8; ++i) {
    const CellPosition at = state.cell_positions[i];
    console.PrintAt(
        at.row, at.column,
        std::string{grid.TopLeftCorner(0, i), grid.TopSegment(0, i), grid.TopLeftCorner(1, i)});
    console.PrintAt(at.row + 1, at.column,
                    std::string{grid.LeftSegment(0, i), grid.Letter(0, i), grid.LeftSegment(1, i)});
  }
  // A cell prints its top edge and its letter; its bottom edge is the next cell's top. Cell 8 has
  // no successor, so the edge above guard 9 closes it.
  const CellPosition last = state.cell_positions[8];
  console.PrintAt(
      last.row + 2, last.column,
      std::string{grid.TopLeftCorner(0, 9), grid.TopSegment(0, 9), grid.TopLeftCorner(1, 9)});
}

void DrawRow(console::Console& console, const PuzzleState& state) {
  console.SetColours(console::kGreen, console::kBlack);
  const CrossGrid grid(state);
  const int y = kCrossingCell;
  std::string top, middle, bottom;
  for (int x = -6; x <= 1; ++x) {
    top += {grid.TopLeftCorner(x, y), grid.TopSegment(x, y)};
    middle += {grid.LeftSegment(x, y), grid.Letter(x, y)};
    bottom += {grid.TopLeftCorner(x, y + 1), grid.TopSegment(x, y + 1)};
  }
  top += grid.TopLeftCorner(2, y);
  middle += grid.LeftSegment(2, y);
  bottom += grid.TopLeftCorner(2, y + 1);
  console.PrintAt(kRowTopLine, kRowFirstColumn, top);
  console.PrintAt(kRowTopLine + 1, kRowFirstColumn, middle);
  console.PrintAt(kRowTopLine + 2, kRowFirstColumn, bottom);
}

int CornerIndex(int upper_left_empty, int upper_right_empty, int lower_left_empty,
                int lower_right_empty) {
  // Distinct powers of two give each pattern its own index, 0 to 15: 14 when only the lower right
  // place is occupied. The arguments must be 0 or 1.
  return 8 * upper_left_empty + 4 * upper_right_empty + 2 * lower_left_empty + lower_right_empty;
}

}  // namespace quarvel::letmix2
