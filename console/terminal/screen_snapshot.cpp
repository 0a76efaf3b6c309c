/*
 * Copies the PC's text screen out of video memory and renders such a copy as lines of UTF-8 with
 * colour sequences. Take reads the cells and cursor into a snapshot, so ScreenText can pass over
 * the same cells several times without going back to memory. ScreenText finds the rows and columns
 * worth showing, widens the cells of a 40-column screen with DoubleWidth, and leaves the colour
 * changes to AppendColumn.
 */
#include "console/terminal/screen_snapshot.h"

#include <optional>

#include "console/cp437.h"

namespace quarvel::console {
namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kSingleHorizontal = 196;  // ─
constexpr uint8_t kDoubleHorizontal = 205;  // ═
constexpr uint8_t kFullBlock = 219;         // █
constexpr uint8_t kLeftHalfBlock = 221;     // ▌
constexpr uint8_t kRightHalfBlock = 222;    // ▐

bool ShowsNothing(uint8_t character, uint8_t attribute) {
  // The glyph is compared, not the code, so any code drawn as a space counts. Bits 4-6 are the
  // background: a space on a coloured one is still visible.
  const bool blank_glyph = Cp437Glyph(character) == U' ';
  return blank_glyph && (attribute & 0x70) == 0;
}

// One terminal column: the glyph and the attribute it is drawn in.
void AppendColumn(std::string& text, std::optional<uint8_t>& current_attribute, uint8_t character,
                  uint8_t attribute, ColourDepth depth) {
  // An empty optional differs from every attribute, so the first column of a row always selects
  // its colours; after that only a change does.
  if (current_attribute != attribute) {
    text += SelectGraphicRendition(StyleFor(attribute, depth), depth);
    current_attribute = attribute;
  }
  AppendUtf8(text, Cp437Glyph(character));
}

}  // namespace

ScreenSnapshot ScreenSnapshot::Take(const Memory& memory, const VideoState& video) {
  ScreenSnapshot screen;
  // Any width other than 40 is read as 80 columns.
  screen.columns = video.columns == 40 ? 40 : 80;
  for (int index = 0; index < screen.CellCount(); ++index) {
    // A cell takes two bytes, so cell 81, the second of row 1 on an 80-column screen, is at offset
    // 162.
    const uint32_t offset = static_cast<uint32_t>(index) * 2;
    screen.cells[index] = memory.Read16(video.segment, offset);
  }
  screen.cursor_row = video.cursor_row;
  screen.cursor_column = video.cursor_column;
  screen.cursor_visible = video.cursor_visible;
  return screen;
}

// Splits a cell into two terminal columns. Line pieces with an arm to the right carry it on
// through the right half, single or double to match the arm, so that frames stay joined. Pieces
// without one, such as │ or ┐, take the default and get a blank there.
DoubledCell DoubleWidth(uint8_t code) {
  switch (code) {
    case 196:
    case 218:
    case 192:
    case 195:
    case 194:
    case 193:
    case 197:  // ─ ┌ └ ├ ┬ ┴ ┼
    case 214:
    case 211:
    case 199:
    case 210:
    case 208:
    case 215:  // ╓ ╙ ╟ ╥ ╨ ╫
      return {code, kSingleHorizontal};
    case 205:
    case 201:
    case 200:
    case 204:
    case 203:
    case 202:
    case 206:  // ═ ╔ ╚ ╠ ╦ ╩ ╬
    case 213:
    case 212:
    case 198:
    case 209:
    case 207:
    case 216:  // ╒ ╘ ╞ ╤ ╧ ╪
      return {code, kDoubleHorizontal};
    case 176:
    case 177:
    case 178:
    case 219:
    case 220:
    case 223:  // ░ ▒ ▓ █ ▄ ▀
    case '_':  // an underline, drawn as a line under the whole wide cell
      return {code, code};
    case 8:
    case 10:  // ◘ ◙: the PC's glyph fills the cell around its hole
      return {code, kFullBlock};
    case kLeftHalfBlock:
      // Half of a doubled cell is exactly one column, so a half block becomes a full block beside
      // a blank.
      return {kFullBlock, kBlank};
    case kRightHalfBlock:
      return {kBlank, kFullBlock};
    default:
      return {code, kBlank};
  }
}

std::string ScreenText(const ScreenSnapshot& screen, ColourDepth depth) {
  int rows_shown = 0;
  for (int index = 0; index < screen.CellCount(); ++index) {
    if (!ShowsNothing(screen.Character(index), screen.Attribute(index))) {
      // The last visible cell decides: index 170 at 80 columns gives 3 rows. Blank rows above it
      // are kept as empty lines, and a wholly blank screen gives an empty string.
      rows_shown = index / screen.columns + 1;
    }
  }
  std::string text;
  for (int row = 0; row < rows_shown; ++row) {
    // Starts empty for each row because the reset at the end of the row before undid its colours.
    std::optional<uint8_t> current_attribute;
    // Blanks at the end of a row are left out: they show nothing.
    int end = (row + 1) * screen.columns;
    while (end > row * screen.columns &&
           ShowsNothing(screen.Character(end - 1), screen.Attribute(end - 1))) {
      --end;
    }
    for (int index = row * screen.columns; index < end; ++index) {
      const uint8_t character = screen.Character(index);
      const uint8_t attribute = screen.Attribute(index);
      if (screen.CellWidth() == 2) {
        const DoubledCell halves = DoubleWidth(character);
        AppendColumn(text, current_attribute, halves.left, attribute, depth);
        AppendColumn(text, current_attribute, halves.right, attribute, depth);
      } else {
        AppendColumn(text, current_attribute, character, attribute, depth);
      }
    }
    // The reset comes before the line feed, so that a coloured background does not spill into the
    // next line.
    text += "\x1b[0m\n";
  }
  return text;
}

}  // namespace quarvel::console
