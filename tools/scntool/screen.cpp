#include "tools/scntool/screen.h"

#include <algorithm>
#include <optional>

#include "console/dos/image_header.h"
#include "console/pc/memory.h"

namespace quarvel::scntool {
namespace {

std::size_t CellOffset(int row, int column) {
  return (static_cast<std::size_t>(row - 1) * kScreenColumns + (column - 1)) * 2;
}

}  // namespace

Screen::Screen() {
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    bytes[at] = kBlankCharacter;
    bytes[at + 1] = kPlainAttribute;
  }
}

Cell Screen::At(int row, int column) const {
  const std::size_t at = CellOffset(row, column);
  return {bytes[at], bytes[at + 1]};
}

void Screen::Put(int row, int column, Cell cell) {
  const std::size_t at = CellOffset(row, column);
  bytes[at] = cell.character;
  bytes[at + 1] = cell.attribute;
}

Screen ScreenFile::ToScreen() const {
  Screen screen;
  std::copy(image.begin(), image.end(), screen.bytes.begin());
  return screen;
}

ScreenFile ParseScreenFile(std::span<const uint8_t> file) {
  const std::optional<console::ImageHeader> header = console::ReadImageHeader(file);
  if (!header) {
    throw ArtError("cut header: " + std::to_string(file.size()) + " of the screen file's " +
                   std::to_string(console::kImageHeaderBytes) + " header bytes");
  }
  const std::size_t length = header->length;
  const std::size_t held = file.size() - console::kImageHeaderBytes;
  if (length > held) {
    throw ArtError("the header's length " + std::to_string(length) + " runs past the file (" +
                   std::to_string(held) + " bytes after the header)");
  }
  const auto image = file.subspan(console::kImageHeaderBytes, std::min(length, kScreenBytes));
  return {{image.begin(), image.end()}};
}

bool LooksLikeScreenFile(std::span<const uint8_t> file) {
  const std::optional<console::ImageHeader> header = console::ReadImageHeader(file);
  return header && header->type == console::kImageType &&
         (header->segment == console::kColourVideoSegment ||
          header->segment == console::kMonoVideoSegment);
}

std::string ComposeScreenFile(const Screen& screen) {
  const auto header = console::ImageHeaderBytes(
      {.segment = console::kColourVideoSegment, .length = static_cast<uint16_t>(kScreenBytes)});
  std::string bytes(header.begin(), header.end());
  bytes.append(screen.bytes.begin(), screen.bytes.end());
  return bytes;
}

}  // namespace quarvel::scntool
