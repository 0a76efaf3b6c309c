/*
 * Copies the visible text page and cursor out of the emulated memory, and works out which cells
 * differ between two such images. The comparison first settles whether both have the same size,
 * then passes over rows that cannot have changed with one block compare, and walks only the
 * remaining rows cell by cell, gathering changed cells into runs. The cursor and blinking text can
 * ask for cells whose bytes are equal, so both the row test and the cell test have to take the
 * options into account.
 */
#include "console/pc/screen_image.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace quarvel::console {
namespace {

// Beyond its bytes: the cursor or the blink phase asks for the cell.
bool CellAskedFor(const ScreenImage& before, const ScreenImage& after, int row, int column,
                  const ChangeOptions& options) {
  if (options.cursor_cells && before.CursorAt(row, column) != after.CursorAt(row, column)) {
    return true;
  }
  // Looking at the new image is enough for text: a cell that has lost its blink bit differs in its
  // attribute byte and is found that way.
  return options.blinking_cells &&
         ((after.Attribute(row, column) & kBlinkBit) || after.CursorAt(row, column));
}

bool CursorOnRow(const ScreenImage& image, int row) {
  return image.CursorOnScreen() && image.cursor_row == row;
}

bool RowHasBlinkingText(const ScreenImage& image, int row) {
  for (int column = 1; column <= image.columns; ++column) {
    if (image.Attribute(row, column) & kBlinkBit) return true;
  }
  return false;
}

// No cell of the row can have changed: its bytes are the same, and neither the cursor nor
// the blink phase asks for any of them. Most rows of most updates are.
bool RowUnchanged(const ScreenImage& before, const ScreenImage& after, int row,
                  const ChangeOptions& options) {
  // The cursor's row is walked even if the cursor has not moved. A false here only means that the
  // row needs the closer look, which may still find nothing.
  if (options.cursor_cells && (CursorOnRow(before, row) || CursorOnRow(after, row))) return false;
  if (options.blinking_cells && (CursorOnRow(after, row) || RowHasBlinkingText(after, row))) {
    return false;
  }
  const size_t row_bytes = static_cast<size_t>(after.columns) * 2;
  const size_t start = static_cast<size_t>(row - 1) * row_bytes;
  // One length and offset serve both images, because the caller has already dealt with images of
  // different sizes.
  return std::memcmp(before.cells.data() + start, after.cells.data() + start, row_bytes) == 0;
}

// The changed cells of one row, in runs.
void RowChanges(const ScreenImage& before, const ScreenImage& after, int row,
                const ChangeOptions& options, std::vector<CellSpan>& spans) {
  const bool cells_asked_for = options.cursor_cells || options.blinking_cells;
  const size_t start = static_cast<size_t>(row - 1) * static_cast<size_t>(after.columns) * 2;
  const uint8_t* was = before.cells.data() + start;
  const uint8_t* is = after.cells.data() + start;
  std::optional<CellSpan> span;
  for (int column = 1; column <= after.columns; ++column, was += 2, is += 2) {
    const bool changed = was[0] != is[0] || was[1] != is[1] ||
                         (cells_asked_for && CellAskedFor(before, after, row, column, options));
    if (!changed) continue;
    // With a joined_gap of 3, changes in columns 5, 8 and 12 give the runs 5-8 and 12-12: 8 is 3
    // past 5, but 12 is 4 past 8. The unchanged columns 6 and 7 are drawn along.
    if (span && column - span->last_column <= options.joined_gap) {
      span->last_column = column;
      continue;
    }
    if (span) spans.push_back(*span);
    span = CellSpan{row, column, column};
  }
  // A run is stored only when a later one begins, so the row's last is still open here.
  if (span) spans.push_back(*span);
}

}  // namespace

ScreenImage ScreenImage::Blank(int columns) {
  ScreenImage image;
  // Must be set before the first Put, which computes a cell's place from it.
  image.columns = columns;
  for (int row = 1; row <= image.rows; ++row) {
    for (int column = 1; column <= columns; ++column) image.Put(row, column, Cell{});
  }
  return image;
}

ScreenImage ScreenImage::Take(const Memory& memory, const VideoState& video) {
  ScreenImage image;
  image.Retake(memory, video);
  return image;
}

void ScreenImage::Retake(const Memory& memory, const VideoState& video) {
  // Taken before the size is overwritten, to know how far the old cells reached.
  const uint32_t bytes_before = static_cast<uint32_t>(columns * rows * 2);
  columns = video.columns == 40 ? 40 : kMaxColumns;
  rows = video.rows < kMaxRows ? video.rows : kMaxRows;
  // In at most two pieces: the screen may run past the end of memory and wrap to its start.
  const uint32_t bytes = static_cast<uint32_t>(columns * rows * 2);
  const uint32_t start = Memory::Linear(video.segment, 0);
  // Segment 0xFFFF starts 16 bytes before the end, so an 80 by 25 screen of 4000 bytes is copied
  // as 16 and then 3984. At 0xB800 the second piece is empty.
  const uint32_t before_the_end = std::min(bytes, Memory::kSize - start);
  std::memcpy(cells.data(), memory.data() + start, before_the_end);
  std::memcpy(cells.data() + before_the_end, memory.data(), bytes - before_the_end);
  // Going from 80 to 40 columns leaves 2000 old bytes behind. Image equality compares the whole
  // array, so they would make two equal screens differ.
  if (bytes < bytes_before) std::memset(cells.data() + bytes, 0, bytes_before - bytes);
  cursor_row = video.cursor_row;
  cursor_column = video.cursor_column;
  cursor_visible = video.cursor_visible;
}

// The cursor's position is copied from the video state unchecked; one outside the screen counts
// here as no cursor at all.
bool ScreenImage::CursorOnScreen() const {
  return cursor_visible && cursor_row >= 1 && cursor_row <= rows && cursor_column >= 1 &&
         cursor_column <= columns;
}

bool ScreenImage::CursorAt(int row, int column) const {
  return CursorOnScreen() && cursor_row == row && cursor_column == column;
}

bool ScreenImage::Blinks() const {
  if (CursorOnScreen()) return true;
  // Attributes are the odd bytes.
  for (int offset = 1; offset < columns * rows * 2; offset += 2) {
    if (cells[offset] & kBlinkBit) return true;
  }
  return false;
}

std::vector<CellSpan> Changes(const ScreenImage& before, const ScreenImage& after,
                              const ChangeOptions& options) {
  std::vector<CellSpan> spans;
  Changes(before, after, options, spans);
  return spans;
}

void Changes(const ScreenImage& before, const ScreenImage& after, const ChangeOptions& options,
             std::vector<CellSpan>& spans) {
  spans.clear();
  // A cell's place depends on the width: row 2 starts at byte 80 with 40 columns and at 160 with
  // 80. Byte comparison would therefore match up unrelated cells.
  if (before.columns != after.columns || before.rows != after.rows) {
    for (int row = 1; row <= after.rows; ++row) spans.push_back({row, 1, after.columns});
    return;
  }
  for (int row = 1; row <= after.rows; ++row) {
    if (!RowUnchanged(before, after, row, options)) RowChanges(before, after, row, options, spans);
  }
}

}  // namespace quarvel::console
