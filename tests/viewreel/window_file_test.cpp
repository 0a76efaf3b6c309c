// The window file and the samples that the build writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/scripted/scripted_console.h"
#include "tests/viewreel/session.h"
#include "viewreel/screen_file.h"
#include "viewreel/screenlib/screenlib.h"
#include "viewreel/show_file.h"
#include "viewreel/window_slots.h"

namespace quarvel::viewreel {
namespace {

// A file that cannot be opened gives an empty string and no error, so the callers' size and count
// checks are what reveal it.
std::string ReadData(const std::filesystem::path& name) {
  std::ifstream file(testing::DataFolder() / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Little-endian: the bytes 9A 01 give 0x019A = 410. The inner casts keep a byte above 0x7F from
// being sign-extended into the high half.
uint16_t Word(const std::string& bytes, std::size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// The window file read into a work buffer, its slots restored onto a screen to look at.
class WindowFileTest : public ::testing::Test {
 protected:
  // The window routines work on a segment of the console's memory and not on host bytes, so the
  // file is copied there byte by byte before a slot can be restored.
  void SetUp() override {
    bytes_ = ReadData("viewreel.wnd");
    uint16_t size = 0;
    screen_.GetWorkBuffer(segment_, size);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      memory().Write8(segment_, static_cast<uint32_t>(i), static_cast<uint8_t>(bytes_[i]));
    }
  }
  console::Memory& memory() { return headless_.console().memory(); }
  // Draws one slot onto the region and returns the status, which is 0 on success. The region has
  // to fit the slot: a full screen is 80 * 25 cells of two bytes, the 4000 bytes of its slot.
  uint16_t Restore(Slot slot, const Region& r) {
    uint16_t status = 0;
    screen_.WindowStore(0, segment_, kRestoreWindow, 0, r.top, r.left, r.bottom, r.right, slot, 0,
                        status);
    return status;
  }
  // Columns count from 1, as on the screen, while substr counts from 0.
  std::string Text(int row, int column, int length) {
    return headless_.RowText(row).substr(column - 1, length);
  }
  uint8_t Attribute(int row, int column) { return headless_.Attribute(row, column); }

  std::string bytes_;
  console::HeadlessConsole headless_{console::HeadlessSetup{}};
  // Declared after headless_, whose console it is constructed with.
  screenlib::ScreenLib screen_{headless_.console()};
  uint16_t segment_ = 0;
};

// Slot k has its offset at byte 4k and its size at 4k + 2, and the slots follow one another
// without gaps. Slot 1 starts at 44, slot 2 at 454, slot 7 at 2504, slot 8 at 6504 and slot 10 at
// 10914, which ends the file at 11202.
TEST_F(WindowFileTest, HoldsTenSlotsOfTheirRegionsSizes) {
  ASSERT_EQ(bytes_.size(), kWindowFileBytes);
  EXPECT_EQ(Word(bytes_, 0), kStoreLimit);
  EXPECT_EQ(Word(bytes_, 2), kSlotCount);
  const std::array<uint16_t, 10> capacities = {410, 410, 410, 410, 410, 410, 4000, 4000, 410, 288};
  uint16_t offset = 44;
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_EQ(Word(bytes_, 4 * slot), offset) << "slot " << slot;
    EXPECT_EQ(Word(bytes_, 4 * slot + 2), capacities[slot - 1]) << "slot " << slot;
    offset = static_cast<uint16_t>(offset + capacities[slot - 1]);
  }
  EXPECT_EQ(offset, kWindowFileBytes);
}

// The blank row is 78 cells wide, so one more blank is expected at each edge. The headings are
// looked for within column ranges, which leaves their exact place in the range free.
TEST_F(WindowFileTest, TheListScreenHasBlankRowsWhereTheListGoes) {
  ASSERT_EQ(Restore(kListScreenSlot, kFullScreen), 0);
  for (int row = kFirstListRow; row < kFirstListRow + kListRows; ++row) {
    EXPECT_EQ(Text(row, 1, 80), " " + BlankRow() + " ") << "row " << row;
    for (int column = 2; column <= 79; ++column) ASSERT_EQ(Attribute(row, column), 7);
  }
  EXPECT_NE(Text(4, 9, 28).find("Screen name"), std::string::npos);
  EXPECT_NE(Text(4, 38, 15).find("Letter"), std::string::npos);
  EXPECT_NE(Text(4, 54, 16).find("Number"), std::string::npos);
  EXPECT_NE(Text(4, 71, 8).find("Colour"), std::string::npos);
}

TEST_F(WindowFileTest, TheColourChooserHasItsDigitsInTheirCells) {
  const Region area = PopUpArea(1);
  ASSERT_EQ(Restore(kColourSlot, area), 0);
  for (int position = 1; position <= kColourPlaces; ++position) {
    // Places count from 1 and colours from 0, so place 1 shows digit 0 and place 8 would show
    // digit 7. The swatch above is a full block, whose visible colour is the foreground, here the
    // digit itself.
    const int column = ColourCellColumn(position);
    EXPECT_EQ(Text(area.top + 3, column, 1), std::to_string(position - 1));
    EXPECT_EQ(Attribute(area.top + 3, column), 14);
    EXPECT_EQ(headless_.Character(area.top + 2, column), 0xDB);  // the swatch
    EXPECT_EQ(Attribute(area.top + 2, column), position - 1);
  }
}

TEST_F(WindowFileTest, TheLetterChooserHasCyanBarsWithTheirLetters) {
  const Region area = PopUpArea(9);
  ASSERT_EQ(Restore(kLetterSlot, area), 0);
  for (int grid_column = 1; grid_column <= 3; ++grid_column) {
    const int first = kLetterBarColumns[grid_column];
    const int cells = kLetterBarCells[grid_column];
    for (int grid_row = 1; grid_row <= 3; ++grid_row) {
      const int row = area.top + grid_row;
      // The letters run down the columns: column 1 holds A to C, and column 2, row 3 gives 'A' + 3
      // + 2 = F.
      const char letter = static_cast<char>('A' + 3 * (grid_column - 1) + grid_row - 1);
      EXPECT_NE(Text(row, first, cells).find(letter), std::string::npos) << letter;
      for (int column = first; column < first + cells; ++column) {
        EXPECT_EQ(Attribute(row, column), 3) << letter << " " << column;
      }
      // The cells on both sides must differ, so that the bar is exactly as wide as the table says
      // and not wider.
      EXPECT_NE(Attribute(row, first - 1), 3);
      EXPECT_NE(Attribute(row, first + cells), 3);
    }
  }
}

// Both ends of a bar are checked for its attribute, which ties the drawn window to the columns and
// widths that the moving bar uses.
TEST_F(WindowFileTest, TheMenuAndTheSaveDialogHaveTheirLinesUnderTheBars) {
  ASSERT_EQ(Restore(kMenuSlot, kMenuRegion), 0);
  const char* menu_keys[] = {"S", "E", "M"};
  for (int line = 0; line < 3; ++line) {
    const std::string text = Text(kMenuFirstRow + line, kMenuBarColumn, kMenuBarCells);
    EXPECT_NE(text.find(std::to_string(line + 1)), std::string::npos) << text;
    EXPECT_NE(text.find(menu_keys[line]), std::string::npos) << text;
    EXPECT_EQ(Attribute(kMenuFirstRow + line, kMenuBarColumn), 10);
    EXPECT_EQ(Attribute(kMenuFirstRow + line, kMenuBarColumn + kMenuBarCells - 1), 10);
  }
  ASSERT_EQ(Restore(kSaveSlot, kSaveRegion), 0);
  // The blank after the letter keeps an S inside a word from passing as the key.
  EXPECT_NE(Text(kSaveFirstRow, kSaveBarColumn, kSaveBarCells).find("S "), std::string::npos);
  EXPECT_NE(Text(kSaveFirstRow + 1, kSaveBarColumn, kSaveBarCells).find("C "), std::string::npos);
  EXPECT_EQ(Attribute(kSaveFirstRow, kSaveBarColumn), 0x4E);
  EXPECT_EQ(Attribute(kSaveFirstRow + 1, kSaveBarColumn + kSaveBarCells - 1), 0x4E);
}

TEST(Samples, TheSampleShowNamesItsScreenFiles) {
  const std::string line = ReadData("samples/SAMPLE.shw");
  // The parser takes a line without its line end, so the text is cut at the CR.
  const ShowTable show = ParseShowLine(line.substr(0, line.find('\r')));
  ASSERT_EQ(show.count, 5);
  for (int k = 1; k <= show.count; ++k) {
    // Names are padded to 26 characters, and the file name is the part before the first blank.
    const std::string name = show.entries[k].name.substr(0, show.entries[k].name.find(' '));
    const std::string file = ReadData("samples/" + name + ".SCN");
    ASSERT_EQ(file.size(), kScreenHeaderBytes + kVisiblePageBytes) << name;
    // The length is given because the bytes include zeros, at which a plain string literal would
    // end.
    EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7)) << name;
  }
}

}  // namespace
}  // namespace quarvel::viewreel
