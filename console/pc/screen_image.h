#ifndef QUARVEL_CONSOLE_PC_SCREEN_IMAGE_H_
#define QUARVEL_CONSOLE_PC_SCREEN_IMAGE_H_

#include <array>
#include <cstdint>
#include <vector>

#include "console/devices.h"
#include "console/pc/colours.h"
#include "console/pc/memory.h"

namespace quarvel::console {

// One cell of a text screen as video memory holds it. The default is what a cleared screen
// shows: a blank in light grey on black.
struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// What a display shows of the emulated PC: page 0's cells in the current mode, and the
// cursor. A display keeps the image it drew last and draws only the Changes to the next.
struct ScreenImage {
  static constexpr int kMaxColumns = 80;
  static constexpr int kMaxRows = 25;

  int columns = 0;  // 40 or 80; 0 before anything was taken, so that everything changes
  int rows = kMaxRows;
  // Character, attribute, row by row; zeros past the screen's cells.
  std::array<uint8_t, kTextPageBytes> cells{};
  int cursor_row = 1;  // 1-based
  int cursor_column = 1;
  bool cursor_visible = false;

  static ScreenImage Take(const Memory& memory, const VideoState& video);
  // The same into this image, which copies only the cells in use: for a display that takes
  // one at every update.
  void Retake(const Memory& memory, const VideoState& video);
  // A screen of `columns` blank cells (Cell{}), no cursor.
  static ScreenImage Blank(int columns);

  uint8_t Character(int row, int column) const { return cells[Offset(row, column)]; }
  uint8_t Attribute(int row, int column) const { return cells[Offset(row, column) + 1]; }
  Cell CellAt(int row, int column) const {
    return {Character(row, column), Attribute(row, column)};
  }
  void Put(int row, int column, Cell cell) {
    cells[Offset(row, column)] = cell.character;
    cells[Offset(row, column) + 1] = cell.attribute;
  }
  // The cursor is visible and stands on this cell.
  bool CursorAt(int row, int column) const;
  bool CursorOnScreen() const;
  // Something on the screen blinks: text with the blink bit, or the cursor.
  bool Blinks() const;
  bool operator==(const ScreenImage&) const = default;

 private:
  int Offset(int row, int column) const { return ((row - 1) * columns + column - 1) * 2; }
};

// The cells of one row from `first_column` to `last_column` (1-based, inclusive).
struct CellSpan {
  int row;
  int first_column;
  int last_column;
  bool operator==(const CellSpan&) const = default;
};

// What a display draws again beyond the cells whose character or attribute changed.
struct ChangeOptions {
  // The cursor's old and new cells when it moved, appeared or went: for a display that
  // draws the cursor into its cells.
  bool cursor_cells = false;
  // Every blinking cell and the cursor's: the display's blink phase has turned.
  bool blinking_cells = false;
  // Changed cells at most this many columns apart are drawn as one run.
  int joined_gap = 1;
};

// The cells that look different in `after` than in `before`, in runs along each row. A
// change of mode (or a `before` never taken) changes every cell.
std::vector<CellSpan> Changes(const ScreenImage& before, const ScreenImage& after,
                              const ChangeOptions& options = {});
// The same into `spans`, emptied first: a display that asks at every update keeps one list
// and so allocates nothing while it animates.
void Changes(const ScreenImage& before, const ScreenImage& after, const ChangeOptions& options,
             std::vector<CellSpan>& spans);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_SCREEN_IMAGE_H_
