// Pictures of screens: the PNG read back cell by cell, the blink phases, the contact sheet
// of the sample show with its tiles and labels found by their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "console/pc/palette.h"
#include "console/pixels/font.h"
#include "tests/console/pixels/frame_reader.h"
#include "tests/temp_folder.h"
#include "tools/scntool/art/contact_sheet.h"
#include "tools/scntool/art/screen_file.h"
#include "tools/scntool/scntool.h"
#include "viewreel/show_format/show_format.h"

namespace quarvel::scntool {
namespace {

namespace fs = std::filesystem;
using console::Cell;
using console::Image;
using console::kCgaPalette;
using console::PcFont;
using console::ScreenImage;

struct Outcome {
  int status;
  std::string err;
};

// Runs the tool inside the test process with an empty standard input. Relative names in the
// arguments are looked up in `folder`; standard output is collected but dropped, since the tests
// judge by status, errors and files.
Outcome RunWithErrors(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunScntool(arguments, {folder, "20261223", in, out, err});
  return {status, err.str()};
}

// For runs that should succeed: any text on standard error fails the test, even with a good
// status. Tests that expect trouble call RunWithErrors instead.
int RunIn(const fs::path& folder, const std::vector<std::string>& arguments) {
  const Outcome outcome = RunWithErrors(folder, arguments);
  EXPECT_EQ(outcome.err, "");
  return outcome.status;
}

// Whether a cell read from a picture draws the same pixels as the screen's cell: a glyph and
// its inverse in swapped colours do, and so do all glyphs in one colour.
bool LooksAlike(const console::ReadCell& seen, Cell cell) {
  const console::Glyph& seen_glyph = PcFont().glyphs[seen.character];
  const console::Glyph& glyph = PcFont().glyphs[cell.character];
  for (int line = 0; line < console::kGlyphHeight; ++line) {
    for (int bit = 0; bit < console::kGlyphWidth; ++bit) {
      const bool seen_lit = seen_glyph[line] & (0x80 >> bit);
      const bool lit = glyph[line] & (0x80 >> bit);
      const int seen_colour = seen_lit ? seen.foreground : seen.background;
      // The shift binds tighter than the mask, so this takes bits 4 to 6 and leaves out blink:
      // 0x9E gives foreground 14 and background 1.
      const int colour = lit ? cell.attribute & 0x0F : cell.attribute >> 4 & 0x07;
      if (seen_colour != colour) return false;
    }
  }
  return true;
}

// A screen of many glyphs in every colour pair, one cell blinking.
ScreenImage Patterned() {
  ScreenImage screen = BlankScreen();
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // 5 shares no factor with 256, so any 256 cells in a row go through all the character codes.
      // The attribute stays below 128, which keeps bit 7 clear and still covers each pair of 16
      // foregrounds and 8 backgrounds.
      const int i = row * kScreenColumns + column;
      screen.Put(row, column, {static_cast<uint8_t>(i * 5 % 256), static_cast<uint8_t>(i % 128)});
    }
  }
  screen.Put(1, 1, {'B', 0x9E});
  return screen;
}

// Whether the 8 x 16 pixels at (x, y) show `character` in the two colours.
::testing::AssertionResult ShowsGlyph(const Image& image, int x, int y, uint8_t character,
                                      uint32_t foreground, uint32_t background) {
  const console::Glyph& glyph = PcFont().glyphs[character];
  for (int line = 0; line < console::kGlyphHeight; ++line) {
    for (int bit = 0; bit < console::kGlyphWidth; ++bit) {
      // The leftmost pixel is the glyph byte's high bit. Colours must match exactly, and the first
      // pixel that differs ends the search and is named in the failure.
      const bool lit = glyph[line] & (0x80 >> bit);
      if (image.At(x + bit, y + line) != (lit ? foreground : background)) {
        return ::testing::AssertionFailure()
               << "code " << int{character} << " at " << x << "," << y << ": pixel " << bit << ","
               << line << " is " << std::hex << image.At(x + bit, y + line);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

class PictureTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test finds another's files here.
  TempFolder folder_;
};

TEST_F(PictureTest, PngReadsBackAsTheScreensGlyphsAndColours) {
  const ScreenImage screen = Patterned();
  folder_.Write("PATTERN.SCN", ComposeScreenFile(screen));
  // Without -o the picture takes the screen file's name with .png.
  ASSERT_EQ(RunIn(folder_.path(), {"png", "PATTERN.SCN"}), kExitDone);
  const std::optional<Image> png = console::ReadPng(folder_.path() / "PATTERN.png");
  ASSERT_TRUE(png);
  ASSERT_EQ(png->width, 640);
  ASSERT_EQ(png->height, 400);
  const std::optional<console::ReadScreen> read = console::ReadFrame(*png, PcFont(), 80);
  ASSERT_TRUE(read);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell cell = screen.CellAt(row, column);
      const console::ReadCell& seen = read->At(row, column);
      // Codes are not compared directly because different cells can draw the same pixels: two
      // blanks on one background look alike whatever their foregrounds, and the reader cannot tell
      // which was meant.
      EXPECT_TRUE(LooksAlike(seen, cell)) << "cell " << row << "," << column;
    }
  }
}

TEST_F(PictureTest, BlinkingTextInThePhaseAskedFor) {
  ScreenImage screen = BlankScreen();
  screen.Put(2, 3, {'X', 0x9E});  // blinking yellow on blue
  folder_.Write("BLINK.SCN", ComposeScreenFile(screen));
  ASSERT_EQ(RunIn(folder_.path(), {"png", "BLINK.SCN", "-o", "on.png"}), kExitDone);
  ASSERT_EQ(RunIn(folder_.path(), {"png", "BLINK.SCN", "-o", "off.png", "--blink", "off"}),
            kExitDone);
  const Image on = *console::ReadPng(folder_.path() / "on.png");
  const Image off = *console::ReadPng(folder_.path() / "off.png");
  // Row 2, column 3 starts at x = (3 - 1) x 8 = 16 and y = (2 - 1) x 16 = 16. 0x9E is colour 14 on
  // 1. In the off phase the background stays and the glyph goes, hence the space; without --blink
  // the text is shown.
  EXPECT_TRUE(ShowsGlyph(on, 16, 16, 'X', kCgaPalette[14], kCgaPalette[1]));
  EXPECT_TRUE(ShowsGlyph(off, 16, 16, ' ', kCgaPalette[14], kCgaPalette[1]));
}

// The mean of each 2 x 2 block of the screen's own picture.
uint32_t HalfPixel(const Image& full, int x, int y) {
  uint32_t mean = 0;
  // Each colour byte is averaged by itself; a sum over whole pixels would carry from one colour
  // into the next.
  for (int shift : {16, 8, 0}) {
    uint32_t sum = 0;
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) sum += full.At(2 * x + dx, 2 * y + dy) >> shift & 0xFF;
    }
    // Adding 2 before dividing by 4 rounds to the nearest value: one pixel of 255 among three of 0
    // gives 257 / 4 = 64, not 63.
    mean |= ((sum + 2) / 4) << shift;
  }
  return mean;
}

::testing::AssertionResult LabelShows(const Image& sheet, int index, const std::string& text) {
  // The index counts tiles from 0, and the label starts kLabelGap below its tile, 8 pixels to a
  // character.
  const TilePlace place = TileOrigin(index);
  const int y = place.y + kTileHeight + kLabelGap;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The first two characters are the entry's number, in yellow; the rest is light grey.
    const uint32_t foreground = i < 2 ? kCgaPalette[14] : kCgaPalette[7];
    auto shown = ShowsGlyph(sheet, place.x + 8 * static_cast<int>(i), y,
                            static_cast<uint8_t>(text[i]), foreground, kCgaPalette[0]);
    if (!shown) return shown << " in label " << index;
  }
  return ::testing::AssertionSuccess();
}

TEST(ContactSheet, OfTheSampleShowHasEveryScreenAsALabelledTile) {
  const fs::path samples = fs::path(QUARVEL_BUILD_DIR) / "share/quarvel/samples";
  TempFolder out;
  ASSERT_EQ(RunIn(out.path(), {"sheet", (samples / "SAMPLE.shw").string(), "-o", "sheet.png"}),
            kExitDone);
  const Image sheet = *console::ReadPng(out.path() / "sheet.png");
  const std::string show = TempFolder().Read(samples / "SAMPLE.shw");
  const viewreel::ShowTable table = viewreel::ParseShowFile(show);
  // Without this, an empty table would skip the loop below and the test would pass having compared
  // no tile.
  ASSERT_GE(table.count, 3);
  // A margin stands before each tile and one more after the last.
  EXPECT_EQ(sheet.width, kSheetMargin + kTilesAcross * (kTileWidth + kSheetMargin));
  // Entries count from 1 and tiles from 0, hence the k - 1 below.
  for (int k = 1; k <= table.count; ++k) {
    const viewreel::ShowEntry& entry = table.entries[k];
    const std::string name = entry.name.substr(0, entry.name.find(' '));
    SCOPED_TRACE(name);
    ASSERT_EQ(RunIn(out.path(), {"png", (samples / (name + ".SCN")).string(), "-o", name + ".png"}),
              kExitDone);
    const Image full = *console::ReadPng(out.path() / (name + ".png"));
    const TilePlace place = TileOrigin(k - 1);
    // The first two points are opposite corners of the 320 x 200 tile; the last corner averages
    // pixels up to 639,399 of the full picture.
    for (const auto& [x, y] : {std::pair{0, 0}, {319, 199}, {160, 100}, {37, 151}, {250, 30}}) {
      EXPECT_EQ(sheet.At(place.x + x, place.y + y), HalfPixel(full, x, y)) << x << "," << y;
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "%2d %-26s %s %-2s %s", k, name.c_str(),
                  entry.letter.c_str(), entry.number.c_str(), entry.colour.c_str());
    EXPECT_TRUE(LabelShows(sheet, k - 1, expected));
    // The colour's swatch after the label.
    const uint32_t swatch = kCgaPalette[entry.colour[0] - '0'];
    // With a one-character letter and colour the label is 2 + 1 + 26 + 1 + 1 + 1 + 2 + 1 + 1 = 36
    // characters, so the swatch at cell 38 stands two blanks after it. The point lies inside the
    // square, off its edge.
    EXPECT_EQ(sheet.At(place.x + 8 * 38 + 3, place.y + kTileHeight + kLabelGap + 8), swatch);
  }
}

TEST(ContactSheet, AMissingOrShortScreenIsAGreyTileNamedOnStandardError) {
  TempFolder folder;
  folder.Write("FULL.SCN", ComposeScreenFile(Patterned()));
  // Keeps the seven-byte header, which still promises 4000 bytes, and puts two bytes after it.
  folder.Write("SHORT.SCN", ComposeScreenFile(Patterned()).substr(0, 7) + "AB");
  viewreel::ShowTable table;
  for (const char* name : {"full", "GONE", "SHORT"}) {  // the editor finds names in any case
    // Raising the count first fills the table from index 1 and keeps the count equal to the last
    // index used.
    table.entries[++table.count] = {name, "B", "12", "0", 4};
  }
  table.entries[++table.count] = {"", "C", "1", "2", 1};  // saved before a name was given
  folder.Write("SHOW.shw", viewreel::ComposeShowFile(table, '0'));
  const Outcome outcome = RunWithErrors(folder.path(), {"sheet", "SHOW.shw"});
  // The status reports failure, yet the sheet is still written and is read back below.
  EXPECT_EQ(outcome.status, kExitFailed);
  EXPECT_EQ(
      outcome.err,
      "scntool: SHOW.shw: entry 2 (GONE.SCN): not found\n"
      "scntool: SHOW.shw: entry 3 (SHORT.SCN): the header's length 4000 runs past the file (2 "
      "bytes after the header)\n"
      "scntool: SHOW.shw: entry 4: no screen name\n");
  const Image sheet = *console::ReadPng(folder.path() / "SHOW.png");
  // This is the height of a single row of tiles, so the four entries fit side by side.
  EXPECT_EQ(sheet.height, kSheetMargin + kTileHeight + kLabelGap + kLabelHeight + kSheetMargin);
  const TilePlace full = TileOrigin(0), gone = TileOrigin(1), short_tile = TileOrigin(2);
  EXPECT_NE(sheet.At(full.x + 3, full.y + 3), kCgaPalette[7]);
  EXPECT_EQ(sheet.At(gone.x + 3, gone.y + 3), kCgaPalette[7]);
  EXPECT_EQ(sheet.At(short_tile.x + 319, short_tile.y + 199), kCgaPalette[7]);
  EXPECT_TRUE(LabelShows(sheet, 1, " 2 GONE                       B 12 0"));
  // The trouble in black across the grey tile's middle.
  const std::string trouble = "not found";
  // Centred both ways: nine characters are 72 pixels, leaving (320 - 72) / 2 = 124 on the left,
  // and (200 - 16) / 2 gives the 92 used below.
  const int x = gone.x + (kTileWidth - 8 * static_cast<int>(trouble.size())) / 2;
  for (std::size_t i = 0; i < trouble.size(); ++i) {
    EXPECT_TRUE(ShowsGlyph(sheet, x + 8 * static_cast<int>(i), gone.y + 92,
                           static_cast<uint8_t>(trouble[i]), kCgaPalette[0], kCgaPalette[7]));
  }
  // A trouble wider than the tile goes on over lines, clear of the tile's edges.
  std::vector<int> lines_with_ink;
  int ink_at_edge = 0;
  for (int row = 0; row < kTileHeight; ++row) {
    bool ink = false;
    for (int column = 0; column < kTileWidth; ++column) {
      if (sheet.At(short_tile.x + column, short_tile.y + row) != kCgaPalette[0]) continue;
      ink = true;
      if (column < 8 || column >= kTileWidth - 8) ++ink_at_edge;
    }
    if (ink) lines_with_ink.push_back(row / kLabelHeight);
  }
  // std::unique drops just neighbouring repeats, which is enough because the pixel rows were
  // walked from top to bottom.
  lines_with_ink.erase(std::unique(lines_with_ink.begin(), lines_with_ink.end()),
                       lines_with_ink.end());
  EXPECT_GE(lines_with_ink.size(), 2u);
  EXPECT_EQ(ink_at_edge, 0);
  // Black's swatch shows on grey: a black square, grey around it.
  const int swatch_y = gone.y + kTileHeight + kLabelGap;
  EXPECT_EQ(sheet.At(gone.x + 8 * 38 + 3, swatch_y + 8), kCgaPalette[0]);
  EXPECT_EQ(sheet.At(gone.x + 8 * 38 + 3, swatch_y + 1), kCgaPalette[7]);
}

TEST(ContactSheet, AFileThatIsNoShowIsRefused) {
  TempFolder folder;
  folder.Write("BAD.shw", "not a show\r\n");
  const Outcome outcome = RunWithErrors(folder.path(), {"sheet", "BAD.shw"});
  EXPECT_EQ(outcome.status, kExitFailed);
  EXPECT_EQ(outcome.err,
            "scntool: BAD.shw: not a show file with entries (one line of 30-character records "
            "and a count check)\n");
  // Unlike a show with missing screens, a file that cannot be read as a show leaves no picture
  // behind.
  EXPECT_FALSE(folder.Exists("BAD.png"));
}

}  // namespace
}  // namespace quarvel::scntool
