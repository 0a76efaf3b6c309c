/*
 * Holds the two built-in puzzles and the drawing tables, and copies them into a PuzzleState.
 * ReadSharedTables has to run once before the first LoadPuzzle, which resets just the playable
 * cells and relies on the guards being empty already.
 */
#include "letmix2/puzzle_data.h"

namespace quarvel::letmix2 {
namespace {

// Cell i starts at row 3 + 2 * i, so neighbouring cells share a border line.
constexpr std::array<CellPosition, 9> kCellPositions = {{
    {0, 0},
    {5, 28},
    {7, 28},
    {9, 28},
    {11, 28},
    {13, 28},
    {15, 28},
    {17, 28},
    {19, 28},
}};

// Box-drawing characters that join the lines meeting at a grid point, by which of its four
// places are empty (see CornerIndex).
constexpr std::array<uint8_t, kCornerShapes> kCornerShapeTable = {
    197, 197, 197, 193, 197, 180, 197, 217, 197, 197, 195, 192, 194, 191, 218, 32,
};

// Words must be padded to six characters, because LoadPuzzle reads all six slots. Answer letters
// follow the riddle row, not the marked cells: with MAKE in row cells 1 to 4, item 2 of puzzle 1
// marks the E, yet its answer letter is Y.
constexpr std::array<PuzzleDef, 2> kPuzzles = {{
    {
        {"ANST  ", "AEKM  ", "CASBI ", "ITRYD "},
        4,
        {{{1, 3, 'B'}, {2, 4, 'Y'}, {3, 1, 'T'}, {4, 5, 'E'}}},
        {"A   character   of", "data, or  what the", "computer     thief", "took   at   lunch,",
         "a ----.           "},
    },
    {
        {"IELN  ", "YDAEL ", "RGDNUI", "ESUQT "},
        5,
        {{{1, 4, 'Q'}, {2, 2, 'U'}, {3, 2, 'E'}, {4, 1, 'U'}, {4, 2, 'E'}}},
        {"A  line of people,", "or a word  said as", "its first  letter:", "that's  a   -----.",
         "                  "},
    },
}};

void EmptyCells(CrossStage& stage, int first, int last) {
  for (int i = first; i <= last; ++i) {
    stage.column[i] = kEmptyCell;
    stage.row[i] = kEmptyCell;
  }
}

// The riddle stage's column starts with the item numbers stacked, item 1 on top, ending
// just above the crossing (or on the bottom cell when seven items reach below it).
void StackItemNumbers(CrossStage& riddle_stage, int item_count) {
  const int bottom_cell = item_count > 6 ? 8 : 6;
  for (int i = bottom_cell; i >= 1; --i) {
    // Four items fill cells 3 to 6 with 1 to 4, and cell 2 would get 0, which ends the loop. Seven
    // items fill cells 2 to 8.
    const int item = i + item_count - bottom_cell;
    if (item <= 0) break;
    riddle_stage.column[i] = static_cast<int16_t>(item);
  }
}

}  // namespace

// Numbers other than 1 and 2 make at() throw std::out_of_range.
const PuzzleDef& BuiltInPuzzle(int puzzle_number) { return kPuzzles.at(puzzle_number - 1); }

void ReadSharedTables(PuzzleState& state) {
  state.cell_positions = kCellPositions;
  state.corner_shapes = kCornerShapeTable;
  // Zero-initialised cells would count as occupied, since empty is 32.
  for (CrossStage& stage : state.stages) EmptyCells(stage, 0, 9);
}

void LoadPuzzle(PuzzleState& state, int puzzle_number) {
  const PuzzleDef& puzzle = BuiltInPuzzle(puzzle_number);
  state.puzzle_number = puzzle_number;
  for (int stage = 1; stage <= kRiddleStage; ++stage) EmptyCells(state.stages[stage], 1, 8);
  for (int word = 1; word <= kWordStages; ++word) {
    for (int slot = 1; slot <= 6; ++slot) {
      // Slot 1 lands in cell 6 and slot 6 in cell 1; a padding space is itself the empty value.
      state.stages[word].column[7 - slot] =
          static_cast<unsigned char>(puzzle.words[word - 1][slot - 1]);
    }
  }
  state.item_count = puzzle.item_count;
  CrossStage& riddle_stage = state.stages[kRiddleStage];
  StackItemNumbers(riddle_stage, puzzle.item_count);
  for (int k = 1; k <= puzzle.item_count; ++k) {
    const ItemDef& item = puzzle.items[k - 1];
    state.items[k] = {item.word, item.cell, 0, item.answer_letter};
  }
  for (int line = 1; line <= kRiddleLines; ++line) state.riddle[line] = puzzle.riddle[line - 1];
  // With seven items the stack covers the crossing, so the row needs its copy.
  riddle_stage.row[kCrossingCell] = riddle_stage.column[kCrossingCell];
}

}  // namespace quarvel::letmix2
