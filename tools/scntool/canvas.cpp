/*
 * Keeps art as rows that exist only once something is written to them; reads above or below them
 * give the fill cell. Clear and FillBelow replace that fill, so rows added later start out with
 * it.
 */
#include "tools/scntool/canvas.h"

#include <algorithm>
#include <string>

namespace quarvel::scntool {

// Rounds up: 26 rows give (26 + 24) / 25 = 2 pages.
int Canvas::PageCount() const { return std::max(1, (height() + kScreenRows - 1) / kScreenRows); }

Cell Canvas::At(int row, int column) const {
  if (row < 0 || row >= height()) return fill_;
  // Only the row is checked, so `column` must be 0 to 79.
  return rows_[row][column];
}

Canvas::Row& Canvas::RowAt(int row) {
  if (row >= kMaxRows) {
    throw ArtError("the art is taller than " + std::to_string(kMaxRows) + " rows (" +
                   std::to_string(kMaxRows / kScreenRows) + " screens)");
  }
  while (height() <= row) rows_.emplace_back(kScreenColumns, fill_);
  return rows_[row];
}

void Canvas::Put(int row, int column, Cell cell) { RowAt(row)[column] = cell; }

void Canvas::Clear(Cell fill) {
  rows_.clear();
  fill_ = fill;
}

void Canvas::Fill(int row, int first_column, int last_column, Cell cell) {
  Row& cells = RowAt(row);
  std::fill(cells.begin() + first_column, cells.begin() + last_column + 1, cell);
}

void Canvas::FillBelow(int row, Cell cell) {
  for (int below = row + 1; below < height(); ++below) {
    std::fill(rows_[below].begin(), rows_[below].end(), cell);
  }
  // RowAt builds missing rows from this cell.
  fill_ = cell;
}

Screen Canvas::Page(int top_row) const {
  Screen screen;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      screen.Put(row + 1, column + 1, At(top_row + row, column));
    }
  }
  return screen;
}

}  // namespace quarvel::scntool
