#ifndef QUARVEL_LETMIX2_PUZZLE_SCREEN_H_
#define QUARVEL_LETMIX2_PUZZLE_SCREEN_H_

#include "console/console.h"
#include "letmix2/puzzle_data.h"

namespace quarvel::letmix2 {

// Clears the screen, draws the puzzle screen, loads the chosen puzzle afresh and plays it
// until Esc, which leaves the screen cleared for the title.
void StartPuzzle(console::Console& console, PuzzleState& state);

// The screen's fixed parts: credit line, puzzle label, frame, arrow-key boxes and key hints.
// Leaves the colour at yellow on black.
void DrawPuzzleScreen(console::Console& console, const PuzzleState& state);

// The stage's six instruction lines (rows 9 to 14, column 7) in the current colour.
void ShowPanel(console::Console& console, const PuzzleState& state, int stage);

// The key loop: stage keys, shifts and the answer check; returns on Esc with the screen
// cleared.
void PlayPuzzle(console::Console& console, PuzzleState& state);

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_PUZZLE_SCREEN_H_
