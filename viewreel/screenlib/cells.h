#ifndef QUARVEL_VIEWREEL_SCREENLIB_CELLS_H_
#define QUARVEL_VIEWREEL_SCREENLIB_CELLS_H_

#include <cstdint>

#include "console/pc/memory.h"

namespace quarvel::screenlib {

// The 80-column page layout that every screen routine of the library assumes, whatever the
// console's mode: 25 rows of 80 cells of (character, attribute), rows 160 bytes apart, page
// k at byte k x 4096. Offsets are 16-bit and wrap inside the video segment.
inline constexpr uint16_t kLastPage = 3;
inline constexpr uint16_t kPageBytes = 4096;
inline constexpr uint16_t kPageUsedBytes = 4000;
inline constexpr uint16_t kRowBytes = 160;
inline constexpr uint16_t kCellBytes = 2;

constexpr uint16_t CellOffset(uint16_t page, uint16_t row, uint16_t column) {
  return static_cast<uint16_t>(page * kPageBytes + (row - 1u) * kRowBytes +
                               (column - 1u) * kCellBytes);
}

constexpr uint16_t Advance(uint16_t offset, int bytes) {
  return static_cast<uint16_t>(offset + bytes);
}

constexpr uint16_t NextByte(uint16_t offset) { return Advance(offset, 1); }
constexpr uint16_t NextCell(uint16_t offset) { return Advance(offset, kCellBytes); }

// Little-endian words whose second byte stays inside the segment, as on an 8086.
inline uint16_t ReadWord(const console::Memory& memory, uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(memory.Read8(segment, offset) |
                               memory.Read8(segment, NextByte(offset)) << 8);
}
inline void WriteWord(console::Memory& memory, uint16_t segment, uint16_t offset, uint16_t value) {
  memory.Write8(segment, offset, static_cast<uint8_t>(value));
  memory.Write8(segment, NextByte(offset), static_cast<uint8_t>(value >> 8));
}

}  // namespace quarvel::screenlib

#endif  // QUARVEL_VIEWREEL_SCREENLIB_CELLS_H_
