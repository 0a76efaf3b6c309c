/*
 * Turns the seven header bytes of a memory image into an ImageHeader and back, building words by
 * shifts so the host's byte order plays no part.
 */
#include "console/dos/image_header.h"

namespace quarvel::console {
namespace {

uint16_t WordAt(std::span<const uint8_t> bytes, std::size_t at) {
  // The shift binds tighter than the or: bytes 00 B8 give 0xB800.
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

void PutWord(std::span<uint8_t> bytes, std::size_t at, uint16_t word) {
  bytes[at] = static_cast<uint8_t>(word);
  bytes[at + 1] = static_cast<uint8_t>(word >> 8);
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const uint8_t> file) {
  // Covers every read below, the last being byte 6; the type is passed on even when it is not
  // kImageType.
  if (file.size() < kImageHeaderBytes) return std::nullopt;
  return ImageHeader{.type = file[kImageTypeAt],
                     .segment = WordAt(file, kImageSegmentAt),
                     .offset = WordAt(file, kImageOffsetAt),
                     .length = WordAt(file, kImageLengthAt)};
}

std::array<uint8_t, kImageHeaderBytes> ImageHeaderBytes(const ImageHeader& header) {
  std::array<uint8_t, kImageHeaderBytes> bytes{};
  bytes[kImageTypeAt] = header.type;
  PutWord(bytes, kImageSegmentAt, header.segment);
  PutWord(bytes, kImageOffsetAt, header.offset);
  PutWord(bytes, kImageLengthAt, header.length);
  return bytes;
}

}  // namespace quarvel::console
