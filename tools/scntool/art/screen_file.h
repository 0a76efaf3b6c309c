#ifndef QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_FILE_H_
#define QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_FILE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/pc/memory.h"
#include "console/pc/screen_image.h"

namespace quarvel::scntool {

// A screen file holds the 80 x 25 screen of the editor's previews: a text page
// (console::kTextPageBytes).
inline constexpr int kScreenColumns = console::ScreenImage::kMaxColumns;
inline constexpr int kScreenRows = console::ScreenImage::kMaxRows;

// Bad input or an output that cannot be made: the message says what, without the file's name.
class ArtError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A blank 80-column screen.
console::ScreenImage BlankScreen();

// What a screen file holds: at most one page of image bytes (a longer image goes on into
// display pages nobody sees).
struct ScreenFile {
  std::vector<uint8_t> image;

  bool Complete() const { return image.size() == console::kTextPageBytes; }
  // The image over a blank screen.
  console::ScreenImage ToScreen() const;
};

// A memory image's header (console/dos/image_header.h) and the image.
// An ArtError for a cut header or a length that runs past the file.
ScreenFile ParseScreenFile(std::span<const uint8_t> file);
// Whether `file` starts with that header for a text screen's video memory.
bool LooksLikeScreenFile(std::span<const uint8_t> file);
// An 80-column screen with the header the editor's own saves write.
std::string ComposeScreenFile(const console::ScreenImage& screen);

}  // namespace quarvel::scntool

#endif  // QUARVEL_TOOLS_SCNTOOL_ART_SCREEN_FILE_H_
