/*
 * Checks the arithmetic that places the emulated frame in a window, and the scaling that paints it
 * there. FitFrame is tested on its numbers, FrameScaler on pixels, by scaling random frames into a
 * window buffer prefilled with a marker colour. The scaling tests share RandomFrame and Scaled,
 * and their seeds are fixed, so a failing pixel comes back on the next run.
 */
#include "console/window/frame_fit.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quarvel::console {
namespace {

struct FitCase {
  int window_width;
  int window_height;
  FrameFit expected;
};

TEST(FitFrameTest, FourThreePictureCentredAndEnlargedByWholeNumbers) {
  // From 640 x 480 up, the picture is the largest whole multiple of that size that fits, with the
  // rest split evenly: 1920 x 1080 takes 1280 x 960 at x = (1920 - 1280) / 2 = 320 and y = (1080 -
  // 960) / 2 = 60. Smaller windows shrink it: 600 x 200 gives 200 * 4 / 3 = 266 across and 266 * 3
  // / 4 = 199 down, both rounded down.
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
    const FrameFit fit = FitFrame(c.window_width, c.window_height);
    SCOPED_TRACE(testing::Message() << c.window_width << "x" << c.window_height);
    EXPECT_EQ(fit.x, c.expected.x);
    EXPECT_EQ(fit.y, c.expected.y);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
    EXPECT_EQ(fit.stretch_x, c.expected.stretch_x);
    EXPECT_EQ(fit.stretch_y, c.expected.stretch_y);
    // The stretch down is rounded up: a height of 960 over 400 frame rows is 2.4, so 3.
    EXPECT_GE(fit.stretch_y * 400, fit.height);  // enlarging never shrinks a frame row
  }
}

std::vector<uint32_t> RandomFrame(uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> frame(kFrameWidth * kFrameHeight);
  for (uint32_t& pixel : frame) pixel = kCgaPalette[random() % 16];
  return frame;
}

std::vector<uint32_t> Scaled(const FrameScaler& scaler, const std::vector<uint32_t>& frame) {
  // The marker colour shows later which window pixels Scale left untouched.
  std::vector<uint32_t> window(scaler.window_width() * scaler.window_height(), 0x123456);
  scaler.Scale(frame, scaler.Shown(), window.data(), scaler.window_width());
  return window;
}

TEST(FrameScalerTest, WholeMultiplesAreExactCopies) {
  const std::vector<uint32_t> frame = RandomFrame(1);
  const FrameScaler scaler(3200, 2400);  // 5 across, 6 down: no smoothing anywhere
  const std::vector<uint32_t> window = Scaled(scaler, frame);
  // Steps of 7 visit the six copies of a frame row in turn: y = 7 is the second line of row 1, y =
  // 14 the third line of row 2.
  for (int y = 0; y < 2400; y += 7) {
    for (int x = 0; x < 3200; ++x) {
      ASSERT_EQ(window[y * 3200 + x], frame[(y / 6) * kFrameWidth + x / 5]) << x << "," << y;
    }
  }
}

TEST(FrameScalerTest, AcrossStaysSharpAndDownBlendsOnlyNeighbouringRows) {
  const std::vector<uint32_t> frame = RandomFrame(2);
  for (auto [width, height, across] : {std::tuple{1280, 960, 2}, std::tuple{640, 480, 1}}) {
    const FrameScaler scaler(width, height);
    const std::vector<uint32_t> window = Scaled(scaler, frame);
    for (int y = 0; y < height; ++y) {
      // Doubling keeps the half pixel in integers: at height 960, y = 2 gives 5 * 400 / 1920 = 1.
      const int row = (2 * y + 1) * kFrameHeight / (2 * height);  // the frame row at its centre
      for (int x = 0; x < width; ++x) {
        const uint32_t seen = window[y * width + x];
        const uint32_t here = frame[row * kFrameWidth + x / across];
        const uint32_t above = frame[std::max(row - 1, 0) * kFrameWidth + x / across];
        const uint32_t below =
            frame[std::min(row + 1, kFrameHeight - 1) * kFrameWidth + x / across];
        // Each channel lies between this row's colour and a neighbour's.
        bool between = false;
        // One neighbour has to account for red, green and blue together; a channel that fits only
        // the row above and another that fits only the row below do not make a pass.
        for (uint32_t other : {above, below}) {
          bool all = true;
          for (int shift : {0, 8, 16}) {
            const uint32_t a = (here >> shift) & 0xFF, b = (other >> shift) & 0xFF,
                           c = (seen >> shift) & 0xFF;
            all = all && c >= std::min(a, b) && c <= std::max(a, b);
          }
          between = between || all;
        }
        ASSERT_TRUE(between) << width << " " << x << "," << y;
      }
    }
  }
}

TEST(FrameScalerTest, LeavesTheWindowOutsideThePictureAlone) {
  // The picture is 640 x 480 here, which leaves (1000 - 640) / 2 = 180 at the sides and (600 -
  // 480) / 2 = 60 above and below.
  const FrameScaler scaler(1000, 600);
  const std::vector<uint32_t> window = Scaled(scaler, RandomFrame(3));
  const PixelRect picture = scaler.Shown();
  EXPECT_EQ(picture.left, 180);
  EXPECT_EQ(picture.top, 60);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 1000; ++x) {
      const bool inside =
          x >= picture.left && x < picture.right && y >= picture.top && y < picture.bottom;
      if (!inside) {
        ASSERT_EQ(window[y * 1000 + x], 0x123456u) << x << "," << y;
      }
    }
  }
}

// Rescaling only the window area of a changed cell gives the picture that rescaling the
// whole frame would.
TEST(FrameScalerTest, WindowAreaCoversEverythingACellChangeAffects) {
  for (auto [width, height] :
       {std::pair{640, 480}, std::pair{1280, 960}, std::pair{1000, 600}, std::pair{500, 300}}) {
    const FrameScaler scaler(width, height);
    std::vector<uint32_t> frame = RandomFrame(4);
    std::vector<uint32_t> window = Scaled(scaler, frame);
    const PixelRect cell{8 * 30, 16 * 12, 8 * 33, 16 * 13};
    for (int y = cell.top; y < cell.bottom; ++y) {
      for (int x = cell.left; x < cell.right; ++x) frame[y * kFrameWidth + x] ^= 0xFFFFFF;
    }
    // Repaints that area over the old picture. Were it too small, a window row that blends in a
    // changed frame row would keep its old colours and the comparison would fail.
    scaler.Scale(frame, scaler.WindowArea(cell), window.data(), width);
    EXPECT_EQ(window, Scaled(scaler, frame)) << width << "x" << height;
  }
}

}  // namespace
}  // namespace quarvel::console
