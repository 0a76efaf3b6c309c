#ifndef QUARVEL_CONSOLE_DOS_IMAGE_HEADER_H_
#define QUARVEL_CONSOLE_DOS_IMAGE_HEADER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quarvel::console {

// A memory-image file (what BASIC's BSAVE writes; a screen file is one) starts with this
// header: the type byte, then the segment, the offset and the length the image was saved
// from, words little-endian. The image's bytes follow.
inline constexpr std::size_t kImageHeaderBytes = 7;
inline constexpr uint8_t kImageType = 0xFD;
// Where each field lies in the header.
inline constexpr std::size_t kImageTypeAt = 0;
inline constexpr std::size_t kImageSegmentAt = 1;
inline constexpr std::size_t kImageOffsetAt = 3;
inline constexpr std::size_t kImageLengthAt = 5;

struct ImageHeader {
  uint8_t type = kImageType;
  uint16_t segment = 0;
  uint16_t offset = 0;
  uint16_t length = 0;
};

// The header at the start of `file`; nullopt when the file is shorter than a header.
std::optional<ImageHeader> ReadImageHeader(std::span<const uint8_t> file);

std::array<uint8_t, kImageHeaderBytes> ImageHeaderBytes(const ImageHeader& header);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_IMAGE_HEADER_H_
