/*
 * Draws screens and short runs of cells as pixels through the console's own frame renderer.
 * CellsPicture reuses ScreenPicture by putting its cells on an otherwise unwritten screen and
 * cutting them out, so both share one font and one set of colours. Pixels are kept row by row,
 * width * height of them.
 */
#include "tools/scntool/picture.h"

#include <algorithm>

#include "console/pixels/frame.h"
#include "console/png/png_writer.h"

namespace quarvel::scntool {
namespace {

Picture Rendered(const console::ScreenImage& screen, bool blink_shown) {
  Picture picture{console::kFrameWidth, console::kFrameHeight, {}};
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  console::RenderFrame(screen, console::PcFont(), blink_shown,
                       console::FramePixels(picture.pixels.data(), picture.pixels.size()));
  return picture;
}

}  // namespace

// Nothing is clipped: the pasted picture must fit inside this one at (x, y).
void Picture::Paste(const Picture& picture, int x, int y) {
  for (int row = 0; row < picture.height; ++row) {
    std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture.width,
                picture.width, pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * width + x);
  }
}

Picture ScreenPicture(const Screen& screen, bool blink_shown) {
  console::ScreenImage image;
  image.columns = kScreenColumns;
  image.rows = kScreenRows;
  std::copy(screen.bytes.begin(), screen.bytes.end(), image.cells.begin());
  image.cursor_visible = false;
  return Rendered(image, blink_shown);
}

Picture CellsPicture(const std::vector<Cell>& cells) {
  Screen line;
  // Cells past the 80th are dropped, since the line has to fit one screen row.
  const int count = std::min(static_cast<int>(cells.size()), kScreenColumns);
  for (int column = 1; column <= count; ++column) line.Put(1, column, cells[column - 1]);
  const Picture whole = ScreenPicture(line, true);
  // A 640 x 400 frame gives glyphs of 640 / 80 = 8 by 400 / 25 = 16 pixels, so 10 cells make an 80
  // x 16 picture.
  const int glyph_width = whole.width / kScreenColumns;
  const int glyph_height = whole.height / kScreenRows;
  Picture picture{count * glyph_width, glyph_height, {}};
  for (int y = 0; y < picture.height; ++y) {
    const auto row = whole.pixels.begin() + static_cast<std::ptrdiff_t>(y) * whole.width;
    picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
  }
  return picture;
}

std::string EncodePicture(const Picture& picture) {
  return console::EncodePng(picture.width, picture.height, picture.pixels);
}

}  // namespace quarvel::scntool
