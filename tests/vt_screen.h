#ifndef QUARVEL_TESTS_VT_SCREEN_H_
#define QUARVEL_TESTS_VT_SCREEN_H_

#include <string>
#include <string_view>
#include <vector>

namespace quarvel {

// A small terminal emulator for what the display sends to an xterm-like terminal: enough to
// know what the screen shows (characters, colours, bold, blink, reverse, the cursor) and how
// many cells a key press changed.
class VtScreen {
 public:
  struct Cell {
    char32_t character = U' ';
    int foreground = -1;  // -1: the terminal's default
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Cell&) const = default;
  };

  VtScreen(int columns, int rows);

  void Feed(std::string_view bytes);
  // A new size, as a window resized: the colours and modes stay, the cells are blank, the
  // scrolling region is the whole screen again.
  void Resize(int columns, int rows);
  // The row's characters as UTF-8 (1-based row).
  std::string RowText(int row) const;
  bool Contains(std::string_view utf8_text) const;
  const std::vector<Cell>& cells() const { return cells_; }
  // Rows and columns from 0.
  const Cell& CellAt(int row, int column) const { return cells_[row * columns_ + column]; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  static int ChangedCells(const std::vector<Cell>& before, const std::vector<Cell>& after);

 private:
  void Put(char32_t character);
  void Control(char byte);
  void Escape(char final_byte);
  void Csi(char final_byte);
  bool ReadParameters();
  void SetPrivateMode(char final_byte);
  // Each handles its own final bytes of a control sequence and says whether it did.
  bool MoveCursor(char final_byte, int n);
  bool Erase(char final_byte, int n);
  bool EditRow(char final_byte, int n);
  bool Scroll(char final_byte, int n);
  void Sgr();
  void ClearRange(int from, int to);
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  int Param(size_t index, int fallback) const;
  Cell& At(int row, int column) { return cells_[row * columns_ + column]; }

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  Cell pen_;
  int row_ = 0;
  int column_ = 0;
  bool pending_wrap_ = false;
  int scroll_top_ = 0;
  int scroll_bottom_;
  int saved_row_ = 0;
  int saved_column_ = 0;
  char32_t last_character_ = U' ';
  bool cursor_visible_ = true;

  enum class State { kGround, kEscape, kCsi, kOsc, kCharset } state_ = State::kGround;
  std::string params_;
  std::vector<int> numbers_;
  char32_t utf8_code_ = 0;
  int utf8_remaining_ = 0;
};

}  // namespace quarvel

#endif  // QUARVEL_TESTS_VT_SCREEN_H_
