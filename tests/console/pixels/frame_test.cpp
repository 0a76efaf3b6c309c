/*
 * Checks how cells in video memory become the pixels of a 640 x 400 frame: glyph shape, palette
 * colours, blinking, cursor and the choice of video page. A test puts cells into its own Memory,
 * adjusts the video state and looks at what Render returns. Render takes a new ScreenImage on each
 * call, so later writes show up in the next frame, not in one already returned. Most checks look
 * at single pixels; one test sends whole screens through ReadFrame instead, and another compares a
 * partial redraw with a full one.
 */
#include "console/pixels/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/console/pixels/frame_reader.h"
#include "tests/console/video_cells.h"

namespace quarvel::console {
namespace {

constexpr uint8_t kX = 'X';
// 'X' draws its left column and its top row; everything else stays background.
Font TestFont() {
  Font font;
  for (auto& row : font.glyphs[kX]) row = 0x80;
  font.glyphs[kX][0] = 0xFF;
  // Each of these codes lights a single row with its own value, so no two glyphs are alike: code 1
  // sets row 1 to 0x01, code 17 sets row 1 to 0x11. ReadFrame needs this to tell the codes apart.
  // Code 0 and the space are left alone.
  for (int code = 1; code < 256; ++code) {
    if (code != kX && code != ' ')
      font.glyphs[code][code % kGlyphHeight] = static_cast<uint8_t>(code);
  }
  return font;
}

// Holds the memory, video state and font that a frame is made from. The cursor starts hidden, so a
// frame shows just the cells that a test has put there.
class FrameTest : public ::testing::Test {
 protected:
  // Moves one column on for each character and stays in the row; it does not wrap.
  void Put(int row, int column, std::string_view text, uint8_t attribute) {
    for (char character : text) Put(row, column++, static_cast<uint8_t>(character), attribute);
  }
  void Put(int row, int column, uint8_t character, uint8_t attribute) {
    PutCell(*memory_, video_, row, column, character, attribute);
  }
  Image Render(bool blink_shown = true) {
    // The buffer must have exactly this many pixels, as the span handed to RenderFrame has a fixed
    // size.
    Image image{kFrameWidth, kFrameHeight, std::vector<uint32_t>(kFrameWidth * kFrameHeight), {}};
    RenderFrame(ScreenImage::Take(*memory_, video_), font_, blink_shown,
                std::span<uint32_t, kFrameWidth * kFrameHeight>(image.pixels));
    return image;
  }

  std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
  VideoState video_{.cursor_visible = false};
  Font font_ = TestFont();
};

// Column 5 starts at x = 4 * 8 = 32 and row 3 at y = 2 * 16 = 32. The low digit of 0x1E, 14, is
// the foreground and the high digit, 1, the background.
TEST_F(FrameTest, EightyColumnCellIsEightPixelsOfItsGlyph) {
  Put(3, 5, kX, 0x1E);  // yellow on blue
  const Image frame = Render();
  const int left = 4 * 8;
  const int top = 2 * 16;
  EXPECT_EQ(frame.At(left, top + 7), 0xFFFF55u);
  EXPECT_EQ(frame.At(left + 7, top), 0xFFFF55u);
  EXPECT_EQ(frame.At(left + 1, top + 1), 0x0000AAu);
  EXPECT_EQ(frame.At(left + 7, top + 15), 0x0000AAu);
  EXPECT_EQ(frame.At(left + 8, top), 0x000000u);  // the next cell is black on black
  EXPECT_EQ(frame.At(left - 1, top), 0x000000u);
}

TEST_F(FrameTest, FortyColumnCellIsTwiceAsWide) {
  video_.columns = 40;
  Put(3, 5, kX, 0x1E);
  const Image frame = Render();
  const int left = 4 * 16;
  const int top = 2 * 16;
  for (int x = left; x < left + 16; ++x) EXPECT_EQ(frame.At(x, top), 0xFFFF55u) << x;
  EXPECT_EQ(frame.At(left + 1, top + 5), 0xFFFF55u);
  EXPECT_EQ(frame.At(left + 2, top + 5), 0x0000AAu);
  EXPECT_EQ(frame.At(left + 16, top), 0x000000u);
  EXPECT_EQ(frame.At(639, 399), 0x000000u);
}

TEST_F(FrameTest, EveryAttributeShowsItsPaletteColours) {
  // Stops at 127 because bit 7 means blinking, not a colour. The cells fill row 1 and 48 columns
  // of row 2: attribute 100 goes to row 2, column 21.
  for (int attribute = 0; attribute < 128; ++attribute) {
    Put(1 + attribute / 80, 1 + attribute % 80, kX, static_cast<uint8_t>(attribute));
  }
  const Image frame = Render();
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int left = (attribute % 80) * 8;
    const int top = (attribute / 80) * 16;
    EXPECT_EQ(frame.At(left, top), kCgaPalette[attribute & 0x0F]) << attribute;
    // Offset (3, 3) lies outside the lit column and row of the test glyph, so it shows the
    // background.
    EXPECT_EQ(frame.At(left + 3, top + 3), kCgaPalette[attribute >> 4]) << attribute;
  }
}

TEST_F(FrameTest, BlinkingTextHidesInTheOffPhaseOnly) {
  Put(1, 1, kX, 0x8E);  // blinking yellow on black
  Put(1, 2, kX, 0x0E);
  const Image shown = Render(true);
  const Image hidden = Render(false);
  EXPECT_EQ(shown.At(0, 0), 0xFFFF55u);
  EXPECT_EQ(hidden.At(0, 0), 0x000000u);
  // The neighbour without bit 7 keeps its colour in the off phase, so hiding goes by cell.
  EXPECT_EQ(hidden.At(8, 0), 0xFFFF55u);
  EXPECT_TRUE(ScreenImage::Take(*memory_, video_).Blinks());
}

TEST_F(FrameTest, CursorIsABlinkingUnderlineInTheCellsForeground) {
  // A space has no lit pixel in this font, so yellow in this cell can come from the cursor alone.
  Put(10, 20, ' ', 0x1E);
  video_.cursor_row = 10;
  video_.cursor_column = 20;
  video_.cursor_visible = true;
  const int left = 19 * 8;
  const int top = 9 * 16;
  const Image shown = Render(true);
  for (int line = 0; line < 16; ++line) {
    const bool underline = line >= kCursorFirstLine && line <= kCursorLastLine;
    EXPECT_EQ(shown.At(left + 3, top + line), underline ? 0xFFFF55u : 0x0000AAu) << line;
  }
  EXPECT_EQ(Render(false).At(left + 3, top + kCursorFirstLine), 0x0000AAu);
  video_.cursor_visible = false;
  EXPECT_EQ(Render(true).At(left + 3, top + kCursorFirstLine), 0x0000AAu);
  EXPECT_FALSE(ScreenImage::Take(*memory_, video_).Blinks());
}

TEST_F(FrameTest, CursorOutsideTheScreenDrawsNothing) {
  // One past the last row and the last column.
  video_.cursor_row = 26;
  video_.cursor_column = 81;
  video_.cursor_visible = true;
  const Image frame = Render(true);
  EXPECT_TRUE(std::ranges::all_of(frame.pixels, [](uint32_t pixel) { return pixel == 0; }));
  // A cursor that is not drawn must not count as something that blinks, although it is marked
  // visible.
  EXPECT_FALSE(ScreenImage::Take(*memory_, video_).Blinks());
}

TEST_F(FrameTest, ShowsThePageOfTheVideoSegment) {
  video_.segment = kMonoVideoSegment;
  Put(1, 1, kX, 0x07);
  // Put writes to the segment named in the video state. The colour page staying zero shows that
  // the pixel below comes from the other page.
  EXPECT_EQ(memory_->Read8(kColourVideoSegment, 0), 0);
  EXPECT_EQ(Render().At(0, 0), 0xAAAAAAu);
}

// A whole screen of every code in many colours reads back exactly, in both modes.
TEST_F(FrameTest, WholeScreenReadsBackCellForCell) {
  // Both sizes, 2000 and 1000 cells, hold more than 256, so each code appears in both modes. As 7
  // and 128 share no factor, the attributes run through all 128 values; they stay below 128, so
  // nothing blinks.
  for (int columns : {80, 40}) {
    video_.columns = columns;
    for (int i = 0; i < columns * 25; ++i) {
      Put(1 + i / columns, 1 + i % columns, static_cast<uint8_t>(i % 256),
          static_cast<uint8_t>((i * 7) % 128));
    }
    const auto screen = ReadFrame(Render(), font_, columns);
    ASSERT_TRUE(screen.has_value()) << columns;
    for (int i = 0; i < columns * 25; ++i) {
      const ReadCell& cell = screen->At(1 + i / columns, 1 + i % columns);
      const uint8_t character = static_cast<uint8_t>(i % 256);
      const int attribute = (i * 7) % 128;
      // A blank glyph, or equal foreground and background, leaves a cell of one colour. ReadFrame
      // cannot recover its character or foreground, so just the background is compared.
      if (font_.glyphs[character] == Glyph{} || (attribute & 0x0F) == attribute >> 4) {
        EXPECT_EQ(cell.background, attribute >> 4);
        continue;  // a blank shows no foreground
      }
      EXPECT_EQ(cell.character, character) << columns << " " << i;
      EXPECT_EQ(cell.foreground, attribute & 0x0F);
      EXPECT_EQ(cell.background, attribute >> 4);
    }
  }
}

TEST_F(FrameTest, RenderingChangedCellsOnlyMatchesAWholeRender) {
  Put(1, 1, "X", 0x1E);
  Image partial = Render();
  // Has to be taken before the writes that follow, as it is the state that `partial` shows.
  const ScreenImage before = ScreenImage::Take(*memory_, video_);
  // The changes cover a replaced character with new colours, a new blinking cell and a cursor that
  // appears.
  Put(1, 1, "\x01", 0x4F);
  Put(9, 33, "X", 0x8A);
  video_.cursor_visible = true;
  video_.cursor_row = 12;
  const ScreenImage after = ScreenImage::Take(*memory_, video_);
  for (const CellSpan& span : Changes(before, after, PictureChanges(false))) {
    // Draws over the old picture, with the blink phase shown as in the full Render below; with
    // differing phases the blinking cell would not match.
    RenderCells(after, font_, true, span, FramePixels(partial.pixels));
  }
  EXPECT_EQ(partial.pixels, Render().pixels);
}

}  // namespace
}  // namespace quarvel::console
