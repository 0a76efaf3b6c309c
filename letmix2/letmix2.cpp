#include "letmix2/letmix2.h"

#include "letmix2/puzzle_data.h"
#include "letmix2/puzzle_screen.h"
#include "letmix2/title_screen.h"

namespace quarvel::letmix2 {

void Run(console::Console& console) {
  console.SetTextMode(40);
  console.ClearScreen();
  PuzzleState state;
  ReadSharedTables(state);
  // The title and the puzzle take turns until Esc on the title runs HUBSTART.
  while (true) {
    ShowTitle(console, state);
    StartPuzzle(console, state);
  }
}

}  // namespace quarvel::letmix2
