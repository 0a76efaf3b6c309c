#ifndef QUARVEL_TOOLS_SCNTOOL_CANVAS_H_
#define QUARVEL_TOOLS_SCNTOOL_CANVAS_H_

#include <vector>

#include "tools/scntool/screen.h"

namespace quarvel::scntool {

// Art as tall as it is drawn, 80 cells a row; rows are counted from 0 here.
class Canvas {
 public:
  // Enough for 99 pages, the most a split can name.
  static constexpr int kMaxRows = 99 * kScreenRows;

  // Rows that hold anything drawn or erased.
  int height() const { return static_cast<int>(rows_.size()); }
  // 25-row pages, at least one.
  int PageCount() const;

  Cell At(int row, int column) const;
  // An ArtError when `row` is at or past kMaxRows.
  void Put(int row, int column, Cell cell);
  // Everything gone; unwritten cells show `fill` from now on.
  void Clear(Cell fill);
  // Cells [first, last] of a row become `cell`.
  void Fill(int row, int first_column, int last_column, Cell cell);
  // Rows below `row` that exist become `cell` throughout, as later ones will.
  void FillBelow(int row, Cell cell);

  // The 25 rows from `top_row` (0-based); rows past the art are unwritten.
  Screen Page(int top_row) const;

 private:
  using Row = std::vector<Cell>;
  Row& RowAt(int row);

  std::vector<Row> rows_;
  Cell fill_;
};

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_CANVAS_H_
