// Art read into screens: each escape sequence, SAUCE case, text encoding and format rule.
#include "tools/scntool/art_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/scntool/art_test_support.h"

namespace quarvel::scntool {
namespace {

// Row and column count from 1. In the attribute, the low four bits are the foreground with 8 as
// its bright bit, the next three the background, and bit 7 is blink.
struct ExpectedCell {
  int row;
  int column;
  uint8_t character;
  uint8_t attribute;
};

struct AnsiCase {
  const char* name;
  std::string art;
  std::vector<ExpectedCell> cells;
};

// No format is forced, so ImportArt decides from the content and the extension. Page 0 starts at
// the canvas's first row.
Screen FirstPage(std::string_view art, std::string_view extension = ".ans") {
  return ImportArt(Bytes(art), extension, std::nullopt).canvas.Page(0);
}

// Compares just the listed cells, so a case must name a blank cell if it matters that nothing was
// drawn there.
void ExpectCells(const Screen& screen, const std::vector<ExpectedCell>& cells) {
  for (const ExpectedCell& expected : cells) {
    const Cell cell = screen.At(expected.row, expected.column);
    EXPECT_EQ(cell.character, expected.character)
        << "character at " << expected.row << "," << expected.column;
    EXPECT_EQ(cell.attribute, expected.attribute)
        << "attribute at " << expected.row << "," << expected.column;
  }
}

std::string Repeated(char c, int count) { return std::string(static_cast<size_t>(count), c); }

// Some cases guard subtle rules. A line of exactly 80 characters followed by CR LF moves down one
// row, not two. Erased cells take the current colours, so after 44 a cleared screen is 0x17. In
// 48;2;5;5;5;31 the three 5s belong to the skipped colour and must not switch on blink, while the
// 31 after them still gives red.
class AnsiSequences : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiSequences, GiveTheirCells) {
  // Puts the case's description into failure messages, as the test's own name is just a number.
  SCOPED_TRACE(GetParam().name);
  ExpectCells(FirstPage(GetParam().art), GetParam().cells);
}

// ANSI numbers red 1 and blue 4, the attribute red 4 and blue 1, so 31 gives 0x04 and 34 gives
// 0x01. In the blink case, yellow 6 with bold 8 is 0x0E, red behind it 0x40 and blink 0x80,
// together 0xCE; 25 takes off 0x80 and leaves 0x4E. In the reverse case, blue on yellow swaps to 6
// on 1 and bold stays with the foreground, giving 0x1E.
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
        AnsiCase{"a full line and CR LF leave no empty line",
                 Repeated('x', 80) + "\r\nY",
                 {{2, 1, 'Y', 0x07}, {3, 1, ' ', 0x07}}},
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
      // GoogleTest allows no spaces or punctuation in parameter names, so the readable names
      // cannot be used here.
      return "case" + std::to_string(param.index);
    });

TEST(SauceRecord, NarrowArtWrapsAtItsWidth) {
  const ImportedArt art = ImportArt(Bytes(Repeated('a', 40) + "b" + HandMadeSauce({.width = 40})),
                                    ".ans", std::nullopt);
  // The 41st character goes to row 2, and column 41 of row 1 stays blank: the record's width moves
  // the wrap.
  ExpectCells(art.canvas.Page(0), {{1, 40, 'a', 0x07}, {1, 41, ' ', 0x07}, {2, 1, 'b', 0x07}});
  ASSERT_EQ(art.notes.size(), 1u);
  EXPECT_NE(art.notes[0].find("wrap at column 40"), std::string::npos) << art.notes[0];
}

TEST(SauceRecord, WideArtIsRefused) {
  try {
    ImportArt(Bytes("x" + HandMadeSauce({.width = 160})), ".ans", std::nullopt);
    // Reached when nothing was thrown. The catch then checks that the refusal is about the width
    // and not some other fault in the input.
    FAIL() << "160 columns were taken";
  } catch (const ArtError& error) {
    EXPECT_NE(std::string(error.what()).find("160 columns"), std::string::npos) << error.what();
  }
}

TEST(SauceRecord, IceColoursGiveTheDarkBackgroundWithoutBlinking) {
  const std::string art = "\x1b[5;44mX";
  // Without a record, 5 sets bit 7: 0x80 with blue 0x10 and grey 0x07 is 0x97. With the flag set,
  // the same art gives 0x17, and one note tells the user about it.
  ExpectCells(FirstPage(art), {{1, 1, 'X', 0x97}});
  const ImportedArt ice = ImportArt(Bytes(art + HandMadeSauce({.flags = 1})), ".ans", std::nullopt);
  ExpectCells(ice.canvas.Page(0), {{1, 1, 'X', 0x17}});
  ASSERT_EQ(ice.notes.size(), 1u);
  EXPECT_NE(ice.notes[0].find("bright background"), std::string::npos);
}

TEST(SauceRecord, BinaryTextWithCommentsAndIce) {
  // 40 cells a row (file type 20); the comment block is not art.
  std::string cells;
  // Each cell is two bytes, character then attribute. 41 cells are one more than a row holds, so
  // the last one has to start row 2.
  for (int i = 0; i < 41; ++i) cells += std::string("Q") + static_cast<char>(0x9E);
  // The end-of-file byte, the comment block, the record.
  const std::string comment =
      "\x1a"
      "COMNT" +
      std::string(64, 'c');
  // The end-of-file byte already stands before the comment block, so substr(1) drops the one that
  // HandMadeSauce starts with. The extension tells nothing, which leaves the record to name the
  // format.
  const ImportedArt art = ImportArt(
      Bytes(cells + comment +
            HandMadeSauce({.data_type = 5, .file_type = 20, .comments = 1, .flags = 1}).substr(1)),
      ".xyz", std::nullopt);
  EXPECT_EQ(art.format, ArtFormat::kBin);
  EXPECT_EQ(art.canvas.height(), 2);
  // 0x9E loses bit 7 under the flag and becomes 0x1E. The blank at row 2, column 2 shows that the
  // comment's bytes were not read as cells.
  ExpectCells(art.canvas.Page(0),
              {{1, 40, 'Q', 0x1E}, {1, 41, ' ', 0x07}, {2, 1, 'Q', 0x1E}, {2, 2, ' ', 0x07}});
}

TEST(SauceRecord, NamesTheFormatAndRefusesWhatIsNotCharacterArt) {
  // The record outranks the extension: file type 0 makes this text although the name ends in .bin.
  EXPECT_EQ(ImportArt(Bytes("\xe2\x94\x80" + HandMadeSauce({.file_type = 0})), ".bin", std::nullopt)
                .format,
            ArtFormat::kText);
  EXPECT_THROW(ImportArt(Bytes("xx" + HandMadeSauce({.data_type = 6})), ".ans", std::nullopt),
               ArtError);
  EXPECT_THROW(ImportArt(Bytes("xx" + HandMadeSauce({.file_type = 3})), ".ans", std::nullopt),
               ArtError);
}

TEST(PlainText, Utf8BecomesCodePage437) {
  // The first three bytes are the UTF-8 byte order mark, which must not take up a cell: the line
  // glyph after it lands in column 1.
  const Screen screen =
      FirstPage("\xef\xbb\xbf\xe2\x94\x80\xe2\x94\x82\xe2\x98\xba\r\n\xc3\xa9", ".txt");
  ExpectCells(screen,
              {{1, 1, 0xC4, 0x07}, {1, 2, 0xB3, 0x07}, {1, 3, 0x01, 0x07}, {2, 1, 0x82, 0x07}});
}

TEST(PlainText, Utf8GlyphsWithTheCodesOfControlsAreGlyphs) {
  // → is 26, ♪ 13, ◙ 10, ○ 9, ← 27; the real controls still act.
  const Screen screen = FirstPage(
      "\xe2\x86\x92\xe2\x99\xaa\xe2\x97\x99\xe2\x97\x8b\xe2\x86\x90\r\n\tB\x1a"
      "C",
      ".txt");
  // Codes 13, 10 and 9 stay in row 1 as glyphs, while the real CR LF and tab put B at row 2,
  // column 9. The real end-of-file byte then keeps C out of column 10.
  ExpectCells(screen, {{1, 1, 26, 0x07},
                       {1, 2, 13, 0x07},
                       {1, 3, 10, 0x07},
                       {1, 4, 9, 0x07},
                       {1, 5, 27, 0x07},
                       {2, 9, 'B', 0x07},
                       {2, 10, ' ', 0x07}});
}

TEST(PlainText, CodePage437StaysWhenTheFileIsNotUtf8) {
  // In UTF-8, 0xC4 must be followed by a continuation byte, and a second 0xC4 is not one, so the
  // bytes are taken as code page 437. The lone escape byte at the end starts no sequence and stays
  // a character.
  ExpectCells(FirstPage("\xc4\xc4\xb3\x1b", ".txt"),
              {{1, 1, 0xC4, 0x07}, {1, 3, 0xB3, 0x07}, {1, 4, 0x1B, 0x07}});
}

TEST(PlainText, Utf8WithoutACodePage437FormNamesTheCharacter) {
  try {
    FirstPage("ok\nA\xe2\x82\xac", ".txt");
    FAIL() << "the euro sign was taken";
  } catch (const ArtError& error) {
    // The message has to give the place and the code point, so that the user can find the
    // character in the file.
    EXPECT_NE(std::string(error.what()).find("line 2, column 2: U+20AC"), std::string::npos)
        << error.what();
  }
}

struct FormatCase {
  std::string content;
  std::string extension;
  ArtFormat format;
};

TEST(ArtFormats, ComeFromTheContentThenTheExtension) {
  // The explicit length is needed because the data contains zero bytes, at which a plain literal
  // would be cut short.
  const std::string screen_file(
      "\xfd\x00\xb8\x00\x00\x02\x00"
      "A\x1e",
      9);
  const std::string binary = std::string("\x00\x07\x41\x1f", 4);
  for (const FormatCase& c : std::vector<FormatCase>{
           {screen_file, ".ans", ArtFormat::kScreen},
           {"\x1b[1mhi", ".txt", ArtFormat::kAnsi},
           {"hi", ".ans", ArtFormat::kAnsi},
           {"hi", ".txt", ArtFormat::kText},
           {"hi", "", ArtFormat::kText},
           {binary, ".bin", ArtFormat::kBin},
           {"hi", ".bin", ArtFormat::kBin},
       }) {
    EXPECT_EQ(ImportArt(Bytes(c.content), c.extension, std::nullopt).format, c.format)
        << c.extension << " " << c.content;
  }
  // Zero bytes are refused as text under .txt, yet the same bytes are accepted when the caller
  // names the format, which overrides the guess.
  EXPECT_THROW(ImportArt(Bytes(binary), ".txt", std::nullopt), ArtError);
  EXPECT_EQ(ImportArt(Bytes(binary), ".txt", ArtFormat::kBin).format, ArtFormat::kBin);
  // Empty input is an error even where the extension would settle the format.
  EXPECT_THROW(ImportArt(Bytes(""), ".ans", std::nullopt), ArtError);
}

TEST(ArtFormats, BinWithAnOddLengthIsRefused) {
  // Three bytes leave a character without its attribute.
  EXPECT_THROW(ImportArt(Bytes("A\x07"
                               "B"),
                         ".bin", std::nullopt),
               ArtError);
}

TEST(TallArt, GrowsPastAPageAndStopsAtNinetyNine) {
  std::string art;
  for (int row = 1; row <= 60; ++row) art += "row " + std::to_string(row) + "\r\n";
  const Canvas canvas = ImportArt(Bytes(art), ".ans", std::nullopt).canvas;
  // The line end after row 60 adds no 61st row. At 25 rows a page, 60 rows need three pages, the
  // last one partly filled.
  EXPECT_EQ(canvas.height(), 60);
  EXPECT_EQ(canvas.PageCount(), 3);
  // Page takes the number of rows to skip, not a page number: Page(25) begins with "row 26", whose
  // digits are in columns 5 and 6.
  EXPECT_EQ(canvas.Page(25).At(1, 5).character, '2');
  EXPECT_EQ(canvas.Page(25).At(1, 6).character, '6');
  // 99 pages of 25 rows end at row 2475, so a character one row lower would need a hundredth page.
  EXPECT_THROW(ImportArt(Bytes("\x1b[2476;1HX"), ".ans", std::nullopt), ArtError);
  EXPECT_EQ(ImportArt(Bytes("\x1b[2475;1HX"), ".ans", std::nullopt).canvas.PageCount(), 99);
}

}  // namespace
}  // namespace quarvel::scntool
