#ifndef QUARVEL_TUNEQUIZ_FURNITURE_H_
#define QUARVEL_TUNEQUIZ_FURNITURE_H_

#include <string_view>

#include "console/console.h"

// The quiz screens' furniture: the frame with its title bar, the play area inside it, text
// centred on the screen, and the animated "press a key" box.
namespace quarvel::tunequiz {

// A column that comes out at a half is rounded up; the screen's first column is the least.
int RoundedColumn(double column);

// Prints text centred on the cursor's row, with a line end, in the current colours.
void CentreText(console::Console& console, std::string_view text);

// Locate(row) and then CentreText.
void CentreTextOnRow(console::Console& console, int row, std::string_view text);

// The brown frame with the title bar; leaves the colours at light cyan on black.
void DrawFrame(console::Console& console);

// Blanks the inside of the frame below row 3, leaving the bottom bar as it is.
void BlankPlayArea(console::Console& console);

// BlankPlayArea after repainting the middle of the bottom bar.
void ClearPlayArea(console::Console& console);

// The animated "press a key" box; returns after a key, leaving light magenta on black.
void PressKeyBox(console::Console& console);

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_FURNITURE_H_
