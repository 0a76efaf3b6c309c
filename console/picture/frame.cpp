/*
 * Turns a text screen into pixels and works out which parts need drawing again. CaptureScreen
 * copies the page's bytes and the cursor out of memory; ChangedCells compares two such copies and
 * returns spans of cells. RenderCells draws one span and CellSpanPixels gives the rectangle it
 * covers, while RenderFrame passes every row that fits to RenderCells. Rows and columns count from
 * 1, and a cell is two bytes, the character and then its attribute.
 */
#include "console/picture/frame.h"

#include <algorithm>
#include <optional>

namespace quarvel::console {
namespace {

constexpr uint8_t kBlinkBit = 0x80;
// Changed cells closer than this along a row are redrawn as one piece.
constexpr int kJoinedGap = 4;

// A cursor that is visible but placed outside the rows and columns counts as absent, so it neither
// blinks nor marks a cell as changed.
bool CursorOnScreen(const TextScreen& screen) {
  return screen.cursor_visible && screen.cursor_row >= 1 && screen.cursor_row <= screen.rows &&
         screen.cursor_column >= 1 && screen.cursor_column <= screen.columns;
}

// One cell: `scale` frame pixels for each glyph pixel across.
void DrawCell(const Glyph& glyph, uint32_t foreground, uint32_t background, int scale,
              uint32_t* top_left, bool underline) {
  for (int line = 0; line < kGlyphHeight; ++line) {
    const bool cursor_line = underline && line >= kCursorFirstLine && line <= kCursorLastLine;
    uint32_t* pixel = top_left + line * kFrameWidth;
    for (int bit = 0; bit < kGlyphWidth; ++bit) {
      const bool lit = cursor_line || (glyph[line] & (0x80 >> bit)) != 0;
      // fill_n returns the position after the last pixel written, which moves `pixel` on by
      // `scale` for the next bit.
      pixel = std::fill_n(pixel, scale, lit ? foreground : background);
    }
  }
}

}  // namespace

bool TextScreen::Blinks() const {
  if (CursorOnScreen(*this)) return true;
  // Attributes are the odd bytes, so the loop starts at 1 and steps over the characters.
  for (size_t i = 1; i < cells.size(); i += 2) {
    if (cells[i] & kBlinkBit) return true;
  }
  return false;
}

TextScreen CaptureScreen(const Memory& memory, const VideoState& video) {
  TextScreen screen{.columns = video.columns,
                    .rows = video.rows,
                    .cells = {},
                    .cursor_row = video.cursor_row,
                    .cursor_column = video.cursor_column,
                    .cursor_visible = video.cursor_visible};
  // An 80 x 25 screen takes 80 * 25 * 2 = 4000 bytes, read from offset 0 of the video segment.
  screen.cells.resize(static_cast<size_t>(video.columns) * video.rows * 2);
  for (size_t i = 0; i < screen.cells.size(); ++i) {
    screen.cells[i] = memory.Read8(video.segment, static_cast<uint32_t>(i));
  }
  return screen;
}

void RenderCells(const TextScreen& screen, const Font& font, bool blink_shown, const CellSpan& span,
                 FramePixels pixels) {
  // 80 columns give 640 / (80 * 8) = 1, and 40 columns give 2.
  const int scale = kFrameWidth / (screen.columns * kGlyphWidth);
  const bool cursor_shown = blink_shown && CursorOnScreen(screen) && span.row == screen.cursor_row;
  for (int column = span.first_column; column <= span.last_column; ++column) {
    // Row 2, column 3 of 80 columns lies at (1 * 80 + 3 - 1) * 2 = 164. The span is not checked
    // against the screen or the frame, so the caller must keep it within both.
    const size_t at = (static_cast<size_t>(span.row - 1) * screen.columns + column - 1) * 2;
    const uint8_t character = screen.cells[at];
    const uint8_t attribute = screen.cells[at + 1];
    const bool hidden = (attribute & kBlinkBit) && !blink_shown;
    const uint32_t background = kCgaPalette[(attribute >> 4) & 0x07];
    // Hidden text is drawn in its own background colour, which blanks the cell without a separate
    // path. Attribute 0x9E has the blink bit, background 1 and foreground 14.
    const uint32_t foreground = hidden ? background : kCgaPalette[attribute & 0x0F];
    DrawCell(font.glyphs[character], foreground, background, scale,
             pixels.data() + (span.row - 1) * kGlyphHeight * kFrameWidth +
                 (column - 1) * kGlyphWidth * scale,
             cursor_shown && column == screen.cursor_column);
  }
}

void RenderFrame(const TextScreen& screen, const Font& font, bool blink_shown, FramePixels pixels) {
  std::fill(pixels.begin(), pixels.end(), kCgaPalette[0]);
  // The frame holds 400 / 16 = 25 rows; any further rows would be written past its end.
  const int rows = std::min(screen.rows, kFrameHeight / kGlyphHeight);
  for (int row = 1; row <= rows; ++row) {
    RenderCells(screen, font, blink_shown, {row, 1, screen.columns}, pixels);
  }
}

// In 80 columns, row 2 from column 3 to 5 becomes left 16, top 16, right 40, bottom 32.
PixelRect CellSpanPixels(const TextScreen& screen, const CellSpan& span) {
  const int cell_width = kFrameWidth / screen.columns;
  return {(span.first_column - 1) * cell_width, (span.row - 1) * kGlyphHeight,
          span.last_column * cell_width, span.row * kGlyphHeight};
}

std::vector<CellSpan> ChangedCells(const TextScreen& before, const TextScreen& after,
                                   bool phase_turned) {
  const int rows = std::min(after.rows, kFrameHeight / kGlyphHeight);
  std::vector<CellSpan> spans;
  // Past this test both screens have the same layout, so one index `at` is valid in both cell
  // lists below.
  if (before.columns != after.columns || before.cells.size() != after.cells.size()) {
    for (int row = 1; row <= rows; ++row) spans.push_back({row, 1, after.columns});
    return spans;
  }
  auto is_cursor = [](const TextScreen& screen, int row, int column) {
    return CursorOnScreen(screen) && screen.cursor_row == row && screen.cursor_column == column;
  };
  for (int row = 1; row <= rows; ++row) {
    std::optional<CellSpan> span;
    for (int column = 1; column <= after.columns; ++column) {
      const size_t at = (static_cast<size_t>(row - 1) * after.columns + column - 1) * 2;
      // A cursor that stays in its cell compares equal here, so only a move, a show or hide, or a
      // turned phase marks its cell.
      const bool changed =
          before.cells[at] != after.cells[at] || before.cells[at + 1] != after.cells[at + 1] ||
          is_cursor(before, row, column) != is_cursor(after, row, column) ||
          (phase_turned && ((after.cells[at + 1] & kBlinkBit) || is_cursor(after, row, column)));
      if (!changed) continue;
      // Changes in columns 10 and 14 become one span that also redraws 11 to 13; one in column 15
      // would start a new span.
      if (span && column - span->last_column <= kJoinedGap) {
        span->last_column = column;
        continue;
      }
      if (span) spans.push_back(*span);
      span = CellSpan{row, column, column};
    }
    if (span) spans.push_back(*span);
  }
  return spans;
}

}  // namespace quarvel::console
