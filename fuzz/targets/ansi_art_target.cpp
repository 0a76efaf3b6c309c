// ANSI art of arbitrary bytes, laid out by its first byte (the width it was drawn at, iCE
// colours or not): the reader ends, keeps to its rows and columns, and what it read comes
// back cell for cell through an ANSI export.

#include <algorithm>
#include <string_view>

#include "console/pc/colours.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "tools/scntool/art/art_export.h"
#include "tools/scntool/art/art_import.h"
#include "tools/scntool/art/art_readers.h"

namespace quarvel::fuzz {
namespace {

using scntool::ArtError;
using scntool::ArtLayout;
using scntool::Canvas;
using scntool::Cell;
using scntool::KeptRows;

ArtLayout LayoutFrom(uint8_t byte) {
  return {.columns = 1 + byte % scntool::kScreenColumns, .ice_colours = (byte & 0x80) != 0};
}

// Narrow art never draws past its width; iCE art never sets the blink bit (until ESC [ ? 33 l
// switches iCE colours off).
void RequireWithinLayout(const Canvas& canvas, const ArtLayout& layout, bool switched_off) {
  for (int row = 0; row < std::min(canvas.height(), Canvas::kMostPagedRows); ++row) {
    for (int column = 0; column < scntool::kScreenColumns; ++column) {
      const Cell cell = canvas.At(row, column);
      if (column >= layout.columns) {
        Require(cell.character == ' ', "nothing is drawn past the art's width");
      }
      if (layout.ice_colours && !switched_off) {
        Require((cell.attribute & console::kBlinkBit) == 0, "iCE art does not blink");
      }
    }
  }
}

// A screen that export can write reads back as the same screen.
void RequireRoundTrip(const console::ScreenImage& screen) {
  std::string exported;
  try {
    exported = scntool::ExportAnsi(screen, "20261223");
  } catch (const ArtError&) {
    return;  // a control character in a cell: export refuses it
  }
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(exported.data()), exported.size());
  const console::ScreenImage again = scntool::ImportArt(bytes, {.extension = ".ans"}).screens[0];
  Require(again.cells == screen.cells, "an exported screen reads back the same");
}

}  // namespace

void AnsiArtInput(Input input) {
  ByteReader reader(input);
  const ArtLayout layout = LayoutFrom(reader.Byte());
  const std::span<const uint8_t> art = reader.Take(input.size());
  const scntool::ReadArt read = scntool::ReadAnsi(art, layout, {0, Canvas::kMostPagedRows});
  const std::string_view text(reinterpret_cast<const char*>(art.data()), art.size());
  RequireWithinLayout(read.canvas, layout, text.find("?33l") != std::string_view::npos);
  for (int page = 0; page < std::min(read.canvas.PageCount(), Canvas::kMostPages); page += 7) {
    RequireRoundTrip(read.canvas.Page(page * scntool::kScreenRows));
  }
}

}  // namespace quarvel::fuzz
