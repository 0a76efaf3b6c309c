/*
 * Cuts the visible part out of a screen file's bytes and copies an image to video memory.
 */
#include "viewreel/screen_file.h"

#include <algorithm>

namespace quarvel::viewreel {

std::span<const uint8_t> VisibleImage(std::span<const uint8_t> file) {
  if (file.size() < kScreenHeaderBytes) return {};
  // The length is little-endian: 0xA0 then 0x0F gives 4000. The smallest of three limits then
  // keeps subspan in range.
  const std::size_t length = file[5] | std::size_t{file[6]} << 8;
  const std::size_t held = file.size() - kScreenHeaderBytes;
  return file.subspan(kScreenHeaderBytes, std::min({length, held, kVisiblePageBytes}));
}

void ShowImage(console::Memory& memory, uint16_t video_segment, std::span<const uint8_t> image) {
  for (std::size_t i = 0; i < image.size() && i < kVisiblePageBytes; ++i) {
    memory.Write8(video_segment, static_cast<uint32_t>(i), image[i]);
  }
}

}  // namespace quarvel::viewreel
