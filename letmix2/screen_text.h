#ifndef QUARVEL_LETMIX2_SCREEN_TEXT_H_
#define QUARVEL_LETMIX2_SCREEN_TEXT_H_

#include <string_view>

#include "console/console.h"

namespace quarvel::letmix2 {

// Every text of the puzzle's screens is placed explicitly, so none needs a line end after
// it (which keeps the bottom row from ever scrolling the screen).
inline void PrintAt(console::Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Print(text, false);
}

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_SCREEN_TEXT_H_
