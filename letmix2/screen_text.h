#ifndef QUARVEL_LETMIX2_SCREEN_TEXT_H_
#define QUARVEL_LETMIX2_SCREEN_TEXT_H_

#include <string>

namespace quarvel::letmix2 {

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

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_SCREEN_TEXT_H_
