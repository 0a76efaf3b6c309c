// ANSI art of arbitrary bytes, laid out by its first byte (the width it was drawn at, iCE
// colours or not): the reader ends, keeps to its rows and columns, and what it read comes
// back cell for cell through an ANSI export.

#include "console/pc/colours.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "tools/scntool/art_export.h"
#include "tools/scntool/art_import.h"
#include "tools/scntool/art_readers.h"

namespace quarvel::fuzz {
namespace {

using scntool::ArtError;
using scntool::ArtLayout;
using scntool::Canvas;
using scntool::Cell;

ArtLayout LayoutFrom(uint8_t byte) {
  return {.columns = 1 + byte % scntool::kScreenColumns, .ice_colours = (byte & 0x80) != 0};
}

// Narrow art never draws past its width; iCE art never sets the blink bit.
void RequireWithinLayout(const Canvas& canvas, const ArtLayout& layout) {
  Require(canvas.height() <= Canvas::kMaxRows, "the art stays within its rows");
  for (int row = 0; row < canvas.height(); ++row) {
    for (int column = 0; column < scntool::kScreenColumns; ++column) {
      const Cell cell = canvas.At(row, column);
      if (column >= layout.columns) {
        Require(cell.character == ' ', "nothing is drawn past the art's width");
      }
      if (layout.ice_colours)
        Require((cell.attribute & console::kBlinkBit) == 0, "iCE art does not blink");
    }
  }
}

// A screen that export can write reads back as the same screen.
void RequireRoundTrip(const scntool::Screen& screen) {
  std::string exported;
  try {
    exported = scntool::ExportAnsi(screen, "20261223");
  } catch (const ArtError&) {
    return;  // a control character in a cell: export refuses it
  }
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(exported.data()), exported.size());
  const Canvas again = scntool::ImportArt(bytes, ".ans", std::nullopt).canvas;
  Require(again.Page(0).bytes == screen.bytes, "an exported screen reads back the same");
}

}  // namespace

void AnsiArtInput(Input input) {
  ByteReader reader(input);
  const ArtLayout layout = LayoutFrom(reader.Byte());
  const std::span<const uint8_t> art = reader.Take(input.size());
  try {
    const scntool::ReadArt read = scntool::ReadAnsi(art, layout);
    RequireWithinLayout(read.canvas, layout);
    for (int page = 0; page < read.canvas.PageCount(); page += 7) {
      RequireRoundTrip(read.canvas.Page(page * scntool::kScreenRows));
    }
  } catch (const ArtError&) {
    // art taller than 99 screens: refused, as it should be
  }
  try {
    scntool::ImportArt(art, "", std::nullopt);
  } catch (const ArtError&) {
  }
}

}  // namespace quarvel::fuzz
