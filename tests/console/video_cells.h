#ifndef QUARVEL_TESTS_CONSOLE_VIDEO_CELLS_H_
#define QUARVEL_TESTS_CONSOLE_VIDEO_CELLS_H_

#include <cstdint>
#include <string_view>

#include "console/devices.h"
#include "console/pc/memory.h"

namespace quarvel::console {

// A cell written straight into the emulated video memory, where a program's screen writes land:
// row and column from 1, on the page the video state shows.
inline void PutCell(Memory& memory, const VideoState& video, int row, int column, uint8_t character,
                    uint8_t attribute) {
  const auto at = static_cast<uint32_t>(((row - 1) * video.columns + column - 1) * 2);
  memory.Write8(video.segment, at, character);
  memory.Write8(video.segment, at + 1, attribute);
}

// Text from (row, column) on, one cell per character, all in `attribute`.
inline void PutText(Memory& memory, const VideoState& video, int row, int column,
                    std::string_view text, uint8_t attribute) {
  for (const char character : text) {
    PutCell(memory, video, row, column++, static_cast<uint8_t>(character), attribute);
  }
}

}  // namespace quarvel::console

#endif  // QUARVEL_TESTS_CONSOLE_VIDEO_CELLS_H_
