#ifndef QUARVEL_LETMIX2_PUZZLE_DATA_H_
#define QUARVEL_LETMIX2_PUZZLE_DATA_H_

#include <array>
#include <cstdint>
#include <string_view>

namespace quarvel::letmix2 {

// A cell holding this value is empty; any other value is a letter code (word stages) or an
// item number (the riddle stage).
inline constexpr int16_t kEmptyCell = 32;
inline constexpr int kCrossingCell = 7;
inline constexpr int kWordStages = 4;
inline constexpr int kRiddleStage = 5;
inline constexpr int kMaxItems = 7;
inline constexpr int kRiddleLines = 5;
inline constexpr int kCornerShapes = 16;

// One stage's letter cross. Cells 1 to 8 of each line are playable; cells 0 and 9 are
// guards that stay empty so a shift may always look one cell past either end. Column cell 7
// and row cell 7 are the one crossing cell and always hold the same value.
struct CrossStage {
  std::array<int16_t, 10> column;
  std::array<int16_t, 10> row;
};

// One marked place of a word row, tied by its item number k to the k-th answer letter.
struct AnswerItem {
  int word = 0;              // the word stage whose row holds the marked cell
  int cell = 0;              // the marked row cell, 1 to 5
  int collected_letter = 0;  // what the marked cell held at the last collection, or '?'
  int answer_letter = 0;     // what row cell k of the riddle stage must show
};

struct ItemDef {
  int word;
  int cell;
  char answer_letter;
};

// The built-in content of one puzzle.
struct PuzzleDef {
  // Each word's six letter slots from the bottom of the column upwards; slot 1 goes just
  // above the crossing cell. A space leaves its cell empty.
  std::array<std::string_view, kWordStages> words;
  int item_count;
  std::array<ItemDef, kMaxItems> items;
  std::array<std::string_view, kRiddleLines> riddle;
};

struct CellPosition {
  int row;
  int column;
};

// Everything the program keeps: the drawing tables read once at start and the puzzle in play.
// Cell positions, stages, items and riddle lines count from 1; their index 0 is unused.
struct PuzzleState {
  std::array<CellPosition, 9> cell_positions{};        // top-left of column cell i's border
  std::array<uint8_t, kCornerShapes> corner_shapes{};  // by CornerIndex

  int puzzle_number = 1;
  std::array<CrossStage, 6> stages{};
  int item_count = 0;
  std::array<AnswerItem, kMaxItems + 1> items{};
  std::array<std::string_view, kRiddleLines + 1> riddle{};
  int current_stage = 1;
  int previous_stage = 1;
  bool solved = false;
};

const PuzzleDef& BuiltInPuzzle(int puzzle_number);

// At program start: the drawing tables, and every cell of every stage emptied.
void ReadSharedTables(PuzzleState& state);

// Lays the puzzle's words, items and riddle into the state afresh, so a restarted puzzle is
// back in its scrambled state.
void LoadPuzzle(PuzzleState& state, int puzzle_number);

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_PUZZLE_DATA_H_
