#ifndef QUARVEL_CONSOLE_TERMINAL_SCREEN_TEXT_H_
#define QUARVEL_CONSOLE_TERMINAL_SCREEN_TEXT_H_

#include <cstdint>
#include <string>

#include "console/pc/screen_image.h"
#include "console/terminal/palette.h"

namespace quarvel::console {

inline constexpr int kTerminalColumns = 80;
inline constexpr int kTerminalRows = 25;

// Terminal columns per cell: a 40-column screen is drawn 80 terminal columns wide.
inline int CellWidth(const ScreenImage& screen) { return kTerminalColumns / screen.columns; }

// The two terminal columns of a doubled cell, as PC character codes: the left one shows the
// cell's glyph and the right one continues it as the PC's widened glyph does (horizontal lines
// and the underline go on, blocks and shades repeat, anything else is a blank). A half block
// fills only its own half: ▌ is a full block and a blank, ▐ a blank and a full block.
struct DoubledCell {
  uint8_t left;
  uint8_t right;
};
DoubledCell DoubleWidth(uint8_t code);

// How much of the screen ScreenText writes.
enum class ScreenExtent {
  // Rows up to the last one that shows anything, each up to its last cell that does: text to
  // print as a file is printed.
  kShownPart,
  // Every cell: a clean rectangle in the screen's own colours whatever the terminal's are, as
  // the program's last screen is left in the terminal.
  kWholeScreen,
};

// The screen as plain text with colour escapes, from the top: each row ended by a colour reset
// and a line end.
std::string ScreenText(const ScreenImage& screen, ColourDepth depth, ScreenExtent extent);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_SCREEN_TEXT_H_
