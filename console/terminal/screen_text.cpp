/*
 * Writes a screen image as lines of UTF-8 text with colour escapes. ScreenText first finds how
 * many rows to write, then takes each row cell by cell, widening cells through DoubleWidth when
 * the screen has 40 columns. The attribute last written is remembered along a row, so an escape is
 * sent only where the attribute changes.
 */
#include "console/terminal/screen_text.h"

#include <optional>

#include "console/pc/cp437.h"

namespace quarvel::console {
namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kSingleHorizontal = 196;  // ─
constexpr uint8_t kDoubleHorizontal = 205;  // ═
constexpr uint8_t kFullBlock = 219;         // █
constexpr uint8_t kLeftHalfBlock = 221;     // ▌
constexpr uint8_t kRightHalfBlock = 222;    // ▐

// Tests the glyph, not the code, so every code drawn as a space counts. The foreground and blink
// bits don't matter on a blank, but a background colour shows.
bool ShowsNothing(uint8_t character, uint8_t attribute) {
  const bool blank_glyph = Cp437Glyph(character) == U' ';
  return blank_glyph && (attribute & 0x70) == 0;
}

// One terminal column: the glyph and the attribute it is drawn in.
void AppendColumn(std::string& text, std::optional<uint8_t>& current_attribute, uint8_t character,
                  uint8_t attribute, ColourDepth depth) {
  // An empty optional equals no attribute, so a row's first column always selects its style.
  if (current_attribute != attribute) {
    text += SelectGraphicRendition(StyleFor(attribute, depth), depth);
    current_attribute = attribute;
  }
  AppendUtf8(text, Cp437Glyph(character));
}

}  // namespace

// Line pieces with an arm to the right continue in that arm's style: ╓ (214) goes on with ─, ╒
// (213) with ═. Pieces without one, such as ┐ and │, fall to the default and get a blank.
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
      return {kFullBlock, kBlank};
    case kRightHalfBlock:
      return {kBlank, kFullBlock};
    default:
      return {code, kBlank};
  }
}

std::string ScreenText(const ScreenImage& screen, ColourDepth depth, ScreenExtent extent) {
  const bool whole = extent == ScreenExtent::kWholeScreen;
  // For the whole screen no cell counts as empty, so neither rows nor row ends are trimmed below.
  auto shows_nothing = [&](int row, int column) {
    return !whole && ShowsNothing(screen.Character(row, column), screen.Attribute(row, column));
  };
  int rows_shown = 0;
  for (int row = 1; row <= screen.rows; ++row) {
    for (int column = 1; column <= screen.columns; ++column) {
      // The last row that shows something wins: with text on rows 3 and 10 only, ten rows are
      // written and the gap stays.
      if (!shows_nothing(row, column)) rows_shown = row;
    }
  }
  std::string text;
  for (int row = 1; row <= rows_shown; ++row) {
    // Starts empty on each row because the reset that ended the row before cleared the terminal's
    // style.
    std::optional<uint8_t> current_attribute;
    int end = screen.columns;
    while (end > 0 && shows_nothing(row, end)) --end;
    for (int column = 1; column <= end; ++column) {
      const uint8_t character = screen.Character(row, column);
      const uint8_t attribute = screen.Attribute(row, column);
      if (CellWidth(screen) == 2) {
        const DoubledCell halves = DoubleWidth(character);
        AppendColumn(text, current_attribute, halves.left, attribute, depth);
        AppendColumn(text, current_attribute, halves.right, attribute, depth);
      } else {
        AppendColumn(text, current_attribute, character, attribute, depth);
      }
    }
    // Reset before the line end, so that a background colour can't run on into the next line. A
    // row trimmed to nothing is just this.
    text += "\x1b[0m\n";
  }
  return text;
}

}  // namespace quarvel::console
