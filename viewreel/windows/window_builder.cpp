// Draws the editor's windows and writes them, as an image of the window store, into the
// window file viewreel.wnd in the current folder.
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "viewreel/windows/painter.h"

namespace quarvel::viewreel::windows {
namespace {

// Attributes in the PC's text form, foreground in the low four bits and background above them;
// these are all below 16, so they draw on black.
constexpr uint16_t kListAttribute = 7;
constexpr uint16_t kTitleAttribute = 15;
constexpr uint16_t kHintAttribute = 3;
constexpr uint16_t kKeyAttribute = 14;
constexpr uint16_t kPopUpFrame = 11;
constexpr uint16_t kPlainText = 7;

// The pop-ups are drawn in one of their two places; the store keeps only their cells.
constexpr Region kPopUp = PopUpArea(kListRows);
// Rows inside a pop-up are counted from its top edge, so the drawings follow if the region moves.
constexpr int kPopUpTop = kPopUp.top;
constexpr int kInputRow = kPopUpTop + kInputRowOffset;

// The list frame's column lines: double ones, and the thin one between letter and number.
constexpr std::array<int, 3> kDoubleLines = {8, 37, 70};
// Screen columns, counted from 1. ListRule turns them into string positions by taking off
// kFrameLeft.
constexpr int kThinLine = 53;
constexpr int kFrameLeft = 2;
constexpr int kFrameRight = 79;
constexpr int kLastFrameRow = 23;

// Builds one horizontal rule of the list frame, 78 characters for columns 2 to 79. A column's
// index is column minus kFrameLeft, so the double line at 8 lands on index 6 and the thin one at
// 53 on index 51. The result lines up only when drawn at kFrameLeft.
std::string ListRule(char left, char line, char junction, char thin_junction, char right) {
  std::string rule(kFrameRight - kFrameLeft + 1, line);
  rule.front() = left;
  rule.back() = right;
  for (int column : kDoubleLines) rule[column - kFrameLeft] = junction;
  rule[kThinLine - kFrameLeft] = thin_junction;
  return rule;
}

// Texts centred in the five columns of the list: number, name, letter, number, colour.
void ListHeadings(Painter& p, int row, const std::array<std::string, 5>& texts,
                  uint16_t attribute) {
  // First and last column of each cell, both inclusive, lying between the frame's edges and the
  // lines at 8, 37, 53 and 70. Moving a line means changing these pairs as well.
  constexpr std::array<std::pair<int, int>, 5> kColumns = {
      {{3, 7}, {9, 36}, {38, 52}, {54, 69}, {71, 78}}};
  // The blank row goes down first, since drawing it after the headings would overwrite them.
  p.Text(row, kFrameLeft, BlankRow(), kListAttribute);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    p.Centred(row, kColumns[i].first, kColumns[i].second, texts[i], attribute);
  }
}

// A help line of keys (highlighted) and what they do, centred on the row.
void HelpLine(Painter& p, int row, const std::vector<std::pair<std::string, std::string>>& help) {
  // The whole length is needed before the first key can be placed, hence two passes over the
  // pairs.
  std::size_t length = 0;
  for (const auto& [key, meaning] : help) length += key.size() + meaning.size();
  // The cast keeps the subtraction signed. The help on row 24 is 74 characters long, so it starts
  // at 1 + 6 / 2 = column 4 and ends at 77. Texts must fit the 80 columns.
  int column = 1 + (80 - static_cast<int>(length)) / 2;
  for (const auto& [key, meaning] : help) {
    p.Text(row, column, key, kKeyAttribute);
    column += static_cast<int>(key.size());
    p.Text(row, column, meaning, kPlainText);
    column += static_cast<int>(meaning.size());
  }
}

// The frame is drawn first because the rules on rows 3, 6 and 23 replace some of its cells with
// junctions to the column lines.
void DrawListScreen(Painter& p) {
  p.Frame({1, kFrameLeft, kLastFrameRow, kFrameRight}, kListAttribute, kDoubleFrame);
  p.Centred(2, kFrameLeft, kFrameRight, "Quarvel show sequence editor", kTitleAttribute);
  p.Text(3, kFrameLeft, ListRule('\xCC', '\xCD', '\xCB', '\xD1', '\xB9'), kListAttribute);
  ListHeadings(p, 4, {"No.", "Screen name", "Letter", "Number", "Colour"}, kTitleAttribute);
  ListHeadings(p, 5, {"", "(file .SCN)", "A to I", "0 to 99", "0 to 7"}, kHintAttribute);
  p.Text(6, kFrameLeft, ListRule('\xC7', '\xC4', '\xD7', '\xC5', '\xB6'), kListAttribute);
  // The stored list area holds blank rows, without any entries.
  for (int row = kFirstListRow; row < kFirstListRow + kListRows; ++row) {
    p.Text(row, kBlankRowColumn, BlankRow(), kListAttribute);
  }
  // Overwrites the frame's plain bottom edge with one where the column lines end.
  p.Text(kLastFrameRow, kFrameLeft, ListRule('\xC8', '\xCD', '\xCA', '\xCF', '\xBC'),
         kListAttribute);
  HelpLine(p, 24,
           {{"Arrows PgUp PgDn Home End", " move   "},
            {"Enter", " edit a field, or preview the screen"}});
  HelpLine(p, 25,
           {{"Ins", " insert an entry   "},
            {"Del", " delete the entry   "},
            {"Esc", " menu: save or leave"}});
}

// Draws a row of colour swatches with each one's digit beneath it, on the input row.
void DrawColourChooser(Painter& p) {
  p.Frame(kPopUp, kPopUpFrame, kDoubleFrame, " Colour ", " Esc: no change ");
  p.Centred(kPopUpTop + 1, kPopUp.left, kPopUp.right, "Left, Right and Enter, or 0 to 7",
            kPlainText);
  // Positions count from 1 and colours from 0: position 3 shows colour 2 above the digit 2. The
  // digit is a single character, so colours must stay below 10.
  for (int position = 1; position <= kColourPlaces; ++position) {
    const int column = ColourCellColumn(position);
    const auto colour = static_cast<uint16_t>(position - 1);
    // Each swatch sits between two dark grey half blocks, so black shows as a gap.
    p.Text(kInputRow - 1, column - 1, "\xDE", 8);
    // A full block shows its foreground colour over the whole cell, so the colour number serves
    // directly as the attribute.
    p.Text(kInputRow - 1, column, "\xDB", colour);
    p.Text(kInputRow - 1, column + 1, "\xDD", 8);
    p.Text(kInputRow, column, std::string(1, static_cast<char>('0' + colour)), 14);
  }
}

// Lays the letters out in a grid of three by three that runs down each column: A to C, then D to
// F, then G to I. Grid column 2, row 3 gives 'A' + 3 + 3 - 1, which is F. The bar tables are
// indexed from 1 here, like the grid.
void DrawLetterChooser(Painter& p) {
  p.Frame(kPopUp, kPopUpFrame, kDoubleFrame, " Letter ", " Arrows and Enter, or A to I ");
  for (int grid_column = 1; grid_column <= 3; ++grid_column) {
    const int left = kLetterBarColumns[grid_column];
    const int right = left + kLetterBarCells[grid_column] - 1;
    for (int grid_row = 1; grid_row <= 3; ++grid_row) {
      const auto letter = static_cast<char>('A' + 3 * (grid_column - 1) + grid_row - 1);
      // The bar is blanked over its full width before the letter is centred in it; the other order
      // would erase the text.
      p.Repeat(kPopUpTop + grid_row, left, kLetterBarCells[grid_column], ' ', 3);
      p.Centred(kPopUpTop + grid_row, left, right, std::string("Letter ") + letter, 3);
    }
  }
}

void DrawNameEditor(Painter& p) {
  p.Frame(kPopUp, kPopUpFrame, kDoubleFrame, " Screen name ", " Enter: keep  Esc: no change ");
  p.Centred(kPopUpTop + 1, kPopUp.left, kPopUp.right, "Name of the screen file, without .SCN",
            kPlainText);
  // Five characters starting six columns to the left leave one blank cell before the input.
  p.Text(kInputRow, kNameInputColumn - 6, "Name:", kHintAttribute);
}

void DrawNumberEditor(Painter& p) {
  p.Frame(kPopUp, kPopUpFrame, kDoubleFrame, " Number ", " Enter: keep  Esc: no change ");
  p.Centred(kPopUpTop + 1, kPopUp.left, kPopUp.right, "A whole number from 0 to 99", kPlainText);
  // The marker stands two columns to the left, which also leaves one blank cell before the input.
  p.Text(kInputRow, kNumberInputColumn - 2, "\x10", kHintAttribute);
}

void DrawNumberColumnNote(Painter& p) {
  p.Frame(kPopUp, kPopUpFrame, kDoubleFrame, " Number column ");
  p.Centred(kPopUpTop + 1, kPopUp.left, kPopUp.right, "Enter shows this entry's screen file",
            kPlainText);
  p.Centred(kPopUpTop + 2, kPopUp.left, kPopUp.right, "until a key is pressed", kPlainText);
  p.Centred(kPopUpTop + 3, kPopUp.left, kPopUp.right, "Right: back to the screen name",
            kHintAttribute);
}

void DrawCommandMenu(Painter& p) {
  constexpr std::array<const char*, 3> kChoices = {
      " 1 or S  Save and leave", " 2 or E  Exit, no save", " 3 or M  More editing"};
  p.Frame(kMenuRegion, kPopUpFrame, kDoubleFrame, " Menu ", " Up, Down, Enter; Esc: back ");
  for (int i = 0; i < 3; ++i) {
    std::string choice = kChoices[i];
    // Pads each choice to the bar's width so that all its cells carry the same attribute; a longer
    // text would be cut off here.
    choice.resize(kMenuBarCells, ' ');
    p.Text(kMenuFirstRow + i, kMenuBarColumn, choice, 10);
  }
}

// Unlike the other windows this one has a coloured background: 0x4E and 0x4F share background 4
// and differ in the foreground.
void DrawSaveDialog(Painter& p) {
  constexpr uint16_t kDialog = 0x4E;
  // The fill must precede the frame, which covers just the outermost cells and would be wiped out
  // by a later fill.
  p.Fill(kSaveRegion, ' ', kDialog);
  p.Frame(kSaveRegion, 0x4F, kDoubleFrame, " Save ");
  p.Centred(kSaveRegion.top + 1, kSaveRegion.left, kSaveRegion.right, "Write the show with",
            kDialog);
  p.Text(kSaveFirstRow, kSaveBarColumn, " S  mode digit 0 ", kDialog);
  p.Text(kSaveFirstRow + 1, kSaveBarColumn, " C  mode digit 1 ", kDialog);
  p.Centred(kSaveRegion.bottom - 1, kSaveRegion.left, kSaveRegion.right, "Up/Down and Enter",
            kDialog);
}

// The work slots only need their room in the store.
void DrawNothing(Painter&) {}

// One slot of the store: draw paints page 0, and the cells inside region are then saved. Whatever
// is drawn outside the region is lost.
struct Window {
  Slot slot;
  Region region;
  std::function<void(Painter&)> draw;
};

// Paints the windows one at a time on the same page, saves each into the store in the work
// segment, and writes the store out once at the end.
bool BuildWindowFile() {
  // Every slot needs a row here. The array has kSlotCount elements, and one left out would have an
  // empty draw, which throws when called.
  const std::array<Window, kSlotCount> windows = {{
      {kColourSlot, kPopUp, DrawColourChooser},
      {kMenuSlot, kMenuRegion, DrawCommandMenu},
      {kLetterSlot, kPopUp, DrawLetterChooser},
      {kNameSlot, kPopUp, DrawNameEditor},
      {kNumberSlot, kPopUp, DrawNumberEditor},
      {kNumberColumnSlot, kPopUp, DrawNumberColumnNote},
      {kWholeScreenSlot, kFullScreen, DrawNothing},
      {kListScreenSlot, kFullScreen, DrawListScreen},
      {kUnderPopUpSlot, kPopUp, DrawNothing},
      {kSaveSlot, kSaveRegion, DrawSaveDialog},
  }};
  Painter p;
  uint16_t status = 0;
  // Gives the store its slot count and size limit before the first save. In the saves below, the
  // parameter that holds the count here carries the slot number.
  p.screen().WindowStore(0, p.work_segment(), 0, 0, 0, 0, 0, 0, kSlotCount, kStoreLimit, status);
  for (const Window& window : windows) {
    // Page 0 is shared, so the previous window's cells must go first; the slots drawn by
    // DrawNothing thus save a cleared area.
    p.Clear();
    window.draw(p);
    const Region& r = window.region;
    p.screen().WindowStore(0, p.work_segment(), kSaveWindow, 0, r.top, r.left, r.bottom, r.right,
                           window.slot, 0, status);
    // One failed save ends the build before the write, so no window file is written from an
    // incomplete store.
    if (status != 0) {
      std::fprintf(stderr, "window builder: slot %d not saved (status %d)\n", window.slot, status);
      return false;
    }
  }
  // Writes the same number of bytes however the windows look, from the start of the segment that
  // the saves filled.
  if (!p.WriteBlock("viewreel.wnd", 1, p.work_segment(), kWindowFileBytes)) {
    std::fprintf(stderr, "window builder: viewreel.wnd could not be written\n");
    return false;
  }
  return true;
}

}  // namespace
}  // namespace quarvel::viewreel::windows

int main() { return quarvel::viewreel::windows::BuildWindowFile() ? 0 : 1; }
