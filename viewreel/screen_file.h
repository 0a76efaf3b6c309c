#ifndef QUARVEL_VIEWREEL_SCREEN_FILE_H_
#define QUARVEL_VIEWREEL_SCREEN_FILE_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/memory.h"

namespace quarvel::viewreel {

// A screen file: a 7-byte header (type byte, segment, offset, length n, words little-endian)
// and n bytes of video memory from offset 0, 80 cells a row.
inline constexpr std::size_t kScreenHeaderBytes = 7;
inline constexpr std::size_t kVisiblePageBytes = 4000;

// The image bytes of a screen file that land on the visible page: at most the header's
// length, the bytes the file holds, and one page.
std::span<const uint8_t> VisibleImage(std::span<const uint8_t> file);
// Copies the image into video memory from offset 0.
void ShowImage(console::Memory& memory, uint16_t video_segment, std::span<const uint8_t> image);

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_SCREEN_FILE_H_
