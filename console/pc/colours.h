#ifndef QUARVEL_CONSOLE_PC_COLOURS_H_
#define QUARVEL_CONSOLE_PC_COLOURS_H_

namespace quarvel::console {

// The sixteen PC text colours by their numbers, as SetColours takes them; a foreground
// with kBlinking added blinks.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
inline constexpr int kBlinking = 16;

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_PC_COLOURS_H_
