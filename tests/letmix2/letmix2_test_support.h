#ifndef QUARVEL_TESTS_LETMIX2_LETMIX2_TEST_SUPPORT_H_
#define QUARVEL_TESTS_LETMIX2_LETMIX2_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/pc/cp437.h"
#include "console/scripted/scripted_console.h"
#include "letmix2/puzzle_data.h"

namespace quarvel::letmix2 {

// The screen's glyphs as UTF-8, so expectations read like the screen.
inline std::string Glyphs(const console::HeadlessConsole& screen, int row, int column, int width) {
  std::string text;
  for (int c = column; c < column + width; ++c) {
    console::AppendUtf8(text, console::Cp437Glyph(screen.Character(row, c)));
  }
  return text;
}

// A line's cells 1 to 8 as text, a space for an empty cell.
inline std::string LineText(const std::array<int16_t, 10>& line) {
  std::string text;
  for (int i = 1; i <= 8; ++i) text += static_cast<char>(line[i]);
  return text;
}

inline void SetLine(std::array<int16_t, 10>& line, std::string_view cells) {
  for (int i = 1; i <= 8; ++i) line[i] = static_cast<unsigned char>(cells[i - 1]);
}

// Sets both lines of a stage; the crossing takes the column's cell 7.
inline void SetCross(CrossStage& stage, std::string_view column, std::string_view row) {
  SetLine(stage.column, column);
  SetLine(stage.row, row);
  stage.row[kCrossingCell] = stage.column[kCrossingCell];
}

// A 40-column headless screen and a puzzle state with its tables read.
class PuzzleTest : public ::testing::Test {
 protected:
  PuzzleTest() {
    console().SetTextMode(40);
    ReadSharedTables(state_);
  }

  console::Console& console() { return headless_.console(); }
  CrossStage& CurrentStage() { return state_.stages[state_.current_stage]; }
  std::string Screen(int row, int column, int width) const {
    return Glyphs(headless_, row, column, width);
  }

  console::HeadlessConsole headless_{console::HeadlessSetup{}};
  PuzzleState state_;
};

}  // namespace quarvel::letmix2

#endif  // QUARVEL_TESTS_LETMIX2_LETMIX2_TEST_SUPPORT_H_
