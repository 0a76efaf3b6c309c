/*
 * Passes the editor's writes on to the screen library, narrowing positions to its 16-bit
 * arguments. Library status codes end here, so a caller is not told when a call was refused.
 */
#include "viewreel/screen_writes.h"

#include "console/pc/colours.h"
#include "viewreel/show_file.h"

namespace quarvel::viewreel {

void ScreenWriter::PrintAt(std::string_view text, int row, int column, uint16_t attribute) {
  last_text_attribute_ = attribute;
  screen_.PrintAt(text, 0, static_cast<uint16_t>(row), static_cast<uint16_t>(column), attribute);
}

void ScreenWriter::PrintPicture(std::string_view number, std::string_view picture, int row,
                                int column, uint16_t attribute) {
  // Set before the library checks the texts: an empty or 21-character number draws nothing, yet
  // its attribute is still remembered.
  last_text_attribute_ = attribute;
  uint16_t status = 0;
  screen_.PrintPicture(0, static_cast<uint16_t>(row), static_cast<uint16_t>(column), attribute, ' ',
                       number, picture, status);
}

// Leaves the characters and the remembered attribute alone, so recolouring cells does not affect
// the next stored field.
void ScreenWriter::FillAttribute(int row, int column, uint16_t attribute, int count) {
  screen_.FillAttribute(0, static_cast<uint16_t>(row), static_cast<uint16_t>(column), attribute,
                        static_cast<uint16_t>(count));
}

void ScreenWriter::WindowStore(uint16_t function, Slot slot, const Region& region) {
  uint16_t status = 0;
  // Needs set_work_segment first; until then the store segment is 0.
  screen_.WindowStore(0, work_segment_, function, 0, region.top, region.left, region.bottom,
                      region.right, slot, 0, status);
}

uint16_t ColourAttribute(std::string_view colour) {
  const int value = NumericValue(colour);
  // Attribute 0 would be black on black, hence unreadable.
  return value == 0 ? console::kDarkGrey : static_cast<uint16_t>(value);
}

}  // namespace quarvel::viewreel
