#ifndef QUARVEL_CONSOLE_TERMINAL_TERMINAL_COLOURS_H_
#define QUARVEL_CONSOLE_TERMINAL_TERMINAL_COLOURS_H_

#include <cstdint>
#include <string>

namespace quarvel::console {

// How many colours the terminal offers.
enum class ColourDepth { kNone, k8, k16, k256 };

ColourDepth DepthForColourCount(int colours);

// How a PC attribute byte is shown on a terminal of a given depth: terminal colour numbers
// (-1: the terminal's own), and the attributes that stand in for what colours cannot do.
struct TerminalStyle {
  int foreground = -1;
  int background = -1;
  bool bold = false;     // a bright foreground on a terminal of 8 colours
  bool reverse = false;  // a coloured background on a terminal without colours
  bool blink = false;    // attribute bit 7
  bool operator==(const TerminalStyle&) const = default;
};

TerminalStyle StyleFor(uint8_t attribute, ColourDepth depth);

// The xterm 256-colour index nearest to a PC colour (0-15) of the CGA palette.
int NearestXterm256(int pc_colour);

// The escape sequence that selects a style from the terminal's defaults.
std::string SelectGraphicRendition(const TerminalStyle& style, ColourDepth depth);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_TERMINAL_COLOURS_H_
