#ifndef QUARVEL_LETMIX2_LETTER_CROSS_H_
#define QUARVEL_LETMIX2_LETTER_CROSS_H_

#include "console/console.h"
#include "letmix2/puzzle_data.h"

namespace quarvel::letmix2 {

inline constexpr int kMoveUp = 1;
inline constexpr int kMoveDown = -1;
inline constexpr int kMoveLeft = 1;
inline constexpr int kMoveRight = -1;

// Moves the current stage's column letters up (kMoveUp) or down (kMoveDown) one cell, letters
// packed against that end staying put, and redraws the column.
void ShiftColumn(console::Console& console, PuzzleState& state, int direction);
// The same for the row: left (kMoveLeft) or right (kMoveRight); redraws the row.
void ShiftRow(console::Console& console, PuzzleState& state, int direction);

// The current stage's column (rows 5 to 21, columns 28 to 30) and row (rows 17 to 19,
// columns 16 to 32), green on black, with a closed border round every occupied cell.
void DrawColumn(console::Console& console, const PuzzleState& state);
void DrawRow(console::Console& console, const PuzzleState& state);

// Index into the corner table from which of the four places round a grid point are empty.
int CornerIndex(int upper_left_empty, int upper_right_empty, int lower_left_empty,
                int lower_right_empty);

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_LETTER_CROSS_H_
