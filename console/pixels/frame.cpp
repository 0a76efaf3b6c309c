/*
 * Draws text cells into a frame whose pixels are either 0xRRGGBB words or PC colour numbers.
 * RenderCells finds the colours of each cell in a span and passes its glyph to DrawCell, which
 * picks the loop for the scale. RenderFrame, for the word format only, clears the frame and then
 * draws row by row through RenderCells.
 */
#include "console/pixels/frame.h"

#include <algorithm>

namespace quarvel::console {
namespace {

// One cell: `kScale` frame pixels for each glyph pixel across (a constant, so that each
// glyph pixel is a store or two).
template <int kScale, typename Pixel>
void DrawCell(const Glyph& glyph, Pixel foreground, Pixel background, Pixel* top_left,
              bool underline) {
  for (int line = 0; line < kGlyphHeight; ++line) {
    const bool cursor_line = underline && line >= kCursorFirstLine && line <= kCursorLastLine;
    // On a cursor line all eight bits are set, so the underline covers the full cell width in the
    // foreground colour, whatever the glyph has there.
    const int bits = cursor_line ? 0xFF : glyph[line];
    Pixel* pixel = top_left + line * kFrameWidth;
    for (int bit = 0; bit < kGlyphWidth; ++bit) {
      pixel = std::fill_n(pixel, kScale, (bits & (0x80 >> bit)) != 0 ? foreground : background);
    }
  }
}

// Turns the run-time scale into a template constant. Every scale other than 2 is drawn as 1, so a
// further column count would need its own case here.
template <typename Pixel>
void DrawCell(const Glyph& glyph, Pixel foreground, Pixel background, int scale, Pixel* top_left,
              bool underline) {
  if (scale == 2) {
    DrawCell<2>(glyph, foreground, background, top_left, underline);
  } else {
    DrawCell<1>(glyph, foreground, background, top_left, underline);
  }
}

}  // namespace

template <typename Pixel>
void RenderCells(const ScreenImage& screen, const Font& font, bool blink_shown,
                 const CellSpan& span, FramePixelsOf<Pixel> pixels) {
  const int scale = kFrameWidth / (screen.columns * kGlyphWidth);
  const bool cursor_shown = blink_shown && screen.CursorOnScreen() && span.row == screen.cursor_row;
  for (int column = span.first_column; column <= span.last_column; ++column) {
    const uint8_t character = screen.Character(span.row, column);
    const uint8_t attribute = screen.Attribute(span.row, column);
    const bool hidden = (attribute & kBlinkBit) && !blink_shown;
    const Pixel background = PixelOf<Pixel>((attribute >> 4) & 0x07);
    // While blinking text is hidden, foreground equals background and the cell shows as a plain
    // block.
    const Pixel foreground = hidden ? background : PixelOf<Pixel>(attribute & 0x0F);
    DrawCell(font.glyphs[character], foreground, background, scale,
             pixels.data() + (span.row - 1) * kGlyphHeight * kFrameWidth +
                 (column - 1) * kGlyphWidth * scale,
             cursor_shown && column == screen.cursor_column);
  }
}

// The template's body is in this source file, so other files can link only to the pixel types
// instantiated here; a new type needs its own line.
template void RenderCells(const ScreenImage&, const Font&, bool, const CellSpan&, FramePixels);
template void RenderCells(const ScreenImage&, const Font&, bool, const CellSpan&,
                          PaletteFramePixels);

void RenderFrame(const ScreenImage& screen, const Font& font, bool blink_shown,
                 FramePixels pixels) {
  std::fill(pixels.begin(), pixels.end(), kCgaPalette[0]);
  // Rows past 400 / 16 = 25 would fall outside the pixel span.
  const int rows = std::min(screen.rows, kFrameHeight / kGlyphHeight);
  for (int row = 1; row <= rows; ++row) {
    RenderCells(screen, font, blink_shown, {row, 1, screen.columns}, pixels);
  }
}

PixelRect CellSpanPixels(const ScreenImage& screen, const CellSpan& span) {
  // 40 columns give cells 16 pixels wide, the same width that RenderCells gets from 8 glyph pixels
  // at scale 2.
  const int cell_width = kFrameWidth / screen.columns;
  return {(span.first_column - 1) * cell_width, (span.row - 1) * kGlyphHeight,
          span.last_column * cell_width, span.row * kGlyphHeight};
}

}  // namespace quarvel::console
