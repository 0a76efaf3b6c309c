#ifndef QUARVEL_TOOLS_SCNTOOL_ART_CONTACT_SHEET_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_CONTACT_SHEET_H_

#include <optional>
#include <string>
#include <vector>

#include "console/dos/dos_names.h"
#include "console/pc/screen_image.h"
#include "tools/scntool/art/picture.h"
#include "viewreel/show_format/show_format.h"

namespace quarvel::scntool {

// One entry of a show on the sheet: its fields as the show file holds them, and its screen,
// or why there is none.
struct SheetTile {
  int entry = 1;
  std::string name;
  std::string letter;
  std::string number;
  std::string colour;
  std::optional<console::ScreenImage> screen;
  std::string trouble;  // "not found", "short: ..." when there is no screen
};

// Tiles of half the screen's picture, four across, each with a label line below it.
inline constexpr int kTileWidth = 320;
inline constexpr int kTileHeight = 200;
inline constexpr int kTilesAcross = 4;
inline constexpr int kSheetMargin = 16;
inline constexpr int kLabelGap = 4;  // between a tile and its label
inline constexpr int kLabelHeight = 16;
inline constexpr int kLabelCells = kTileWidth / 8;

struct TilePlace {
  int x;
  int y;
};
// The top left corner of the `index`th tile (0-based); its label is kLabelGap below it.
TilePlace TileOrigin(int index);

// The label's text: entry number, screen name, letter, number and colour digit; a swatch of
// the colour follows it.
std::string LabelText(const SheetTile& tile);

Picture ContactSheet(const std::vector<SheetTile>& tiles);

// A tile for each entry of `table`, with the screen the editor's preview would show: its
// screen file found as the editor finds it (`names`, over the show's folder).
std::vector<SheetTile> ShowTiles(const viewreel::ShowTable& table, const console::DosNames& names);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_CONTACT_SHEET_H_
