/*
 * Paints the title from colour bands and a table of texts, then waits for a choice. The number
 * picked goes into the shared puzzle state, where the puzzle screen finds it after ShowTitle
 * returns.
 */
#include "letmix2/title_screen.h"

#include <optional>
#include <string>
#include <string_view>

#include "console/pc/colours.h"
#include "console/runtime/clear_window.h"
#include "console/runtime/keys.h"
#include "letmix2/screen_text.h"

namespace quarvel::letmix2 {
namespace {

using console::LineEnd;

struct TitleText {
  int row;
  int column;
  std::optional<int> foreground;  // none: the colour left current, which the puzzle set last
  std::optional<int> background;
  std::string_view text;
  LineEnd line_end;
};

// Printed in this order, not by row: the prompt comes last, so the key echoed by ShowTitle follows
// it in yellow on black.
constexpr TitleText kTitleTexts[] = {
    {3, 10, std::nullopt, std::nullopt, "QUARVEL PRESENTS:", LineEnd::kNewLine},
    {5, 14, console::kWhite, console::kBlack, "LETTERMIXER #2", LineEnd::kNewLine},
    {7, 19, console::kLightGrey, console::kBlack, "BY", LineEnd::kNewLine},
    {9, 5, console::kWhite, console::kBlack, "THE QUARVEL DISK MAGAZINE STAFF", LineEnd::kNewLine},
    {11, 13, console::kCyan, console::kRed, "PUZZLE SECTION", LineEnd::kNewLine},
    {20, 4, console::kBlack, console::kCyan, "LINE UP THE LETTERS, FIND THE WORDS",
     LineEnd::kNewLine},
    {21, 1, console::kBlack, console::kCyan, "   THEN SOLVE THE LAST RIDDLE. ENJOY!",
     LineEnd::kNone},
    {14, 3, console::kYellow, console::kBlack, "ENTER 1 FOR PUZZLE 1, 2 FOR PUZZLE 2,",
     LineEnd::kNewLine},
    {15, 5, console::kYellow, console::kBlack, "OR ESC TO RETURN TO QUARVEL.", LineEnd::kNewLine},
};

void DrawTitle(console::Console& console) {
  // Window coordinates count from 0, while Locate counts from 1. The third call must come after
  // the first: it clears rows 1 to 9 and columns 1 to 38 inside the first window, leaving a border
  // one cell wide.
  console::ClearWindow(console, 0, 0, 10, 39, 0x40, 0, console::kScrollWindowUpFunction);
  console::ClearWindow(console, 18, 0, 21, 39, 0x30, 0, console::kScrollWindowUpFunction);
  console::ClearWindow(console, 1, 1, 9, 38, 0x07, 0, console::kScrollWindowUpFunction);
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
    // The loop relies on RunProgram not returning; Esc would otherwise fall through to the beep.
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
