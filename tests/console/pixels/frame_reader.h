#ifndef QUARVEL_TESTS_CONSOLE_PIXELS_FRAME_READER_H_
#define QUARVEL_TESTS_CONSOLE_PIXELS_FRAME_READER_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/pixels/font.h"

namespace quarvel::console {

// An RGB picture, 0xRRGGBB row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  std::string comment;  // the file's "Comment" text
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An 8-bit RGB PNG and its "Comment" text; nullopt when the file is missing or not such a
// picture.
std::optional<Image> ReadPng(const std::filesystem::path& path);

struct ReadCell {
  uint8_t character = ' ';
  int foreground = 0;  // palette indexes
  int background = 0;
};

// The text screen read back from a 640 x 400 frame by matching every cell against the
// font's glyphs in two palette colours. A cell of one colour reads as a blank.
struct ReadScreen {
  int columns = 80;
  std::vector<ReadCell> cells;
  std::optional<std::pair<int, int>> cursor;  // row, column where an underline was seen

  const ReadCell& At(int row, int column) const { return cells[(row - 1) * columns + column - 1]; }
  std::string RowText(int row) const;
};

// nullopt when some cell is not a glyph of the font in palette colours, or (40 columns)
// its pixels are not doubled across.
std::optional<ReadScreen> ReadFrame(const Image& frame, const Font& font, int columns);

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_PIXELS_FRAME_READER_H_
