/*
 * Turns cells, text, scrolls and cursor changes into terminal sequences appended to one output
 * string, which grows until ClearOutput. Drawing goes through MoveTo and UseColours, which compare
 * the request with the remembered cursor and colours and add only what differs, so that memory
 * must match what the terminal really did. Where it cannot be known it is set to unknown, which
 * forces the next sequence out whole. Formatted sequences are cached by attribute, colour or
 * position.
 */
#include "console/terminal/cell_painter.h"

#include <curses.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "console/pc/cp437.h"
#include "console/terminal/terminal_text.h"

namespace quarvel::console {
namespace {

// Around the screen as on it: the PC's light grey on black, in the colours the screen's own
// black and grey are drawn in (a terminal's colour 0 is often themed, its 16 never).
constexpr uint8_t kAttributeAround = 0x07;

// A capability with its parameters; "" where the terminal has none.
template <typename... Parameters>
std::string Formatted(const std::string& capability, Parameters... parameters) {
  if (capability.empty()) return "";
  // tiparm returns its own buffer, which its next call reuses, so the text is copied into a string
  // at once.
  const char* sequence = tiparm(capability.c_str(), parameters...);
  return sequence != nullptr ? sequence : "";
}

// A code's glyph as the terminal is sent it.
std::string_view GlyphBytes(uint8_t code) {
  // Built at the first call and kept to the end of the program, so the views handed out stay
  // valid.
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> utf8;
    for (int glyph = 0; glyph < 256; ++glyph) {
      AppendUtf8(utf8[glyph], Cp437Glyph(static_cast<uint8_t>(glyph)));
    }
    return utf8;
  }();
  return glyphs[code];
}

}  // namespace

// depth_ is taken from the member, as the parameter has been moved from by then; this relies on
// capabilities_ being declared before depth_.
CellPainter::CellPainter(TerminalCapabilities capabilities)
    : capabilities_(std::move(capabilities)), depth_(DepthFor(capabilities_)) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    styles_[attribute] = StyleFor(static_cast<uint8_t>(attribute), depth_);
  }
}

void CellPainter::DrawCells(const ScreenImage& screen, const CellSpan& span, int terminal_row,
                            int terminal_column) {
  MoveTo(terminal_row, terminal_column);
  for (int column = span.first_column; column <= span.last_column; ++column) {
    const uint8_t character = screen.Character(span.row, column);
    UseColours(screen.Attribute(span.row, column));
    if (CellWidth(screen) == 1) {
      DrawGlyph(character);
      continue;
    }
    const DoubledCell halves = DoubleWidth(character);
    DrawGlyph(halves.left);
    DrawGlyph(halves.right);
  }
  // The terminal moved its cursor along with the glyphs: columns 10 to 12 of a 40-column screen
  // advance it by 3 * 2 = 6, so a span that follows directly needs no move.
  cursor_column_ += (span.last_column - span.first_column + 1) * CellWidth(screen);
}

void CellPainter::DrawText(std::string_view text, int terminal_row, int terminal_column) {
  MoveTo(terminal_row, terminal_column);
  UseColoursAround();
  output_ += text;
  // Bytes count as columns here, which holds for ASCII only; other text would put the remembered
  // column wrong.
  cursor_column_ += static_cast<int>(text.size());
}

void CellPainter::Clear() {
  // Many terminals clear in the colours they draw in.
  UseColoursAround();
  output_ += capabilities_.clear;
  cursor_row_ = 0;
  cursor_column_ = 0;
}

bool CellPainter::CanScroll() const {
  return !capabilities_.scroll_region.empty() && !capabilities_.scroll_up.empty() &&
         !capabilities_.scroll_down.empty();
}

void CellPainter::ScrollRows(int top, int bottom, int by, int terminal_rows) {
  UseColoursAround();
  output_ += Formatted(capabilities_.scroll_region, top, bottom);
  // Setting the region moves the cursor, on some terminals to the top left.
  cursor_row_ = -1;
  // The terminal scrolls up from the region's last row and down from its first. With top 3, bottom
  // 10 and by 2, the cursor goes to row 10 and two scrolls leave rows 9 and 10 blank.
  MoveTo(by > 0 ? bottom : top, 0);
  for (int step = 0; step < std::abs(by); ++step) {
    output_ += by > 0 ? capabilities_.scroll_up : capabilities_.scroll_down;
  }
  // The region goes back to the whole terminal, or later scrolling would stay confined to these
  // rows.
  output_ += Formatted(capabilities_.scroll_region, 0, terminal_rows - 1);
  cursor_row_ = -1;
}

void CellPainter::PlaceCursor(int terminal_row, int terminal_column, bool shown) {
  MoveTo(terminal_row, terminal_column);
  ShowCursor(shown);
}

void CellPainter::ShowCursor(bool shown) {
  // An unset cursor_shown_ equals neither true nor false, so after Forget the sequence is sent
  // either way.
  if (cursor_shown_ == shown) return;
  cursor_shown_ = shown;
  output_ += shown ? capabilities_.show_cursor : capabilities_.hide_cursor;
}

void CellPainter::SetCursorShape(int shape) {
  output_ += Formatted(capabilities_.cursor_shape, shape);
}

void CellPainter::GiveBack(int cursor_shape) {
  UseOwnColours();
  SetCursorShape(cursor_shape);
  ShowCursor(true);
}

// Unlike GiveBack this adds nothing to output_ and leaves the remembered state alone, so that
// state is out of date once the text has been sent, until Forget.
std::string CellPainter::Leaving(int cursor_shape, int terminal_rows) const {
  std::string leaving = capabilities_.plain + Formatted(capabilities_.cursor_shape, cursor_shape) +
                        capabilities_.show_cursor +
                        Formatted(capabilities_.move_cursor, terminal_rows - 1, 0);
  // Without a screen of its own the shell would write over the last row.
  leaving += capabilities_.leave_screen.empty() ? "\r\n" : capabilities_.leave_screen + "\r";
  return leaving + capabilities_.keypad_off;
}

std::string CellPainter::Entering() const {
  return capabilities_.enter_screen + capabilities_.keypad_on;
}

void CellPainter::Forget() {
  colours_ = kUnknownColours;
  cursor_row_ = -1;
  cursor_column_ = -1;
  cursor_shown_.reset();
}

void CellPainter::DrawGlyph(uint8_t character) { output_ += GlyphBytes(character); }

void CellPainter::UseColours(uint8_t attribute) {
  if (colours_ == attribute) return;
  // Unknown (-1) and own colours (256) have no entry in styles_, so from them the full rendition
  // is sent.
  if (colours_ >= 0 && colours_ < 256) {
    // From colours with the same bold, blink and reverse only the colours that differ.
    const TerminalStyle& from = styles_[colours_];
    const TerminalStyle& to = styles_[attribute];
    if (from.bold == to.bold && from.blink == to.blink && from.reverse == to.reverse) {
      if (from.foreground != to.foreground)
        output_ += ColourSequence(capabilities_.foreground, foregrounds_, to.foreground);
      if (from.background != to.background)
        output_ += ColourSequence(capabilities_.background, backgrounds_, to.background);
      colours_ = attribute;
      return;
    }
  }
  std::optional<std::string>& rendition = renditions_[attribute];
  if (!rendition) rendition = Rendition(attribute);
  UseRendition(attribute, *rendition);
}

void CellPainter::UseColoursAround() { UseColours(kAttributeAround); }

void CellPainter::UseOwnColours() { UseRendition(kOwnColours, capabilities_.plain); }

void CellPainter::UseRendition(int colours, const std::string& rendition) {
  if (colours_ == colours) return;
  colours_ = colours;
  output_ += rendition;
}

void CellPainter::MoveTo(int row, int column) {
  if (row == cursor_row_ && column == cursor_column_) return;
  cursor_row_ = row;
  cursor_column_ = column;
  // The cache grows to the positions used; row and column index it and must not be negative.
  if (row >= static_cast<int>(moves_.size())) moves_.resize(row + 1);
  std::vector<std::string>& row_moves = moves_[row];
  if (column >= static_cast<int>(row_moves.size())) row_moves.resize(column + 1);
  std::string& move = row_moves[column];
  if (move.empty()) move = Formatted(capabilities_.move_cursor, row, column);
  output_ += move;
}

// From the terminal's own colours, so that nothing of the colours before stays.
std::string CellPainter::Rendition(uint8_t attribute) {
  const TerminalStyle& style = styles_[attribute];
  std::string rendition = capabilities_.plain;
  if (style.bold) rendition += capabilities_.bold;
  if (style.blink) rendition += capabilities_.blink;
  if (style.reverse) rendition += capabilities_.reverse;
  if (style.foreground >= 0)
    rendition += ColourSequence(capabilities_.foreground, foregrounds_, style.foreground);
  if (style.background >= 0)
    rendition += ColourSequence(capabilities_.background, backgrounds_, style.background);
  return rendition;
}

const std::string& CellPainter::ColourSequence(const std::string& capability,
                                               ColourSequences& formatted, int colour) {
  // Indexed by colour alone, 0 to 255, so each array must serve one capability, or a background
  // request could get a foreground sequence.
  std::optional<std::string>& sequence = formatted[colour];
  if (!sequence) sequence = Formatted(capability, colour);
  return *sequence;
}

}  // namespace quarvel::console
