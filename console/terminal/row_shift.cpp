#include "console/terminal/row_shift.h"

#include <cstring>

namespace quarvel::console {
namespace {

// Scrolling costs a few cursor moves and a blank row drawn whole: worth it from this many rows.
constexpr int kFewestRowsWorthScrolling = 3;
constexpr int kLongestShift = 3;

size_t RowBytes(const ScreenImage& screen) { return static_cast<size_t>(screen.columns) * 2; }

const uint8_t* Row(const ScreenImage& screen, int row) {
  return screen.cells.data() + static_cast<size_t>(row - 1) * RowBytes(screen);
}

bool SameRow(const ScreenImage& a, int a_row, const ScreenImage& b, int b_row) {
  // Compares characters and attributes together. The length comes from `a` alone, so both images
  // must have the same number of columns; FindRowShift checks that first.
  return std::memcmp(Row(a, a_row), Row(b, b_row), RowBytes(a)) == 0;
}

struct Candidate {
  RowShift shift;
  int rows_saved;
};

// The longest run of rows of `after` that show rows of `before` moved by `by`.
std::optional<Candidate> BestRunFor(const ScreenImage& before, const ScreenImage& after, int by) {
  std::optional<Candidate> best;
  int first = 0;
  int saved = 0;
  // Goes one row past the last, where nothing counts as moved, so that a run reaching the bottom
  // is closed and weighed too.
  for (int row = 1; row <= after.rows + 1; ++row) {
    const int from = row + by;
    const bool moved =
        row <= after.rows && from >= 1 && from <= after.rows && SameRow(after, row, before, from);
    if (moved) {
      if (first == 0) first = row;
      // A row that already looks right in place extends the run but saves nothing, as it would not
      // be drawn again anyway.
      if (!SameRow(after, row, before, row)) ++saved;
      continue;
    }
    if (first != 0 && (!best || saved > best->rows_saved)) {
      const int last = row - 1;
      // The scrolled region must hold both the old and the new places. If rows 2-5 now show the
      // old 3-6, `by` is 1 and the region is 2-6; if rows 3-6 show the old 2-5, `by` is -1 and the
      // region is again 2-6.
      const RowShift shift =
          by > 0 ? RowShift{first, last + by, by} : RowShift{first + by, last, by};
      best = Candidate{shift, saved};
    }
    first = 0;
    saved = 0;
  }
  return best;
}

// Whether enough of the rows that changed show rows of `before` moved by `by` for a run of
// them to be worth looking for: a quick look, as most updates move nothing.
bool EnoughRowsMoved(const ScreenImage& before, const ScreenImage& after,
                     const std::vector<int>& changed_rows, int by) {
  int moved = 0;
  for (const int row : changed_rows) {
    const int from = row + by;
    moved += from >= 1 && from <= after.rows && SameRow(after, row, before, from);
  }
  return moved >= kFewestRowsWorthScrolling;
}

}  // namespace

std::optional<RowShift> FindRowShift(const ScreenImage& before, const ScreenImage& after,
                                     const std::vector<CellSpan>& changes) {
  if (before.columns != after.columns || before.rows != after.rows) return std::nullopt;
  // Counted before anything is allocated: most updates change a row or two.
  int rows_changed = 0;
  for (size_t span = 0; span < changes.size(); ++span) {
    rows_changed += span == 0 || changes[span].row != changes[span - 1].row;
  }
  if (rows_changed < kFewestRowsWorthScrolling) return std::nullopt;
  std::vector<int> changed_rows;
  for (const CellSpan& span : changes) {
    if (changed_rows.empty() || changed_rows.back() != span.row) changed_rows.push_back(span.row);
  }
  std::optional<Candidate> best;
  for (int distance = 1; distance <= kLongestShift; ++distance) {
    for (const int by : {distance, -distance}) {
      if (!EnoughRowsMoved(before, after, changed_rows, by)) continue;
      const std::optional<Candidate> run = BestRunFor(before, after, by);
      if (run && (!best || run->rows_saved > best->rows_saved)) best = run;
    }
  }
  if (!best || best->rows_saved < kFewestRowsWorthScrolling) return std::nullopt;
  return best->shift;
}

ScreenImage Scrolled(const ScreenImage& before, const ScreenImage& after, const RowShift& shift) {
  ScreenImage shown = before;
  const size_t bytes = RowBytes(before);
  auto row_of = [&](ScreenImage& screen, int row) {
    return screen.cells.data() + static_cast<size_t>(row - 1) * bytes;
  };
  // With top 3, bottom 10 and `by` 2, rows 3-8 take the old rows 5-10 and rows 9-10 are blank;
  // with `by` -2, rows 5-10 take the old 3-8.
  const int first_moved = shift.by > 0 ? shift.top : shift.top - shift.by;
  const int last_moved = shift.by > 0 ? shift.bottom - shift.by : shift.bottom;
  // The source is `before`, not the copy being changed, so the overlapping row ranges do not
  // disturb each other.
  std::memcpy(row_of(shown, first_moved), Row(before, first_moved + shift.by),
              static_cast<size_t>(last_moved - first_moved + 1) * bytes);
  for (int row = shift.first_blank_row(); row <= shift.last_blank_row(); ++row) {
    std::memcpy(row_of(shown, row), Row(after, row), bytes);
  }
  return shown;
}

}  // namespace quarvel::console
