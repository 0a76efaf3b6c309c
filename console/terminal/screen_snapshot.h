#ifndef QUARVEL_CONSOLE_TERMINAL_SCREEN_SNAPSHOT_H_
#define QUARVEL_CONSOLE_TERMINAL_SCREEN_SNAPSHOT_H_

#include <array>
#include <cstdint>
#include <string>

#include "console/devices.h"
#include "console/memory.h"
#include "console/terminal/palette.h"

namespace quarvel::console {

inline constexpr int kTerminalColumns = 80;
inline constexpr int kTerminalRows = 25;

// A copy of what the display shows: page 0's cells in the current mode, and the cursor.
struct ScreenSnapshot {
  int columns = 80;                                                // 40 or 80
  std::array<uint16_t, kTerminalColumns * kTerminalRows> cells{};  // character | attribute << 8
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;

  static ScreenSnapshot Take(const Memory& memory, const VideoState& video);
  int CellCount() const { return columns * kTerminalRows; }
  uint8_t Character(int index) const { return static_cast<uint8_t>(cells[index]); }
  uint8_t Attribute(int index) const { return static_cast<uint8_t>(cells[index] >> 8); }
  // Terminal columns per cell: a 40-column screen is drawn 80 terminal columns wide.
  int CellWidth() const { return kTerminalColumns / columns; }
};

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
std::string ScreenText(const ScreenSnapshot& screen, ColourDepth depth);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_SCREEN_SNAPSHOT_H_
