/*
 * Checks the way from a PC attribute byte to terminal colours: StyleFor splits it for a colour
 * depth, NearestXterm256 picks the index on 256 colours, and SelectGraphicRendition writes the
 * style as one escape sequence.
 */
#include "console/terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace quarvel::console {
namespace {

TEST(Palette, PcColoursTakeTheirAnsiPlaces) {
  struct Case {
    int pc;
    int ansi;
  };
  // PC order is blue-green-red, ANSI order red-green-blue.
  const Case cases[] = {{0, 0}, {1, 4}, {2, 2}, {3, 6}, {4, 1}, {5, 5}, {6, 3}, {7, 7}};
  for (const Case& c : cases) {
    // The same colour goes in both halves of the byte: PC blue, 1, gives 0x11 and must come out as
    // 4 twice. Staying below 8 keeps the top bit, blink, clear.
    const auto attribute = static_cast<uint8_t>(c.pc << 4 | c.pc);
    const TerminalStyle eight = StyleFor(attribute, ColourDepth::k8);
    EXPECT_EQ(eight.foreground, c.ansi) << c.pc;
    EXPECT_EQ(eight.background, c.ansi) << c.pc;
    EXPECT_EQ(StyleFor(static_cast<uint8_t>(c.pc + 8), ColourDepth::k16).foreground, c.ansi + 8);
  }
}

TEST(Palette, BrightColoursOnEightColoursAreBold) {
  // Yellow is 14, or 6 + 8: the 6 becomes ANSI 3, and the 8 has no place among eight colours, so
  // it turns into bold.
  const TerminalStyle yellow = StyleFor(0x0E, ColourDepth::k8);
  EXPECT_EQ(yellow.foreground, 3);
  EXPECT_TRUE(yellow.bold);
  EXPECT_FALSE(StyleFor(0x0E, ColourDepth::k16).bold);
  EXPECT_FALSE(StyleFor(0x06, ColourDepth::k8).bold);
}

TEST(Palette, NearestXtermColoursOfTheCgaPalette) {
  struct Case {
    int pc;
    int index;
  };
  // 0xAA lies nearest the cube level 175, 0x55 nearest 95; greys go to the grey ramp.
  const Case cases[] = {{0, 16},  {1, 19},  {2, 34}, {4, 124},  {6, 130},
                        {7, 248}, {8, 240}, {9, 63}, {14, 227}, {15, 231}};
  for (const Case& c : cases) EXPECT_EQ(NearestXterm256(c.pc), c.index) << c.pc;
}

TEST(Palette, BlinkAndColoursAsEscapes) {
  EXPECT_EQ(SelectGraphicRendition(StyleFor(0x8E, ColourDepth::k256), ColourDepth::k256),
            "\x1b[0;5;38;5;227;48;5;16m");
  EXPECT_EQ(SelectGraphicRendition(StyleFor(0x1C, ColourDepth::k16), ColourDepth::k16),
            "\x1b[0;91;44m");
  EXPECT_EQ(SelectGraphicRendition(StyleFor(0x70, ColourDepth::kNone), ColourDepth::kNone),
            "\x1b[0;7m");
}

}  // namespace
}  // namespace quarvel::console
