#ifndef QUARVEL_LETMIX2_SCREEN_TEXT_H_
#define QUARVEL_LETMIX2_SCREEN_TEXT_H_

#include <string>
#include <string_view>

#include "console/console.h"

namespace quarvel::letmix2 {

// The PC text colours the screens use.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightRed = 12;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// Characters of the PC character set that the screens draw with.
inline constexpr char kDoubleTopLeft = static_cast<char>(201);
inline constexpr char kDoubleTopRight = static_cast<char>(187);
inline constexpr char kDoubleBottomLeft = static_cast<char>(200);
inline constexpr char kDoubleBottomRight = static_cast<char>(188);
inline constexpr char kDoubleVertical = static_cast<char>(186);
inline constexpr char kDoubleHorizontal = static_cast<char>(205);
inline constexpr char kArrowUp = 24;
inline constexpr char kArrowDown = 25;
inline constexpr char kArrowRight = 26;
inline constexpr char kArrowLeft = 27;

// A double line between two end characters.
inline std::string DoubleLine(char left, int inner_width, char right) {
  return left + std::string(inner_width, kDoubleHorizontal) + right;
}

// Every text of the puzzle's screens is placed explicitly, so none needs a line end after
// it (which keeps the bottom row from ever scrolling the screen).
inline void PrintAt(console::Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Print(text, false);
}

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_SCREEN_TEXT_H_
