// A file of arbitrary bytes through the whole import path, as `scntool import` and the page
// take it: the format guess, SAUCE, the ANSI, BIN, XBin and text readers, one screen or every
// page. The first byte chooses the name's extension, the rows asked for and the pages. What
// comes out is whole screens whose screen files read back as the same screens.

#include <array>
#include <string_view>

#include "console/pc/memory.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "tools/scntool/art/art_import.h"
#include "tools/scntool/art/canvas.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::fuzz {
namespace {

constexpr std::array<std::string_view, 8> kExtensions = {".ans", ".bin", ".xb",  ".txt",
                                                         ".scn", ".adf", ".nfo", ""};

scntool::ImportRequest RequestFrom(uint8_t byte, uint8_t top) {
  return {.extension = kExtensions[byte % kExtensions.size()],
          .format = std::nullopt,
          .top_row = 1 + top * 8,
          .every_page = (byte & 0x80) != 0};
}

void RequireScreenFileReadsBack(const console::ScreenImage& screen) {
  Require(screen.columns == scntool::kScreenColumns, "a screen is 80 columns");
  const std::string file = scntool::ComposeScreenFile(screen);
  Require(file.size() == console::kImageHeaderBytes + console::kTextPageBytes,
          "a screen file holds a whole screen");
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  Require(scntool::ParseScreenFile(bytes).ToScreen().cells == screen.cells,
          "a screen file parses back as its screen");
  const scntool::ImportedArt again = scntool::ImportArt(bytes, {});
  Require(again.format == scntool::ArtFormat::kScreen && again.screens.size() == 1 &&
              again.screens[0].cells == screen.cells,
          "a screen file imports as its screen");
}

}  // namespace

void ArtImportInput(Input input) {
  ByteReader reader(input);
  const uint8_t choice = reader.Byte();
  const scntool::ImportRequest request = RequestFrom(choice, reader.Byte());
  const std::span<const uint8_t> file = reader.Take(input.size());
  scntool::ImportedArt art;
  try {
    art = scntool::ImportArt(file, request);
  } catch (const scntool::ArtError&) {
    return;  // refused, with a reason
  }
  const std::size_t most = request.every_page ? scntool::Canvas::kMostPages : 1;
  Require(!art.screens.empty() && art.screens.size() <= most, "one screen, or at most 99");
  Require(art.height >= 0, "a height");
  for (const console::ScreenImage& screen : art.screens) RequireScreenFileReadsBack(screen);
}

}  // namespace quarvel::fuzz
