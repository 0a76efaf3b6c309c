/*
 * Draws text screens into plain pixel pictures and combines such pictures. CellsPicture goes
 * through ScreenPicture, so single lines and whole screens come from the same renderer and font.
 */
#include "tools/scntool/art/picture.h"

#include <algorithm>

#include "console/pixels/frame.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::scntool {

// Nothing is clipped: the pasted picture must lie wholly inside this one, whose pixels must
// already have their full size.
void Picture::Paste(const Picture& picture, int x, int y) {
  for (int row = 0; row < picture.height; ++row) {
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture.width,
                picture.width, pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * width + x);
  }
}

Picture ScreenPicture(const console::ScreenImage& screen, bool blink_shown) {
  console::ScreenImage shown = screen;
  shown.cursor_visible = false;
  Picture picture{console::kFrameWidth, console::kFrameHeight, {}};
  // The renderer writes into this buffer, so it needs its full size first.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  console::RenderFrame(shown, console::PcFont(), blink_shown,
                       console::FramePixels(picture.pixels.data(), picture.pixels.size()));
  return picture;
}

Picture CellsPicture(const std::vector<console::Cell>& cells) {
  console::ScreenImage line = BlankScreen();
  const int count = std::min(static_cast<int>(cells.size()), kScreenColumns);
  // Screen rows and columns count from 1, the vector from 0. Cells past the 80th are dropped.
  for (int column = 1; column <= count; ++column) line.Put(1, column, cells[column - 1]);
  const Picture whole = ScreenPicture(line, true);
  const int glyph_width = whole.width / kScreenColumns;
  const int glyph_height = whole.height / kScreenRows;
  // Only the used corner of the top row is kept: 20 cells give 160 x 16 pixels, no cells a picture
  // 0 wide.
  Picture picture{count * glyph_width, glyph_height, {}};
  for (int y = 0; y < picture.height; ++y) {
    const auto row = whole.pixels.begin() + static_cast<std::ptrdiff_t>(y) * whole.width;
    picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
  }
  return picture;
}

}  // namespace quarvel::scntool
