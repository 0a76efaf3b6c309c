#ifndef QUARVEL_CONSOLE_TERMINAL_CELL_PAINTER_H_
#define QUARVEL_CONSOLE_TERMINAL_CELL_PAINTER_H_

#include <array>
#include <cstdint>

#include "console/screen_image.h"
#include "console/terminal/palette.h"

namespace quarvel::console {

// Draws the screen's cells on the current ncurses screen in the colours the terminal has.
// Colour pairs are made as the attributes first appear; a terminal with few pairs falls
// back on its default colours once they run out.
class CellPainter {
 public:
  explicit CellPainter(ColourDepth depth = ColourDepth::kNone) : depth_(depth) { pairs_.fill(-1); }

  ColourDepth depth() const { return depth_; }
  // The cell at (row, column) of the screen, its first terminal column at the zero-based
  // (terminal_row, terminal_column); a 40-column cell takes two terminal columns.
  void DrawCell(const ScreenImage& screen, int row, int column, int terminal_row,
                int terminal_column);

 private:
  void DrawGlyph(int row, int column, uint8_t character, uint8_t attribute);
  short PairFor(uint8_t attribute, const TerminalStyle& style);

  ColourDepth depth_;
  std::array<short, 128> pairs_;  // by attribute without its blink bit; -1: none made yet
  int next_pair_ = 1;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_CELL_PAINTER_H_
