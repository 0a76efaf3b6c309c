#ifndef QUARVEL_LETMIX2_ANSWER_CHECK_H_
#define QUARVEL_LETMIX2_ANSWER_CHECK_H_

#include <string_view>

#include "console/console.h"
#include "letmix2/puzzle_data.h"

namespace quarvel::letmix2 {

inline constexpr std::string_view kFanfare =
    "O2L8CEFGP8L8EL4GP32 O3L8CEFGP8L8EL4GP32 O4L8CEFGP8L8EL4GP32";

// Draws the arrows under the current stage's marked cells (in the current colour) and takes
// every item's letter afresh from its word row ('?' for an empty cell).
void CollectLetters(console::Console& console, PuzzleState& state);

// When the riddle row spells the answer from its first cell: the win box, the solved flag
// and the fanfare.
void CheckAnswer(console::Console& console, PuzzleState& state);

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_ANSWER_CHECK_H_
