#ifndef QUARVEL_VIEWREEL_SCREEN_FILE_H_
#define QUARVEL_VIEWREEL_SCREEN_FILE_H_

#include <cstddef>

#include "console/console.h"

namespace quarvel::viewreel {

// A screen file is an image file (Console::LoadImage) of video memory from offset 0, 80
// cells a row; the preview shows as much of it as lands on the visible page.
inline constexpr std::size_t kScreenHeaderBytes = console::kImageHeaderBytes;
inline constexpr std::size_t kVisiblePageBytes = console::kTextPageBytes;

}  // namespace quarvel::viewreel

#endif  // QUARVEL_VIEWREEL_SCREEN_FILE_H_
