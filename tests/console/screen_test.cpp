/*
 * Drives a console through its printing, cursor and colour calls and checks the character cells,
 * attributes and cursor that result. The fixture gives each screen test its own scripted console,
 * so tests act through the console reference and read back through the scripted object or the
 * emulated video memory. Rows and columns count from 1 in these checks, while the window scroll
 * takes coordinates from 0. The number tests need no screen: they compare the static text
 * conversion with one shared table, first in the ordinary locale and then in one with a decimal
 * comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/scripted/scripted_console.h"
#include "harness/temp_folder.h"

namespace quarvel::console {
namespace {

class ScreenTest : public ::testing::Test {
 protected:
  // Must stay declared before console_, which is initialised from it and refers to it for the
  // whole test.
  ScriptedConsole scripted_{ScriptedSetup{}};
  Console& console_ = scripted_.console();
};

TEST_F(ScreenTest, StartsBlankIn80ColumnsWithGreyOnBlackAndTheBiosDataSet) {
  EXPECT_EQ(console_.columns(), 80);
  EXPECT_EQ(scripted_.RowText(1), std::string(80, ' '));
  EXPECT_EQ(scripted_.RowText(25), std::string(80, ' '));
  EXPECT_EQ(scripted_.Attribute(13, 40), 0x07);
  EXPECT_EQ(console_.foreground(), 7);
  EXPECT_EQ(console_.background(), 0);
  EXPECT_EQ(scripted_.CursorRow(), 1);
  EXPECT_EQ(scripted_.CursorColumn(), 1);
  EXPECT_TRUE(scripted_.CursorVisible());
  EXPECT_EQ(console_.memory().Read16(kBiosDataSegment, kEquipmentWordOffset), 0x0020);
  EXPECT_EQ(console_.memory().Read16(kBiosDataSegment, kCrtBasePortOffset), 0x3D4);
}

TEST_F(ScreenTest, PrintWritesCellsInTheCurrentColoursAtTheCursor) {
  console_.SetColours(14, 1);
  console_.Locate(3, 5);
  console_.Print("Hi", LineEnd::kNone);
  EXPECT_EQ(scripted_.RowText(3).substr(4, 2), "Hi");
  // An attribute holds the background in the high four bits and the foreground in the low four: 1
  // * 16 + 14 = 0x1E.
  EXPECT_EQ(scripted_.Attribute(3, 5), 0x1E);
  EXPECT_EQ(scripted_.CursorRow(), 3);
  EXPECT_EQ(scripted_.CursorColumn(), 7);
  // Without a second argument Print ends the line, so the cursor goes to column 1 of row 4.
  console_.Print("!");
  EXPECT_EQ(scripted_.Character(3, 7), '!');
  EXPECT_EQ(scripted_.CursorRow(), 4);
  EXPECT_EQ(scripted_.CursorColumn(), 1);
}

TEST_F(ScreenTest, ColoursAreKeptUntilChangedAndBlinkAbove15) {
  struct Case {
    std::optional<int> foreground, background;
    uint8_t attribute;
  };
  // The order matters, since an omitted colour comes from the case before: background 4 keeps
  // foreground 14 (0x4E), then foreground 2 keeps background 4 (0x42). A foreground above 15 gives
  // up 16 and sets the top bit instead: 30 is 14 with blink, so 0x80 + 0x0E = 0x8E, and 23 on 3 is
  // 0x80 + 0x30 + 7 = 0xB7.
  const Case cases[] = {
      {14, 1, 0x1E}, {std::nullopt, 4, 0x4E}, {2, std::nullopt, 0x42},
      {30, 0, 0x8E}, {16 + 7, 3, 0xB7},
  };
  int column = 1;
  for (const Case& c : cases) {
    console_.SetColours(c.foreground, c.background);
    console_.Locate(1, column);
    console_.Print("x", LineEnd::kNone);
    EXPECT_EQ(scripted_.Attribute(1, column), c.attribute) << "column " << column;
    EXPECT_EQ(console_.CellAttribute(1, column), c.attribute);
    ++column;
  }
}

TEST_F(ScreenTest, EveryByteIsAGlyph) {
  // The explicit length keeps the final zero byte, where a plain literal would stop. Carriage
  // return, line feed and bell each fill a cell instead of acting, so five bytes take the cursor
  // to column 6.
  console_.Print(std::string("\r\n\x07\xDB\0", 5), LineEnd::kNone);
  EXPECT_EQ(scripted_.RowText(1).substr(0, 5), std::string("\r\n\x07\xDB\0", 5));
  EXPECT_EQ(scripted_.CursorColumn(), 6);
}

TEST_F(ScreenTest, LongTextWrapsAtTheRightEdge) {
  console_.Print(std::string(80, 'a') + "bcdef", LineEnd::kNone);
  EXPECT_EQ(scripted_.RowText(1), std::string(80, 'a'));
  EXPECT_EQ(scripted_.RowText(2).substr(0, 6), "bcdef ");
  EXPECT_EQ(scripted_.CursorRow(), 2);
  EXPECT_EQ(scripted_.CursorColumn(), 6);
}

TEST_F(ScreenTest, AFullRowFollowedByALineEndMovesDownOnce) {
  // The 80th character leaves its wrap pending and the line end uses it up. Wrapping at once and
  // then ending the line would put the cursor on row 3 and leave an empty row.
  console_.Print(std::string(80, 'a'));
  EXPECT_EQ(scripted_.CursorRow(), 2);
  EXPECT_EQ(scripted_.CursorColumn(), 1);
  console_.Print("b");
  EXPECT_EQ(scripted_.Character(2, 1), 'b');
}

TEST_F(ScreenTest, FillingTheLastCellWithoutALineEndDoesNotScroll) {
  console_.Print("top", LineEnd::kNone);
  console_.Locate(25, 1);
  console_.Print(std::string(80, '='), LineEnd::kNone);
  EXPECT_EQ(scripted_.RowText(1).substr(0, 3), "top");
  EXPECT_EQ(scripted_.RowText(25), std::string(80, '='));
  EXPECT_EQ(scripted_.CursorRow(), 25);
  // While the wrap is pending the cursor stays on the last column, not on a column 81.
  EXPECT_EQ(scripted_.CursorColumn(), 80);
  // The next character wraps, and that scrolls.
  console_.Print("z", LineEnd::kNone);
  EXPECT_EQ(scripted_.RowText(24), std::string(80, '='));
  EXPECT_EQ(scripted_.RowText(25), "z" + std::string(79, ' '));
}

TEST_F(ScreenTest, ALineEndOnTheLastRowScrollsInTheCurrentColours) {
  console_.Print("first");
  console_.Locate(25, 1);
  console_.Print("last", LineEnd::kNone);
  console_.SetColours(7, 1);
  // Even an empty text carries out its line end. The row that scrolls in takes the colours set
  // just before, 7 on 1, hence 0x17 below, although "last" was printed in the old ones.
  console_.Print("");
  EXPECT_EQ(scripted_.RowText(1).substr(0, 5), "     ");
  EXPECT_EQ(scripted_.RowText(24).substr(0, 4), "last");
  EXPECT_EQ(scripted_.RowText(25), std::string(80, ' '));
  EXPECT_EQ(scripted_.Attribute(25, 1), 0x17);
  EXPECT_EQ(scripted_.CursorRow(), 25);
  EXPECT_EQ(scripted_.CursorColumn(), 1);
}

TEST_F(ScreenTest, FortyColumnModeUsesItsOwnLayout) {
  console_.Print("before", LineEnd::kNone);
  console_.SetTextMode(40);
  EXPECT_EQ(console_.columns(), 40);
  EXPECT_EQ(scripted_.RowText(1), std::string(40, ' '));
  // The mode change also homes the cursor: from column 1, 40 characters fill row 1 and the 41st
  // lands at the start of row 2. Going on from the end of "before" would put seven there.
  console_.Print(std::string(41, 'x'), LineEnd::kNone);
  EXPECT_EQ(scripted_.RowText(2).substr(0, 2), "x ");
  // Row 2 starts 80 bytes into video memory.
  EXPECT_EQ(console_.memory().Read8(kColourVideoSegment, 80), 'x');
  // A cell is two bytes, character then attribute, so row 2 starts at 40 * 2 = 80 and its second
  // character is at 82.
  EXPECT_EQ(console_.memory().Read8(kColourVideoSegment, 82), ' ');
  EXPECT_EQ(scripted_.CursorRow(), 2);
  EXPECT_EQ(scripted_.CursorColumn(), 2);
}

TEST_F(ScreenTest, ClearScreenBlanksInTheCurrentColoursAndHomesTheCursor) {
  console_.Print("text");
  console_.SetColours(15, 4);
  console_.Locate(10, 10);
  console_.ClearScreen();
  EXPECT_EQ(scripted_.RowText(1), std::string(80, ' '));
  // White 15 on 4 is 0x4F. The two opposite corners show that the whole screen was recoloured, not
  // just the rows that held text.
  EXPECT_EQ(scripted_.Attribute(1, 1), 0x4F);
  EXPECT_EQ(scripted_.Attribute(25, 80), 0x4F);
  EXPECT_EQ(scripted_.CursorRow(), 1);
  EXPECT_EQ(scripted_.CursorColumn(), 1);
}

TEST_F(ScreenTest, LocateKeepsOmittedValuesAndStaysOnTheScreen) {
  console_.Locate(5, 9, false);
  // The omitted row stays 5, and the omitted third value leaves the cursor hidden.
  console_.Locate(std::nullopt, 20);
  EXPECT_EQ(scripted_.CursorRow(), 5);
  EXPECT_EQ(scripted_.CursorColumn(), 20);
  EXPECT_FALSE(scripted_.CursorVisible());
  console_.Locate(7);
  EXPECT_EQ(scripted_.CursorRow(), 7);
  EXPECT_EQ(scripted_.CursorColumn(), 20);
  console_.Locate(std::nullopt, std::nullopt, true);
  EXPECT_TRUE(scripted_.CursorVisible());
  // Values off the screen are clamped to the nearest edge: row 99 becomes 25 and column 0 becomes
  // 1.
  console_.Locate(99, 0);
  EXPECT_EQ(scripted_.CursorRow(), 25);
  EXPECT_EQ(scripted_.CursorColumn(), 1);
}

TEST_F(ScreenTest, NumbersPrintWithSignOrSpaceAndATrailingSpace) {
  console_.PrintNumber(5, LineEnd::kNone);
  console_.PrintNumber(-12, LineEnd::kNone);
  console_.PrintSpaces(2);
  console_.PrintNumber(0.5);
  // The pieces are " 5 ", "-12 ", two spaces and " .5 ", 13 characters in all; the 14th is a cell
  // not yet written.
  EXPECT_EQ(scripted_.RowText(1).substr(0, 14), " 5 -12    .5  ");
  EXPECT_EQ(scripted_.CursorRow(), 2);
}

// Texts have up to seven significant digits, no zero before the point and a space in place of a
// plus sign. 9999999.4 rounds to seven digits and stays plain, while 1e7 needs eight and takes an
// exponent. The trailing space belongs to PrintNumber, not to these texts.
constexpr std::pair<double, const char*> kNumberTexts[] = {
    {5, " 5"},
    {-5, "-5"},
    {0, " 0"},
    {-0.0, " 0"},
    {0.5, " .5"},
    {-0.75, "-.75"},
    {100, " 100"},
    {3.5, " 3.5"},
    {-1234.5, "-1234.5"},
    {2.0 / 3.0, " .6666667"},
    {0.1 + 0.2, " .3"},
    {1234567, " 1234567"},
    {9999999.4, " 9999999"},
    {12345678, " 1.234568E+07"},
    {1e7, " 1E+07"},
    {0.001, " .001"},
    {0.0001234, " .0001234"},
    {1e-8, " 1E-08"},
    {-2.5e-9, "-2.5E-09"},
    {33.33333333, " 33.33333"},
};

TEST(NumberTextTest, FollowsBasicForms) {
  for (const auto& [value, text] : kNumberTexts) {
    EXPECT_EQ(Console::NumberText(value), text) << value;
  }
}

// The terminal takes the user's locale for its characters; one whose decimal point is a comma
// must not reach the numbers BASIC prints.
TEST(NumberTextTest, IsTheSameWhereTheLocaleWritesADecimalComma) {
  const TempFolder locales;
  const std::string made =
      "localedef -i de_DE -f UTF-8 " + (locales.path() / "de_DE.UTF-8").string();
  ASSERT_EQ(std::system(made.c_str()), 0) << "needs Debian's locales package";
  // glibc searches LOCPATH when a locale is loaded, so it has to be set before setlocale.
  setenv("LOCPATH", locales.path().c_str(), 1);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  // Without a comma really in force, the loop below would pass and prove nothing.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  for (const auto& [value, text] : kNumberTexts) {
    EXPECT_EQ(Console::NumberText(value), text) << value;
  }
  // The locale and the environment belong to the whole process, so they are put back for the tests
  // that run after this one.
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
}

TEST_F(ScreenTest, WindowScrollMovesTheWindowUpAndBlanksItsBottom) {
  for (int row = 1; row <= 5; ++row) {
    console_.Locate(row, 1);
    console_.Print(std::string(10, static_cast<char>('0' + row)), LineEnd::kNone);
  }
  // Moves up by 2 within rows 0 to 4 and columns 2 to 5, which are rows 1 to 5 and columns 3 to 6
  // in the checks. Row 1 thus takes "3333" from row 3 in its middle, and the last two rows are
  // blanked there with 0x70. Column 7 lies just outside and keeps its attribute.
  console_.ScrollWindowUp(2, 0x70, 0, 2, 4, 5);
  EXPECT_EQ(scripted_.RowText(1).substr(0, 10), "1133331111");
  EXPECT_EQ(scripted_.RowText(3).substr(0, 10), "3355553333");
  EXPECT_EQ(scripted_.RowText(4).substr(0, 10), "44    4444");
  EXPECT_EQ(scripted_.RowText(5).substr(0, 10), "55    5555");
  EXPECT_EQ(scripted_.Attribute(5, 3), 0x70);
  EXPECT_EQ(scripted_.Attribute(5, 7), 0x07);
}

}  // namespace
}  // namespace quarvel::console
