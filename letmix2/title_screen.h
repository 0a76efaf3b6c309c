#ifndef QUARVEL_LETMIX2_TITLE_SCREEN_H_
#define QUARVEL_LETMIX2_TITLE_SCREEN_H_

#include "console/console.h"
#include "letmix2/puzzle_data.h"

namespace quarvel::letmix2 {

// Draws the title on the cleared screen and waits for "1" or "2", which it echoes and stores
// as the puzzle number; other keys beep. Esc runs HUBSTART in place of this program.
void ShowTitle(console::Console& console, PuzzleState& state);

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_TITLE_SCREEN_H_
