/*
 * Turns a screen into an ANSI file with a SAUCE record, or into its bare bytes. ExportAnsi writes
 * row by row, with a colour sequence only where the attribute changes.
 */
#include "tools/scntool/art_export.h"

#include <optional>

#include "console/pc/palette.h"
#include "tools/scntool/art_readers.h"
#include "tools/scntool/sauce.h"

namespace quarvel::scntool {
namespace {

std::string Rendition(uint8_t attribute) {
  // Each sequence starts from a reset, so bold or blink from the cell before can't linger.
  // Attribute 0x1F, white on blue, gives 0;1;37;44.
  if (attribute == kPlainAttribute) return "\x1b[0m";
  const int foreground = attribute & 0x0F;
  const int background = attribute >> 4 & 0x07;
  std::string sgr = "\x1b[0";
  if (foreground >= 8) sgr += ";1";
  if (attribute & 0x80) sgr += ";5";
  sgr += ";3" + std::to_string(console::kAnsiForPc[foreground & 7]);
  sgr += ";4" + std::to_string(console::kAnsiForPc[background]);
  return sgr + "m";
}

// Columns up to the last that is not a plain blank: the rest is what the reader starts with.
int DrawnColumns(const Screen& screen, int row) {
  // Character and attribute must both match, so blanks on a coloured background are still written.
  int columns = kScreenColumns;
  while (columns > 0 && screen.At(row, columns) == Cell{}) --columns;
  return columns;
}

}  // namespace

std::string ExportAnsi(const Screen& screen, std::string_view date) {
  std::string art;
  // Empty at first, so the first cell written sets its colours whatever they are. It carries over
  // from row to row.
  std::optional<uint8_t> current;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) art += "\r\n";
    for (int column = 1; column <= DrawnColumns(screen, row); ++column) {
      const Cell cell = screen.At(row, column);
      // Such a code would act as a control when read back, so the whole export fails instead of
      // changing the picture.
      if (IsArtControl(cell.character)) {
        throw ArtError("row " + std::to_string(row) + ", column " + std::to_string(column) +
                       " holds code " + std::to_string(cell.character) +
                       ", which an ANSI file cannot carry (export to .bin keeps it)");
      }
      if (current != cell.attribute) art += Rendition(cell.attribute);
      current = cell.attribute;
      art += static_cast<char>(cell.character);
    }
  }
  art += "\x1b[0m";
  Sauce sauce;
  sauce.date = date;
  // Taken before the record is added, so it counts the art and its final reset only.
  sauce.file_size = static_cast<uint32_t>(art.size());
  sauce.width = kScreenColumns;
  sauce.lines = kScreenRows;
  return art + ComposeSauce(sauce);
}

// Keeps every cell, trailing blanks and control codes included, and adds no record.
std::string ExportBin(const Screen& screen) {
  return std::string(screen.bytes.begin(), screen.bytes.end());
}

}  // namespace quarvel::scntool
