/*
 * Checks PrintPicture, which lays a number's text out in a field described by a picture and writes
 * it to a page of video memory. Format prints over a prepared row and reads the field back, so
 * most tests compare plain strings; the others call the library directly to look at pages,
 * attributes and statuses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/viewreel/screenlib/screen_fixture.h"

namespace quarvel::screenlib {
namespace {

using namespace std::string_literals;

class PictureTest : public ScreenFixture {
 protected:
  static constexpr int kRow = 5;
  static constexpr int kColumn = 10;

  // Formats into a row of 'x' cells and returns what the field's cells show; the cell after
  // the field must stay untouched.
  std::string Format(const std::string& number, const std::string& picture, uint16_t fill = 32) {
    // Forty cells are more than the longest picture of 20, so the cell after the field holds an
    // 'x' beforehand.
    lib_.PrintAt(std::string(40, 'x'), 0, kRow, kColumn, 0x07);
    uint16_t status = 99;
    lib_.PrintPicture(0, kRow, kColumn, 0x1F, fill, number, picture, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Character(kRow, kColumn + static_cast<int>(picture.size())), 'x');
    return Text(kRow, kColumn, static_cast<int>(picture.size()));
  }
};

TEST_F(PictureTest, FormatsEveryCaseOfThePictureLanguage) {
  struct Case {
    const char* number;
    const char* picture;
    const char* field;
  };
  // A number too wide for its picture keeps its low digits behind a '%', as 12345 in "$###" gives
  // "%345". A single '$' yields its place to a digit when needed (1234), while "$$" moves up to
  // the number. The zero before a point needs a place too: .5 fills "##.##" as " 0.50" but
  // overflows ".##".
  const std::vector<Case> cases = {
      {" 5", "##", " 5"},
      {" 12", "##", "12"},
      {" 123", "##", "%3"},
      {"-5", "##", "-5"},
      {"-12", "##", "%2"},
      {" 100", "##", "%0"},
      {" 1234", "#,###", "1,234"},
      {" 1234567", "##,###,###", " 1,234,567"},
      {"-1234", "##,###", "-1,234"},
      {" 123", "#,###", "  123"},
      {" 3.14159", "###.##", "  3.14"},
      {" .5", "##.##", " 0.50"},
      {"-2.5", "##.##", "-2.50"},
      {" 2", "##.##", " 2.00"},
      {" 12.5", "#.#", "%.5"},
      {"-0.75", "#.##", "%.75"},
      {" 1234.5", "#,###.##", "1,234.50"},
      {" 12.", "###", " 12"},
      {" 5", "$###", "$  5"},
      {" 1234", "$###", "1234"},
      {" 12345", "$###", "%345"},
      {" 5", "$$###", "   $5"},
      {"-5", "$$###", "  -$5"},
      {" 5", "+###", "  +5"},
      {"-5", "+###", "  -5"},
      {" 5", "###+", "  5+"},
      {"-5", "###+", "  5-"},
      {" 5", "###-", "  5 "},
      {"-5", "###-", "  5-"},
      {"-2.5", "##.#-", " 2.5-"},
      {" 5", "+##-", " +5 "},
      {"-5", "+##-", " +5-"},
      {" .5", ".##", "%50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.number + "] [" + c.picture + "]");
    EXPECT_EQ(Format(c.number, c.picture), c.field);
  }
}

TEST_F(PictureTest, FractionDigitsEndAtTheFirstOtherCharacter) {
  // The 'E' ends the fraction after the 5 and zeros fill the rest; the exponent does not scale the
  // number.
  EXPECT_EQ(Format(" 1.5E+07", "#.###"), "1.500");
  EXPECT_EQ(Format(" 7", "#.##"), "7.00");
}

TEST_F(PictureTest, FillCharacterTakesTheLeftoverPositions) {
  EXPECT_EQ(Format(" 1234", "######", 42), "**1234");
  // The low byte of the fill is what counts: 0x12A gives 0x2A, the '*'.
  EXPECT_EQ(Format(" 5", "$###", 0x12A), "$**5");
}

TEST_F(PictureTest, TrailingZeroCharacterOfTheNumberIsDropped) {
  EXPECT_EQ(Format(" 1234\0"s, "#,###"), "1,234");
  EXPECT_EQ(Format("-2.5\0"s, "##.##"), "-2.50");
}

TEST_F(PictureTest, FieldGoesToPageRowAndColumnInTheAttribute) {
  uint16_t status = 99;
  // The attribute is cut to its low byte, 0x4E, and the two cells end exactly at column 80 of the
  // last row.
  lib_.PrintPicture(2, 25, 79, 0x14E, 32, " 42", "##", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Text(25, 79, 2, 2), "42");
  EXPECT_EQ(Attribute(25, 79, 2), 0x4E);
  EXPECT_EQ(Attribute(25, 80, 2), 0x4E);
  EXPECT_EQ(Text(25, 79, 2, 0), "  ");
}

TEST_F(PictureTest, OutputStopsAtAZeroCharacterOfTheField) {
  lib_.PrintAt("abc", 0, 1, 1, 0x07);
  uint16_t status = 99;
  // With fill 0 the field's first position is a zero character, so output ends before the 5 is
  // reached, yet the status is 0.
  lib_.PrintPicture(0, 1, 1, 0x70, 0, " 5", "###", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Text(1, 1, 3), "abc");
  EXPECT_EQ(Attribute(1, 1), 0x07);
}

TEST_F(PictureTest, LengthErrorsWriteNothing) {
  struct Case {
    std::string number;
    std::string picture;
    uint16_t status;
  };
  // The number is checked before the picture, so two empty texts give 1. Both limits lie just past
  // 20 characters.
  const std::vector<Case> cases = {
      {"", "##", 1}, {std::string(21, '1'), "##", 1}, {"", "", 1},
      {" 5", "", 2}, {" 5", std::string(21, '#'), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + " / " + c.picture);
    const std::vector<uint8_t> before = Snapshot(kColour);
    uint16_t status = 99;
    lib_.PrintPicture(0, 1, 1, 0x70, 32, c.number, c.picture, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(Snapshot(kColour), before);
  }
}

TEST_F(PictureTest, TwentyCharacterTextsAreAccepted) {
  // The sign position and 19 digits make exactly 20.
  EXPECT_EQ(Format(" " + std::string(19, '9'), std::string(20, '#')), " " + std::string(19, '9'));
}

}  // namespace
}  // namespace quarvel::screenlib
