#ifndef QUARVEL_VIEWREEL_WINDOWS_PAINTER_H_
#define QUARVEL_VIEWREEL_WINDOWS_PAINTER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "console/scripted/scripted_console.h"
#include "viewreel/screenlib/screenlib.h"
#include "viewreel/window_slots.h"

namespace quarvel::viewreel::windows {

inline constexpr uint16_t kSingleFrame = 1;
inline constexpr uint16_t kDoubleFrame = 2;

// Draws pictures on page 0 of a display-less console with the editor's screen library,
// and writes what it drew into files with the library's block file routines.
class Painter {
 public:
  Painter();

  console::Console& console() { return headless_.console(); }
  screenlib::ScreenLib& screen() { return screen_; }
  uint16_t work_segment() const { return work_segment_; }

  void Clear(uint16_t attribute = 7);
  void Text(int row, int column, std::string_view text, uint16_t attribute);
  // The text centred between two columns.
  void Centred(int row, int left, int right, std::string_view text, uint16_t attribute);
  void Repeat(int row, int column, int count, char character, uint16_t attribute);
  void Fill(const Region& region, char character, uint16_t attribute);
  // A frame on the outermost cells of the region, with an optional title in its top edge
  // and a note in its bottom edge.
  void Frame(const Region& region, uint16_t attribute, uint16_t style, std::string_view title = {},
             std::string_view note = {});

  // Writes count bytes from segment:0 into a new file in the current folder; function 1
  // writes them plain, 11 behind a block header. False when the file could not be written.
  bool WriteBlock(std::string_view name, uint16_t function, uint16_t segment, uint16_t count);

 private:
  console::HeadlessConsole headless_;
  screenlib::ScreenLib screen_;
  uint16_t work_segment_ = 0;
};

}  // namespace quarvel::viewreel::windows

#endif  // QUARVEL_VIEWREEL_WINDOWS_PAINTER_H_
