#include "console/terminal/cell_painter.h"

#include <curses.h>

#include "console/cp437.h"
#include "console/terminal/screen_text.h"

namespace quarvel::console {

void CellPainter::DrawCell(const ScreenImage& screen, int row, int column, int terminal_row,
                           int terminal_column) {
  const uint8_t character = screen.Character(row, column);
  const uint8_t attribute = screen.Attribute(row, column);
  if (CellWidth(screen) == 1) {
    DrawGlyph(terminal_row, terminal_column, character, attribute);
    return;
  }
  const DoubledCell halves = DoubleWidth(character);
  DrawGlyph(terminal_row, terminal_column, halves.left, attribute);
  DrawGlyph(terminal_row, terminal_column + 1, halves.right, attribute);
}

void CellPainter::DrawGlyph(int row, int column, uint8_t character, uint8_t attribute) {
  const TerminalStyle style = StyleFor(attribute, depth_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437Glyph(character)), L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, attributes, PairFor(attribute, style), nullptr);
  mvadd_wch(row, column, &cell);
}

short CellPainter::PairFor(uint8_t attribute, const TerminalStyle& style) {
  if (depth_ == ColourDepth::kNone) return 0;
  short& pair = pairs_[attribute & 0x7F];
  if (pair >= 0) return pair;
  if (next_pair_ >= COLOR_PAIRS) return 0;
  pair = static_cast<short>(next_pair_++);
  init_pair(pair, static_cast<short>(style.foreground), static_cast<short>(style.background));
  return pair;
}

}  // namespace quarvel::console
