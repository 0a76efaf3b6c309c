/*
 * Feeds short font listings from memory to ReadUnifontHex and checks which PC codes end up with
 * which rows of pixels. The parser tests need no font on the machine; the last test instead walks
 * the whole table that PcFont supplies. A third part asks for a font file that does not exist and
 * looks at the text of the error. Glyph{} with all rows zero stands for a blank throughout.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "console/console.h"
#include "console/pixels/unifont_hex.h"

namespace quarvel::console {
namespace {

TEST(ReadUnifontHexTest, PlacesGlyphsAtTheirPcCodes) {
  // The 32 digits are 16 rows of two digits, top row first. In the line for 0041 the fifth pair is
  // 18 and the tenth is 7E, hence rows 4 and 9 below.
  std::istringstream hex(
      "0041:0000000018242442427E424242420000\n"    // A
      "2588:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\r\n"  // full block, code 219, CR LF line
      "263A:00007E81A58181BD9981817E00000000\n"    // smiling face, code 1
      "0020:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n");  // a space that is lit, shared by 0 and 255
  const Font font = ReadUnifontHex(hex);
  EXPECT_EQ(font.glyphs['A'][4], 0x18);
  EXPECT_EQ(font.glyphs['A'][9], 0x7E);
  for (uint8_t row : font.glyphs[219]) EXPECT_EQ(row, 0xFF);
  EXPECT_EQ(font.glyphs[1][2], 0x7E);
  // One source line, 0020, has to land at three codes, so lighting it makes a missed copy visible.
  for (int code : {0, 32, 255}) EXPECT_EQ(font.glyphs[code][0], 0xFF) << code;
  // A code with no line in the input keeps its blank glyph.
  EXPECT_EQ(font.glyphs['B'], Glyph{});
}

TEST(ReadUnifontHexTest, SkipsLinesThatAreNotNarrowGlyphs) {
  // The good line for E comes last on purpose: it shows that a bad line is passed over and does
  // not end the reading.
  std::istringstream hex("0041:" + std::string(64, 'F') +
                         "\n"                                       // 16 x 16
                         "0042:0000000018242442427E4242424200\n"    // too short
                         "0043:0000000018242442427E42424242ZZ00\n"  // not hex
                         "zz44:0000000018242442427E424242420000\n"  // no code point
                         "# a comment\n"
                         "0045:0000000018242442427E424242420000\n");
  const Font font = ReadUnifontHex(hex);
  for (char code : {'A', 'B', 'C', 'D'}) EXPECT_EQ(font.glyphs[code], Glyph{}) << code;
  EXPECT_EQ(font.glyphs['E'][4], 0x18);
}

TEST(LoadUnifontTest, MissingFontNamesThePackage) {
  try {
    LoadUnifont("/nonexistent/unifont.hex");
    // Reached when nothing was thrown; without it the test would pass silently in that case.
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_NE(error.message.find("/nonexistent/unifont.hex"), std::string::npos);
    EXPECT_NE(error.message.find("package unifont"), std::string::npos);
    // The message has to stay on a single line.
    EXPECT_EQ(error.message.find('\n'), std::string::npos);
  }
}

TEST(PcFontTest, HasEveryPcCharacter) {
  const Font& font = PcFont();
  for (int code = 0; code < 256; ++code) {
    // The comparison works both ways: a blank at another code fails, and so does a lit pixel at
    // one of these three.
    const bool blank = code == 0 || code == ' ' || code == 255;
    EXPECT_EQ(font.glyphs[code] == Glyph{}, blank) << "code " << code;
  }
  for (uint8_t row : font.glyphs[219]) EXPECT_EQ(row, 0xFF);
  // The single vertical line of the box characters runs through every row.
  for (uint8_t row : font.glyphs[179]) EXPECT_NE(row, 0);
}

}  // namespace
}  // namespace quarvel::console
