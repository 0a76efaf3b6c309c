/*
 * Keeps an in-memory picture of a terminal screen, built from the bytes a program writes to it.
 * Feed splits the bytes into characters, control bytes and escape sequences; characters go to Put,
 * which writes at the cursor with the current pen, and control sequences go through Csi to helpers
 * that move, erase, edit, scroll or change the pen. The decoding state lives in members, so a
 * sequence may be split over several Feed calls. Cells lie row by row in one vector. Cursor and
 * margins count from 0, both margins inclusive, while RowText counts rows from 1.
 */
#include "tests/vt_screen.h"

#include <algorithm>
#include <cstdlib>

#include "console/pc/cp437.h"

namespace quarvel {

VtScreen::VtScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(columns * rows), scroll_bottom_(rows - 1) {}

// The old contents are dropped, not reflowed, and the scroll region becomes the whole screen
// again. The cursor keeps its place as far as the new size allows.
void VtScreen::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  cells_.assign(columns * rows, Cell{});
  scroll_top_ = 0;
  scroll_bottom_ = rows - 1;
  row_ = std::min(row_, rows - 1);
  column_ = std::min(column_, columns - 1);
  pending_wrap_ = false;
}

void VtScreen::Feed(std::string_view bytes) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    switch (state_) {
      case State::kGround:
        // Each continuation byte adds six bits, and the character is printed with the last one. E2
        // 96 88 starts with 2, becomes 0x96 after the second byte and 0x2588 after the third.
        if (utf8_remaining_ > 0 && (b & 0xC0) == 0x80) {
          utf8_code_ = (utf8_code_ << 6) | (b & 0x3F);
          if (--utf8_remaining_ == 0) Put(utf8_code_);
        } else if (b == 0x1B) {
          state_ = State::kEscape;
        } else if (b < 0x20 || b == 0x7F) {
          Control(byte);
        } else if (b < 0x80) {
          Put(b);
        } else if ((b & 0xE0) == 0xC0) {
          utf8_code_ = b & 0x1F, utf8_remaining_ = 1;
        } else if ((b & 0xF0) == 0xE0) {
          utf8_code_ = b & 0x0F, utf8_remaining_ = 2;
        } else {
          utf8_code_ = b & 0x07, utf8_remaining_ = 3;
        }
        break;
      case State::kEscape:
        if (byte == '[') {
          state_ = State::kCsi;
          params_.clear();
        } else if (byte == ']') {
          state_ = State::kOsc;
        } else if (byte == '(' || byte == ')') {
          state_ = State::kCharset;
        } else {
          // The state goes back first, since a two-byte escape is complete with this byte.
          state_ = State::kGround;
          Escape(byte);
        }
        break;
      case State::kCsi:
        // The bytes 0x40 to 0x7E end a control sequence and name its action; whatever comes before
        // is collected as parameters.
        if (b >= 0x40 && b <= 0x7E) {
          state_ = State::kGround;
          Csi(byte);
        } else {
          params_ += byte;
        }
        break;
      case State::kOsc:
        if (b == 0x07 || b == 0x1B) state_ = State::kGround;
        break;
      case State::kCharset:
        // The byte after the parenthesis names a character set. It is swallowed so that it does
        // not appear as text.
        state_ = State::kGround;
        break;
    }
  }
}

// The wrap is put off: a character in the last column leaves the cursor there, and the next
// character moves to the new line first. A program can so fill the bottom right cell without
// scrolling the screen.
void VtScreen::Put(char32_t character) {
  if (pending_wrap_) {
    pending_wrap_ = false;
    column_ = 0;
    if (row_ == scroll_bottom_) {
      ScrollUp(scroll_top_, scroll_bottom_, 1);
    } else if (row_ < rows_ - 1) {
      // Below the scroll region the cursor goes down without scrolling, and on the last row it
      // stays.
      ++row_;
    }
  }
  Cell cell = pen_;
  cell.character = character;
  At(row_, column_) = cell;
  // Kept for the repeat sequence 'b', which prints it again.
  last_character_ = character;
  if (column_ == columns_ - 1) {
    pending_wrap_ = true;
  } else {
    ++column_;
  }
}

void VtScreen::Control(char byte) {
  switch (byte) {
    case '\r':
      column_ = 0, pending_wrap_ = false;
      break;
    // A line feed keeps the column; going back to the left edge takes a CR as well.
    case '\n':
      pending_wrap_ = false;
      if (row_ == scroll_bottom_) {
        ScrollUp(scroll_top_, scroll_bottom_, 1);
      } else if (row_ < rows_ - 1) {
        ++row_;
      }
      break;
    case '\b':
      if (column_ > 0) --column_;
      pending_wrap_ = false;
      break;
    case '\t':
      // Tab stops are 8 columns apart: column 10 goes to 16, and in an 80-column row column 75
      // stops at 79 instead of 80.
      column_ = std::min(columns_ - 1, (column_ / 8 + 1) * 8);
      break;
    default:
      break;
  }
}

void VtScreen::Escape(char final_byte) {
  switch (final_byte) {
    case '7':
      saved_row_ = row_, saved_column_ = column_;
      break;
    case '8':
      row_ = saved_row_, column_ = saved_column_, pending_wrap_ = false;
      break;
    case 'M':
      // The reverse of a line feed: at the top margin the region moves down, elsewhere the cursor
      // goes up.
      if (row_ == scroll_top_) {
        ScrollDown(scroll_top_, scroll_bottom_, 1);
      } else if (row_ > 0) {
        --row_;
      }
      break;
    case 'c':
      std::fill(cells_.begin(), cells_.end(), Cell{});
      pen_ = Cell{};
      row_ = column_ = 0;
      break;
    default:
      break;
  }
}

// A missing number and a 0 both mean the default, so an empty cursor position and 0;0 lead to the
// same top left cell.
int VtScreen::Param(size_t index, int fallback) const {
  if (index >= numbers_.size() || numbers_[index] == 0) return fallback;
  return numbers_[index];
}

// Reads the parameters of a control sequence; true for a private one (modes: cursor
// visibility, keypad, the alternate screen), of which only the cursor's visibility is kept.
bool VtScreen::ReadParameters() {
  const bool private_mode = !params_.empty() && (params_[0] == '?' || params_[0] == '>');
  std::string_view rest = params_;
  if (private_mode) rest.remove_prefix(1);
  // Starting with one zero keeps back() valid and gives an empty list the meaning 0, so that 'm'
  // without numbers resets the pen. "1;31" becomes 1 and 31.
  numbers_.assign(1, 0);
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      numbers_.back() = numbers_.back() * 10 + (c - '0');
    } else if (c == ';' || c == ':') {
      numbers_.push_back(0);
    }
  }
  return private_mode;
}

void VtScreen::SetPrivateMode(char final_byte) {
  constexpr int kCursorVisible = 25;
  // Reading the first character is valid because ReadParameters reports a private sequence only
  // when the text is not empty.
  if (params_[0] != '?' || (final_byte != 'h' && final_byte != 'l')) return;
  for (int mode : numbers_) {
    if (mode == kCursorVisible) cursor_visible_ = final_byte == 'h';
  }
}

void VtScreen::Csi(char final_byte) {
  if (ReadParameters()) {
    SetPrivateMode(final_byte);
    return;
  }
  const int n = Param(0, 1);
  // Each helper returns true if the final byte is its own, so the chain stops at the first that
  // takes it, and the pen is changed only when none did.
  if (!MoveCursor(final_byte, n) && !Erase(final_byte, n) && !EditRow(final_byte, n) &&
      !Scroll(final_byte, n) && final_byte == 'm') {
    Sgr();
  }
  // 'b' prints through Put, which may leave a wrap pending that the next character needs.
  if (final_byte != 'b') pending_wrap_ = false;
}

bool VtScreen::MoveCursor(char final_byte, int n) {
  switch (final_byte) {
    case 'H':
    case 'f':
      // Positions arrive counted from 1 and are clamped to the screen: 99;99 on 80 x 25 goes to
      // row 24, column 79.
      row_ = std::clamp(Param(0, 1) - 1, 0, rows_ - 1);
      column_ = std::clamp(Param(1, 1) - 1, 0, columns_ - 1);
      return true;
    case 'A':
      row_ = std::max(0, row_ - n);
      return true;
    case 'B':
      row_ = std::min(rows_ - 1, row_ + n);
      return true;
    case 'C':
      column_ = std::min(columns_ - 1, column_ + n);
      return true;
    case 'D':
      column_ = std::max(0, column_ - n);
      return true;
    case 'G':
    case '`':
      column_ = std::clamp(n - 1, 0, columns_ - 1);
      return true;
    case 'd':
      row_ = std::clamp(n - 1, 0, rows_ - 1);
      return true;
    default:
      return false;
  }
}

bool VtScreen::Erase(char final_byte, int n) {
  const int row_start = row_ * columns_;
  const int here = row_start + column_;
  // Read again with default 0, because n turns a 0 into 1 and would erase the wrong side of the
  // cursor.
  const int mode = Param(0, 0);
  switch (final_byte) {
    case 'K':
      if (mode == 0) ClearRange(here, row_start + columns_);
      if (mode == 1) ClearRange(row_start, here + 1);
      if (mode == 2) ClearRange(row_start, row_start + columns_);
      return true;
    case 'J':
      if (mode == 0) ClearRange(here, columns_ * rows_);
      // The range end is exclusive, so here + 1 includes the cursor's own cell.
      if (mode == 1) ClearRange(0, here + 1);
      if (mode == 2 || mode == 3) ClearRange(0, columns_ * rows_);
      return true;
    case 'X':
      ClearRange(here, std::min(here + n, row_start + columns_));
      return true;
    default:
      return false;
  }
}

bool VtScreen::EditRow(char final_byte, int n) {
  const auto row_begin = cells_.begin() + row_ * columns_;
  // Limited to the cells from the cursor to the row's end: at column 78 of 80, a count of 5
  // becomes 2. Without this the rotations would run into the next row.
  const int count = std::min(n, columns_ - column_);
  switch (final_byte) {
    case 'b':
      for (int i = 0; i < n; ++i) Put(last_character_);
      return true;
    case '@':
      // The last cells of the row come round to the cursor and are blanked there, which shifts the
      // rest right: ABCDE at column 1 with count 2 becomes A, two blanks, BC.
      std::rotate(row_begin + column_, row_begin + columns_ - count, row_begin + columns_);
      ClearRange(row_ * columns_ + column_, row_ * columns_ + column_ + count);
      return true;
    case 'P':
      // The other way round: the deleted cells go to the row's end and are blanked, so ABCDE
      // becomes ADE and two blanks.
      std::rotate(row_begin + column_, row_begin + column_ + count, row_begin + columns_);
      ClearRange((row_ + 1) * columns_ - count, (row_ + 1) * columns_);
      return true;
    default:
      return false;
  }
}

bool VtScreen::Scroll(char final_byte, int n) {
  switch (final_byte) {
    case 'L':
      // Inserting and deleting lines works from the cursor row to the bottom margin, so the rows
      // above the cursor stay as they are.
      ScrollDown(row_, scroll_bottom_, n);
      return true;
    case 'M':
      ScrollUp(row_, scroll_bottom_, n);
      return true;
    case 'S':
      ScrollUp(scroll_top_, scroll_bottom_, n);
      return true;
    case 'T':
      ScrollDown(scroll_top_, scroll_bottom_, n);
      return true;
    case 'r':
      scroll_top_ = std::clamp(Param(0, 1) - 1, 0, rows_ - 1);
      // A missing bottom means the last row, and the clamp keeps it from lying above the top. 2;24
      // on 25 rows gives the margins 1 and 23.
      scroll_bottom_ = std::clamp(Param(1, rows_) - 1, scroll_top_, rows_ - 1);
      row_ = column_ = 0;
      return true;
    default:
      return false;
  }
}

void VtScreen::Sgr() {
  for (size_t i = 0; i < numbers_.size(); ++i) {
    const int code = numbers_[i];
    if (code == 0) {
      pen_ = Cell{};
    } else if (code == 1) {
      pen_.bold = true;
    } else if (code == 22) {
      pen_.bold = false;
    } else if (code == 5) {
      pen_.blink = true;
    } else if (code == 25) {
      pen_.blink = false;
    } else if (code == 7) {
      pen_.reverse = true;
    } else if (code == 27) {
      pen_.reverse = false;
    } else if (code >= 30 && code <= 37) {
      pen_.foreground = code - 30;
    } else if (code >= 90 && code <= 97) {
      // The bright colours follow the eight normal ones: 90 gives 8 and 97 gives 15.
      pen_.foreground = code - 90 + 8;
    } else if (code >= 40 && code <= 47) {
      pen_.background = code - 40;
    } else if (code >= 100 && code <= 107) {
      pen_.background = code - 100 + 8;
    } else if (code == 39) {
      // -1 stands for the default colour, as distinct from colour 0.
      pen_.foreground = -1;
    } else if (code == 49) {
      pen_.background = -1;
    } else if ((code == 38 || code == 48) && i + 2 < numbers_.size() && numbers_[i + 1] == 5) {
      (code == 38 ? pen_.foreground : pen_.background) = numbers_[i + 2];
      // Skips the 5 and the colour number, which would otherwise be read as codes of their own: in
      // 38;5;1 they would turn on blink and bold.
      i += 2;
    }
  }
}

// Blanks take the current pen, so erasing after a background colour was set paints with that
// colour. Both ends are clamped to the screen.
void VtScreen::ClearRange(int from, int to) {
  Cell blank = pen_;
  blank.character = U' ';
  for (int i = std::max(0, from); i < std::min(to, columns_ * rows_); ++i) cells_[i] = blank;
}

void VtScreen::ScrollUp(int top, int bottom, int count) {
  // A larger count would put the rotation's middle past its end. With the full height nothing
  // moves and the clearing blanks the whole region.
  count = std::min(count, bottom - top + 1);
  auto first = cells_.begin() + top * columns_;
  auto last = cells_.begin() + (bottom + 1) * columns_;
  // The top rows come round to the bottom of the region, where the next line blanks them.
  std::rotate(first, first + count * columns_, last);
  ClearRange((bottom + 1 - count) * columns_, (bottom + 1) * columns_);
}

void VtScreen::ScrollDown(int top, int bottom, int count) {
  count = std::min(count, bottom - top + 1);
  auto first = cells_.begin() + top * columns_;
  auto last = cells_.begin() + (bottom + 1) * columns_;
  // Here the bottom rows come round to the top and are blanked there.
  std::rotate(first, last - count * columns_, last);
  ClearRange(top * columns_, (top + count) * columns_);
}

// The text is UTF-8, so a byte position equals a column only while the characters before it are
// ASCII.
std::string VtScreen::RowText(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    console::AppendUtf8(text, cells_[(row - 1) * columns_ + column].character);
  }
  return text;
}

// Rows are searched one at a time, so text that wraps onto the next row is not found.
bool VtScreen::Contains(std::string_view utf8_text) const {
  for (int row = 1; row <= rows_; ++row) {
    if (RowText(row).find(utf8_text) != std::string::npos) return true;
  }
  return false;
}

int VtScreen::ChangedCells(const std::vector<Cell>& before, const std::vector<Cell>& after) {
  int changed = 0;
  // Counts up to the shorter of the two lists, so cells that just one of them has are left out.
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
  return changed;
}

}  // namespace quarvel
