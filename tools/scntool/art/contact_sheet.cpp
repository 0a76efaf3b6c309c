/*
 * Lays out a show as one picture: each entry gets its screen at half size, or a grey tile giving
 * the reason there is none, with a coloured label line below. ShowTiles walks the table and loads
 * the screen files; ContactSheet then draws from the finished tiles and reads no file itself. A
 * tile's trouble is drawn only when its screen is empty, so loading fills one or the other. A
 * missing, unreadable or malformed file becomes the words on its own tile, and the rest of the
 * sheet is still made.
 */
#include "tools/scntool/art/contact_sheet.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "console/dos/host_files.h"
#include "console/dos/image_header.h"
#include "console/pc/palette.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::scntool {
namespace {

using console::Cell;

// From the top of one row of tiles to the top of the next: 200 + 4 + 16 + 16 = 236 pixels.
constexpr int kRowPitch = kTileHeight + kLabelGap + kLabelHeight + kSheetMargin;
constexpr uint8_t kNumberAttribute = 0x0E;
constexpr uint8_t kLabelAttribute = 0x07;
constexpr uint8_t kTroubleAttribute = 0x70;  // black on the grey tile
constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kSquare = 254;  // a small square in the middle of the cell
constexpr int kSwatchCells = 2;
// The same grey as the background of kTroubleAttribute, so the cells of the text merge into the
// tile.
constexpr uint32_t kGreyTile = console::kCgaPalette[7];
// A screen file's header announces at most 64 KiB of image.
constexpr std::size_t kLargestScreenFile = console::kImageHeaderBytes + 0xFFFF;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Each pixel the mean of a 2 x 2 block.
Picture HalfSize(const Picture& picture) {
  // An odd last column or row is dropped, which keeps every 2 x 2 block inside the picture.
  Picture half{picture.width / 2, picture.height / 2, {}};
  half.pixels.resize(static_cast<std::size_t>(half.width) * half.height);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      const std::array<uint32_t, 4> block = {picture.At(2 * x, 2 * y), picture.At(2 * x + 1, 2 * y),
                                             picture.At(2 * x, 2 * y + 1),
                                             picture.At(2 * x + 1, 2 * y + 1)};
      uint32_t mean = 0;
      for (int shift : {16, 8, 0}) {
        uint32_t sum = 0;
        for (uint32_t pixel : block) sum += pixel >> shift & 0xFF;
        // Adding 2 rounds to the nearest: 255, 0, 0 and 0 give 257 / 4 = 64. Four times 255 gives
        // 255 again, so no channel spills into the next.
        mean |= ((sum + 2) / 4) << shift;
      }
      half.At(x, y) = mean;
    }
  }
  return half;
}

std::vector<Cell> TextCells(std::string_view text, uint8_t attribute) {
  std::vector<Cell> cells;
  for (char c : text) cells.push_back({static_cast<uint8_t>(c), attribute});
  return cells;
}

std::vector<Cell> LabelCells(const SheetTile& tile) {
  const std::string text = LabelText(tile);
  std::vector<Cell> cells = TextCells(text, kLabelAttribute);
  // LabelText pads the entry number to two characters, so these are the cells that hold it.
  const std::size_t number_end = std::min(text.size(), std::size_t{2});
  for (std::size_t i = 0; i < number_end; ++i) cells[i].attribute = kNumberAttribute;
  // The digit becomes the swatch's attribute, so a field holding anything but a single 0 to 7 gets
  // no swatch.
  if (tile.colour.size() == 1 && tile.colour[0] >= '0' && tile.colour[0] <= '7') {
    const int colour = tile.colour[0] - '0';
    // Every colour but black as full blocks on black; black as squares on grey, since a
    // full block hides the background it stands on.
    const Cell swatch =
        colour == 0 ? Cell{kSquare, 0x70} : Cell{kFullBlock, static_cast<uint8_t>(colour)};
    cells.push_back({' ', kLabelAttribute});
    cells.insert(cells.end(), kSwatchCells, swatch);
  }
  // Fields at their full widths take 36 cells, the space and swatch 3 more: 39 of 40. Longer
  // fields are cut here, as the label must not outgrow its tile.
  if (cells.size() > static_cast<std::size_t>(kLabelCells)) cells.resize(kLabelCells);
  return cells;
}

// The words of `text` in lines of at most `width` characters; a longer word is cut.
std::vector<std::string> WrappedLines(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    // A word too long for a line is taken in pieces: 50 letters at width 38 give 38, then 12. Its
    // space is stepped over only when the word is used up, so each pass moves forward even where
    // two spaces meet.
    std::string_view word = text.substr(at, std::min(space - at, width));
    at += word.size();
    if (at == space) ++at;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The trouble in lines centred on the tile, a cell's width clear of its edges.
Picture GreyTile(const std::string& trouble) {
  Picture tile{
      kTileWidth, kTileHeight,
      std::vector<uint32_t>(static_cast<std::size_t>(kTileWidth) * kTileHeight, kGreyTile)};
  const std::vector<std::string> lines = WrappedLines(trouble, kLabelCells - 2);
  // The block of lines is centred as a whole: one line starts at y = 92, two start at 84.
  int y = (kTileHeight - kLabelHeight * static_cast<int>(lines.size())) / 2;
  for (const std::string& line : lines) {
    const Picture text = CellsPicture(TextCells(line, kTroubleAttribute));
    tile.Paste(text, (kTileWidth - text.width) / 2, y);
    y += kLabelHeight;
  }
  return tile;
}

// Each early return leaves the screen empty and sets the trouble. The entry's fields are filled in
// first, so the label is complete whichever way the loading ends.
SheetTile TileFor(const viewreel::ShowEntry& entry, int number, const console::DosNames& names) {
  SheetTile tile{number, entry.name, entry.letter, entry.number, entry.colour, std::nullopt, ""};
  if (entry.name.empty() || entry.name[0] == ' ') {
    tile.trouble = "no screen name";
    return tile;
  }
  const console::MappedName file = names.ForReading(viewreel::ScreenFileOf(entry.name));
  if (file.error != 0) {
    tile.trouble = "not found";
    return tile;
  }
  std::vector<uint8_t> bytes;
  if (std::optional<std::string> failure =
          console::ReadStartOfFile(file.path, kLargestScreenFile, bytes)) {
    tile.trouble = *failure;
    return tile;
  }
  try {
    const ScreenFile screen_file = ParseScreenFile(bytes);
    // A short image could be shown over a blank screen, but here it counts as trouble, with its
    // size in the message.
    if (screen_file.Complete()) {
      tile.screen = screen_file.ToScreen();
    } else {
      tile.trouble = "short: " + std::to_string(screen_file.image.size()) + " of " +
                     std::to_string(console::kTextPageBytes) + " bytes";
    }
  } catch (const ArtError& error) {
    tile.trouble = error.what();
  }
  return tile;
}

}  // namespace

TilePlace TileOrigin(int index) {
  // Tile 5 is the second of the second row: x = 16 + 1 * 336 = 352 and y = 16 + 1 * 236 = 252.
  return {kSheetMargin + index % kTilesAcross * (kTileWidth + kSheetMargin),
          kSheetMargin + index / kTilesAcross * kRowPitch};
}

std::string LabelText(const SheetTile& tile) {
  char label[64];
  // Trailing blanks are trimmed before the name is padded again to 26, so they can't push the
  // later fields out of their columns. Text beyond the buffer is cut by snprintf.
  std::snprintf(label, sizeof label, "%2d %-26s %-1s %-2s %-1s", tile.entry,
                Trimmed(tile.name).c_str(), tile.letter.c_str(), tile.number.c_str(),
                tile.colour.c_str());
  return label;
}

Picture ContactSheet(const std::vector<SheetTile>& tiles) {
  // Rounds up, so 5 tiles make (5 + 3) / 4 = 2 rows. No tiles still make one empty row.
  const int rows = std::max(1, (static_cast<int>(tiles.size()) + kTilesAcross - 1) / kTilesAcross);
  Picture sheet{kSheetMargin + kTilesAcross * (kTileWidth + kSheetMargin),
                kSheetMargin + rows * kRowPitch,
                {}};
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height,
                      console::kCgaPalette[0]);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const SheetTile& tile = tiles[i];
    const TilePlace place = TileOrigin(static_cast<int>(i));
    // The 640 x 400 picture halves to exactly one tile. It is drawn in the phase that shows
    // blinking text, which would otherwise be missing from the sheet.
    sheet.Paste(tile.screen ? HalfSize(ScreenPicture(*tile.screen, true)) : GreyTile(tile.trouble),
                place.x, place.y);
    sheet.Paste(CellsPicture(LabelCells(tile)), place.x, place.y + kTileHeight + kLabelGap);
  }
  return sheet;
}

std::vector<SheetTile> ShowTiles(const viewreel::ShowTable& table, const console::DosNames& names) {
  std::vector<SheetTile> tiles;
  // The table's entries count from 1, and the same number is printed on the label.
  for (int k = 1; k <= table.count; ++k) tiles.push_back(TileFor(table.entries[k], k, names));
  return tiles;
}

}  // namespace quarvel::scntool
