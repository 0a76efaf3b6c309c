#ifndef QUARVEL_VIEWREEL_SCREENLIB_SCREENLIB_H_
#define QUARVEL_VIEWREEL_SCREENLIB_SCREENLIB_H_

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/dos/dos_files.h"

namespace quarvel::screenlib {

// Status codes of the block file routines beyond 0 (success) and the device codes 1-12.
inline constexpr uint16_t kWriteProtectedStatus = 255;  // a device failure with code 0
inline constexpr uint16_t kDosErrorStatusBase = 256;    // + the DOS error number
inline constexpr uint16_t kHeaderTransferStatus = 511;

// ScrollBlock's directions; any other value scrolls up.
enum ScrollDirection : uint16_t {
  kScrollUp = 1,
  kScrollDown = 2,
  kScrollRight = 3,
  kScrollLeft = 4
};

// The critical-error handler's part of a DOS call's outcome: the device code of a failed
// request (code 0, a write-protected medium, becomes 255), or 0 when no device failed.
uint16_t CriticalErrorCode(const console::DosResult& result);
// The status that a DOS call's outcome gives: 0, the critical-error code, or 256 + the
// DOS error number.
uint16_t FileStatus(const console::DosResult& result);

// The editor's screen and file routine library. It writes video memory directly (80-column
// layout, pages of 4096 bytes), never shows a message and never stops the program: every
// outcome of a routine that can fail is a status code written into its last argument.
// Arguments keep the library's fixed order; results come back through references.
// All memory it touches is the console's emulated memory, addressed as segment:offset with
// 16-bit offsets, so no value from a caller or a file can reach outside it.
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
  void PrintPicture(uint16_t page, uint16_t row, uint16_t column, uint16_t attribute, uint16_t fill,
                    std::string_view number, std::string_view picture, uint16_t& status);

  // Block scrolling in a ScrollDirection.
  void ScrollBlock(uint16_t page, uint16_t row, uint16_t column, uint16_t width, uint16_t height,
                   uint16_t direction, uint16_t distance, uint16_t fill_character,
                   uint16_t fill_attribute);

  // Work buffer and window store.
  void GetWorkBuffer(uint16_t& segment, uint16_t& size);
  void WindowStore(uint16_t attribute, uint16_t store_segment, uint16_t function, uint16_t page,
                   uint16_t top, uint16_t left, uint16_t bottom, uint16_t right, uint16_t slot,
                   uint16_t frame, uint16_t& status);

  // The segment -1 of a memory area: the program's own data segment.
  static constexpr uint16_t kDataSegment = 0x1000;
  static constexpr uint16_t kWorkBufferSegment = 0x8000;
  static constexpr uint16_t kWorkBufferBytes = 16384;
  // The library's own data: at offset 0 the 7-byte block header record, the last header
  // read or written (type byte 0xFD, segment, offset, length).
  static constexpr uint16_t kLibrarySegment = 0x0F00;
  static constexpr uint8_t kBlockHeaderType = 0xFD;

 private:
  // Which segment test decides whether a routine's stores wait for the retrace.
  enum class RetraceTest { kNotMonochrome, kColour };

  struct Cell {
    uint8_t character;
    uint8_t attribute;
  };

  struct Region {
    uint16_t page, top, left, bottom, right;
    uint8_t width() const { return static_cast<uint8_t>(right - left + 1); }
    uint8_t height() const { return static_cast<uint8_t>(bottom - top + 1); }
    uint16_t bytes() const { return static_cast<uint16_t>(2 * width() * height()); }
  };

  // Video memory.
  uint16_t GetVideoSegment();
  bool WaitsForRetrace(uint16_t segment, RetraceTest test) const;
  void WaitForRetrace();
  void StoreCell(uint16_t segment, uint16_t offset, uint8_t character, uint8_t attribute,
                 bool wait);
  void MoveCell(uint16_t segment, uint16_t source, uint16_t target, bool attribute_first, Cell fill,
                bool wait);
  void PutCountedText(uint16_t row, uint16_t column, uint16_t page, uint16_t attribute,
                      std::string_view counted_text);

  // Block files.
  uint16_t Trap(const console::DosResult& result);
  uint16_t OpenOrCreate(uint16_t mode, std::string_view path, uint8_t access, uint16_t attribute,
                        uint16_t& handle);
  uint16_t PositionAtLastByte(uint16_t handle);
  uint16_t TransferHeader(uint16_t handle, uint16_t function, uint16_t segment, uint16_t offset,
                          uint16_t count);

  // Window store.
  class SlotTable;
  uint16_t SetUpStore(uint16_t store_segment, uint16_t slot_count, uint16_t limit);
  uint16_t StoreSlotCall(SlotTable& table, uint16_t function, const Region& region, uint16_t slot);
  uint16_t SaveRegion(SlotTable& table, const Region& region, uint16_t slot);
  static bool GrowSlot(SlotTable& table, uint16_t slot, uint16_t growth);
  uint16_t RestoreRegion(SlotTable& table, const Region& region, uint16_t slot);
  static void ReleaseBytes(SlotTable& table, uint16_t slot, uint16_t bytes);
  void CopyRegion(uint16_t store_segment, uint16_t data_offset, const Region& region,
                  bool to_screen);
  void DrawFrame(uint8_t attribute, const Region& region, uint16_t frame);
  void DrawLine(uint16_t segment, uint16_t offset, int step, int cells, Cell line, bool wait);

  console::Console& console_;
  console::Memory& memory_;
  uint16_t video_segment_ = 0x00FF;
  uint8_t retrace_waiting_off_ = 0;
  // Set from a failed request's device code for the length of one DOS call; the host has
  // no interrupt vector to swap, so the handler's work is this slot alone.
  uint16_t critical_error_slot_ = 0;
};

}  // namespace quarvel::screenlib

#endif  // QUARVEL_VIEWREEL_SCREENLIB_SCREENLIB_H_
