#include "console/pc/screen_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/console/video_cells.h"

namespace quarvel::console {
namespace {

class ScreenImageTest : public ::testing::Test {
 protected:
  void Put(int row, int column, uint8_t character, uint8_t attribute) {
    PutCell(*memory_, video_, row, column, character, attribute);
  }
  ScreenImage Take() const { return ScreenImage::Take(*memory_, video_); }

  std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
  VideoState video_{.cursor_visible = false};
};

TEST_F(ScreenImageTest, ScreenChangesAreSeenByComparison) {
  const ScreenImage before = Take();
  EXPECT_EQ(Take(), before);
  Put(25, 80, 'z', 0x07);
  EXPECT_NE(Take(), before);
  memory_->Write8(video_.segment, 80 * 25 * 2, 'z');  // past the page: not shown
  const ScreenImage changed = Take();
  memory_->Write8(video_.segment, 80 * 25 * 2, 0);
  EXPECT_EQ(Take(), changed);
  video_.cursor_column = 2;
  EXPECT_NE(Take(), changed);
}

// An image taken again in the 40-column mode is the one taken afresh: nothing of the wider
// screen stays past its cells.
TEST_F(ScreenImageTest, TakenAgainInAnotherModeIsAsTakenAfresh) {
  Put(1, 80, 'w', 0x1E);
  Put(25, 80, 'w', 0x1E);
  ScreenImage image = Take();
  video_.columns = 40;
  image.Retake(*memory_, video_);
  EXPECT_EQ(image, Take());
  video_.columns = 80;
  image.Retake(*memory_, video_);
  EXPECT_EQ(image, Take());
}

// A screen that runs past the end of memory goes on at its start, as the 8086's addresses wrap.
TEST_F(ScreenImageTest, ScreenPastTheEndOfMemoryWrapsToItsStart) {
  video_.segment = 0xFFFF;  // 16 bytes before the end: cells 1 to 8 of the first row
  Put(1, 8, 'a', 0x1E);
  Put(1, 9, 'b', 0x2F);
  const ScreenImage image = Take();
  EXPECT_EQ(image.Character(1, 8), 'a');
  EXPECT_EQ(image.Attribute(1, 8), 0x1E);
  EXPECT_EQ(image.Character(1, 9), 'b');
  EXPECT_EQ(image.Attribute(1, 9), 0x2F);
  EXPECT_EQ(memory_->Read8(0, 0), 'b');
}

// As a display that draws its own cursor and blinking text asks.
class ChangesTest : public ScreenImageTest {
 protected:
  std::vector<std::tuple<int, int, int>> Changed(const ScreenImage& before, bool phase_turned) {
    return Spans(Changes(before, Take(),
                         {.cursor_cells = true, .blinking_cells = phase_turned, .joined_gap = 4}));
  }
  static std::vector<std::tuple<int, int, int>> Spans(const std::vector<CellSpan>& changes) {
    std::vector<std::tuple<int, int, int>> spans;
    for (const CellSpan& span : changes) {
      spans.emplace_back(span.row, span.first_column, span.last_column);
    }
    return spans;
  }
  using SpanList = std::vector<std::tuple<int, int, int>>;
};

TEST_F(ChangesTest, ChangedBytesInRunsAlongTheirRows) {
  const ScreenImage before = Take();
  EXPECT_EQ(Changed(before, false), SpanList{});
  Put(3, 10, 'a', 0);
  Put(3, 14, 'b', 0);     // close enough to join
  Put(3, 20, 'c', 0);     // a run of its own
  Put(4, 80, ' ', 0x70);  // only the attribute changes
  EXPECT_EQ(Changed(before, false), (SpanList{{3, 10, 14}, {3, 20, 20}, {4, 80, 80}}));
}

TEST_F(ChangesTest, CursorMovesAndBlinkPhaseTurns) {
  video_.cursor_visible = true;
  video_.cursor_row = 2;
  video_.cursor_column = 2;
  const ScreenImage before = Take();
  video_.cursor_row = 20;
  video_.cursor_column = 70;
  EXPECT_EQ(Changed(before, false), (SpanList{{2, 2, 2}, {20, 70, 70}}));
  Put(7, 30, 'z', 0x87);
  const ScreenImage blinking = Take();
  EXPECT_EQ(Changed(blinking, true), (SpanList{{7, 30, 30}, {20, 70, 70}}));
  EXPECT_EQ(Changed(blinking, false), SpanList{});
}

TEST_F(ChangesTest, ModeChangeRedrawsEveryCell) {
  const ScreenImage before = Take();
  video_.columns = 40;
  const SpanList spans = Changed(before, false);
  ASSERT_EQ(spans.size(), 25u);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(spans[row - 1], std::tuple(row, 1, 40));
  EXPECT_EQ(Changed(ScreenImage{}, false).size(), 25u);  // nothing shown yet
}

// A display whose terminal draws the cursor and the blinking itself asks only for the
// cells whose bytes changed, run by run.
TEST_F(ChangesTest, ByDefaultOnlyChangedBytesJoinedWhereTheyTouch) {
  video_.cursor_visible = true;
  const ScreenImage before = Take();
  video_.cursor_row = 9;
  Put(5, 1, 'a', 0x87);
  Put(5, 2, 'b', 0x07);
  Put(5, 4, 'c', 0x07);
  Put(25, 80, 'z', 0x07);
  EXPECT_EQ(Spans(Changes(before, Take())), (SpanList{{5, 1, 2}, {5, 4, 4}, {25, 80, 80}}));
}

}  // namespace
}  // namespace quarvel::console
