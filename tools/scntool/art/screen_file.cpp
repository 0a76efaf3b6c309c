#include "tools/scntool/art/screen_file.h"

#include <algorithm>

#include "console/console.h"
#include "console/pc/memory.h"

namespace quarvel::scntool {
namespace {

constexpr uint8_t kBlockType = 0xFD;

void AppendWord(std::string& bytes, uint16_t word) {
  bytes += static_cast<char>(word & 0xFF);
  bytes += static_cast<char>(word >> 8);
}

}  // namespace

console::ScreenImage BlankScreen() { return console::ScreenImage::Blank(kScreenColumns); }

console::ScreenImage ScreenFile::ToScreen() const {
  console::ScreenImage screen = BlankScreen();
  std::copy(image.begin(), image.end(), screen.cells.begin());
  return screen;
}

ScreenFile ParseScreenFile(std::span<const uint8_t> file) {
  if (file.size() < console::kImageHeaderBytes) {
    throw ArtError("cut header: " + std::to_string(file.size()) + " of the screen file's " +
                   std::to_string(console::kImageHeaderBytes) + " header bytes");
  }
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
  if (file.size() < console::kImageHeaderBytes || file[0] != kBlockType) return false;
  const int segment = file[1] | file[2] << 8;
  return segment == console::kColourVideoSegment || segment == console::kMonoVideoSegment;
}

std::string ComposeScreenFile(const console::ScreenImage& screen) {
  std::string bytes(1, static_cast<char>(kBlockType));
  AppendWord(bytes, console::kColourVideoSegment);
  AppendWord(bytes, 0);
  AppendWord(bytes, static_cast<uint16_t>(kScreenBytes));
  bytes.append(screen.cells.begin(), screen.cells.begin() + kScreenBytes);
  return bytes;
}

}  // namespace quarvel::scntool
