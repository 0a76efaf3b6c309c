#include "console/window/picture_fit.h"

#include <gtest/gtest.h>

namespace quarvel::console {
namespace {

struct FitCase {
  int window_width;
  int window_height;
  PictureFit expected;
};

TEST(FitPictureTest, FourThreePictureCentredAndEnlargedByWholeNumbers) {
  const FitCase cases[] = {
      {640, 480, {0, 0, 640, 480, 1, 2}},        {1280, 960, {0, 0, 1280, 960, 2, 3}},
      {1920, 1080, {320, 60, 1280, 960, 2, 3}},   // letterboxed at the largest whole size
      {1919, 1440, {319, 240, 1280, 960, 2, 3}},  // one pixel short of 3x across
      {3200, 2400, {0, 0, 3200, 2400, 5, 6}},     // exactly six frame rows to a picture's five
      {800, 480, {80, 0, 640, 480, 1, 2}},       {640, 600, {0, 60, 640, 480, 1, 2}},
      {320, 240, {0, 0, 320, 240, 1, 1}},  // smaller than the frame: shrunk, still 4:3
      {600, 200, {167, 0, 266, 199, 1, 1}},      {400, 480, {0, 90, 400, 300, 1, 1}},
  };
  for (const FitCase& c : cases) {
    const PictureFit fit = FitPicture(c.window_width, c.window_height);
    SCOPED_TRACE(testing::Message() << c.window_width << "x" << c.window_height);
    EXPECT_EQ(fit.x, c.expected.x);
    EXPECT_EQ(fit.y, c.expected.y);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
    EXPECT_EQ(fit.stretch_x, c.expected.stretch_x);
    EXPECT_EQ(fit.stretch_y, c.expected.stretch_y);
    EXPECT_GE(fit.stretch_y * 400, fit.height);  // enlarging never shrinks a frame row
  }
}

}  // namespace
}  // namespace quarvel::console
