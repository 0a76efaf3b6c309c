#include "console/terminal/cell_painter.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "console/cp437.h"

namespace quarvel::console {
namespace {

// An ncurses screen for a terminal of the given type that writes into a scratch file; the
// test reads the cells back from ncurses' own copy of the screen.
class CellPainterTest : public ::testing::Test {
 protected:
  void Open(const char* terminal_type) {
    std::setlocale(LC_ALL, "C.UTF-8");
    output_ = std::tmpfile();
    input_ = std::fopen("/dev/null", "r");
    ASSERT_NE(output_, nullptr);
    ASSERT_NE(input_, nullptr);
    screen_ = newterm(terminal_type, output_, input_);
    ASSERT_NE(screen_, nullptr) << terminal_type;
    start_color();
  }
  void TearDown() override {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (output_ != nullptr) std::fclose(output_);
    if (input_ != nullptr) std::fclose(input_);
  }

  struct Drawn {
    wchar_t glyph;
    attr_t attributes;
    short pair;
  };
  static Drawn At(int row, int column) {
    cchar_t cell;
    mvin_wch(row, column, &cell);
    wchar_t text[CCHARW_MAX + 1] = {};
    Drawn drawn{};
    getcchar(&cell, text, &drawn.attributes, &drawn.pair, nullptr);
    drawn.glyph = text[0];
    return drawn;
  }
  static ScreenImage Screen(int columns) {
    ScreenImage screen;
    screen.columns = columns;
    return screen;
  }
  static void Put(ScreenImage& screen, int row, int column, uint8_t character, uint8_t attribute) {
    const int at = ((row - 1) * screen.columns + column - 1) * 2;
    screen.cells[at] = character;
    screen.cells[at + 1] = attribute;
  }

  FILE* output_ = nullptr;
  FILE* input_ = nullptr;
  SCREEN* screen_ = nullptr;
};

// TERM=xterm: 8 colours and 64 colour pairs, fewer than the PC's 128 colour combinations.
TEST_F(CellPainterTest, OnEightColoursThePairsRunOutIntoTheDefaultColours) {
  Open("xterm");
  ASSERT_EQ(COLORS, 8);
  ASSERT_EQ(COLOR_PAIRS, 64);
  CellPainter painter(DepthForColourCount(COLORS));
  ScreenImage screen = Screen(80);
  for (int attribute = 0; attribute < 128; ++attribute) {
    Put(screen, 1 + attribute / 80, 1 + attribute % 80, 'A', static_cast<uint8_t>(attribute));
  }
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int row = 1 + attribute / 80;
    const int column = 1 + attribute % 80;
    painter.DrawCell(screen, row, column, row - 1, column - 1);
  }
  for (int attribute = 0; attribute < 128; ++attribute) {
    const Drawn drawn = At(attribute / 80, attribute % 80);
    const TerminalStyle style = StyleFor(static_cast<uint8_t>(attribute), ColourDepth::k8);
    EXPECT_EQ(drawn.glyph, L'A') << attribute;
    EXPECT_EQ((drawn.attributes & A_BOLD) != 0, style.bold) << attribute;
    if (attribute >= COLOR_PAIRS - 1) {
      EXPECT_EQ(drawn.pair, 0) << attribute;
      continue;
    }
    ASSERT_EQ(drawn.pair, attribute + 1) << attribute;
    short foreground = -1;
    short background = -1;
    pair_content(drawn.pair, &foreground, &background);
    EXPECT_EQ(foreground, style.foreground) << attribute;
    EXPECT_EQ(background, style.background) << attribute;
  }
  // An attribute seen before keeps its pair, also with the blink bit.
  Put(screen, 3, 1, 'B', 0x81);
  painter.DrawCell(screen, 3, 1, 2, 0);
  EXPECT_EQ(At(2, 0).pair, 2);
  EXPECT_NE(At(2, 0).attributes & A_BLINK, 0u);
}

TEST_F(CellPainterTest, AFortyColumnCellTakesTwoTerminalColumns) {
  Open("xterm-256color");
  CellPainter painter(DepthForColourCount(COLORS));
  ScreenImage screen = Screen(40);
  const struct {
    uint8_t code;
    char32_t left;
    char32_t right;
  } cases[] = {{'x', U'x', U' '}, {205, U'═', U'═'}, {221, U'█', U' '}, {222, U' ', U'█'}};
  int column = 1;
  for (const auto& c : cases) {
    Put(screen, 5, column, c.code, 0x1E);
    painter.DrawCell(screen, 5, column, 4, 2 * (column - 1));
    EXPECT_EQ(static_cast<char32_t>(At(4, 2 * (column - 1)).glyph), c.left) << int{c.code};
    EXPECT_EQ(static_cast<char32_t>(At(4, 2 * column - 1).glyph), c.right) << int{c.code};
    EXPECT_EQ(At(4, 2 * column - 1).pair, At(4, 2 * (column - 1)).pair);
    ++column;
  }
}

}  // namespace
}  // namespace quarvel::console
