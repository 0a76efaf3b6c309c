/*
 * Checks a picture that keeps its own pixels and reports the rectangles that changed, either
 * because the screen did or because the blink phase turned. Update brings in the screen and Tick
 * moves time on; both return the areas redrawn. Time is passed in as points worked out from one
 * start, so no test has to wait. The kept pixels are compared with a render of the whole screen
 * made from scratch.
 */
#include "console/pixels/pixel_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "console/pixels/font.h"
#include "tests/console/video_cells.h"

namespace quarvel::console {
namespace {

using Clock = ScreenPicture::Clock;

class ScreenPictureTest : public ::testing::Test {
 protected:
  void Put(int row, int column, uint8_t character, uint8_t attribute) {
    PutCell(*memory_, video_, row, column, character, attribute);
  }
  std::vector<uint32_t> WholeRender(bool blink_shown) const {
    std::vector<uint32_t> pixels(kFrameWidth * kFrameHeight);
    RenderFrame(ScreenImage::Take(*memory_, video_), PcFont(), blink_shown, FramePixels(pixels));
    return pixels;
  }
  static bool Same(const PixelRect& a, const PixelRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
  VideoState video_{.cursor_visible = false};
  // Declared before `picture_`, which is built from it; members are initialised in the order of
  // declaration.
  const Clock::time_point start_ = Clock::now();
  ScreenPicture picture_{start_};
};

TEST_F(ScreenPictureTest, DrawsTheWholeScreenFirstThenOnlyWhatChanged) {
  Put(1, 1, 'Q', 0x1E);
  // As many areas as the screen has rows, for the first drawing.
  EXPECT_EQ(picture_.Update(*memory_, video_, start_).size(), 25u);
  EXPECT_TRUE(picture_.Update(*memory_, video_, start_).empty());
  Put(5, 10, 'Z', 0x4F);
  const std::vector<PixelRect> areas = picture_.Update(*memory_, video_, start_);
  ASSERT_EQ(areas.size(), 1u);
  // Column 10 runs from x = 72 to 80 and row 5 from y = 64 to 80; right and bottom are one past
  // the last pixel.
  EXPECT_TRUE(Same(areas[0], {9 * 8, 4 * 16, 10 * 8, 5 * 16}));
  const std::vector<uint32_t> expected = WholeRender(true);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), picture_.pixels().begin()));
}

TEST_F(ScreenPictureTest, BlinkingCellsTurnEachHalfPeriodAndOnlyThen) {
  picture_.Update(*memory_, video_, start_);
  // With nothing blinking there is no next change, which is expressed as the latest possible time.
  EXPECT_EQ(picture_.NextChange(start_), Clock::time_point::max());
  Put(2, 3, 'B', 0x8E);
  picture_.Update(*memory_, video_, start_);
  EXPECT_EQ(picture_.NextChange(start_), start_ + kBlinkHalfPeriod);
  // Half of a half period is still in the phase that began at the start, so nothing is redrawn.
  EXPECT_TRUE(picture_.Tick(start_ + kBlinkHalfPeriod / 2).empty());
  const std::vector<PixelRect> turned = picture_.Tick(start_ + kBlinkHalfPeriod);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_TRUE(Same(turned[0], {2 * 8, 16, 3 * 8, 2 * 16}));
  const std::vector<uint32_t> hidden = WholeRender(false);
  EXPECT_TRUE(std::equal(hidden.begin(), hidden.end(), picture_.pixels().begin()));
  // One and a half is inside the hidden phase that began at 1; the cell comes back at exactly 2.
  EXPECT_TRUE(picture_.Tick(start_ + kBlinkHalfPeriod * 3 / 2).empty());
  EXPECT_EQ(picture_.Tick(start_ + kBlinkHalfPeriod * 2).size(), 1u);
}

}  // namespace
}  // namespace quarvel::console
