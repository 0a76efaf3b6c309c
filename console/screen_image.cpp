/*
 * Copies the text screen out of video memory into a value that can be kept, and compares two such
 * copies to find the stretches of cells that differ. Rows and columns count from 1 in the cursor
 * and the spans, while the cells lie in one array of byte pairs, the attribute second.
 */
#include "console/screen_image.h"

#include <optional>

namespace quarvel::console {
namespace {

bool CellChanged(const ScreenImage& before, const ScreenImage& after, int row, int column,
                 const ChangeOptions& options) {
  if (before.Character(row, column) != after.Character(row, column) ||
      before.Attribute(row, column) != after.Attribute(row, column)) {
    return true;
  }
  if (options.cursor_cells && before.CursorAt(row, column) != after.CursorAt(row, column)) {
    return true;
  }
  // These cells are reported even when both images agree; only the later image decides which ones
  // blink.
  return options.blinking_cells &&
         ((after.Attribute(row, column) & kBlinkBit) || after.CursorAt(row, column));
}

}  // namespace

ScreenImage ScreenImage::Take(const Memory& memory, const VideoState& video) {
  ScreenImage image;
  image.columns = video.columns == 40 ? 40 : kMaxColumns;
  image.rows = video.rows < kMaxRows ? video.rows : kMaxRows;
  // Two bytes a cell: 40 columns by 25 rows are 2000 bytes.
  const int bytes = image.columns * image.rows * 2;
  for (int offset = 0; offset < bytes; ++offset) {
    image.cells[offset] = memory.Read8(video.segment, static_cast<uint32_t>(offset));
  }
  image.cursor_row = video.cursor_row;
  image.cursor_column = video.cursor_column;
  image.cursor_visible = video.cursor_visible;
  return image;
}

// A visible cursor placed outside the image's rows or columns counts as absent.
bool ScreenImage::CursorOnScreen() const {
  return cursor_visible && cursor_row >= 1 && cursor_row <= rows && cursor_column >= 1 &&
         cursor_column <= columns;
}

bool ScreenImage::CursorAt(int row, int column) const {
  return CursorOnScreen() && cursor_row == row && cursor_column == column;
}

bool ScreenImage::Blinks() const {
  if (CursorOnScreen()) return true;
  for (int offset = 1; offset < columns * rows * 2; offset += 2) {
    if (cells[offset] & kBlinkBit) return true;
  }
  return false;
}

std::vector<CellSpan> Changes(const ScreenImage& before, const ScreenImage& after,
                              const ChangeOptions& options) {
  std::vector<CellSpan> spans;
  // Cells of differently sized screens do not correspond, so each row of the new one is reported
  // whole, whatever the options say.
  if (before.columns != after.columns || before.rows != after.rows) {
    for (int row = 1; row <= after.rows; ++row) spans.push_back({row, 1, after.columns});
    return spans;
  }
  for (int row = 1; row <= after.rows; ++row) {
    std::optional<CellSpan> span;
    for (int column = 1; column <= after.columns; ++column) {
      if (!CellChanged(before, after, row, column, options)) continue;
      // With a joined_gap of 3, changes in columns 5 and 8 become one span from 5 to 8, unchanged
      // cells included; a change in column 9 instead would start a new span.
      if (span && column - span->last_column <= options.joined_gap) {
        span->last_column = column;
        continue;
      }
      if (span) spans.push_back(*span);
      span = CellSpan{row, column, column};
    }
    if (span) spans.push_back(*span);
  }
  return spans;
}

}  // namespace quarvel::console
