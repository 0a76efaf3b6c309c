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

// The screen as plain text with colour escapes, for leaving it in the terminal after the
// program has ended: from the top, rows up to the last one that shows anything, each
// ended by a colour reset and a line end.
std::string ScreenText(const ScreenImage& screen, ColourDepth depth);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_SCREEN_TEXT_H_
