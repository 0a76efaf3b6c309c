#ifndef QUARVEL_CONSOLE_TERMINAL_CELL_PAINTER_H_
#define QUARVEL_CONSOLE_TERMINAL_CELL_PAINTER_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc/screen_image.h"
#include "console/terminal/terminal_colours.h"
#include "console/terminal/terminal_description.h"

namespace quarvel::console {

// What the terminal is sent to show the screen's cells, in the colours it has, from its own
// description's sequences: each is formatted once, an attribute byte's colours as it first
// appears, a cursor position as it is first moved to; the cursor is moved only where it does not
// stand already. Everything collects in one piece of output that the display sends whole.
// Terminal positions are zero-based.
class CellPainter {
 public:
  CellPainter() = default;
  explicit CellPainter(TerminalCapabilities capabilities);

  ColourDepth depth() const { return depth_; }
  // The cells of `span`, the first at (terminal_row, terminal_column); a 40-column cell takes
  // two terminal columns.
  void DrawCells(const ScreenImage& screen, const CellSpan& span, int terminal_row,
                 int terminal_column);
  // ASCII text in the colours around the PC's screen: light grey on black where the terminal
  // has colours, the same black as the screen's; its plain colours otherwise.
  void DrawText(std::string_view text, int terminal_row, int terminal_column);
  // The whole terminal blank in the colours around the PC's screen.
  void Clear();
  bool CanScroll() const;
  // Rows top to bottom scrolled by `by` rows, up where it is positive; the rows left blank are
  // in the colours around the PC's screen. The terminal has `terminal_rows` rows.
  void ScrollRows(int top, int bottom, int by, int terminal_rows);
  void PlaceCursor(int terminal_row, int terminal_column, bool shown);
  void ShowCursor(bool shown);
  void SetCursorShape(int shape);
  // Own colours, the cursor shown in `cursor_shape`: the terminal as its user had it.
  void GiveBack(int cursor_shape);
  // What gives the terminal back all at once, as the end of ncurses does, where the display
  // cannot (a fault, a stop): GiveBack's, the cursor at the bottom left, out of the full-screen
  // programs' screen, the keypad in its own mode. The terminal has `terminal_rows` rows.
  std::string Leaving(int cursor_shape, int terminal_rows) const;
  // What takes it again after Leaving: the full-screen programs' screen, the keypad's mode.
  std::string Entering() const;
  // The terminal's colours, cursor and its place are no longer known (it was given back).
  void Forget();

  const std::string& output() const { return output_; }
  void ClearOutput() { output_.clear(); }

 private:
  void DrawGlyph(uint8_t character);
  void UseColours(uint8_t attribute);
  void UseColoursAround();
  void UseOwnColours();
  void UseRendition(int colours, const std::string& rendition);
  void MoveTo(int row, int column);
  std::string Rendition(uint8_t attribute);
  // A terminal colour's setting (setaf or setab) by colour number, 0-255.
  using ColourSequences = std::array<std::optional<std::string>, 256>;
  static const std::string& ColourSequence(const std::string& capability,
                                           ColourSequences& formatted, int colour);

  // The colours the terminal draws in: an attribute byte, or one of these.
  static constexpr int kUnknownColours = -1;
  static constexpr int kOwnColours = 256;

  TerminalCapabilities capabilities_;
  ColourDepth depth_ = ColourDepth::kNone;
  std::array<TerminalStyle, 256> styles_{};                 // by attribute byte
  std::array<std::optional<std::string>, 256> renditions_;  // by attribute byte
  ColourSequences foregrounds_;
  ColourSequences backgrounds_;
  std::vector<std::vector<std::string>> moves_;  // by row, then column
  int colours_ = kUnknownColours;
  // Where the terminal's cursor stands; -1: not known.
  int cursor_row_ = -1;
  int cursor_column_ = -1;
  std::optional<bool> cursor_shown_;
  std::string output_;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_CELL_PAINTER_H_
