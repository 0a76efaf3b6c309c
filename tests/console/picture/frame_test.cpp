/*
 * Checks how the text screen in video memory becomes pixels, and which cells are reported as
 * changed between two captures. The fixture writes cells to memory, renders them with a small
 * made-up font and looks at single pixels or reads the whole frame back. The last test joins both
 * halves: redrawing only the changed cells must give the same picture as a full render.
 */
#include "console/picture/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/console/picture/frame_reader.h"

namespace quarvel::console {
namespace {

constexpr uint8_t kX = 'X';
// 'X' draws its left column and its top row; everything else stays background.
Font TestFont() {
  Font font;
  for (auto& row : font.glyphs[kX]) row = 0x80;
  font.glyphs[kX][0] = 0xFF;
  // Every other code but the space draws one row holding its own bits: code 1 has 0x01 in row 1.
  // No two of these glyphs are alike, so a frame can be read back to its codes. Code 0 and the
  // space get no row.
  for (int code = 1; code < 256; ++code) {
    if (code != kX && code != ' ')
      font.glyphs[code][code % kGlyphHeight] = static_cast<uint8_t>(code);
  }
  return font;
}

class FrameTest : public ::testing::Test {
 protected:
  // Text that passes the last column goes on in the next row, since the cells lie row after row in
  // memory.
  void Put(int row, int column, std::string_view text, uint8_t attribute) {
    for (char character : text) Put(row, column++, static_cast<uint8_t>(character), attribute);
  }
  void Put(int row, int column, uint8_t character, uint8_t attribute) {
    // Two bytes a cell, character then attribute, with rows and columns counted from 1. Row 3,
    // column 5 is at (2 * 80 + 4) * 2 = 328 in 80 columns but at 168 in 40, so video_.columns must
    // be set before Put.
    const uint32_t at = ((row - 1) * video_.columns + column - 1) * 2;
    memory_->Write8(video_.segment, at, character);
    memory_->Write8(video_.segment, at + 1, attribute);
  }
  Image Render(bool blink_shown = true) {
    // The span below has a fixed extent, so the vector must hold exactly kFrameWidth *
    // kFrameHeight pixels.
    Image image{kFrameWidth, kFrameHeight, std::vector<uint32_t>(kFrameWidth * kFrameHeight), {}};
    RenderFrame(CaptureScreen(*memory_, video_), font_, blink_shown,
                std::span<uint32_t, kFrameWidth * kFrameHeight>(image.pixels));
    return image;
  }

  std::unique_ptr<Memory> memory_ = std::make_unique<Memory>();
  // The cursor starts hidden, so a test that does not turn it on sees only the cells.
  VideoState video_{.cursor_visible = false};
  Font font_ = TestFont();
};

// The cell starts at pixel (32, 32). The first two samples lie on the strokes of the X, the next
// two beside them, and the last two in the neighbouring cells, which must stay untouched.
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

// Each glyph pixel is drawn two wide, so the left stroke covers x 64 and 65 and the background
// begins at 66. The height stays 16 lines.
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
  // Stops at 127 because bit 7 makes text blink. Attribute 0x5E, which is 94, goes to row 2,
  // column 15: its stroke shows colour 14 and the pixel at (3, 3) inside the cell colour 5.
  for (int attribute = 0; attribute < 128; ++attribute) {
    Put(1 + attribute / 80, 1 + attribute % 80, kX, static_cast<uint8_t>(attribute));
  }
  const Image frame = Render();
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int left = (attribute % 80) * 8;
    const int top = (attribute / 80) * 16;
    EXPECT_EQ(frame.At(left, top), kCgaPalette[attribute & 0x0F]) << attribute;
    EXPECT_EQ(frame.At(left + 3, top + 3), kCgaPalette[attribute >> 4]) << attribute;
  }
}

// 0x8E is 0x0E with the blink bit set. In the off phase its strokes take the background colour,
// while the steady cell beside it keeps its own.
TEST_F(FrameTest, BlinkingTextHidesInTheOffPhaseOnly) {
  Put(1, 1, kX, 0x8E);  // blinking yellow on black
  Put(1, 2, kX, 0x0E);
  const Image shown = Render(true);
  const Image hidden = Render(false);
  EXPECT_EQ(shown.At(0, 0), 0xFFFF55u);
  EXPECT_EQ(hidden.At(0, 0), 0x000000u);
  EXPECT_EQ(hidden.At(8, 0), 0xFFFF55u);
  EXPECT_TRUE(CaptureScreen(*memory_, video_).Blinks());
}

// The cell holds a space, so any foreground pixel in it comes from the cursor. A hidden cursor is
// not drawn even in the shown phase, and does not make the screen count as blinking.
TEST_F(FrameTest, CursorIsABlinkingUnderlineInTheCellsForeground) {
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
  EXPECT_FALSE(CaptureScreen(*memory_, video_).Blinks());
}

// Row 26 and column 81 are each one past the edge. Such a cursor does not count as blinking
// either, though it is marked visible.
TEST_F(FrameTest, CursorOutsideTheScreenDrawsNothing) {
  video_.cursor_row = 26;
  video_.cursor_column = 81;
  video_.cursor_visible = true;
  const Image frame = Render(true);
  EXPECT_TRUE(std::ranges::all_of(frame.pixels, [](uint32_t pixel) { return pixel == 0; }));
  EXPECT_FALSE(CaptureScreen(*memory_, video_).Blinks());
}

// The colour page must still be empty, so the grey pixel can only have come from the mono segment.
TEST_F(FrameTest, ShowsThePageOfTheVideoSegment) {
  video_.segment = kMonoVideoSegment;
  Put(1, 1, kX, 0x07);
  EXPECT_EQ(memory_->Read8(kColourVideoSegment, 0), 0);
  EXPECT_EQ(Render().At(0, 0), 0xAAAAAAu);
}

TEST_F(FrameTest, ScreenChangesAreSeenByComparison) {
  const TextScreen before = CaptureScreen(*memory_, video_);
  EXPECT_EQ(CaptureScreen(*memory_, video_), before);
  Put(25, 80, 'z', 0x07);
  EXPECT_NE(CaptureScreen(*memory_, video_), before);
  // Offset 4000 is the first byte after 80 * 25 cells. It is 'z' in one capture and 0 in the next,
  // and the two must still be equal.
  memory_->Write8(video_.segment, 80 * 25 * 2, 'z');  // past the page: not shown
  const TextScreen changed = CaptureScreen(*memory_, video_);
  memory_->Write8(video_.segment, 80 * 25 * 2, 0);
  EXPECT_EQ(CaptureScreen(*memory_, video_), changed);
  // The cursor's place is part of the comparison even while the cursor is hidden.
  video_.cursor_column = 2;
  EXPECT_NE(CaptureScreen(*memory_, video_), changed);
}

// A whole screen of every code in many colours reads back exactly, in both modes.
TEST_F(FrameTest, WholeScreenReadsBackCellForCell) {
  for (int columns : {80, 40}) {
    video_.columns = columns;
    for (int i = 0; i < columns * 25; ++i) {
      // 7 shares no factor with 128, so any 128 cells in a row take each attribute from 0 to 127
      // once, none of them blinking.
      Put(1 + i / columns, 1 + i % columns, static_cast<uint8_t>(i % 256),
          static_cast<uint8_t>((i * 7) % 128));
    }
    const auto screen = ReadFrame(Render(), font_, columns);
    ASSERT_TRUE(screen.has_value()) << columns;
    for (int i = 0; i < columns * 25; ++i) {
      const ReadCell& cell = screen->At(1 + i / columns, 1 + i % columns);
      const uint8_t character = static_cast<uint8_t>(i % 256);
      const int attribute = (i * 7) % 128;
      // With no strokes, or strokes in the background colour, only the background can be read
      // back. Cell 39 is such a one: 39 * 7 % 128 is 17, or 0x11, blue on blue.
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

class ChangedCellsTest : public FrameTest {
 protected:
  // Compares an earlier capture with the screen as it is now. Spans become tuples of row, first
  // and last column, both ends included, so that whole lists can be compared.
  std::vector<std::tuple<int, int, int>> Changed(const TextScreen& before, bool phase_turned) {
    std::vector<std::tuple<int, int, int>> spans;
    for (const CellSpan& span :
         ChangedCells(before, CaptureScreen(*memory_, video_), phase_turned)) {
      spans.emplace_back(span.row, span.first_column, span.last_column);
    }
    return spans;
  }
  using Spans = std::vector<std::tuple<int, int, int>>;
};

// Three unchanged cells between columns 10 and 14 are bridged, five between 14 and 20 are not. The
// letters are black on black and still reported: the bytes count, not the look.
TEST_F(ChangedCellsTest, ChangedBytesInRunsAlongTheirRows) {
  const TextScreen before = CaptureScreen(*memory_, video_);
  EXPECT_EQ(Changed(before, false), Spans{});
  Put(3, 10, 'a', 0);
  Put(3, 14, 'b', 0);     // close enough to join
  Put(3, 20, 'c', 0);     // a run of its own
  Put(4, 80, ' ', 0x70);  // only the attribute changes
  EXPECT_EQ(Changed(before, false), (Spans{{3, 10, 14}, {3, 20, 20}, {4, 80, 80}}));
}

// A move reports both the cell the cursor left and the one it entered. When the phase turns,
// blinking cells and the resting cursor are reported though no byte has changed.
TEST_F(ChangedCellsTest, CursorMovesAndBlinkPhaseTurns) {
  video_.cursor_visible = true;
  video_.cursor_row = 2;
  video_.cursor_column = 2;
  const TextScreen before = CaptureScreen(*memory_, video_);
  video_.cursor_row = 20;
  video_.cursor_column = 70;
  EXPECT_EQ(Changed(before, false), (Spans{{2, 2, 2}, {20, 70, 70}}));
  Put(7, 30, 'z', 0x87);
  const TextScreen blinking = CaptureScreen(*memory_, video_);
  EXPECT_EQ(Changed(blinking, true), (Spans{{7, 30, 30}, {20, 70, 70}}));
  EXPECT_EQ(Changed(blinking, false), Spans{});
}

// Cells change width with the mode, so no old pixel can stay. Each row comes back as one span, and
// so it does against an empty TextScreen.
TEST_F(ChangedCellsTest, ModeChangeRedrawsEveryCell) {
  const TextScreen before = CaptureScreen(*memory_, video_);
  video_.columns = 40;
  const Spans spans = Changed(before, false);
  ASSERT_EQ(spans.size(), 25u);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(spans[row - 1], std::tuple(row, 1, 40));
  EXPECT_EQ(Changed(TextScreen{}, false).size(), 25u);  // nothing shown yet
}

TEST_F(FrameTest, RenderingChangedCellsOnlyMatchesAWholeRender) {
  Put(1, 1, "X", 0x1E);
  Image partial = Render();
  const TextScreen before = CaptureScreen(*memory_, video_);
  Put(1, 1, "\x01", 0x4F);
  Put(9, 33, "X", 0x8A);
  video_.cursor_visible = true;
  video_.cursor_row = 12;
  const TextScreen after = CaptureScreen(*memory_, video_);
  // The image still holds the old X, so RenderCells must paint the background of a cell as well as
  // its strokes. The phase is the shown one throughout, as in Render's default, or the blinking
  // cell and the cursor would differ.
  for (const CellSpan& span : ChangedCells(before, after, false)) {
    RenderCells(after, font_, true, span, FramePixels(partial.pixels));
  }
  EXPECT_EQ(partial.pixels, Render().pixels);
}

}  // namespace
}  // namespace quarvel::console
