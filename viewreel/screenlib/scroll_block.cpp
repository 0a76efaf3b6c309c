// Block scrolling in place in video memory: cells move by a distance, and the cells they
// leave behind take the fill cell.

#include <cstdint>

#include "viewreel/screenlib/cells.h"
#include "viewreel/screenlib/screenlib.h"

namespace quarvel::screenlib {

namespace {

// Where the move starts and how it steps, ordered so that every cell is read before
// anything is written over it.
struct ScrollPlan {
  uint16_t start;
  int row_step;
  int cell_step;
  int shift;  // target minus source, in bytes
  bool attribute_first;
};

ScrollPlan PlanScroll(uint16_t first_cell, uint8_t width, uint8_t height, uint8_t direction,
                      uint8_t distance) {
  switch (direction) {
    case kScrollDown:
      return {Advance(first_cell, (height - 1) * kRowBytes), -kRowBytes, kCellBytes,
              distance * kRowBytes, false};
    case kScrollRight:
      return {Advance(first_cell, (width - 1) * kCellBytes), kRowBytes, -kCellBytes,
              distance * kCellBytes, true};
    case kScrollLeft:
      return {first_cell, kRowBytes, kCellBytes, -distance * kCellBytes, false};
    default:
      return {first_cell, kRowBytes, kCellBytes, -distance * kRowBytes, false};
  }
}

bool InPage(uint16_t offset, uint16_t page_start) {
  return static_cast<uint16_t>(offset - page_start) < console::kTextPageBytes;
}

}  // namespace

void ScreenLib::ScrollBlock(uint16_t page, uint16_t row, uint16_t column, uint16_t width,
                            uint16_t height, uint16_t direction, uint16_t distance,
                            uint16_t fill_character, uint16_t fill_attribute) {
  const uint16_t segment = GetVideoSegment();
  const auto cells = static_cast<uint8_t>(width);
  const auto page_start = static_cast<uint16_t>(page * kPageBytes);
  const ScrollPlan plan =
      PlanScroll(CellOffset(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column)), cells,
                 static_cast<uint8_t>(height), static_cast<uint8_t>(direction),
                 static_cast<uint8_t>(distance));
  const Cell fill{static_cast<uint8_t>(fill_character), static_cast<uint8_t>(fill_attribute)};
  const bool wait = WaitsForRetrace(segment, RetraceTest::kColour);
  // The row count is tested only after a row is done, so a height of 0 runs 256 rows.
  auto rows_left = static_cast<uint8_t>(height);
  uint16_t row_start = plan.start;
  do {
    uint16_t source = row_start;
    for (uint8_t i = 0; i < cells; ++i) {
      const uint16_t target = Advance(source, plan.shift);
      if (!InPage(source, page_start) || !InPage(target, page_start)) break;
      MoveCell(segment, source, target, plan.attribute_first, fill, wait);
      source = Advance(source, plan.cell_step);
    }
    row_start = Advance(row_start, plan.row_step);
  } while (--rows_left != 0);
}

// Copies a cell byte by byte, each inside a retrace wait when waiting applies, then leaves
// the fill cell behind.
void ScreenLib::MoveCell(uint16_t segment, uint16_t source, uint16_t target, bool attribute_first,
                         Cell fill, bool wait) {
  const int first_byte = attribute_first ? 1 : 0;
  for (const int byte : {first_byte, 1 - first_byte}) {
    if (wait) WaitForRetrace();
    memory_.Write8(segment, Advance(target, byte), memory_.Read8(segment, Advance(source, byte)));
  }
  StoreCell(segment, source, fill.character, fill.attribute, wait);
}

}  // namespace quarvel::screenlib
