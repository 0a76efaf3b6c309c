#ifndef QUARVEL_VIEWREEL_SCREEN_WRITES_H_
#define QUARVEL_VIEWREEL_SCREEN_WRITES_H_

#include <cstdint>
#include <string_view>

#include "viewreel/screenlib/screenlib.h"
#include "viewreel/window_slots.h"

namespace quarvel::viewreel {

// The editor's writes, all on page 0 through the screen library. A stored field is
// written in the attribute of the text written last, so the writer keeps that attribute.
class ScreenWriter {
 public:
  explicit ScreenWriter(screenlib::ScreenLib& screen) : screen_(screen) {}

  void PrintAt(std::string_view text, int row, int column, uint16_t attribute);
  void PrintPicture(std::string_view number, std::string_view picture, int row, int column,
                    uint16_t attribute);
  void FillAttribute(int row, int column, uint16_t attribute, int count);
  // screenlib::kSaveWindow keeps the region in the slot, screenlib::kRestoreWindow shows the slot
  // there; the slots live in the work buffer.
  void WindowStore(uint16_t function, Slot slot, const Region& region);

  // The attribute of the last PrintAt or PrintPicture.
  uint16_t last_text_attribute() const { return last_text_attribute_; }
  uint16_t work_segment() const { return work_segment_; }
  void set_work_segment(uint16_t segment) { work_segment_ = segment; }

 private:
  screenlib::ScreenLib& screen_;
  uint16_t work_segment_ = 0;
  uint16_t last_text_attribute_ = 7;
};

// A colour is shown in its own attribute; 0 and an empty colour in dark grey.
uint16_t ColourAttribute(std::string_view colour);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_SCREEN_WRITES_H_
