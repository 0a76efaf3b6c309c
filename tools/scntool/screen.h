#ifndef QUARVEL_TOOLS_SCNTOOL_SCREEN_H_
#define QUARVEL_TOOLS_SCNTOOL_SCREEN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/pc/memory.h"

namespace quarvel::scntool {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr std::size_t kScreenBytes = console::kTextPageBytes;

// What a cell shows before anything is drawn on it: a blank in light grey on black.
inline constexpr uint8_t kBlankCharacter = ' ';
inline constexpr uint8_t kPlainAttribute = 0x07;

// Bad input or an output that cannot be made: the message says what, without the file's name.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Cell {
  uint8_t character = kBlankCharacter;
  uint8_t attribute = kPlainAttribute;
  bool operator==(const Cell&) const = default;
};

// One text screen as video memory holds it: 25 rows of 80 cells, character then attribute.
struct Screen {
  std::array<uint8_t, kScreenBytes> bytes;

  Screen();  // every cell blank
  // row 1-25, column 1-80
  Cell At(int row, int column) const;
  void Put(int row, int column, Cell cell);
};

// What a screen file holds: at most one page of image bytes (a longer image goes on into
// display pages nobody sees).
struct ScreenFile {
  std::vector<uint8_t> image;

  bool Complete() const { return image.size() == kScreenBytes; }
  // The image over a blank screen.
  Screen ToScreen() const;
};

// The 7-byte header (0xFD, segment, offset, length, little-endian words) and the image.
// An ArtError for a cut header or a length that runs past the file.
ScreenFile ParseScreenFile(std::span<const uint8_t> file);
// Whether `file` starts with that header for a text screen's video memory.
bool LooksLikeScreenFile(std::span<const uint8_t> file);
// A full screen with the header the editor's own saves write.
std::string ComposeScreenFile(const Screen& screen);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_SCREEN_H_
