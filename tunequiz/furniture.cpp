/*
 * Draws the parts that the quiz's 40-column screens share. Nothing restores the cursor or colours,
 * so what one function sets is what the next may print with; CentreText relies on this. DrawFrame
 * lays the border, the two clearing functions wipe areas within it, and PressKeyBox animates
 * across its bottom rows until a key arrives.
 */
#include "tunequiz/furniture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/pc/colours.h"
#include "console/runtime/clear_window.h"

namespace quarvel::tunequiz {
namespace {

// An attribute is the background times 16 plus the foreground.
constexpr int kFrameAttribute = console::kBrown * 16 + console::kLightBlue;
constexpr int kPlayAreaAttribute = console::kBlack * 16 + console::kLightGrey;
constexpr int kStarCount = 13;
constexpr int kBoxLeft = 15;
// Columns 15 to 27 leave 11 between the side stars, exactly the length of DrawBox's prompt.
constexpr int kBoxRight = kBoxLeft + kStarCount - 1;

void PutStars(console::Console& console, int row_a, int column_a, int row_b, int column_b) {
  console.PrintAt(row_a, column_a, "*");
  console.PrintAt(row_b, column_b, "*");
}

// Lights two stars for a moment, then turns them back to dark on grey.
void FlashStars(console::Console& console, int row_a, int column_a, int row_b, int column_b) {
  console.SetColours(console::kLightMagenta, console::kBlack);
  PutStars(console, row_a, column_a, row_b, column_b);
  console.Pause(console::Delay::kPressKeyStar);
  console.SetColours(console::kBlack, console::kLightGrey);
  PutStars(console, row_a, column_a, row_b, column_b);
}

void DrawBox(console::Console& console) {
  const std::string stars(kStarCount, '*');
  console.SetColours(console::kBlack, console::kLightGrey);
  console.PrintAt(22, kBoxLeft, stars);
  console.SetColours(console::kBlack, console::kLightGrey);
  console.PrintAt(24, kBoxLeft, stars);
  PutStars(console, 23, kBoxLeft, 23, kBoxRight);
  console.SetColours(console::kLightGrey, console::kBlack);
  console.Locate(23, kBoxLeft + 1);
  console.Print("press a key");
}

}  // namespace

// Text wider than the screen would start left of column 1: 50 characters give (42 - 50) / 2 = -4,
// raised to 1.
int RoundedColumn(double column) { return std::max(1, static_cast<int>(std::floor(column + 0.5))); }

void CentreText(console::Console& console, std::string_view text) {
  // On 40 columns the start is (40 - length) / 2 + 1, hence the 42: 11 characters give 15.5,
  // rounded to 16.
  console.Locate(std::nullopt, RoundedColumn((42.0 - static_cast<double>(text.size())) / 2));
  console.Print(text);
}

void CentreTextOnRow(console::Console& console, int row, std::string_view text) {
  console.Locate(row);
  CentreText(console, text);
}

void DrawFrame(console::Console& console) {
  const std::string bar(40, ' ');
  console.SetColours(console::kLightBlue, console::kBrown);
  // The bars go first because the corner colons overprint their ends.
  console.PrintAt(1, 1, bar);
  console.PrintAt(24, 1, bar);
  console.PrintAt(1, 1, "::");
  console.PrintAt(1, 39, "::");
  console.PrintAt(2, 1, ":");
  console.PrintAt(2, 40, ":");
  console.PrintAt(23, 1, ":");
  console.PrintAt(23, 40, ":");
  console.PrintAt(24, 1, "::");
  console.PrintAt(24, 39, "::");
  for (int row = 3; row <= 22; ++row) {
    console.PrintAt(row, 1, " ");
    console.PrintAt(row, 40, " ");
  }
  console.SetColours(console::kLightCyan, console::kBlack);
  CentreTextOnRow(console, 2, " " + std::string(kTitle) + " ");
}

void BlankPlayArea(console::Console& console) {
  // ClearWindow counts from 0, unlike PrintAt: this is screen rows 4 to 23, columns 2 to 39.
  console::ClearWindow(console, 3, 1, 22, 38, kPlayAreaAttribute, 0,
                       console::kScrollWindowUpFunction);
}

void ClearPlayArea(console::Console& console) {
  // Screen row 24 between the corner colons, which also wipes the lowest stars of the key box.
  console::ClearWindow(console, 23, 2, 23, 37, kFrameAttribute, 0,
                       console::kScrollWindowUpFunction);
  BlankPlayArea(console);
}

void PressKeyBox(console::Console& console) {
  DrawBox(console);
  do {
    // The top pair member runs right while the bottom one runs left: columns 15 and 27 at first,
    // 27 and 15 at last. The keyboard is read only after a full round.
    for (int i = 1; i <= kStarCount; ++i) {
      FlashStars(console, 22, i + kBoxLeft - 1, 24, kBoxRight + 1 - i);
    }
    FlashStars(console, 23, kBoxLeft, 23, kBoxRight);
    console.SetColours(console::kLightMagenta, console::kBlack);
  } while (console.InKey().empty());
}

void DiscardWaitingKeys(console::Console& console) {
  // Each pass takes one key, until none is left to answer a later prompt.
  while (!console.InKey().empty()) {
  }
}

}  // namespace quarvel::tunequiz
