/*
 * Converts between a screen and its file, a header followed by the text page's bytes.
 * ParseScreenFile checks the header against the file and keeps at most one page, which ToScreen
 * relies on when it copies without a bound of its own.
 */
#include "tools/scntool/art/screen_file.h"

#include <algorithm>
#include <optional>

#include "console/dos/image_header.h"
#include "console/pc/memory.h"

namespace quarvel::scntool {

console::ScreenImage BlankScreen() { return console::ScreenImage::Blank(kScreenColumns); }

console::ScreenImage ScreenFile::ToScreen() const {
  console::ScreenImage screen = BlankScreen();
  // A short image leaves the rest of the screen blank.
  std::copy(image.begin(), image.end(), screen.cells.begin());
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
  // Tested on the announced length, before the cut to one page: a longer image that is cut short
  // is refused even if its first page is whole. Bytes after the image are ignored.
  if (length > held) {
    throw ArtError("the header's length " + std::to_string(length) + " runs past the file (" +
                   std::to_string(held) + " bytes after the header)");
  }
  const auto image = file.subspan(console::kImageHeaderBytes,
                                  std::min<std::size_t>(length, console::kTextPageBytes));
  return {{image.begin(), image.end()}};
}

// Looks at the header alone, so a file accepted here can still fail in ParseScreenFile for its
// length.
bool LooksLikeScreenFile(std::span<const uint8_t> file) {
  const std::optional<console::ImageHeader> header = console::ReadImageHeader(file);
  return header && header->type == console::kImageType &&
         (header->segment == console::kColourVideoSegment ||
          header->segment == console::kMonoVideoSegment);
}

std::string ComposeScreenFile(const console::ScreenImage& screen) {
  const auto header = console::ImageHeaderBytes(
      {.segment = console::kColourVideoSegment, .offset = 0, .length = console::kTextPageBytes});
  std::string bytes(header.begin(), header.end());
  bytes.append(screen.cells.begin(), screen.cells.end());
  return bytes;
}

}  // namespace quarvel::scntool
