#ifndef QUARVEL_CONSOLE_PICTURE_FRAME_H_
#define QUARVEL_CONSOLE_PICTURE_FRAME_H_

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "console/devices.h"
#include "console/memory.h"
#include "console/palette.h"
#include "console/picture/font.h"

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

// What the screen shows: the visible page's bytes (character, attribute, row by row)
// and the cursor. Comparing two tells whether the picture changed.
struct TextScreen {
  int columns = 80;
  int rows = 25;
  std::vector<uint8_t> cells;
  int cursor_row = 1;
  int cursor_column = 1;
  bool cursor_visible = false;

  // Whether the blink phase changes the picture.
  bool Blinks() const;
  bool operator==(const TextScreen&) const = default;
};

TextScreen CaptureScreen(const Memory& memory, const VideoState& video);

using FramePixels = std::span<uint32_t, kFrameWidth * kFrameHeight>;

// Draws the screen into 640 x 400 pixels (0xRRGGBB, row by row); `blink_shown` is the
// phase in which blinking text and the cursor are visible.
void RenderFrame(const TextScreen& screen, const Font& font, bool blink_shown, FramePixels pixels);

// The cells of one row from `first_column` to `last_column` (1-based, inclusive).
struct CellSpan {
  int row;
  int first_column;
  int last_column;
};

// Where the cells lie in the frame.
PixelRect CellSpanPixels(const TextScreen& screen, const CellSpan& span);

// Draws only the cells of `span`.
void RenderCells(const TextScreen& screen, const Font& font, bool blink_shown, const CellSpan& span,
                 FramePixels pixels);

// The cells that look different in `after` than in `before`, in runs along each row
// (nearby runs joined): changed bytes,
// the cursor's old and new cells, and, when the blink phase turned, every blinking cell
// and the cursor. A change of mode changes every cell.
std::vector<CellSpan> ChangedCells(const TextScreen& before, const TextScreen& after,
                                   bool phase_turned);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PICTURE_FRAME_H_
