// XBin: "XBIN", the end-of-file byte, width and height (little-endian words), the font's
// height, flags; then a palette, a font and the cells, each only where the flags say so.
#include <string>
#include <string_view>

#include "tools/scntool/art/art_readers.h"

namespace quarvel::scntool {
namespace {

constexpr std::string_view kSignature = "XBIN\x1a";
constexpr std::size_t kHeaderBytes = 11;
constexpr uint8_t kOwnPalette = 0x01;
constexpr uint8_t kOwnFont = 0x02;
constexpr uint8_t kCompressed = 0x04;
constexpr uint8_t kNonBlink = 0x08;  // iCE colours
constexpr uint8_t kFiveHundredTwelveCharacters = 0x10;
constexpr int kPcFontHeight = 16;

struct Header {
  int width;
  int height;
  int font_height;
  uint8_t flags;
};

Header ReadHeader(std::span<const uint8_t> file) {
  if (file.size() < kHeaderBytes) {
    throw ArtError("cut XBin header: " + std::to_string(file.size()) + " of its " +
                   std::to_string(kHeaderBytes) + " bytes");
  }
  return {file[5] | file[6] << 8, file[7] | file[8] << 8, file[9], file[10]};
}

void RefuseWhatAScreenCannotShow(const Header& header) {
  if (header.flags & (kOwnFont | kFiveHundredTwelveCharacters)) {
    throw ArtError("it brings its own font (XBin); a screen shows the PC's 8 x 16 font");
  }
  if (header.flags & kOwnPalette) {
    throw ArtError("it brings its own palette (XBin); a screen shows the PC's sixteen colours");
  }
  if (header.font_height != kPcFontHeight) {
    throw ArtError("it is drawn for a font " + std::to_string(header.font_height) +
                   " pixels high (XBin); a screen shows the PC's 8 x 16 font");
  }
  if (header.width < 1 || header.width > kScreenColumns) {
    throw ArtError("it is drawn " + std::to_string(header.width) +
                   " columns wide (XBin); a screen holds " + std::to_string(kScreenColumns));
  }
}

// Runs of up to 64 cells: a byte whose top two bits say which of character and attribute are
// given once for the whole run, and whose low six bits count the cells after the first.
std::vector<uint8_t> Decompressed(std::span<const uint8_t> data, std::size_t cells) {
  std::vector<uint8_t> pairs;
  pairs.reserve(2 * cells);
  std::size_t at = 0;
  auto next = [&]() -> uint8_t {
    if (at >= data.size()) throw ArtError("the XBin's compressed cells are cut short");
    return data[at++];
  };
  while (pairs.size() < 2 * cells) {
    const uint8_t run = next();
    const int count = (run & 0x3F) + 1;
    const int kind = run >> 6;
    const uint8_t character = kind & 1 ? next() : 0;
    const uint8_t attribute = kind & 2 ? next() : 0;
    for (int i = 0; i < count && pairs.size() < 2 * cells; ++i) {
      pairs.push_back(kind & 1 ? character : next());
      pairs.push_back(kind & 2 ? attribute : next());
    }
  }
  return pairs;
}

}  // namespace

bool LooksLikeXbin(std::span<const uint8_t> file) {
  return file.size() >= kSignature.size() &&
         std::string_view(reinterpret_cast<const char*>(file.data()), kSignature.size()) ==
             kSignature;
}

ReadArt ReadXbin(std::span<const uint8_t> file, KeptRows kept) {
  if (!LooksLikeXbin(file)) throw ArtError("not an XBin file: it does not start with XBIN");
  const Header header = ReadHeader(file);
  RefuseWhatAScreenCannotShow(header);
  const std::size_t cells = static_cast<std::size_t>(header.width) * header.height;
  const std::span<const uint8_t> data = file.subspan(kHeaderBytes);
  const ArtLayout layout{header.width, (header.flags & kNonBlink) != 0};
  if (header.flags & kCompressed) return ReadCells(Decompressed(data, cells), layout, kept);
  if (data.size() < 2 * cells) {
    throw ArtError("the XBin's cells are cut short: " + std::to_string(data.size()) + " of " +
                   std::to_string(2 * cells) + " bytes");
  }
  return ReadCells(data.first(2 * cells), layout, kept);
}

}  // namespace quarvel::scntool
