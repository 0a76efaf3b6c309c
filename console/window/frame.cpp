/*
 * Turns the text screen in video memory into a frame of 32-bit pixels. CaptureScreen copies the
 * cells and the cursor into a TextScreen; RenderFrame and Blinks work from that copy alone, so
 * later writes to memory show only after another capture. RenderFrame draws one blink phase per
 * call, and Blinks tells whether the two phases can differ.
 */
#include "console/window/frame.h"

#include <algorithm>

namespace quarvel::console {
namespace {

constexpr uint8_t kBlinkBit = 0x80;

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
      // fill_n returns the position after the run, so `pixel` moves right by `scale` for each bit.
      pixel = std::fill_n(pixel, scale, lit ? foreground : background);
    }
  }
}

}  // namespace

bool TextScreen::Blinks() const {
  if (CursorOnScreen(*this)) return true;
  // Attributes are the odd bytes, each after its cell's character.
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
  screen.cells.resize(static_cast<size_t>(video.columns) * video.rows * 2);
  for (size_t i = 0; i < screen.cells.size(); ++i) {
    screen.cells[i] = memory.Read8(video.segment, static_cast<uint32_t>(i));
  }
  return screen;
}

void RenderFrame(const TextScreen& screen, const Font& font, bool blink_shown,
                 std::span<uint32_t, kFrameWidth * kFrameHeight> pixels) {
  std::ranges::fill(pixels, kPalette[0]);
  // In a frame 640 pixels wide, 80 columns give 1 and 40 give 2; columns must not be 0.
  const int scale = kFrameWidth / (screen.columns * kGlyphWidth);
  // Rows that do not fit are cut off, so that DrawCell does not run past the frame's last line.
  const int rows = std::min(screen.rows, kFrameHeight / kGlyphHeight);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < screen.columns; ++column) {
      const size_t at = (static_cast<size_t>(row) * screen.columns + column) * 2;
      const uint8_t character = screen.cells[at];
      const uint8_t attribute = screen.cells[at + 1];
      const bool hidden = (attribute & kBlinkBit) && !blink_shown;
      const bool underline = blink_shown && CursorOnScreen(screen) &&
                             row == screen.cursor_row - 1 && column == screen.cursor_column - 1;
      // Bit 7 is the blink bit, which leaves three bits for the background: 0x9E is colour 14 on
      // 1, and 1 on 1 while hidden.
      const uint32_t background = kPalette[(attribute >> 4) & 0x07];
      const uint32_t foreground = hidden ? background : kPalette[attribute & 0x0F];
      DrawCell(font.glyphs[character], foreground, background, scale,
               pixels.data() + row * kGlyphHeight * kFrameWidth + column * kGlyphWidth * scale,
               underline);
    }
  }
}

}  // namespace quarvel::console
