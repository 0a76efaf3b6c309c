/*
 * Forwards the editor's screen writes to the screen library, always on page 0, and holds small
 * helpers for texts and keys. PrintAt and PrintPicture also record their attribute in
 * text_attribute, which FillAttribute leaves alone. Run builds the state and passes it through
 * start-up, the list screen and the key loop, in that order.
 */
#include "viewreel/editor.h"

#include <cctype>

#include "viewreel/viewreel.h"

namespace quarvel::viewreel {

Viewreel::Viewreel(console::Console& console_in) : console(console_in), screen(console_in) {}

void PrintAt(Viewreel& v, std::string_view text, int row, int column, uint16_t attribute) {
  v.text_attribute = attribute;
  v.screen.PrintAt(text, 0, static_cast<uint16_t>(row), static_cast<uint16_t>(column), attribute);
}

void PrintPicture(Viewreel& v, std::string_view number, std::string_view picture, int row,
                  int column, uint16_t attribute) {
  v.text_attribute = attribute;
  uint16_t status = 0;
  v.screen.PrintPicture(0, static_cast<uint16_t>(row), static_cast<uint16_t>(column), attribute,
                        ' ', number, picture, status);
}

void FillAttribute(Viewreel& v, int row, int column, uint16_t attribute, int count) {
  v.screen.FillAttribute(0, static_cast<uint16_t>(row), static_cast<uint16_t>(column), attribute,
                         static_cast<uint16_t>(count));
}

void WindowStore(Viewreel& v, uint16_t function, Slot slot, const Region& region) {
  uint16_t status = 0;
  v.screen.WindowStore(0, v.work_segment, function, 0, region.top, region.left, region.bottom,
                       region.right, slot, 0, status);
}

// Stops at the first character that is not a digit: "12a" gives 12, while " 7" gives 0 because the
// leading space already ends it.
int NumericValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

uint16_t ColourAttribute(std::string_view colour) {
  const int value = NumericValue(colour);
  // Attribute 0 would be black on black, so 8 takes its place.
  return value == 0 ? 8 : static_cast<uint16_t>(value);
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string EntryNumberText(int entry) { return console::Console::NumberText(entry); }

std::string WaitForKey(Viewreel& v) {
  std::string key;
  while (key.empty()) key = v.console.InKey();
  return key;
}

// Adding places before the remainder keeps the sum from going negative: from 1 with -1 among 3, (0
// - 1 + 3) % 3 + 1 is 3.
int Wrapped(int value, int delta, int places) { return (value - 1 + delta + places) % places + 1; }

bool IsExtended(const std::string& key, char scan_code) {
  return key.size() == 2 && key[1] == scan_code;
}

void Run(console::Console& console) {
  Viewreel v(console);
  StartUp(v);
  OpenListScreen(v);
  RunKeyLoop(v);
}

}  // namespace quarvel::viewreel
