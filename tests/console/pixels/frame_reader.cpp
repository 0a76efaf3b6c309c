/*
 * Turns a picture of the screen back into characters and colours, so that tests can compare cells
 * instead of pixels. ReadPng decodes a file into an Image; ReadFrame cuts an Image into cells,
 * reduces each to a grid of palette indexes and looks up its pattern of lit pixels in a map from
 * glyph to code. One cell that fits no glyph or colour makes the whole read fail, so a result is
 * never partly filled. Rows and columns of the result count from 1, pixels from 0.
 */
#include "tests/console/pixels/frame_reader.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>

#include "console/pixels/frame.h"

namespace quarvel::console {
namespace {

std::optional<int> PaletteIndex(uint32_t colour) {
  // The match is exact, so a colour that is off by one step in one channel counts as outside the
  // palette. The position found is the palette index.
  auto it = std::ranges::find(kCgaPalette, colour);
  if (it == kCgaPalette.end()) return std::nullopt;
  return static_cast<int>(it - kCgaPalette.begin());
}

// Printable ASCII first, so that a glyph shared by several codes reads as the usual one.
std::map<Glyph, uint8_t> CodesByGlyph(const Font& font) {
  std::map<Glyph, uint8_t> codes;
  // emplace leaves an existing entry alone, so the first code to bring a glyph wins. If 0, 32 and
  // 255 are all blank, the map holds 32 for them.
  for (int code = 32; code < 127; ++code) codes.emplace(font.glyphs[code], code);
  for (int code = 0; code < 256; ++code) codes.emplace(font.glyphs[code], code);
  return codes;
}

using CellGrid = std::array<std::array<int, kGlyphWidth>, kGlyphHeight>;

// One cell's pixels as palette indexes, narrowed to 8 across; nullopt when a pixel is
// outside the palette or a doubled pair differs.
std::optional<CellGrid> CellColours(const Image& frame, int left, int top, int scale) {
  CellGrid colours{};
  for (int line = 0; line < kGlyphHeight; ++line) {
    for (int bit = 0; bit < kGlyphWidth; ++bit) {
      // Image::At does not check its bounds, so the caller must pass a cell that lies wholly
      // inside the frame.
      const uint32_t pixel = frame.At(left + bit * scale, top + line);
      // At scale 2, bit 3 covers offsets 6 and 7, and the second must equal the first. At scale 1
      // the loop does not run.
      for (int copy = 1; copy < scale; ++copy) {
        if (frame.At(left + bit * scale + copy, top + line) != pixel) return std::nullopt;
      }
      auto index = PaletteIndex(pixel);
      if (!index) return std::nullopt;
      colours[line][bit] = *index;
    }
  }
  return colours;
}

// Rebuilds a glyph from the pixels that have the colour `lit`. Bit 0 is the leftmost pixel and
// becomes 0x80, so a line with just pixel 3 lit gives 0x10. With `without_cursor` the cursor's
// lines stay zero, which is the form SameOutsideCursor compares with.
Glyph LitBy(const CellGrid& colours, int lit, bool without_cursor) {
  Glyph glyph{};
  for (int line = 0; line < kGlyphHeight; ++line) {
    if (without_cursor && line >= kCursorFirstLine && line <= kCursorLastLine) continue;
    for (int bit = 0; bit < kGlyphWidth; ++bit) {
      if (colours[line][bit] == lit) glyph[line] |= static_cast<uint8_t>(0x80 >> bit);
    }
  }
  return glyph;
}

bool CursorLinesLit(const CellGrid& colours, int foreground) {
  for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) {
    // A line that is lit in part belongs to a glyph, not to the underline, so one background pixel
    // is enough to say no.
    if (std::ranges::count(colours[line], foreground) != kGlyphWidth) return false;
  }
  return true;
}

// Whether `glyph` agrees with `seen` on every line outside the cursor's.
bool SameOutsideCursor(Glyph glyph, const Glyph& seen) {
  // `glyph` is a copy, so clearing its cursor lines leaves the map's key as it was.
  for (int line = kCursorFirstLine; line <= kCursorLastLine; ++line) glyph[line] = 0;
  return glyph == seen;
}

std::vector<int> DistinctColours(const CellGrid& colours) {
  std::vector<int> seen;
  for (const auto& line : colours) seen.insert(seen.end(), line.begin(), line.end());
  // unique drops equal neighbours only, so the sort must come first. It also puts the lower index
  // at the front.
  std::ranges::sort(seen);
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  return seen;
}

// The glyph and colours of a cell, noting an underline cursor over it.
std::optional<ReadCell> MatchCell(const CellGrid& colours, const std::map<Glyph, uint8_t>& codes,
                                  bool& has_cursor) {
  const std::vector<int> seen = DistinctColours(colours);
  // With one colour nothing tells a blank from a filled block, so the cell reads as a space with
  // that colour for both foreground and background.
  if (seen.size() == 1) return ReadCell{' ', seen[0], seen[0]};
  if (seen.size() != 2) return std::nullopt;
  // Two colours do not say which one is lit, so each is tried as the foreground, the lower index
  // first. For yellow on blue, 1 is tried before 14, and its inverted pattern normally matches no
  // glyph.
  for (int lit = 0; lit < 2; ++lit) {
    const ReadCell colouring{' ', seen[lit], seen[1 - lit]};
    // The plain lookup comes before the cursor test, so that a glyph which itself fills the
    // cursor's lines is not taken for a cell with a cursor.
    if (auto it = codes.find(LitBy(colours, colouring.foreground, false)); it != codes.end()) {
      return ReadCell{it->second, colouring.foreground, colouring.background};
    }
    if (!CursorLinesLit(colours, colouring.foreground)) continue;
    const Glyph without = LitBy(colours, colouring.foreground, true);
    // The underline hides what the glyph has on those lines, so no key can be looked up and the
    // map is walked. If several glyphs differ only there, the first in the map's order is
    // returned.
    for (const auto& [glyph, code] : codes) {
      if (SameOutsideCursor(glyph, without)) {
        has_cursor = true;
        return ReadCell{code, colouring.foreground, colouring.background};
      }
    }
  }
  return std::nullopt;
}

// libpng reports a failure by jumping back to the setjmp here.
std::optional<Image> DecodePng(png_structp png, png_infop info, FILE* file) {
  Image image;
  // Must stand before the calls that read: a failure in any of them comes out here as a non-zero
  // return.
  if (setjmp(png_jmpbuf(png))) return std::nullopt;
  png_init_io(png, file);
  // The identity transform leaves samples as they are stored. Palette, grey, alpha or 16-bit
  // pictures are therefore not converted, and the check below turns them away.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
    return std::nullopt;
  }
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  // The rows belong to the png structure and go when ReadPng destroys it, so the pixels are copied
  // out.
  png_bytepp rows = png_get_rows(png, info);
  image.pixels.reserve(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const png_bytep rgb = rows[y] + 3 * x;
      // Packs three bytes the way the palette is written: FF, FF, 55 become 0xFFFF55.
      image.pixels.push_back(uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]);
    }
  }
  png_textp texts = nullptr;
  const int count = png_get_text(png, info, &texts, nullptr);
  for (int i = 0; i < count; ++i) {
    // With several texts under this key the last one stays; with none the comment is left empty.
    if (std::string_view(texts[i].key) == "Comment") image.comment = texts[i].text;
  }
  return image;
}

}  // namespace

std::optional<Image> ReadPng(const std::filesystem::path& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::optional<Image> image;
  // A failed decode also returns to this point, so the structures are destroyed below on success
  // and failure alike.
  if (info != nullptr) image = DecodePng(png, info, file.get());
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::string ReadScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns; ++column)
    text += static_cast<char>(At(row, column).character);
  return text;
}

std::optional<ReadScreen> ReadFrame(const Image& frame, const Font& font, int columns) {
  // This check comes first because the cell loops read pixels by position and rely on the full
  // frame being there.
  if (frame.width != kFrameWidth || frame.height != kFrameHeight) return std::nullopt;
  const auto codes = CodesByGlyph(font);
  // 640 / (80 * 8) is 1, and 640 / (40 * 8) is 2.
  const int scale = kFrameWidth / (columns * kGlyphWidth);
  ReadScreen screen{.columns = columns, .cells = {}, .cursor = std::nullopt};
  for (int row = 1; row <= kFrameHeight / kGlyphHeight; ++row) {
    for (int column = 1; column <= columns; ++column) {
      auto colours =
          CellColours(frame, (column - 1) * kGlyphWidth * scale, (row - 1) * kGlyphHeight, scale);
      if (!colours) return std::nullopt;
      bool has_cursor = false;
      auto cell = MatchCell(*colours, codes, has_cursor);
      if (!cell) return std::nullopt;
      if (has_cursor) screen.cursor = std::pair{row, column};
      // Cells are appended row by row, the order that ReadScreen::At counts on: at 80 columns, row
      // 2 column 1 is index 80.
      screen.cells.push_back(*cell);
    }
  }
  return screen;
}

}  // namespace quarvel::console
