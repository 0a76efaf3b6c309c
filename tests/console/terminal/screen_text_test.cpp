#include "console/terminal/screen_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/console/video_cells.h"

namespace quarvel::console {
namespace {

class ScreenTextTest : public ::testing::Test {
 protected:
  void Put(int row, int column, std::string_view text, uint8_t attribute) {
    PutText(memory_, video_, row, column, text, attribute);
  }
  void Blank() {
    for (uint32_t offset = 0; offset < 4000; offset += 2) {
      memory_.Write8(video_.segment, offset, ' ');
      memory_.Write8(video_.segment, offset + 1, 0x07);
    }
  }
  std::string Text(ScreenExtent extent = ScreenExtent::kShownPart) {
    return ScreenText(ScreenImage::Take(memory_, video_), ColourDepth::k16, extent);
  }

  Memory memory_;
  VideoState video_;
};

TEST_F(ScreenTextTest, EndsAfterTheLastRowThatShowsSomething) {
  Blank();
  Put(1, 1, "Hi", 0x07);
  Put(3, 2, "x", 0x0C);
  EXPECT_EQ(Text(),
            "\x1b[0;37;40mHi\x1b[0m\n"
            "\x1b[0m\n"
            "\x1b[0;37;40m \x1b[0;91;40mx\x1b[0m\n");
}

TEST_F(ScreenTextTest, KeepsColouredBlanksAndDropsPlainOnes) {
  Blank();
  Put(2, 1, "  ", 0x40);  // red blanks show; the plain row above must stay for them
  EXPECT_EQ(Text(), "\x1b[0m\n\x1b[0;30;41m  \x1b[0m\n");
}

TEST_F(ScreenTextTest, BlankScreenLeavesNothing) {
  Blank();
  EXPECT_EQ(Text(), "");
}

// The program's last screen: every cell, so that on a terminal of another background it is a
// clean rectangle, not black bars as long as each row's text.
TEST_F(ScreenTextTest, TheWholeScreenIsEveryRowAndColumnInItsColours) {
  Blank();
  Put(1, 1, "Hi", 0x07);
  Put(3, 80, "x", 0x1C);
  const std::string blank_row = "\x1b[0;37;40m" + std::string(80, ' ') + "\x1b[0m\n";
  std::string expected = "\x1b[0;37;40mHi" + std::string(78, ' ') + "\x1b[0m\n" + blank_row +
                         "\x1b[0;37;40m" + std::string(79, ' ') + "\x1b[0;91;44mx\x1b[0m\n";
  for (int row = 4; row <= 25; ++row) expected += blank_row;
  EXPECT_EQ(Text(ScreenExtent::kWholeScreen), expected);
}

TEST_F(ScreenTextTest, FortyColumnCellsTakeTwoColumns) {
  video_.columns = 40;
  Blank();
  Put(1, 1, "A\xC4\xDB\xDE", 0x1E);  // A, single horizontal line, full block, right half
  EXPECT_EQ(Text(), "\x1b[0;93;44mA \u2500\u2500\u2588\u2588 \u2588\x1b[0m\n");
}

// The two terminal columns of a doubled cell against the PC's glyph widened to two.
TEST(DoubleWidth, LinesGoOnBlocksRepeatHalvesFillTheirHalf) {
  struct Case {
    uint8_t code;
    uint8_t left;
    uint8_t right;
  };
  const Case cases[] = {
      {196, 196, 196}, {218, 218, 196}, {197, 197, 196}, {214, 214, 196},  // single line on
      {205, 205, 205}, {201, 201, 205}, {206, 206, 205}, {213, 213, 205},  // double line on
      {191, 191, ' '}, {187, 187, ' '}, {179, 179, ' '}, {186, 186, ' '},  // no right arm
      {176, 176, 176}, {178, 178, 178}, {219, 219, 219}, {223, 223, 223},  // shades, blocks
      {220, 220, 220}, {221, 219, ' '}, {222, ' ', 219},                   // ▌ ▐: one half
      {8, 8, 219},     {10, 10, 219},                                      // ◘ ◙ fill the cell
      {'_', '_', '_'},                                                     // the underline
      {'A', 'A', ' '}, {254, 254, ' '}, {0, 0, ' '},
  };
  for (const Case& c : cases) {
    const DoubledCell halves = DoubleWidth(c.code);
    EXPECT_EQ(halves.left, c.left) << int{c.code};
    EXPECT_EQ(halves.right, c.right) << int{c.code};
  }
}

}  // namespace
}  // namespace quarvel::console
