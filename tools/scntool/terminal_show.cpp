/*
 * Turns a Screen into terminal text by copying its bytes unchanged into the console's own image
 * type and letting ScreenText choose the characters and colour escapes.
 */
#include "tools/scntool/terminal_show.h"

#include <algorithm>

#include "console/pc/screen_image.h"
#include "console/terminal/screen_text.h"

namespace quarvel::scntool {

std::string ScreenForTerminal(const Screen& screen, console::ColourDepth depth) {
  console::ScreenImage image;
  image.columns = kScreenColumns;
  std::copy(screen.bytes.begin(), screen.bytes.end(), image.cells.begin());
  const std::string text = console::ScreenText(image, depth, console::ScreenExtent::kShownPart);
  return text.empty() ? "\n" : text;  // a blank screen is one empty line
}

}  // namespace quarvel::scntool
