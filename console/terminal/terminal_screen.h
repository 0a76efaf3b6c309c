#ifndef QUARVEL_CONSOLE_TERMINAL_TERMINAL_SCREEN_H_
#define QUARVEL_CONSOLE_TERMINAL_TERMINAL_SCREEN_H_

#include <array>
#include <vector>

#include "console/pc/screen_image.h"
#include "console/terminal/cell_painter.h"

namespace quarvel::console {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The PC's screen on a terminal of a given size, as the painter's output: centred in a larger
// terminal, a notice that says both sizes in a smaller one; after the first screen only what
// changed, rows that moved together scrolled on the terminal, and the cursor where the
// program's stands. How the output reaches the terminal is the display's.
class TerminalScreen {
 public:
  TerminalScreen() = default;
  // `full_redraw`: the whole screen at every update that changes it, the benchmarks' baseline.
  TerminalScreen(CellPainter painter, bool full_redraw);

  // Brings the terminal up to date with `next`.
  void Show(const ScreenImage& next, TerminalSize size);
  // The same with the screen that video memory holds, taken straight into the image that the
  // update after this one compares with: a display that updates often copies no more.
  void Show(const Memory& memory, const VideoState& video, TerminalSize size);
  // Everything again: after a resize, or once the terminal was given back and taken again.
  void Redraw(TerminalSize size);

  bool notice_shown() const { return notice_shown_; }
  const ScreenImage& latest() const { return images_[latest_]; }
  CellPainter& painter() { return painter_; }

 private:
  ScreenImage& spare() { return images_[1 - latest_]; }
  // Shows the spare image, which becomes the latest.
  void ShowSpare(TerminalSize size);
  void ShowNotice(TerminalSize size);
  void DrawChanges(const ScreenImage& previous, const std::vector<CellSpan>& changes,
                   TerminalSize size);
  void DrawAll();
  void DrawCells(const CellSpan& span);
  bool CursorMoved(const ScreenImage& previous) const;
  void PlaceCursor();

  CellPainter painter_;
  bool full_redraw_ = false;
  // The latest screen (columns 0 until the first) and the one before it, or the next.
  std::array<ScreenImage, 2> images_;
  int latest_ = 0;
  bool notice_shown_ = false;
  bool cursor_placed_ = false;
  int origin_row_ = 0;
  int origin_column_ = 0;
  std::vector<CellSpan> changes_;  // kept from update to update, so that none allocates
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_TERMINAL_SCREEN_H_
