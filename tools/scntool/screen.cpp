/*
 * Converts between screen files and a text page in memory. ParseScreenFile checks the header's
 * length against the bytes present and keeps at most one page, and ToScreen lays that image over a
 * blank screen, so a short image still gives a full page. ComposeScreenFile goes the other way and
 * writes a whole page behind a new header.
 */
#include "tools/scntool/screen.h"

#include <algorithm>

#include "console/console.h"
#include "console/pc/memory.h"

namespace quarvel::scntool {
namespace {

constexpr uint8_t kBlockType = 0xFD;

// Rows and columns count from 1 and are not checked here. Row 2, column 1 gives (1 * 80 + 0) * 2 =
// 160, its character byte; the attribute follows at 161.
std::size_t CellOffset(int row, int column) {
  return (static_cast<std::size_t>(row - 1) * kScreenColumns + (column - 1)) * 2;
}

void AppendWord(std::string& bytes, uint16_t word) {
  bytes += static_cast<char>(word & 0xFF);
  bytes += static_cast<char>(word >> 8);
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
  // This needs an image no longer than the page, which ParseScreenFile ensures.
  std::copy(image.begin(), image.end(), screen.bytes.begin());
  return screen;
}

ScreenFile ParseScreenFile(std::span<const uint8_t> file) {
  if (file.size() < console::kImageHeaderBytes) {
    throw ArtError("cut header: " + std::to_string(file.size()) + " of the screen file's " +
                   std::to_string(console::kImageHeaderBytes) + " header bytes");
  }
  // Low byte first: 0xA0 then 0x0F is 160 + 15 * 256 = 4000.
  const std::size_t length = file[5] | std::size_t{file[6]} << 8;
  const std::size_t held = file.size() - console::kImageHeaderBytes;
  if (length > held) {
    throw ArtError("the header's length " + std::to_string(length) + " runs past the file (" +
                   std::to_string(held) + " bytes after the header)");
  }
  const auto image = file.subspan(console::kImageHeaderBytes, std::min(length, kScreenBytes));
  return {{image.begin(), image.end()}};
}

bool LooksLikeScreenFile(std::span<const uint8_t> file) {
  // The size test comes first so that the header bytes can be indexed.
  if (file.size() < console::kImageHeaderBytes || file[0] != kBlockType) return false;
  const int segment = file[1] | file[2] << 8;
  return segment == console::kColourVideoSegment || segment == console::kMonoVideoSegment;
}

std::string ComposeScreenFile(const Screen& screen) {
  std::string bytes(1, static_cast<char>(kBlockType));
  AppendWord(bytes, console::kColourVideoSegment);
  AppendWord(bytes, 0);
  AppendWord(bytes, static_cast<uint16_t>(kScreenBytes));
  bytes.append(screen.bytes.begin(), screen.bytes.end());
  return bytes;
}

}  // namespace quarvel::scntool
