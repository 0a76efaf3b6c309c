#ifndef QUARVEL_CONSOLE_TERMINAL_ROW_SHIFT_H_
#define QUARVEL_CONSOLE_TERMINAL_ROW_SHIFT_H_

#include <optional>
#include <vector>

#include "console/pc/screen_image.h"

namespace quarvel::console {

// Rows that moved up or down together since the last update, as a list does when it scrolls:
// the terminal scrolls them itself, at a few bytes, instead of having them all drawn again.
// The rows top to bottom (1-based, inclusive) scroll by `by` rows: up where it is positive.
struct RowShift {
  int top;
  int bottom;
  int by;

  // The rows that scrolling leaves blank.
  int first_blank_row() const { return by > 0 ? bottom - by + 1 : top; }
  int last_blank_row() const { return by > 0 ? bottom : top - by - 1; }
  bool operator==(const RowShift&) const = default;
};

// The shift that saves the most rows from being drawn again, where one saves enough;
// `changes` are the Changes from `before` to `after`.
std::optional<RowShift> FindRowShift(const ScreenImage& before, const ScreenImage& after,
                                     const std::vector<CellSpan>& changes);

// `before` as the terminal shows it once `shift` has scrolled, except that the rows left
// blank are taken from `after`: they are drawn whole.
ScreenImage Scrolled(const ScreenImage& before, const ScreenImage& after, const RowShift& shift);

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_TERMINAL_ROW_SHIFT_H_
