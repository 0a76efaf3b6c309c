#ifndef QUARVEL_TOOLS_SCNTOOL_ART_PICTURE_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_PICTURE_H_

#include <cstdint>
#include <vector>

#include "console/pc/screen_image.h"

namespace quarvel::scntool {

// Pixels 0xRRGGBB, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Copies `picture` with its top left corner at (x, y).
  void Paste(const Picture& picture, int x, int y);
};

// The screen as the window display draws it, 640 x 400; `blink_shown` is the phase in which
// blinking text is visible. No cursor.
Picture ScreenPicture(const console::ScreenImage& screen, bool blink_shown);

// A row of cells drawn the same way, 8 x 16 pixels each.
Picture CellsPicture(const std::vector<console::Cell>& cells);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_PICTURE_H_
