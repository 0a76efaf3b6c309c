#ifndef QUARVEL_VIEWREEL_SCREENLIB_SCREENLIB_H_
#define QUARVEL_VIEWREEL_SCREENLIB_SCREENLIB_H_

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace quarvel::screenlib {

// The editor's screen and file routine library. It writes video memory directly (80-column
// layout, pages of 4096 bytes), never shows a message and never stops the program: every
// outcome of a routine that can fail is a status code written into its last argument.
// Arguments keep the library's fixed order; results come back through references.
class ScreenLib {
 public:
  explicit ScreenLib(console::Console& console);

  // Video access and direct text output.
  void SetVideoSegment(uint16_t segment);
  void PrintAt(std::string_view text, uint16_t page, uint16_t row, uint16_t column,
               uint16_t attribute);
  void FillAttribute(uint16_t page, uint16_t row, uint16_t column, uint16_t attribute,
                     uint16_t count);

  // Block file I/O with critical-error trapping.
  void FileOpen(uint16_t mode, std::string_view name, uint16_t access, uint16_t attribute,
                uint16_t& handle, uint16_t& status);
  void FileBlockIO(uint16_t handle, uint16_t function, uint32_t position, uint16_t segment,
                   uint16_t offset, uint16_t& count, uint16_t& status);

  // Picture formatting of numbers.
  void PrintPicture(uint16_t page, uint16_t row, uint16_t column, uint16_t attribute,
                    uint16_t fill, std::string_view number, std::string_view picture,
                    uint16_t& status);

  // Block scrolling: direction 1 up, 2 down, 3 right, 4 left (any other value: up).
  void ScrollBlock(uint16_t page, uint16_t row, uint16_t column, uint16_t width,
                   uint16_t height, uint16_t direction, uint16_t distance,
                   uint16_t fill_character, uint16_t fill_attribute);

  // Work buffer and window store.
  void GetWorkBuffer(uint16_t& segment, uint16_t& size);
  void WindowStore(uint16_t attribute, uint16_t store_segment, uint16_t function,
                   uint16_t page, uint16_t top, uint16_t left, uint16_t bottom,
                   uint16_t right, uint16_t slot, uint16_t frame, uint16_t& status);

  // The segment -1 of a memory area: the program's own data segment.
  static constexpr uint16_t kDataSegment = 0x1000;
  static constexpr uint16_t kWorkBufferSegment = 0x8000;

 private:
  // Library state and internal routines (GetVideoSegment, PutCountedText, the retrace
  // wait, CopyRegion, the header and formatting records) are the implementation's.
  console::Console& console_;
  uint16_t video_segment_ = 0x00FF;
  uint8_t retrace_waiting_off_ = 0;
};

}  // namespace quarvel::screenlib

#endif  // QUARVEL_VIEWREEL_SCREENLIB_SCREENLIB_H_
