#include "tools/scntool/art/art_export.h"

#include <optional>

#include "console/pc/memory.h"
#include "console/pc/palette.h"
#include "tools/scntool/art/art_readers.h"
#include "tools/scntool/art/sauce.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::scntool {
namespace {

std::string Rendition(uint8_t attribute) {
  if (attribute == Cell{}.attribute) return "\x1b[0m";
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4 & 0x07;
  std::string sgr = "\x1b[0";
  if (foreground >= 8) sgr += ";1";
  if (attribute & console::kBlinkBit) sgr += ";5";
  sgr += ";3" + std::to_string(console::kAnsiForPc[foreground & 7]);
  sgr += ";4" + std::to_string(console::kAnsiForPc[background]);
  return sgr + "m";
}

// Columns up to the last that is not a plain blank: the rest is what the reader starts with.
int DrawnColumns(const console::ScreenImage& screen, int row) {
  int columns = kScreenColumns;
  while (columns > 0 && screen.CellAt(row, columns) == Cell{}) --columns;
  return columns;
}

std::string DrawnRow(const console::ScreenImage& screen, int row, std::optional<uint8_t>& current) {
  std::string art;
  for (int column = 1; column <= DrawnColumns(screen, row); ++column) {
    const Cell cell = screen.CellAt(row, column);
    if (IsArtControl(cell.character)) {
      throw ArtError("row " + std::to_string(row) + ", column " + std::to_string(column) +
                     " holds code " + std::to_string(cell.character) +
                     ", which an ANSI file cannot carry (export to .bin keeps it)");
    }
    if (current != cell.attribute) art += Rendition(cell.attribute);
    current = cell.attribute;
    art += static_cast<char>(cell.character);
  }
  return art;
}

// The record of an 80 x 25 screen, for `art_bytes` of art before it.
Sauce ScreenSauce(std::string_view date, std::size_t art_bytes) {
  Sauce sauce;
  sauce.date = date;
  sauce.file_size = static_cast<uint32_t>(art_bytes);
  sauce.width = kScreenColumns;
  sauce.lines = kScreenRows;
  return sauce;
}

}  // namespace

std::string ExportAnsi(const console::ScreenImage& screen, std::string_view date) {
  std::string art;
  std::optional<uint8_t> current;
  bool line_ended = true;  // the cursor stands at the start of a row
  for (int row = 1; row <= kScreenRows; ++row) {
    if (!line_ended) art += "\r\n";
    art += DrawnRow(screen, row, current);
    line_ended = DrawnColumns(screen, row) == kScreenColumns;
  }
  art += "\x1b[0m";
  return art + ComposeSauce(ScreenSauce(date, art.size()));
}

std::string ExportBin(const console::ScreenImage& screen, std::string_view date) {
  const std::string cells(screen.cells.begin(), screen.cells.begin() + console::kTextPageBytes);
  Sauce sauce = ScreenSauce(date, cells.size());
  // Binary text gives half its width as the file type; its screens blink with bit 7, so the
  // record claims no iCE colours.
  sauce.data_type = Sauce::kBinaryText;
  sauce.file_type = kScreenColumns / 2;
  sauce.width = 0;
  sauce.lines = 0;
  return cells + ComposeSauce(sauce);
}

}  // namespace quarvel::scntool
