#ifndef QUARVEL_CONSOLE_PIXELS_FRAME_H_
#define QUARVEL_CONSOLE_PIXELS_FRAME_H_

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "console/devices.h"
#include "console/pc/memory.h"
#include "console/pc/palette.h"
#include "console/pc/screen_image.h"
#include "console/pixels/font.h"

namespace quarvel::console {

// The text screen as pixels: 640 x 400 in both modes; a 40-column cell is twice as wide.
inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 400;

// A rectangle of pixels: [left, right) x [top, bottom).
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Blinking text and the cursor are shown for one half period and hidden for the next,
// about 1.9 times a second as on the PC.
inline constexpr std::chrono::microseconds kBlinkHalfPeriod{266'667};

// The cursor is an underline on these pixel rows of its cell.
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;

// A frame's pixels row by row: 0xRRGGBB words, or PC colour numbers (a quarter of the memory)
// for a display that looks the colours up as it copies the frame out.
template <typename Pixel>
using FramePixelsOf = std::span<Pixel, kFrameWidth * kFrameHeight>;
using FramePixels = FramePixelsOf<uint32_t>;
using PaletteFramePixels = FramePixelsOf<uint8_t>;

// The pixel of a PC colour, and the colour (0xRRGGBB) of a pixel.
template <typename Pixel>
constexpr Pixel PixelOf(int pc_colour) {
  if constexpr (sizeof(Pixel) == 1) {
    return static_cast<Pixel>(pc_colour);
  } else {
    return kCgaPalette[pc_colour];
  }
}
constexpr uint32_t ColourOf(uint32_t rgb) { return rgb; }
constexpr uint32_t ColourOf(uint8_t pc_colour) { return kCgaPalette[pc_colour & 15]; }

// Draws the screen into 640 x 400 pixels (0xRRGGBB, row by row); `blink_shown` is the
// phase in which blinking text and the cursor are visible.
void RenderFrame(const ScreenImage& screen, const Font& font, bool blink_shown, FramePixels pixels);

// What a display that draws pixels draws again (with Changes): the cells that changed, the
// cursor's old and new cells, every blinking cell when the blink phase has turned; nearby
// runs along a row are joined.
inline ChangeOptions PictureChanges(bool phase_turned) {
  return {.cursor_cells = true, .blinking_cells = phase_turned, .joined_gap = 4};
}

// Where the cells lie in the frame.
PixelRect CellSpanPixels(const ScreenImage& screen, const CellSpan& span);

// Draws only the cells of `span`.
template <typename Pixel>
void RenderCells(const ScreenImage& screen, const Font& font, bool blink_shown,
                 const CellSpan& span, FramePixelsOf<Pixel> pixels);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PIXELS_FRAME_H_
