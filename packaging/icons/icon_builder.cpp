// Draws the desktop icons of the four programs as small text screens: PC glyphs in the
// sixteen PC colours, through the same renderer as the window display. A 40-column cell
// is 16 x 16 pixels, so an icon of n x n cells is a square of n * 16 pixels; the larger
// sizes are that picture with every pixel repeated.
// Usage: icon_builder FOLDER (writes FOLDER/<size>x<size>/apps/<icon>.png)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/pc/screen_image.h"
#include "console/pixels/font.h"
#include "console/pixels/frame.h"
#include "console/png/png_writer.h"

namespace quarvel::packaging {
namespace {

namespace fs = std::filesystem;
using console::kFrameHeight;
using console::kFrameWidth;

constexpr int kColumns = 40;
constexpr int kCellPixels = kFrameWidth / kColumns;

// n rows of n cells: the code page 437 characters, and each cell's attribute as two hex
// digits (background, foreground).
struct CellArt {
  std::vector<std::string_view> glyphs;
  std::vector<std::string_view> attributes;
};

struct Icon {
  std::string_view name;
  CellArt one_cell;    // 16 pixels
  CellArt two_cells;   // 32 pixels
  CellArt four_cells;  // 64 pixels and up
};

// Each size is drawn for itself, so that a glyph reads at 16 pixels:
// The menu: its three choices in a frame on the brown title band's colours (16: its Q).
// The editor: a show's entries (letter, number) in a framed list (16: a list sign).
// The quiz: notes around the question marks of a quiz card (16: a note).
// The puzzle: a column of letters crossing a row, on the frame's light red and brown (16: a
// letter of the row).
const Icon kIcons[] = {
    {"org.quarvel.menu",
     {{"Q"}, {"6F"}},
     {{"Q\x10", "12"}, {"6F6E", "0E0E"}},
     {{"\xC9\xCD\xCD\xBB",
       "\xBA"
       "1\x10\xBA",
       "\xBA"
       "23\xBA",
       "\xC8\xCD\xCD\xBC"},
      {"6E6E6E6E", "6E0E0F6E", "6E0E0E6E", "6E6E6E6E"}}},
    {"org.quarvel.viewreel",
     {{"\xF0"}, {"1F"}},
     {{"A5", "B7"}, {"1E1A", "1E1A"}},
     {{"\xDA\xC4\xC4\xBF",
       "\xB3"
       "A5\xB3",
       "\xB3"
       "B7\xB3",
       "\xC0\xC4\xC4\xD9"},
      {"1F1F1F1F", "1F1E1A1F", "1F7E7A1F", "1F1F1F1F"}}},
    {"org.quarvel.tunequiz",
     {{"\x0E"}, {"0D"}},
     {{"\x0E\x0D", "?5"}, {"0D0B", "4E4F"}},
     {{"\x0E  \x0D", " ?? ", " 15 ", "\x0D  \x0E"},
      {"0D000B0B", "004E4E00", "000E0E00", "0B0B000D"}}},
    {"org.quarvel.letmix2",
     {{"W"}, {"6A"}},
     {{"\xB0W", "AR"}, {"6C02", "0A0A"}},
     {{"\xB0W\xB0\xB0", "\xB0O\xB0\xB0", "ARMS",
       "\xB0"
       "D\xB0\xB0"},
      {"6C026C6C", "6C026C6C", "0A0A0A0A", "6C026C6C"}}},
};

int HexDigit(char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; }

// The art in the top left corner of an otherwise black 40-column screen, rendered.
std::vector<uint32_t> Render(const CellArt& art) {
  console::ScreenImage screen{.columns = kColumns};
  for (size_t row = 0; row < art.glyphs.size(); ++row) {
    for (size_t column = 0; column < art.glyphs[row].size(); ++column) {
      const size_t cell = (row * kColumns + column) * 2;
      screen.cells[cell] = static_cast<uint8_t>(art.glyphs[row][column]);
      const std::string_view attribute = art.attributes[row].substr(column * 2, 2);
      screen.cells[cell + 1] =
          static_cast<uint8_t>(HexDigit(attribute[0]) * 16 + HexDigit(attribute[1]));
    }
  }
  std::vector<uint32_t> frame(kFrameWidth * kFrameHeight);
  console::RenderFrame(screen, console::PcFont(), true,
                       console::FramePixels(frame.data(), frame.size()));
  return frame;
}

// The art's square of the frame, each pixel repeated `scale` times both ways.
std::vector<uint32_t> Crop(const std::vector<uint32_t>& frame, int cells, int scale) {
  const int size = cells * kCellPixels * scale;
  std::vector<uint32_t> pixels(size * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      pixels[y * size + x] = frame[(y / scale) * kFrameWidth + x / scale];
    }
  }
  return pixels;
}

bool WriteIcon(const fs::path& folder, std::string_view name, const CellArt& art, int scale) {
  const int cells = static_cast<int>(art.glyphs.size());
  const int size = cells * kCellPixels * scale;
  const std::string size_name = std::to_string(size) + "x" + std::to_string(size);
  const fs::path path = folder / size_name / "apps" / (std::string(name) + ".png");
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << console::EncodePng(size, size, Crop(Render(art), cells, scale));
  return static_cast<bool>(out.flush());
}

}  // namespace
}  // namespace quarvel::packaging

int main(int argc, char** argv) {
  using quarvel::packaging::kIcons;
  using quarvel::packaging::WriteIcon;
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_builder FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const auto& icon : kIcons) {
    const bool written = WriteIcon(folder, icon.name, icon.one_cell, 1) &&
                         WriteIcon(folder, icon.name, icon.two_cells, 1) &&
                         WriteIcon(folder, icon.name, icon.four_cells, 1) &&
                         WriteIcon(folder, icon.name, icon.four_cells, 2) &&
                         WriteIcon(folder, icon.name, icon.four_cells, 4);
    if (!written) {
      std::fprintf(stderr, "icon_builder: cannot write the icons into %s\n", argv[1]);
      return 1;
    }
  }
  return 0;
}
