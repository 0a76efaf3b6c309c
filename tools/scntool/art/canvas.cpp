/*
 * Stores the kept rows of a drawing and erases whole stretches of rows without touching their
 * cells. An erase is recorded with a stamp from a running clock, and each row carries the stamp of
 * its last write; the later of the two decides what the row shows. Reads work this out on the fly,
 * while writes first bring the row up to date through Drawable.
 */
#include "tools/scntool/art/canvas.h"

#include <algorithm>

namespace quarvel::scntool {

Canvas::Canvas(KeptRows kept) : kept_(kept) {}

// Rounds up: 26 rows give (26 + 24) / 25 = 2 pages.
int Canvas::PageCount() const { return std::max(1, (height() + kScreenRows - 1) / kScreenRows); }

// Limits fall from oldest to newest in above_ and rise in below_, which the binary searches rely
// on. With above_ limits 20 and 10, row 5 is covered by both and the entry of 10 is the newer.
const Canvas::Erase* Canvas::CoveringErase(int row) const {
  // Older erases cover more rows: those that cover `row` are the oldest ones, up to some.
  const auto above = std::partition_point(above_.begin(), above_.end(),
                                          [row](const Erase& erase) { return erase.limit > row; });
  const auto below = std::partition_point(below_.begin(), below_.end(),
                                          [row](const Erase& erase) { return erase.limit < row; });
  const Erase* newest = nullptr;
  if (above != above_.begin()) newest = &*(above - 1);
  if (below != below_.begin() && (!newest || (below - 1)->stamp > newest->stamp)) {
    newest = &*(below - 1);
  }
  return newest;
}

const Cell* Canvas::ErasedTo(int row, uint64_t stamp) const {
  const Erase* erase = CoveringErase(row);
  // Equal stamps mean the row was written after that erase, so its cells stand.
  return erase && erase->stamp > stamp ? &erase->cell : nullptr;
}

Cell Canvas::At(int row, int column) const {
  const std::size_t index = static_cast<std::size_t>(row - kept_.first);
  if (Kept(row) && index < rows_.size()) {
    if (const Cell* erased = ErasedTo(row, rows_[index].stamp)) return *erased;
    return rows_[index].cells[column];
  }
  const Cell* erased = ErasedTo(row, 0);
  return erased ? *erased : fill_;
}

Canvas::Cells* Canvas::Drawable(int row) {
  // Height grows even for rows that are not kept.
  height_ = std::max(height_, row + 1);
  if (!Kept(row)) return nullptr;
  const std::size_t index = static_cast<std::size_t>(row - kept_.first);
  while (rows_.size() <= index) {
    Row unwritten{{}, clock_};
    const int at = kept_.first + static_cast<int>(rows_.size());
    const Cell* erased = ErasedTo(at, 0);
    unwritten.cells.fill(erased ? *erased : fill_);
    rows_.push_back(unwritten);
  }
  Row& drawn = rows_[index];
  // The erase has to be painted before the row is restamped, or its old cells would show again.
  if (const Cell* erased = ErasedTo(row, drawn.stamp)) drawn.cells.fill(*erased);
  drawn.stamp = clock_;
  return &drawn.cells;
}

void Canvas::Put(int row, int column, Cell cell) {
  if (Cells* cells = Drawable(row)) (*cells)[column] = cell;
}

void Canvas::Fill(int row, int first_column, int last_column, Cell cell) {
  if (Cells* cells = Drawable(row)) {
    std::fill(cells->begin() + first_column, cells->begin() + last_column + 1, cell);
  }
}

void Canvas::EraseAbove(int row, Cell cell) {
  // A newer erase of more rows hides the older ones entirely.
  while (!above_.empty() && above_.back().limit <= row) above_.pop_back();
  // Popping the hidden erases first keeps the limits in the order that CoveringErase searches.
  above_.push_back({row, cell, ++clock_});
  height_ = std::max(height_, row);
}

void Canvas::EraseBelow(int row, Cell cell) {
  while (!below_.empty() && below_.back().limit >= row) below_.pop_back();
  below_.push_back({row, cell, ++clock_});
}

void Canvas::Clear(Cell fill) {
  rows_.clear();
  above_.clear();
  below_.clear();
  fill_ = fill;
  height_ = 0;
}

console::ScreenImage Canvas::Page(int top_row) const {
  console::ScreenImage screen = BlankScreen();
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      screen.Put(row + 1, column + 1, At(top_row + row, column));
    }
  }
  return screen;
}

}  // namespace quarvel::scntool
