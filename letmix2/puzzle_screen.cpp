/*
 * Runs one puzzle from a fresh load until Esc. StartPuzzle draws the fixed parts, resets the
 * state, shows stage 1 and hands over to the key loop. There a two-character key goes first
 * through the stage change and then through the letter shift, and on the riddle stage the answer
 * is checked last. The current and previous stage in the shared state decide whether a full redraw
 * is due.
 */
#include "letmix2/puzzle_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/pc/colours.h"
#include "console/runtime/keys.h"
#include "letmix2/answer_check.h"
#include "letmix2/letter_cross.h"
#include "letmix2/screen_text.h"

namespace quarvel::letmix2 {
namespace {

constexpr std::string_view kCreditLine = "LETTERMIXER #2, 1991";

constexpr int kPanelRow = 9;
constexpr int kPanelColumn = 7;
constexpr int kPanelLines = 6;
constexpr std::string_view kBlankPanelLine = "                  ";
// Every line is 18 characters wide, blanks included, so a new panel wipes the old one without a
// clear; riddle lines need that width too.
constexpr std::array<std::array<std::string_view, kPanelLines>, kWordStages> kWordPanels = {{
    {"Shift  all of  the", "scrambled  letters", "in  the   vertical", "column  to  form a",
     "simple word in the", "horizontal row.   "},
    {kBlankPanelLine, "Move the  new word", "all the way to the", "left of the row.  ",
     kBlankPanelLine, kBlankPanelLine},
    {kBlankPanelLine, "The  letters  that", "end  up  above the", "arrows   will   be",
     "moved    to    the", "puzzle screen.    "},
    {kBlankPanelLine, "To win,  unmix the", "letters   on   the", "next   screen  and",
     "answer the  puzzle", "shown there.      "},
}};
constexpr std::string_view kRiddleHeading = "Puzzle:           ";

void DrawPuzzleLabel(console::Console& console, int puzzle_number) {
  console.SetColours(console::kGreen, console::kBlack);
  console.PrintAt(6, 10, "__________");
  console.SetColours(console::kBlue, console::kGreen);
  console.PrintAt(7, 10, " Puzzle");
  console.PrintNumber(puzzle_number, console::LineEnd::kNone);
}

void DrawFrameSides(console::Console& console, int first_row, int last_row, int left, int right) {
  const std::string_view side(&kDoubleVertical, 1);
  for (int row = first_row; row <= last_row; ++row) {
    console.PrintAt(row, left, side);
    console.PrintAt(row, right, side);
  }
}

// The outline of a plus sign: its upright round the column, its bar round the row.
void DrawFrame(console::Console& console) {
  console.SetColours(console::kLightRed, console::kBrown);
  console.PrintAt(4, 27, DoubleLine(kDoubleTopLeft, 3, kDoubleTopRight));
  DrawFrameSides(console, 5, 15, 27, 31);
  // The bar's top edge comes in two pieces, columns 15 to 27 and 31 to 33, which turn into the
  // upright's sides and leave columns 28 to 30 open for the letters.
  console.PrintAt(16, 15, DoubleLine(kDoubleTopLeft, 11, kDoubleBottomRight));
  console.PrintAt(16, 31, DoubleLine(kDoubleBottomLeft, 1, kDoubleTopRight));
  DrawFrameSides(console, 17, 19, 15, 33);
  console.PrintAt(20, 15, DoubleLine(kDoubleBottomLeft, 11, kDoubleTopRight));
  console.PrintAt(20, 31, DoubleLine(kDoubleTopLeft, 1, kDoubleBottomRight));
  DrawFrameSides(console, 21, 21, 27, 31);
  console.PrintAt(22, 27, DoubleLine(kDoubleBottomLeft, 3, kDoubleBottomRight));
}

void DrawArrowKeyBox(console::Console& console, int top, int left, char arrow) {
  console.PrintAt(top, left, "\xDA\xC4\xBF");
  console.PrintAt(top + 1, left, std::string{'\xB3', arrow, '\xB3'});
  console.PrintAt(top + 2, left, "\xC0\xC4\xD9");
}

void DrawArrowKeyBoxes(console::Console& console) {
  console.SetColours(console::kWhite, console::kBlack);
  // The boxes are three by three and stay just clear of the frame: the top one ends on row 3, the
  // left one at column 14.
  DrawArrowKeyBox(console, 1, 28, kArrowUp);
  DrawArrowKeyBox(console, 23, 28, kArrowDown);
  DrawArrowKeyBox(console, 17, 12, kArrowLeft);
  DrawArrowKeyBox(console, 17, 34, kArrowRight);
}

void DrawKeyHints(console::Console& console) {
  console.SetColours(console::kYellow, console::kBlack);
  console.PrintAt(3, 2, "`ESC'");
  console.PrintAt(4, 2, "Back to");
  console.PrintAt(5, 2, "Title Screen");
  console.PrintAt(5, 34, "`PgUp'");
  console.PrintAt(6, 35, "back");
  console.PrintAt(22, 34, "`PgDn'");
  console.PrintAt(23, 35, "next");
}

// Stages stop at both ends instead of wrapping: PgUp on 1 and PgDn on 5 return the stage
// unchanged, as does a key without a case here, and EnterStage then draws nothing.
int StageAfterKey(int stage, char key_letter) {
  switch (key_letter) {
    case console::kScanHome:
      return 1;
    case console::kScanEnd:
      return kRiddleStage;
    case console::kScanPgUp:
      return stage > 1 ? stage - 1 : stage;
    case console::kScanPgDn:
      return stage < kRiddleStage ? stage + 1 : stage;
    default:
      return stage;
  }
}

// Letters are collected before the new stage is drawn, so the riddle stage shows them as the
// word rows stand now.
void EnterStage(console::Console& console, PuzzleState& state, int stage) {
  state.current_stage = stage;
  // previous_stage is the stage last drawn, so arrows and keys stopped at an end skip the full
  // redraw.
  if (state.current_stage == state.previous_stage) return;
  state.previous_stage = state.current_stage;
  console.SetColours(console::kMagenta, console::kBlack);
  CollectLetters(console, state);
  // ShowPanel prints in the current colour, so cyan must be set after the magenta used for
  // CollectLetters.
  console.SetColours(console::kCyan, console::kBlack);
  ShowPanel(console, state, state.current_stage);
  DrawColumn(console, state);
  DrawRow(console, state);
}

void ShiftForKey(console::Console& console, PuzzleState& state, char key_letter) {
  switch (key_letter) {
    case console::kScanUp:
      ShiftColumn(console, state, kMoveUp);
      break;
    case console::kScanDown:
      ShiftColumn(console, state, kMoveDown);
      break;
    case console::kScanLeft:
      ShiftRow(console, state, kMoveLeft);
      break;
    case console::kScanRight:
      ShiftRow(console, state, kMoveRight);
      break;
    default:
      break;
  }
}

}  // namespace

void StartPuzzle(console::Console& console, PuzzleState& state) {
  console.ClearScreen();
  console.Locate(1, 1, false);
  DrawPuzzleScreen(console, state);
  console.SetColours(console::kCyan, console::kBlack);
  // PlayPuzzle skips stage and arrow keys while this is set, so a flag left from the last puzzle
  // would freeze the new one.
  state.solved = false;
  LoadPuzzle(state, state.puzzle_number);
  // Equal values mark stage 1 as already drawn, whatever stage the last game ended on.
  state.current_stage = 1;
  state.previous_stage = 1;
  ShowPanel(console, state, 1);
  DrawColumn(console, state);
  console.SetColours(console::kMagenta, console::kBlack);
  CollectLetters(console, state);
  PlayPuzzle(console, state);
}

void DrawPuzzleScreen(console::Console& console, const PuzzleState& state) {
  console.PrintAt(1, 2, kCreditLine);
  DrawPuzzleLabel(console, state.puzzle_number);
  DrawFrame(console);
  DrawArrowKeyBoxes(console);
  DrawKeyHints(console);
}

void ShowPanel(console::Console& console, const PuzzleState& state, int stage) {
  for (int line = 0; line < kPanelLines; ++line) {
    const std::string_view text = stage == kRiddleStage
                                      ? (line == 0 ? kRiddleHeading : state.riddle[line])
                                      : kWordPanels[stage - 1][line];
    console.PrintAt(kPanelRow + line, kPanelColumn, text);
  }
}

void PlayPuzzle(console::Console& console, PuzzleState& state) {
  while (true) {
    const std::string key = console.WaitKey();
    // Tested before the solved flag, so Esc still leaves a finished puzzle.
    if (key == console::kKeyEsc) {
      console.ClearScreen();
      return;
    }
    // Cursor and paging keys arrive as two characters with the scan code second; other lengths
    // beep, even once the puzzle is solved.
    if (key.size() != 2) {
      console.Bell();
      continue;
    }
    if (state.solved) continue;
    const char key_letter = key[1];
    EnterStage(console, state, StageAfterKey(state.current_stage, key_letter));
    ShiftForKey(console, state, key_letter);
    // Comes after the shift so that it judges the letters as they now stand; the key that enters
    // the riddle stage triggers it too.
    if (state.current_stage == kRiddleStage) CheckAnswer(console, state);
  }
}

}  // namespace quarvel::letmix2
