#ifndef QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_
#define QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/terminal/palette.h"

namespace quarvel::console {

// The terminal TERM names; refused when it is not set: "terminal: TERM is not set".
const char* TerminalName();

// The one line that refuses the terminal TERM names: 'terminal "dumb": <reason>'.
PlatformError UnusableTerminal(std::string_view reason);

// Why the description of `term` could not be loaded: "terminal: no terminal description for
// foo" when the terminal database has no such entry.
PlatformError TerminalSetupFailure(const char* term);

// Whether the loaded terminal description can place the cursor: without that no screen
// can be drawn.
bool TerminalCanMoveTheCursor();

// The loaded terminal description's sequences that the display sends itself, unformatted;
// empty where the terminal has none.
struct TerminalCapabilities {
  std::string move_cursor;    // cup: row and column, zero-based
  std::string plain;          // sgr0
  std::string bold;           // bold
  std::string blink;          // blink
  std::string reverse;        // rev
  std::string foreground;     // setaf: a colour number
  std::string background;     // setab
  std::string hide_cursor;    // civis
  std::string show_cursor;    // cnorm
  std::string clear;          // clear: the whole screen, the cursor to the top left
  std::string cursor_shape;   // Ss: a DECSCUSR shape number
  std::string scroll_region;  // csr: top and bottom row
  std::string scroll_up;      // ind: at the region's bottom row
  std::string scroll_down;    // ri: at its top row
  std::string enter_screen;   // smcup: the screen of full-screen programs (on many, a second one)
  std::string leave_screen;   // rmcup
  std::string keypad_on;      // smkx: the keypad sends its application sequences
  std::string keypad_off;     // rmkx
  int colours = 0;
};
TerminalCapabilities LoadedTerminalCapabilities();

// The colours the display can use on such a terminal: none without a way to set them.
ColourDepth DepthFor(const TerminalCapabilities& capabilities);

// Loads the description of the terminal TERM names, for writing to standard output without
// taking the terminal over; refuses one that cannot show the PC's screen as the display
// does. Returns its colours.
ColourDepth DescribeTerminalForOutput();

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_TERMINAL_DESCRIPTION_H_
