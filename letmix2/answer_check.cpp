/*
 * Checks the riddle in two steps that share the state's items. CollectLetters stores each item's
 * letter from its word row, and CheckAnswer compares with those stored letters, so it sees a
 * changed word row only after CollectLetters has run again. Items count from 1.
 */
#include "letmix2/answer_check.h"

#include <array>
#include <string>

#include "console/pc/colours.h"
#include "letmix2/screen_text.h"

namespace quarvel::letmix2 {
namespace {

constexpr int kArrowRow = 21;
constexpr int kFirstArrowColumn = 17;
constexpr int kArrowColumns = 10;
constexpr int kMissingLetter = '?';

constexpr int kWinBoxTop = 8;
constexpr int kWinBoxColumn = 7;

// Cells are two columns apart: cell 1 gives 17, the first arrow column, and cell 5 gives 25.
int ArrowColumn(int cell) { return 2 * cell + 15; }

bool RiddleRowSpellsAnswer(const PuzzleState& state) {
  const CrossStage& riddle_stage = state.stages[kRiddleStage];
  for (int k = 1; k <= state.item_count; ++k) {
    const int value = riddle_stage.row[k];
    // A value below 32 is an item number and stands for that item's collected letter; 65 is
    // compared as the letter A itself.
    const int shown = value < 32 ? state.items[value].collected_letter : value;
    if (shown != state.items[k].answer_letter) return false;
  }
  return true;
}

// Both texts are padded to 25 characters, the number passed to DoubleLine.
std::array<std::string, 4> WinBoxLines() {
  const std::string side(1, kDoubleVertical);
  return {
      DoubleLine(kDoubleTopLeft, 25, kDoubleTopRight),
      side + "      Beautiful !!!      " + side,
      side + " You solved LETTERMIXER! " + side,
      DoubleLine(kDoubleBottomLeft, 25, kDoubleBottomRight),
  };
}

}  // namespace

void CollectLetters(console::Console& console, PuzzleState& state) {
  // Blanks columns 17 to 26, so that arrows drawn for another stage do not stay.
  console.Locate(kArrowRow, kFirstArrowColumn);
  console.PrintSpaces(kArrowColumns);
  for (int k = 1; k <= state.item_count; ++k) {
    AnswerItem& item = state.items[k];
    if (item.word == state.current_stage) {
      console.Locate(kArrowRow, ArrowColumn(item.cell));
      console.Print(std::string(1, kArrowUp));
    }
    const int16_t value = state.stages[item.word].row[item.cell];
    item.collected_letter = value == kEmptyCell ? kMissingLetter : value;
  }
}

void CheckAnswer(console::Console& console, PuzzleState& state) {
  if (!RiddleRowSpellsAnswer(state)) return;
  console.SetColours(console::kWhite, console::kBlack);
  state.solved = true;
  int row = kWinBoxTop;
  for (const std::string& line : WinBoxLines()) {
    console.Locate(row++, kWinBoxColumn);
    console.Print(line);
  }
  console.Play(kFanfare);
}

}  // namespace quarvel::letmix2
