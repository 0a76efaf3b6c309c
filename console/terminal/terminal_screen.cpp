#include "console/terminal/terminal_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "console/terminal/row_shift.h"
#include "console/terminal/terminal_text.h"

namespace quarvel::console {
namespace {

bool TooSmall(TerminalSize size) {
  return size.rows < kTerminalRows || size.columns < kTerminalColumns;
}

}  // namespace

TerminalScreen::TerminalScreen(CellPainter painter, bool full_redraw)
    : painter_(std::move(painter)), full_redraw_(full_redraw) {}

void TerminalScreen::Show(const ScreenImage& next, TerminalSize size) {
  spare() = next;
  ShowSpare(size);
}

void TerminalScreen::Show(const Memory& memory, const VideoState& video, TerminalSize size) {
  spare().Retake(memory, video);
  ShowSpare(size);
}

void TerminalScreen::ShowSpare(TerminalSize size) {
  const bool first = latest().columns == 0;
  const bool mode_changed = !first && spare().columns != latest().columns;
  latest_ = 1 - latest_;
  const ScreenImage& previous = spare();
  if (TooSmall(size)) {
    if (!notice_shown_) ShowNotice(size);
    return;
  }
  if (notice_shown_ || first || mode_changed) {
    Redraw(size);
    return;
  }
  Changes(previous, latest(), {}, changes_);
  const bool changed = !changes_.empty();
  if (full_redraw_ && changed) {
    DrawAll();
  } else if (changed) {
    DrawChanges(previous, changes_, size);
  }
  // Drawing leaves the terminal's cursor behind the last cell drawn.
  if (changed || CursorMoved(previous)) PlaceCursor();
}

void TerminalScreen::Redraw(TerminalSize size) {
  if (TooSmall(size) || latest().columns == 0) {
    ShowNotice(size);
    return;
  }
  notice_shown_ = false;
  origin_row_ = (size.rows - kTerminalRows) / 2;
  origin_column_ = (size.columns - kTerminalColumns) / 2;
  painter_.Clear();
  DrawAll();
  PlaceCursor();
}

// Both sizes, so that the user sees at once what to change: on one line where it fits, else
// split after its first clause; never wider than the terminal, which would wrap it.
void TerminalScreen::ShowNotice(TerminalSize size) {
  painter_.Clear();
  painter_.ShowCursor(false);
  cursor_placed_ = false;
  const std::string now =
      "The terminal is " + std::to_string(size.columns) + " x " + std::to_string(size.rows) + ";";
  const std::string wanted = "please make it at least " + std::to_string(kTerminalColumns) + " x " +
                             std::to_string(kTerminalRows) + ".";
  const size_t width = static_cast<size_t>(std::max(size.columns, 0));
  if (now.size() + 1 + wanted.size() <= width) {
    painter_.DrawText(now + " " + wanted, 0, 0);
  } else {
    painter_.DrawText(now.substr(0, width), 0, 0);
    painter_.DrawText(wanted.substr(0, width), 1, 0);
  }
  notice_shown_ = true;
}

// Rows that moved together are scrolled on the terminal, and only what differs from that is
// drawn.
void TerminalScreen::DrawChanges(const ScreenImage& previous, const std::vector<CellSpan>& changes,
                                 TerminalSize size) {
  const std::optional<RowShift> shift =
      painter_.CanScroll() ? FindRowShift(previous, latest(), changes) : std::nullopt;
  if (!shift) {
    for (const CellSpan& span : changes) DrawCells(span);
    return;
  }
  painter_.ScrollRows(origin_row_ + shift->top - 1, origin_row_ + shift->bottom - 1, shift->by,
                      size.rows);
  for (int row = shift->first_blank_row(); row <= shift->last_blank_row(); ++row) {
    DrawCells({row, 1, latest().columns});
  }
  for (const CellSpan& span : Changes(Scrolled(previous, latest(), *shift), latest())) {
    DrawCells(span);
  }
}

void TerminalScreen::DrawAll() {
  for (int row = 1; row <= latest().rows; ++row) DrawCells({row, 1, latest().columns});
}

void TerminalScreen::DrawCells(const CellSpan& span) {
  painter_.DrawCells(latest(), span, origin_row_ + span.row - 1,
                     origin_column_ + (span.first_column - 1) * CellWidth(latest()));
}

bool TerminalScreen::CursorMoved(const ScreenImage& previous) const {
  const ScreenImage& now = latest();
  return !cursor_placed_ || previous.cursor_visible != now.cursor_visible ||
         previous.cursor_row != now.cursor_row || previous.cursor_column != now.cursor_column;
}

// The terminal's cursor where the program's stands, shown or hidden as the program has it; on a
// doubled cell it stands on the cell's first column.
void TerminalScreen::PlaceCursor() {
  cursor_placed_ = true;
  const ScreenImage& now = latest();
  const int row = std::clamp(now.cursor_row, 1, kTerminalRows) - 1;
  const int column = std::clamp(now.cursor_column, 1, now.columns) - 1;
  painter_.PlaceCursor(origin_row_ + row, origin_column_ + column * CellWidth(now),
                       now.cursor_visible);
}

}  // namespace quarvel::console
