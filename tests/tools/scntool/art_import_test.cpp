// Art read into screens: each escape sequence, SAUCE case, text encoding and format rule.
#include "tools/scntool/art/art_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/scntool/art_test_support.h"
#include "tools/scntool/art/screen_file.h"

namespace quarvel::scntool {
namespace {

using console::ScreenImage;

// Rows and columns count from 1. The character is a code page 437 code, the attribute the PC's
// colour byte: foreground in bits 0 to 3, background in 4 to 6, blink in bit 7.
struct ExpectedCell {
  int row;
  int column;
  uint8_t character;
  uint8_t attribute;
};

// Cells not listed go unchecked, so a place that must stay blank has to be listed. Art with a NUL
// needs a string built with its length.
struct AnsiCase {
  const char* name;
  std::string art;
  std::vector<ExpectedCell> cells;
};

ImportedArt Imported(std::string_view art, std::string_view extension = ".ans") {
  return ImportArt(Bytes(art), {.extension = extension});
}

// at(0) throws if the import gave no screen, so the test fails instead of reading an empty vector.
// The page is copied out because the ImportedArt dies with the statement.
ScreenImage FirstPage(std::string_view art, std::string_view extension = ".ans") {
  return Imported(art, extension).screens.at(0);
}

void ExpectCells(const ScreenImage& screen, const std::vector<ExpectedCell>& cells) {
  for (const ExpectedCell& expected : cells) {
    const console::Cell cell = screen.CellAt(expected.row, expected.column);
    EXPECT_EQ(cell.character, expected.character)
        << "character at " << expected.row << "," << expected.column;
    EXPECT_EQ(cell.attribute, expected.attribute)
        << "attribute at " << expected.row << "," << expected.column;
  }
}

std::string Repeated(char c, int count) { return std::string(static_cast<size_t>(count), c); }

class AnsiSequences : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiSequences, GiveTheirCells) {
  SCOPED_TRACE(GetParam().name);
  ExpectCells(FirstPage(GetParam().art), GetParam().cells);
}

// ANSI numbers red 1, yellow 3 and blue 4 where the PC has 4, 6 and 1, so 31 gives 0x04, 33 gives
// 0x06 and 34 gives 0x01. Bold adds 0x08, the background sits four bits up and blink adds 0x80:
// 5;1;33;41 is 0x80 + 0x40 + 0x08 + 0x06 = 0xCE. Reverse swaps the colours but keeps the
// brightness in front: bright blue on brown, 0x69, becomes 0x1E.
INSTANTIATE_TEST_SUITE_P(
    Table, AnsiSequences,
    ::testing::Values(
        AnsiCase{"plain text", "AB", {{1, 1, 'A', 0x07}, {1, 2, 'B', 0x07}, {1, 3, ' ', 0x07}}},
        AnsiCase{"foreground in ANSI order",
                 "\x1b[31mR\x1b[34mB\x1b[33mY",
                 {{1, 1, 'R', 0x04}, {1, 2, 'B', 0x01}, {1, 3, 'Y', 0x06}}},
        AnsiCase{"bold is the bright foreground",
                 "\x1b[1;34mB\x1b[22mb",
                 {{1, 1, 'B', 0x09}, {1, 2, 'b', 0x01}}},
        AnsiCase{"background", "\x1b[42;30mG", {{1, 1, 'G', 0x20}}},
        AnsiCase{
            "blink is bit 7", "\x1b[5;1;33;41mX\x1b[25mY", {{1, 1, 'X', 0xCE}, {1, 2, 'Y', 0x4E}}},
        AnsiCase{"reset, also without a number",
                 "\x1b[1;31mA\x1b[0mB\x1b[32mC\x1b[mD",
                 {{1, 1, 'A', 0x0C}, {1, 2, 'B', 0x07}, {1, 3, 'C', 0x02}, {1, 4, 'D', 0x07}}},
        AnsiCase{"reverse keeps brightness in front", "\x1b[1;7;34;43mR", {{1, 1, 'R', 0x1E}}},
        AnsiCase{"larger palettes' numbers are skipped",
                 "\x1b[38;5;1mX\x1b[48;2;5;5;5;31mY",
                 {{1, 1, 'X', 0x07}, {1, 2, 'Y', 0x04}}},
        AnsiCase{"cursor down and forward", "\x1b[3B\x1b[5CX", {{4, 6, 'X', 0x07}}},
        AnsiCase{"cursor back", "ABC\x1b[2DX", {{1, 1, 'A', 0x07}, {1, 2, 'X', 0x07}}},
        AnsiCase{"cursor up stops at the top",
                 "\r\n\r\nA\x1b[9AB",
                 {{3, 1, 'A', 0x07}, {1, 2, 'B', 0x07}}},
        AnsiCase{"cursor forward stops at the right edge", "\x1b[200CX", {{1, 80, 'X', 0x07}}},
        AnsiCase{"cursor position, both finals",
                 "\x1b[10;20HX\x1b[2;3fY\x1b[HZ",
                 {{10, 20, 'X', 0x07}, {2, 3, 'Y', 0x07}, {1, 1, 'Z', 0x07}}},
        AnsiCase{"cursor position clamped to the row", "\x1b[5;100HX", {{5, 80, 'X', 0x07}}},
        AnsiCase{
            "save and restore", "\x1b[5;5H\x1b[sAB\x1b[uC", {{5, 5, 'C', 0x07}, {5, 6, 'B', 0x07}}},
        AnsiCase{"erase display in the current colours, cursor home",
                 "\x1b[5;5HZ\x1b[44m\x1b[2JA",
                 {{1, 1, 'A', 0x17}, {5, 5, ' ', 0x17}, {25, 80, ' ', 0x17}}},
        AnsiCase{"erase display from the cursor",
                 "AB\r\nCD\x1b[1;2H\x1b[41m\x1b[J",
                 {{1, 1, 'A', 0x07}, {1, 2, ' ', 0x47}, {2, 1, ' ', 0x47}, {25, 1, ' ', 0x47}}},
        AnsiCase{"erase display up to the cursor",
                 "AB\r\nCDE\x1b[2;2H\x1b[1J",
                 {{1, 1, ' ', 0x07}, {2, 2, ' ', 0x07}, {2, 3, 'E', 0x07}}},
        AnsiCase{"erase display from the cursor, then rows drawn below",
                 "AB\r\nCD\r\nEF\x1b[1;2H\x1b[41m\x1b[J\x1b[0m\x1b[3;2HX",
                 {{2, 1, ' ', 0x47}, {3, 1, ' ', 0x47}, {3, 2, 'X', 0x07}, {3, 3, ' ', 0x47}}},
        AnsiCase{"erase display up to the cursor, twice, in two colours",
                 "AB\r\nCD\r\nEF\x1b[3;1H\x1b[44m\x1b[1J\x1b[42m\x1b[2;1H\x1b[1J",
                 {{1, 1, ' ', 0x27},
                  {2, 1, ' ', 0x27},
                  {2, 2, ' ', 0x17},
                  {3, 1, ' ', 0x17},
                  {3, 2, 'F', 0x07}}},
        AnsiCase{"a row drawn on after an erase above keeps the rest erased",
                 "ABC\r\n\x1b[41m\x1b[1J\x1b[0m\x1b[1;2HX",
                 {{1, 1, ' ', 0x47}, {1, 2, 'X', 0x07}, {1, 3, ' ', 0x47}}},
        AnsiCase{"erase line from the cursor",
                 "ABCDE\x1b[3D\x1b[K",
                 {{1, 2, 'B', 0x07}, {1, 3, ' ', 0x07}, {1, 5, ' ', 0x07}}},
        AnsiCase{"erase line up to the cursor and whole",
                 "ABCDE\x1b[3D\x1b[1K\r\nXY\x1b[2K",
                 {{1, 3, ' ', 0x07}, {1, 4, 'D', 0x07}, {2, 1, ' ', 0x07}}},
        AnsiCase{"carriage return", "ABC\rX", {{1, 1, 'X', 0x07}, {1, 2, 'B', 0x07}}},
        AnsiCase{"a lone line feed starts a new line", "A\nB", {{2, 1, 'B', 0x07}}},
        AnsiCase{"tab to the next eighth column in spaces",
                 "\x1b[44mA\tB",
                 {{1, 2, ' ', 0x17}, {1, 8, ' ', 0x17}, {1, 9, 'B', 0x17}}},
        AnsiCase{
            "a full line wraps", Repeated('x', 80) + "Y", {{1, 80, 'x', 0x07}, {2, 1, 'Y', 0x07}}},
        AnsiCase{"a full line and CR LF leave an empty line",
                 Repeated('x', 80) + "\r\nY",
                 {{2, 1, ' ', 0x07}, {3, 1, 'Y', 0x07}}},
        AnsiCase{"cursor forward after a full line moves along the next line",
                 Repeated('x', 80) + "\x1b[3CY",
                 {{1, 80, 'x', 0x07}, {2, 1, ' ', 0x07}, {2, 4, 'Y', 0x07}}},
        AnsiCase{"a tab into the last column ends the line",
                 Repeated('x', 78) + "\tY",
                 {{1, 79, ' ', 0x07}, {1, 80, ' ', 0x07}, {2, 1, 'Y', 0x07}}},
        AnsiCase{"a full last row leaves the art 25 rows tall",
                 "\x1b[25;1H" + Repeated('z', 80),
                 {{25, 80, 'z', 0x07}}},
        AnsiCase{"NUL is a cell of code 0, blank on the PC",
                 std::string("A\0B", 3),
                 {{1, 1, 'A', 0x07}, {1, 2, 0, 0x07}, {1, 3, 'B', 0x07}}},
        AnsiCase{"ESC [ ? 33 h and l switch iCE colours on and off",
                 "\x1b[5;44mA\x1b[?33hB\x1b[?33lC",
                 {{1, 1, 'A', 0x97}, {1, 2, 'B', 0x17}, {1, 3, 'C', 0x97}}},
        AnsiCase{"end of file byte",
                 "A\x1a"
                 "B",
                 {{1, 2, ' ', 0x07}}},
        AnsiCase{"unknown and private sequences skipped",
                 "\x1b[?7hA\x1b[2tB\x1b[1 qC\x1b"
                 "cD",
                 {{1, 1, 'A', 0x07}, {1, 2, 'B', 0x07}, {1, 3, 'C', 0x07}, {1, 4, 'D', 0x07}}},
        AnsiCase{"a sequence cut by a line end", "\x1b[3\nA", {{2, 1, 'A', 0x07}}},
        AnsiCase{"code page 437 bytes as they are",
                 "\xc4\xdb\x01 smiles",
                 {{1, 1, 0xC4, 0x07}, {1, 2, 0xDB, 0x07}, {1, 3, 0x01, 0x07}}}),
    [](const ::testing::TestParamInfo<AnsiCase>& param) {
      // GoogleTest does not take spaces or commas in these names, so the index stands in for the
      // case's name. It follows table order from 0: a case added in the middle renumbers those
      // after it.
      return "case" + std::to_string(param.index);
    });

// The record's width sets where lines wrap while the screen stays 80 wide: 40 letters fill row 1,
// column 41 stays blank and the b opens row 2.
TEST(SauceRecord, NarrowArtWrapsAtItsWidth) {
  const ImportedArt art = Imported(Repeated('a', 40) + "b" + HandMadeSauce({.width = 40}));
  ExpectCells(art.screens[0], {{1, 40, 'a', 0x07}, {1, 41, ' ', 0x07}, {2, 1, 'b', 0x07}});
  ASSERT_EQ(art.notes.size(), 1u);
  EXPECT_NE(art.notes[0].find("wrap at column 40"), std::string::npos) << art.notes[0];
}

TEST(SauceRecord, WideArtIsRefused) {
  try {
    // FAIL returns without throwing, so the catch below sees just the importer's error; an
    // exception of another type also fails the test.
    Imported("x" + HandMadeSauce({.width = 160}));
    FAIL() << "160 columns were taken";
  } catch (const ArtError& error) {
    EXPECT_NE(std::string(error.what()).find("160 columns"), std::string::npos) << error.what();
  }
}

// The sequence alone gives 0x80 for blink, 0x10 for blue behind and 0x07 in front, 0x97. Under iCE
// colours that top bit means a bright background, so it is dropped, leaving 0x17, and a note
// counts the cells.
TEST(SauceRecord, IceColoursGiveTheDarkBackgroundWithoutBlinking) {
  const std::string art = "\x1b[5;44mX";
  ExpectCells(FirstPage(art), {{1, 1, 'X', 0x97}});
  for (const std::string& ice : {art + HandMadeSauce({.flags = 1}), "\x1b[?33h" + art}) {
    const ImportedArt read = Imported(ice);
    ExpectCells(read.screens[0], {{1, 1, 'X', 0x17}});
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0],
              "1 cells ask for a bright background (iCE colours); a screen's bit 7 blinks, so "
              "they show its dark colour");
  }
}

// Binary text is bare character and attribute pairs without line ends, so its row width comes from
// the record; so does the format, as .xyz names none.
TEST(SauceRecord, BinaryTextWithCommentsAndIce) {
  // 40 cells a row (file type 20); the comment block is not art.
  std::string cells;
  // 41 cells are a full row of 40 and one over, hence the height of 2. The iCE flag takes 0x9E
  // down to 0x1E.
  for (int i = 0; i < 41; ++i) cells += std::string("Q") + static_cast<char>(0x9E);
  // The end-of-file byte, the comment block, the record.
  const std::string comment =
      "\x1a"
      "COMNT" +
      std::string(64, 'c');
  // The end-of-file byte already stands before the comment block, so substr(1) drops the first
  // byte of the helper's record.
  const ImportedArt art = Imported(
      cells + comment +
          HandMadeSauce({.data_type = 5, .file_type = 20, .comments = 1, .flags = 1}).substr(1),
      ".xyz");
  EXPECT_EQ(art.format, ArtFormat::kBin);
  EXPECT_EQ(art.height, 2);
  // The blank at row 2, column 2 is what proves the comment block was left out. Its 70 bytes would
  // be 35 more cells, and 41 + 35 = 76 still fit in two rows, so the height alone would not tell.
  ExpectCells(art.screens[0],
              {{1, 40, 'Q', 0x1E}, {1, 41, ' ', 0x07}, {2, 1, 'Q', 0x1E}, {2, 2, ' ', 0x07}});
}

TEST(SauceRecord, NamesTheFormatAndRefusesWhatIsNotCharacterArt) {
  // The record outranks the extension: .bin alone would make these bytes cells, but file type 0
  // makes them text.
  EXPECT_EQ(Imported("\xe2\x94\x80" + HandMadeSauce({.file_type = 0}), ".bin").format,
            ArtFormat::kText);
  EXPECT_THROW(Imported("xx" + HandMadeSauce({.data_type = 7})), ArtError);
  EXPECT_THROW(Imported("xx" + HandMadeSauce({.file_type = 3})), ArtError);
}

// The byte order mark EF BB BF takes no cell, so the first glyph stands in column 1. Each later
// sequence becomes one cell, whether it has three bytes or, like é, two.
TEST(PlainText, Utf8BecomesCodePage437) {
  const ScreenImage screen =
      FirstPage("\xef\xbb\xbf\xe2\x94\x80\xe2\x94\x82\xe2\x98\xba\r\n\xc3\xa9", ".txt");
  ExpectCells(screen,
              {{1, 1, 0xC4, 0x07}, {1, 2, 0xB3, 0x07}, {1, 3, 0x01, 0x07}, {2, 1, 0x82, 0x07}});
}

// Control or glyph has to be settled before conversion; afterwards ♪ and a carriage return would
// both be 13. Among the real controls, the tab carries B to column 9 and 0x1A ends the art, so C
// is not drawn. C has its own literal because \x1aC would be read as one longer escape.
TEST(PlainText, Utf8GlyphsWithTheCodesOfControlsAreGlyphs) {
  // → is 26, ♪ 13, ◙ 10, ○ 9, ← 27; the real controls still act.
  const ScreenImage screen = FirstPage(
      "\xe2\x86\x92\xe2\x99\xaa\xe2\x97\x99\xe2\x97\x8b\xe2\x86\x90\r\n\tB\x1a"
      "C",
      ".txt");
  ExpectCells(screen, {{1, 1, 26, 0x07},
                       {1, 2, 13, 0x07},
                       {1, 3, 10, 0x07},
                       {1, 4, 9, 0x07},
                       {1, 5, 27, 0x07},
                       {2, 9, 'B', 0x07},
                       {2, 10, ' ', 0x07}});
}

// ANSI art differs: in the table above, 80 cells and CR LF leave an empty row and put Y on row 3.
// In plain text the line end belongs to the row just filled, so Y is on row 2. With no line end a
// full row still wraps, which puts W on row 4.
TEST(PlainText, AFullLineAndItsLineEndAreOneRow) {
  ExpectCells(FirstPage(Repeated('x', 80) + "\r\nY\n" + Repeated('z', 80) + "W", ".txt"),
              {{1, 80, 'x', 0x07}, {2, 1, 'Y', 0x07}, {3, 80, 'z', 0x07}, {4, 1, 'W', 0x07}});
}

// In UTF-8, 0xC4 needs a byte from 0x80 to 0xBF after it; a second 0xC4 breaks that, so the bytes
// stay code page 437. The lone 0x1B starts no sequence and is kept as a glyph.
TEST(PlainText, CodePage437StaysWhenTheFileIsNotUtf8) {
  ExpectCells(FirstPage("\xc4\xc4\xb3\x1b", ".txt"),
              {{1, 1, 0xC4, 0x07}, {1, 3, 0xB3, 0x07}, {1, 4, 0x1B, 0x07}});
}

TEST(PlainText, Utf8WithoutACodePage437FormNamesTheCharacter) {
  try {
    FirstPage("ok\nA\xe2\x82\xac", ".txt");
    FAIL() << "the euro sign was taken";
  } catch (const ArtError& error) {
    EXPECT_NE(std::string(error.what()).find("line 2, column 2: U+20AC"), std::string::npos)
        << error.what();
  }
}

// Art saved by today's terminal tools: escape sequences around UTF-8 glyphs.
const std::string kUtf8Ansi = "\x1b[1;33m\xe2\x96\x88\xe2\x86\x92\x1b[0m\xe2\x94\x80";

// With no record and no given format, the importer goes by the bytes and says so in a note. Bold
// yellow is 6 + 8 = 0x0E until ESC[0m brings back 0x07.
TEST(Utf8Ansi, WithoutASauceRecordIsReadAsUtf8AndSaysSo) {
  const ImportedArt art = Imported(kUtf8Ansi);
  EXPECT_EQ(art.format, ArtFormat::kAnsi);
  // █ 219 in yellow; → is 26 but a glyph, not the end of the file; ─ 196.
  ExpectCells(art.screens[0], {{1, 1, 219, 0x0E}, {1, 2, 26, 0x0E}, {1, 3, 196, 0x07}});
  ASSERT_EQ(art.notes.size(), 1u);
  EXPECT_EQ(art.notes[0], "read as UTF-8 (it has no SAUCE record) and put into code page 437");
}

// A record or a format from the caller settles the encoding, even for valid UTF-8: the first
// glyph's bytes E2 96 88 become three cells, and no note is given.
TEST(Utf8Ansi, WithASauceRecordOrAGivenFormatItsBytesAreCodePage437) {
  const ImportedArt sauced = Imported(kUtf8Ansi + HandMadeSauce({}));
  ExpectCells(sauced.screens[0], {{1, 1, 0xE2, 0x0E}, {1, 2, 0x96, 0x0E}, {1, 3, 0x88, 0x0E}});
  EXPECT_TRUE(sauced.notes.empty());
  const ImportedArt forced =
      ImportArt(Bytes(kUtf8Ansi), {.extension = ".ans", .format = ArtFormat::kAnsi});
  EXPECT_EQ(forced.screens[0].CellAt(1, 1).character, 0xE2);
  EXPECT_TRUE(forced.notes.empty());
}

TEST(Utf8Ansi, ACharacterCodePage437LacksIsNamed) {
  try {
    Imported("\x1b[31mok\r\n\x1b[32mA\xe2\x82\xac");
    FAIL() << "the euro sign was taken";
  } catch (const ArtError& error) {
    EXPECT_NE(std::string(error.what()).find("U+20AC"), std::string::npos) << error.what();
  }
}

// An XBin file: the header, then the cells as given.
std::string Xbin(int width, int height, uint8_t flags, std::string_view after_header,
                 uint8_t font_height = 16) {
  // The header comes to 11 bytes, its two sizes stored low byte first. The cells are not checked
  // against those sizes, which lets tests build files that are cut short.
  std::string file = "XBIN\x1a";
  for (int word : {width, height}) {
    file += static_cast<char>(word & 0xFF);
    file += static_cast<char>(word >> 8);
  }
  file += static_cast<char>(font_height);
  // As the tests use them, 0x01 announces a palette, 0x02 a font, 0x04 compressed cells and 0x08
  // iCE colours.
  file += static_cast<char>(flags);
  return file + std::string(after_header);
}

TEST(XbinArt, RawCellsInRowsOfItsWidth) {
  // Two cells make a row, so C opens row 2. 0x9F keeps bit 7 because the iCE flag is off. The
  // literals are split since a hex escape swallows hex digits after it, as \x1e would swallow B.
  const ImportedArt art = Imported(Xbin(2, 2, 0,
                                        "A\x1e"
                                        "B\x4f"
                                        "C\x07"
                                        "D\x9f"),
                                   ".xb");
  EXPECT_EQ(art.format, ArtFormat::kXbin);
  EXPECT_EQ(art.height, 2);
  ExpectCells(art.screens[0], {{1, 1, 'A', 0x1E},
                               {1, 2, 'B', 0x4F},
                               {1, 3, ' ', 0x07},
                               {2, 1, 'C', 0x07},
                               {2, 2, 'D', 0x9F}});
}

TEST(XbinArt, CompressedRunsOfEachKind) {
  // Uncompressed 2 cells, character kept for 3, attribute kept for 2, both kept for 4; with
  // iCE colours (non-blink flag) the blink bit asks for a bright background.
  const std::string runs = std::string(
                               "\x01"
                               "A\x1e"
                               "B\x2f") +
                           "\x42"
                           "C\x01\x02\x83" +
                           "\x81\x9c"
                           "DE" +
                           "\xc3"
                           "F\x70";
  const ImportedArt art = Imported(Xbin(11, 1, 0x04 | 0x08, runs), ".xyz");
  ExpectCells(art.screens[0], {{1, 1, 'A', 0x1E},
                               {1, 2, 'B', 0x2F},
                               {1, 3, 'C', 0x01},
                               {1, 4, 'C', 0x02},
                               {1, 5, 'C', 0x03},
                               {1, 6, 'D', 0x1C},
                               {1, 7, 'E', 0x1C},
                               {1, 8, 'F', 0x70},
                               {1, 11, 'F', 0x70},
                               {1, 12, ' ', 0x07}});
  ASSERT_EQ(art.notes.size(), 1u);
  // The three are the C with 0x83 and the D and E with 0x9C, shown as 0x03 and 0x1C.
  EXPECT_NE(art.notes[0].find("3 cells ask for a bright background"), std::string::npos);
}

TEST(XbinArt, WhatAScreenCannotShowIsRefusedByExactLine) {
  struct Case {
    std::string file;
    std::string message;
  };
  // The 81-column file has no cells, yet its width is reported, so that check has to come before
  // the cells are counted. A 2 x 2 file needs 4 x 2 = 8 bytes and gets 2; in the compressed one,
  // 0x02 announces 3 cells and one follows.
  const std::vector<Case> cases = {
      {Xbin(1, 1, 0x02, std::string(16 * 256, '\xff') + "A\x07"),
       "it brings its own font (XBin); a screen shows the PC's 8 x 16 font"},
      {Xbin(1, 1, 0x01, std::string(48, '\x3f') + "A\x07"),
       "it brings its own palette (XBin); a screen shows the PC's sixteen colours"},
      {Xbin(1, 1, 0, "A\x07", 8),
       "it is drawn for a font 8 pixels high (XBin); a screen shows the PC's 8 x 16 font"},
      {Xbin(81, 1, 0, ""), "it is drawn 81 columns wide (XBin); a screen holds 80"},
      {Xbin(2, 2, 0, "A\x07"), "the XBin's cells are cut short: 2 of 8 bytes"},
      {Xbin(2, 2, 0x04,
            "\x02"
            "A\x07"),
       "the XBin's compressed cells are cut short"},
  };
  for (const Case& c : cases) {
    try {
      Imported(c.file, ".xb");
      // ADD_FAILURE lets the loop go on; FAIL would leave the test and skip the remaining cases.
      ADD_FAILURE() << "taken: " << c.message;
    } catch (const ArtError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(OtherFormats, AreRefusedByName) {
  struct Case {
    std::string content;
    std::string extension;
    std::string message;
  };
  // Formats are recognised by their first bytes under .xyz, by the extension when the content is
  // just "hi", and by the record's file type even under .ans. The strings given a length contain
  // NULs.
  const std::vector<Case> cases = {
      {std::string("\x01\x00\x00", 3), ".adf", "is an ADF file; not supported"},
      {std::string("\x04"
                   "1.4\x00\x00",
                   6),
       ".xyz", "is an IDF file; not supported"},
      {"hi", ".idf", "is an IDF file; not supported"},
      {"\x18TUNDRA24\x01", ".xyz", "is a Tundra file; not supported"},
      {"xx" + HandMadeSauce({.file_type = 8}), ".ans", "is a Tundra file; not supported"},
  };
  for (const Case& c : cases) {
    try {
      Imported(c.content, c.extension);
      ADD_FAILURE() << "taken: " << c.message;
    } catch (const ArtError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

struct FormatCase {
  std::string content;
  std::string extension;
  ArtFormat format;
};

TEST(ArtFormats, ComeFromTheContentThenTheExtension) {
  // A seven-byte header ending in the length 2, low byte first, then one cell. Without the
  // explicit 9 the string would end at the NUL in its second byte.
  const std::string screen_file(
      "\xfd\x00\xb8\x00\x00\x02\x00"
      "A\x1e",
      9);
  const std::string binary = std::string("\x00\x07\x41\x1f", 4);
  // Content that identifies itself beats the extension: an escape sequence makes a .txt file ANSI
  // art, even with NULs in it. "hi" says nothing, so the extension decides, and with none it is
  // text.
  for (const FormatCase& c : std::vector<FormatCase>{
           {screen_file, ".ans", ArtFormat::kScreen},
           {"\x1b[1mhi", ".txt", ArtFormat::kAnsi},
           {std::string("\x1b[1mh\0\0i", 8), ".txt", ArtFormat::kAnsi},
           {Xbin(1, 1, 0, "A\x07"), ".ans", ArtFormat::kXbin},
           {"hi", ".ans", ArtFormat::kAnsi},
           {"hi", ".txt", ArtFormat::kText},
           {"hi", "", ArtFormat::kText},
           {binary, ".bin", ArtFormat::kBin},
           {"hi", ".bin", ArtFormat::kBin},
       }) {
    EXPECT_EQ(Imported(c.content, c.extension).format, c.format) << c.extension << " " << c.content;
  }
  // The bytes that .bin turned into cells are refused under .txt, unless the caller gives the
  // format, which overrides the extension.
  EXPECT_THROW(Imported(binary, ".txt"), ArtError);
  EXPECT_EQ(ImportArt(Bytes(binary), {.extension = ".txt", .format = ArtFormat::kBin}).format,
            ArtFormat::kBin);
  EXPECT_THROW(Imported("", ".ans"), ArtError);
}

TEST(ArtFormats, BinWithAnOddLengthIsRefused) {
  EXPECT_THROW(Imported("A\x07"
                        "B",
                        ".bin"),
               ArtError);
}

std::string RowsOfArt(int rows) {
  std::string art;
  // The last row ends in CR LF too, yet the tests expect a height of exactly `rows`: a final line
  // end adds no row.
  for (int row = 1; row <= rows; ++row) art += "row " + std::to_string(row) + "\r\n";
  return art;
}

TEST(TallArt, PagesOfEveryRow) {
  const ImportedArt art =
      ImportArt(Bytes(RowsOfArt(60)), {.extension = ".ans", .every_page = true});
  EXPECT_EQ(art.height, 60);
  // At 25 rows a page, the second page opens with "row 26", its digits in columns 5 and 6. The
  // third holds rows 51 to 60, so its row 11 is blank.
  ASSERT_EQ(art.screens.size(), 3u);
  EXPECT_EQ(art.screens[1].CellAt(1, 5).character, '2');
  EXPECT_EQ(art.screens[1].CellAt(1, 6).character, '6');
  EXPECT_EQ(art.screens[2].CellAt(11, 1), console::Cell{});
}

TEST(TallArt, TallerThanNinetyNineScreensIsRefusedOnlyWhenEveryPageIsWanted) {
  const std::string art = RowsOfArt(3000);
  // top_row counts from 1: art row 2990 becomes screen row 1 and row 3000 screen row 11. One
  // screen is returned, so the limit on pages does not come into play.
  const ImportedArt top = ImportArt(Bytes(art), {.extension = ".ans", .top_row = 2990});
  EXPECT_EQ(top.height, 3000);
  ASSERT_EQ(top.screens.size(), 1u);
  EXPECT_EQ(top.screens[0].CellAt(11, 5), (console::Cell{'3', 0x07}));  // "row 3000"
  EXPECT_EQ(top.screens[0].CellAt(12, 1), console::Cell{});
  try {
    ImportArt(Bytes(art), {.extension = ".ans", .every_page = true});
    FAIL() << "3,000 rows were paged";
  } catch (const ArtError& error) {
    EXPECT_STREQ(error.what(), "it is 3000 rows tall, more than 99 screens (2475 rows)");
  }
  // Exactly 99 x 25 = 2475 rows still pass. The cursor can be placed below row 25 because art
  // grows downwards, whereas columns stop at the right edge.
  EXPECT_EQ(
      ImportArt(Bytes("\x1b[2475;1HX"), {.extension = ".ans", .every_page = true}).screens.size(),
      99u);
}

}  // namespace
}  // namespace quarvel::scntool
