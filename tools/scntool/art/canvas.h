#ifndef QUARVEL_TOOLS_SCNTOOL_ART_CANVAS_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_CANVAS_H_

#include <array>
#include <cstdint>
#include <vector>

#include "console/pc/screen_image.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::scntool {

using console::Cell;

// The rows of art whose cells a reader keeps: art can be taller than anyone needs, so only
// these are held, and the others only counted. Rows are counted from 0.
struct KeptRows {
  int first = 0;
  int count = kScreenRows;
};

// Art as tall as it is drawn, 80 cells a row. Erasing all rows above or below one costs the
// same however tall the art is: the erase is noted and takes effect on the rows it covers
// when they are next read or drawn on.
class Canvas {
 public:
  // Enough for 99 pages, the most a split can name.
  static constexpr int kMostPages = 99;
  static constexpr int kMostPagedRows = kMostPages * kScreenRows;

  explicit Canvas(KeptRows kept = {});

  // Rows that hold anything drawn or erased, kept or not.
  int height() const { return height_; }
  // 25-row pages, at least one.
  int PageCount() const;

  // A cell of a kept row; any other row reads as blank.
  Cell At(int row, int column) const;
  void Put(int row, int column, Cell cell);
  // Cells [first, last] of a row become `cell`.
  void Fill(int row, int first_column, int last_column, Cell cell);
  // Every row above `row`, or below it, becomes `cell` throughout (rows below also when
  // they are first drawn on).
  void EraseAbove(int row, Cell cell);
  void EraseBelow(int row, Cell cell);
  // Everything gone; unwritten cells show `fill` from now on.
  void Clear(Cell fill);

  // The 25 rows from `top_row` (0-based) as a screen; rows past the art show what an
  // unwritten row does.
  console::ScreenImage Page(int top_row) const;

 private:
  using Cells = std::array<Cell, kScreenColumns>;
  struct Row {
    Cells cells;
    uint64_t stamp;  // when its cells were last made whole
  };
  // An erase of every row on one side of `limit`.
  struct Erase {
    int limit;
    Cell cell;
    uint64_t stamp;
  };

  bool Kept(int row) const { return row >= kept_.first && row - kept_.first < kept_.count; }
  // The newest erase that covers the row, or nullptr.
  const Erase* CoveringErase(int row) const;
  // The cell that a row shows throughout when nothing was drawn on it since `stamp`.
  const Cell* ErasedTo(int row, uint64_t stamp) const;
  // The row's cells, brought up to date; nullptr for a row that is not kept.
  Cells* Drawable(int row);

  KeptRows kept_;
  std::vector<Row> rows_;     // kept rows from kept_.first, as far as they were drawn
  std::vector<Erase> above_;  // limits falling, newest last: each covers rows < limit
  std::vector<Erase> below_;  // limits rising, newest last: each covers rows > limit
  Cell fill_;
  uint64_t clock_ = 0;
  int height_ = 0;
};

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_CANVAS_H_
