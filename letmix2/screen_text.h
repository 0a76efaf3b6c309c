#ifndef QUARVEL_LETMIX2_SCREEN_TEXT_H_
#define QUARVEL_LETMIX2_SCREEN_TEXT_H_

#include <string>

#include "console/pc/cp437.h"

namespace quarvel::letmix2 {

// A double line between two end characters.
inline std::string DoubleLine(char left, int inner_width, char right) {
  return left + std::string(inner_width, console::kDoubleHorizontal) + right;
}

}  // namespace quarvel::letmix2

#endif  // QUARVEL_LETMIX2_SCREEN_TEXT_H_
