#include "console/terminal/cell_painter.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/console/terminal/painter_for.h"

namespace quarvel::console {
namespace {

ScreenImage Screen(int columns) {
  ScreenImage screen;
  screen.columns = columns;
  return screen;
}

void Put(ScreenImage& screen, int row, int column, uint8_t character, uint8_t attribute) {
  const int at = ((row - 1) * screen.columns + column - 1) * 2;
  screen.cells[at] = character;
  screen.cells[at + 1] = attribute;
}

// One cell 'A' at row 3, column 4 of the terminal, in a fresh painter.
std::string OneCell(const char* terminal_type, int colours, uint8_t attribute) {
  CellPainter painter = PainterFor(terminal_type, colours);
  ScreenImage screen = Screen(80);
  Put(screen, 1, 1, 'A', attribute);
  painter.DrawCells(screen, {1, 1, 1}, 2, 3);
  return painter.output();
}

TEST(CellPainter, ACellIsSentInItsAttributesColoursOnEachDepth) {
  const struct {
    const char* terminal_type;
    int colours;
    uint8_t attribute;
    std::string bytes;
  } cases[] = {
      // Yellow on blue through the 256-colour cube.
      {"xterm-256color", 0, 0x1E, "\x1b[3;4H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;19mA"},
      // Bright colours of their own on 16; blinking.
      {"xterm-256color", 16, 0x9C, "\x1b[3;4H\x1b(B\x1b[m\x1b[5m\x1b[91m\x1b[44mA"},
      // Bright red on 8 colours is bold red.
      {"xterm", 0, 0x1C, "\x1b[3;4H\x1b(B\x1b[m\x1b[1m\x1b[31m\x1b[44mA"},
      // Without colours: a coloured background is reverse, a bright foreground bold; the
      // description's delays are not sent.
      {"vt100", 0, 0x70, "\x1b[3;4H\x1b[m\x0f\x1b[7mA"},
      {"vt100", 0, 0x8F, "\x1b[3;4H\x1b[m\x0f\x1b[1m\x1b[5mA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OneCell(c.terminal_type, c.colours, c.attribute), c.bytes)
        << c.terminal_type << " " << int{c.attribute};
  }
}

// TERM=xterm has 8 colours and 64 colour pairs, fewer than the PC's 128 colour combinations:
// each of them keeps its own colours all the same.
TEST(CellPainter, OnEightColoursEveryAttributeHasItsColours) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    const TerminalStyle style = StyleFor(static_cast<uint8_t>(attribute), ColourDepth::k8);
    std::string expected = "\x1b[3;4H\x1b(B\x1b[m";
    if (style.bold) expected += "\x1b[1m";
    if (style.blink) expected += "\x1b[5m";
    expected += "\x1b[3" + std::to_string(style.foreground) + "m";
    expected += "\x1b[4" + std::to_string(style.background) + "mA";
    EXPECT_EQ(OneCell("xterm", 0, static_cast<uint8_t>(attribute)), expected) << attribute;
  }
}

// Between attributes of the same bold, blink and reverse only the colours that differ.
TEST(CellPainter, ColoursAreSentOnlyWhenTheyChange) {
  CellPainter painter = PainterFor("xterm");
  ScreenImage screen = Screen(80);
  const uint8_t attributes[] = {0x07, 0x07, 0x70, 0x7F, 0x7E};
  for (int column = 1; column <= 5; ++column) {
    Put(screen, 1, column, static_cast<uint8_t>('a' + column - 1), attributes[column - 1]);
  }
  Put(screen, 2, 1, 'f', 0x7E);
  painter.DrawCells(screen, {1, 1, 5}, 0, 0);
  painter.DrawCells(screen, {2, 1, 1}, 1, 0);
  EXPECT_EQ(painter.output(),
            "\x1b[1;1H\x1b(B\x1b[m\x1b[37m\x1b[40mab\x1b[30m\x1b[47mc"
            "\x1b(B\x1b[m\x1b[1m\x1b[37m\x1b[47md\x1b[33me\x1b[2;1Hf");
  // What is drawn after a clear starts from the clear's colours.
  painter.ClearOutput();
  painter.Clear();
  painter.DrawCells(screen, {2, 1, 1}, 1, 0);
  EXPECT_EQ(
      painter.output(),
      "\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2J\x1b[2;1H\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[47mf");
}

TEST(CellPainter, AFortyColumnCellTakesTwoTerminalColumns) {
  CellPainter painter = PainterFor("xterm-256color");
  ScreenImage screen = Screen(40);
  const uint8_t codes[] = {'x', 205, 221, 222};
  for (int column = 1; column <= 4; ++column) Put(screen, 5, column, codes[column - 1], 0x07);
  painter.DrawCells(screen, {5, 1, 4}, 4, 10);
  EXPECT_EQ(painter.output(), "\x1b[5;11H\x1b(B\x1b[m\x1b[38;5;248m\x1b[48;5;16mx ══█  █");
}

// Drawing leaves the cursor behind the last column drawn.
TEST(CellPainter, TheCursorIsMovedOnlyWhereItDoesNotStand) {
  CellPainter painter = PainterFor("xterm");
  ScreenImage screen = Screen(40);
  Put(screen, 1, 1, 'a', 0x07);
  Put(screen, 1, 2, 'b', 0x07);
  painter.DrawCells(screen, {1, 1, 2}, 4, 10);
  painter.ClearOutput();
  painter.PlaceCursor(4, 14, true);
  painter.DrawCells(screen, {1, 2, 2}, 4, 14);
  painter.PlaceCursor(4, 16, true);
  painter.PlaceCursor(4, 15, true);
  EXPECT_EQ(painter.output(), "\x1b[?12l\x1b[?25hb \x1b[5;16H");
}

TEST(CellPainter, TheCursorIsShownOrHiddenWhenThatChanges) {
  CellPainter painter = PainterFor("xterm");
  painter.PlaceCursor(0, 0, false);
  painter.PlaceCursor(1, 1, false);
  painter.PlaceCursor(24, 79, true);
  EXPECT_EQ(painter.output(), "\x1b[1;1H\x1b[?25l\x1b[2;2H\x1b[25;80H\x1b[?12l\x1b[?25h");
}

// The region is set back to the whole terminal, and the cursor moved again, after scrolling.
TEST(CellPainter, RowsScrollInsideARegion) {
  CellPainter painter = PainterFor("xterm");
  painter.ScrollRows(6, 20, 1, 25);
  painter.ScrollRows(3, 9, -2, 31);
  painter.PlaceCursor(0, 0, true);
  EXPECT_EQ(painter.output(),
            "\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b[7;21r\x1b[21;1H\n\x1b[1;25r"
            "\x1b[4;10r\x1b[4;1H\x1bM\x1bM\x1b[1;31r\x1b[1;1H\x1b[?12l\x1b[?25h");
}

// Around the PC's screen, and for the notice, as the PC's own screen is: light grey on the
// screen's own black where there are colours (256 colours: 16, not the terminal's themed 0).
TEST(CellPainter, TextAroundTheScreen) {
  const struct {
    const char* terminal_type;
    std::string bytes;
  } cases[] = {
      {"xterm-256color", "\x1b(B\x1b[m\x1b[38;5;248m\x1b[48;5;16m\x1b[H\x1b[2J\x1b[2;1Hnote"},
      {"xterm", "\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2J\x1b[2;1Hnote"},
      {"vt100", "\x1b[m\x0f\x1b[H\x1b[J\x1b[2;1Hnote"},
  };
  for (const auto& c : cases) {
    CellPainter painter = PainterFor(c.terminal_type);
    painter.Clear();
    painter.DrawText("note", 1, 0);
    EXPECT_EQ(painter.output(), c.bytes) << c.terminal_type;
  }
}

}  // namespace
}  // namespace quarvel::console
