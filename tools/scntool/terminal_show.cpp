#include "tools/scntool/terminal_show.h"

#include "console/terminal/screen_snapshot.h"

namespace quarvel::scntool {

std::string ScreenForTerminal(const Screen& screen, console::ColourDepth depth) {
  console::ScreenSnapshot snapshot;
  snapshot.columns = kScreenColumns;
  for (int index = 0; index < snapshot.CellCount(); ++index) {
    snapshot.cells[index] =
        static_cast<uint16_t>(screen.bytes[2 * index] | screen.bytes[2 * index + 1] << 8);
  }
  const std::string text = console::ScreenText(snapshot, depth);
  return text.empty() ? "\n" : text;  // a blank screen is one empty line
}

}  // namespace quarvel::scntool
