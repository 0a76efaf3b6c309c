#include "console/runtime/clear_window.h"

#include <cstdint>

namespace quarvel::console {

namespace {
uint8_t LowByte(int value) { return static_cast<uint8_t>(value & 0xFF); }
}  // namespace

void ClearWindow(Console& console, int top, int left, int bottom, int right, int attribute,
                 int line_count, int function) {
  // Only the video service's window scroll is modelled; other function numbers do nothing.
  if (LowByte(function) != kScrollWindowUpFunction) return;
  console.ScrollWindowUp(LowByte(line_count), LowByte(attribute), LowByte(top), LowByte(left),
                         LowByte(bottom), LowByte(right));
}

}  // namespace quarvel::console
