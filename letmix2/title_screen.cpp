#include "letmix2/title_screen.h"

#include <optional>
#include <string>
#include <string_view>

#include "console/clear_window.h"
#include "console/keys.h"
#include "letmix2/screen_text.h"

namespace quarvel::letmix2 {
namespace {

struct TitleText {
  int row;
  int column;
  std::optional<int> foreground;  // none: the colour left current, which the puzzle set last
  std::optional<int> background;
  std::string_view text;
  bool line_end;
};

constexpr TitleText kTitleTexts[] = {
    {3, 10, std::nullopt, std::nullopt, "QUARVEL PRESENTS:", true},
    {5, 14, kWhite, kBlack, "LETTERMIXER #2", true},
    {7, 19, kLightGrey, kBlack, "BY", true},
    {9, 5, kWhite, kBlack, "THE QUARVEL DISK MAGAZINE STAFF", true},
    {11, 13, kCyan, kRed, "PUZZLE SECTION", true},
    {20, 4, kBlack, kCyan, "LINE UP THE LETTERS, FIND THE WORDS", true},
    {21, 1, kBlack, kCyan, "   THEN SOLVE THE LAST RIDDLE. ENJOY!", false},
    {14, 3, kYellow, kBlack, "ENTER 1 FOR PUZZLE 1, 2 FOR PUZZLE 2,", true},
    {15, 5, kYellow, kBlack, "OR ESC TO RETURN TO QUARVEL.", true},
};

void DrawTitle(console::Console& console) {
  console::ClearWindow(console, 0, 0, 10, 39, 0x40, 0, 6);
  console::ClearWindow(console, 18, 0, 21, 39, 0x30, 0, 6);
  console::ClearWindow(console, 1, 1, 9, 38, 0x07, 0, 6);
  for (const TitleText& text : kTitleTexts) {
    console.SetColours(text.foreground, text.background);
    console.Locate(text.row, text.column);
    console.Print(text.text, text.line_end);
  }
}

}  // namespace

void ShowTitle(console::Console& console, PuzzleState& state) {
  DrawTitle(console);
  while (true) {
    const std::string key = console.WaitKey();
    if (key == console::kKeyEsc) console.RunProgram("HUBSTART");
    if (key == "1" || key == "2") {
      state.puzzle_number = key[0] - '0';
      console.Print(key);
      return;
    }
    console.Bell();
  }
}

}  // namespace quarvel::letmix2
