// Video access and direct text output: the video segment, the retrace wait and the writers
// that store characters and attributes straight into video memory.

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/pc/memory.h"
#include "viewreel/screenlib/cells.h"
#include "viewreel/screenlib/screenlib.h"

namespace quarvel::screenlib {

namespace {

constexpr uint16_t kUndeterminedSegment = 0x00FF;
constexpr uint16_t kRetraceOffSegment = 0xFFFF;
constexpr uint16_t kMonochromeEquipmentBits = 0x30;
constexpr uint16_t kCrtStatusPortDistance = 6;
constexpr uint8_t kRetraceBit = 0x01;
constexpr int kMaxRetracePolls = 1000;

}  // namespace

ScreenLib::ScreenLib(console::Console& console) : console_(console), memory_(console.memory()) {
  for (uint16_t offset = 0; offset < kWorkBufferBytes; ++offset) {
    memory_.Write8(kWorkBufferSegment, offset, 0);
  }
  memory_.Write8(kLibrarySegment, 0, kBlockHeaderType);
}

void ScreenLib::SetVideoSegment(uint16_t segment) {
  if (segment == kRetraceOffSegment) {
    retrace_waiting_off_ = 1;
    return;
  }
  video_segment_ = segment;
  if (segment == console::kColourVideoSegment) retrace_waiting_off_ = 0;
}

uint16_t ScreenLib::GetVideoSegment() {
  if (video_segment_ == kUndeterminedSegment) {
    const uint16_t equipment =
        memory_.Read16(console::kBiosDataSegment, console::kEquipmentWordOffset);
    video_segment_ = (equipment & kMonochromeEquipmentBits) == kMonochromeEquipmentBits
                         ? console::kMonoVideoSegment
                         : console::kColourVideoSegment;
  }
  return video_segment_;
}

bool ScreenLib::WaitsForRetrace(uint16_t segment, RetraceTest test) const {
  if (retrace_waiting_off_ != 0) return false;
  return test == RetraceTest::kColour ? segment == console::kColourVideoSegment
                                      : segment != console::kMonoVideoSegment;
}

// Waits for the start of a horizontal retrace, so that a store does not show as snow on a
// colour adapter. The BIOS word naming the port lies in ordinary memory that a program can
// overwrite; a port that never toggles must not hang the program, so each phase gives up
// after far more reads than a real retrace takes.
void ScreenLib::WaitForRetrace() {
  const auto status_port =
      static_cast<uint16_t>(memory_.Read16(console::kBiosDataSegment, console::kCrtBasePortOffset) +
                            kCrtStatusPortDistance);
  int polls = 0;
  while ((console_.InPort(status_port) & kRetraceBit) != 0 && ++polls < kMaxRetracePolls) {
  }
  polls = 0;
  while ((console_.InPort(status_port) & kRetraceBit) == 0 && ++polls < kMaxRetracePolls) {
  }
}

void ScreenLib::StoreCell(uint16_t segment, uint16_t offset, uint8_t character, uint8_t attribute,
                          bool wait) {
  if (wait) WaitForRetrace();
  memory_.Write8(segment, offset, character);
  memory_.Write8(segment, NextByte(offset), attribute);
}

void ScreenLib::PrintAt(std::string_view text, uint16_t page, uint16_t row, uint16_t column,
                        uint16_t attribute) {
  if (page > kLastPage) return;
  uint16_t offset = CellOffset(page, row, column);
  const uint16_t segment = GetVideoSegment();
  const bool wait = WaitsForRetrace(segment, RetraceTest::kNotMonochrome);
  const auto length = static_cast<uint16_t>(text.size());
  for (uint16_t i = 0; i < length; ++i) {
    StoreCell(segment, offset, static_cast<uint8_t>(text[i]), static_cast<uint8_t>(attribute),
              wait);
    offset = NextCell(offset);
  }
}

void ScreenLib::FillAttribute(uint16_t page, uint16_t row, uint16_t column, uint16_t attribute,
                              uint16_t count) {
  if (page > kLastPage) return;
  uint16_t offset = CellOffset(page, row, column);
  const uint16_t segment = GetVideoSegment();
  const bool wait = WaitsForRetrace(segment, RetraceTest::kNotMonochrome);
  for (uint16_t i = 0; i < count; ++i) {
    if (wait) WaitForRetrace();
    memory_.Write8(segment, NextByte(offset), static_cast<uint8_t>(attribute));
    offset = NextCell(offset);
  }
}

void ScreenLib::PutCountedText(uint16_t row, uint16_t column, uint16_t page, uint16_t attribute,
                               std::string_view counted_text) {
  uint16_t offset = CellOffset(page, row, column);
  const uint16_t segment = GetVideoSegment();
  const bool wait = WaitsForRetrace(segment, RetraceTest::kColour);
  const auto count = static_cast<uint16_t>(counted_text.size());
  for (uint16_t i = 0; i < count && counted_text[i] != '\0'; ++i) {
    StoreCell(segment, offset, static_cast<uint8_t>(counted_text[i]),
              static_cast<uint8_t>(attribute), wait);
    offset = NextCell(offset);
  }
}

}  // namespace quarvel::screenlib
