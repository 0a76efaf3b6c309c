#include "console/window/picture_fit.h"

#include <algorithm>

#include "console/window/frame.h"

namespace quarvel::console {
namespace {

constexpr int kPictureWidth = kFrameWidth;
constexpr int kPictureHeight = kFrameWidth * 3 / 4;

}  // namespace

PictureFit FitPicture(int window_width, int window_height) {
  PictureFit fit;
  const int multiple = std::min(window_width / kPictureWidth, window_height / kPictureHeight);
  if (multiple >= 1) {
    fit.width = kPictureWidth * multiple;
    fit.height = kPictureHeight * multiple;
    fit.stretch_x = multiple;
    fit.stretch_y = (fit.height + kFrameHeight - 1) / kFrameHeight;
  } else {
    fit.width = std::max(1, std::min(window_width, window_height * 4 / 3));
    fit.height = std::max(1, fit.width * 3 / 4);
  }
  fit.x = (window_width - fit.width) / 2;
  fit.y = (window_height - fit.height) / 2;
  return fit;
}

}  // namespace quarvel::console
