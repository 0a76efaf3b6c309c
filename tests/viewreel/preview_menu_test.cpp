// The screen preview, the command menu, the save dialog and leaving.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "console/runtime/keys.h"
#include "tests/hang_guard.h"
#include "tests/viewreel/session.h"
#include "viewreel/screen_file.h"

namespace quarvel::viewreel {
namespace {

using namespace console;  // the key names
using namespace testing;  // the editor session helpers

// The file is a 7-byte header and then character and attribute pairs. The header holds the type
// byte 0xFD, segment 0xB800, offset 0 and the length, each word low byte first, so a length of
// 4000 (0x0FA0) gives A0 0F. The length and the real image size are separate arguments, so a test
// can make a file whose header promises more than follows.
std::string ScreenFile(uint16_t length, std::size_t image_bytes, char character,
                       uint8_t attribute) {
  // A list of characters keeps the zero bytes; a string literal without a size would end at the
  // first of them.
  std::string file = {'\xFD',
                      '\x00',
                      '\xB8',
                      '\x00',
                      '\x00',
                      static_cast<char>(length & 0xFF),
                      static_cast<char>(length >> 8)};
  for (std::size_t i = 0; i < image_bytes; ++i) {
    file += i % 2 == 0 ? character : static_cast<char>(attribute);
  }
  return file;
}

class PreviewTest : public testing::SessionTest {
 protected:
  // A one-entry show whose entry names the screen, read from a show file.
  void WriteShow(const std::string& screen_name) {
    // Only the name is replaced, so the entry stays complete and Left from the name can reach the
    // number column, where Enter starts the preview.
    ShowTable table = CompleteEntries(1);
    table.entries[1].name = screen_name;
    folder_.Write("SHOW.shw", ComposeShowFile(table, '0'));
  }
  // Hides the base class's Open with its entry count. The 0 goes with the show file that WriteShow
  // put in the folder, so call WriteShow first.
  Session& Open(std::vector<std::string> keys) { return SessionTest::Open(0, std::move(keys)); }
};

TEST_F(PreviewTest, APaddedNameShowsItsScreenFileOverTheWholeScreen) {
  WriteShow("TITLE");
  // 4000 bytes are 25 rows of 80 cells at two bytes each, the whole visible page.
  folder_.Write("TITLE.SCN", ScreenFile(4000, 4000, 'Z', 0x1E));
  Session& s = Open({kKeyLeft, kKeyEnter});
  EXPECT_EQ(s.Text(1, 1, 80), std::string(80, 'Z'));
  EXPECT_EQ(s.Text(25, 1, 80), std::string(80, 'Z'));
  EXPECT_EQ(s.Attribute(25, 80), 0x1E);
}

// A screen made on DOS was cut to 8.3 there.
TEST_F(PreviewTest, ALongNameShowsTheScreenFileCutTo83) {
  WriteShow("LONGSCREENNAME");
  // The 14 characters of the name are cut to their first 8, LONGSCRE, before the extension is
  // added.
  folder_.Write("LONGSCRE.SCN", ScreenFile(4000, 4000, 'L', 0x1E));
  EXPECT_EQ(Open({kKeyLeft, kKeyEnter}).Text(1, 1, 80), std::string(80, 'L'));
}

// Whatever keeps a screen from being read, the preview says it is not found and the list
// comes back after a key. A FIFO must not be waited on: it would wait for a writer forever.
struct UnreadableCase {
  const char* what;
  // Puts the obstacle at the path where the preview looks for its screen file; each case makes it
  // in a folder that has none yet.
  std::function<void(const std::filesystem::path& screen)> make;
};

class UnreadableScreenTest : public PreviewTest,
                             public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableScreenTest, IsNotFoundAndTheListComesBack) {
  // Set up before the first session, so it stands over all three of them.
  const HangGuard must_not_wait(10);
  WriteShow("BROKEN");
  GetParam().make(folder_.path() / "BROKEN.SCN");
  // Taken on the number column, because that is where the cursor is when the preview ends.
  const std::vector<uint8_t> before = Open({kKeyLeft}).Page();
  Session& s = Open({kKeyLeft, kKeyEnter});
  EXPECT_EQ(s.Text(12, 35, 10), "BROKEN.SCN");
  EXPECT_EQ(s.Text(14, 18, 44), " File not found -- press any key to continue");
  EXPECT_EQ(Open({kKeyLeft, kKeyEnter, "x"}).Page(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnreadableScreenTest,
    ::testing::Values(UnreadableCase{"fifo",
                                     [](const std::filesystem::path& screen) {
                                       // ASSERT_EQ returns from this function only; the test body
                                       // goes on after a failure here.
                                       ASSERT_EQ(mkfifo(screen.c_str(), 0644), 0);
                                     }},
                      UnreadableCase{"device",
                                     [](const std::filesystem::path& screen) {
                                       // /dev/zero never runs out, so this case cannot be told by
                                       // a short read as the two cut files can.
                                       std::filesystem::create_symlink("/dev/zero", screen);
                                     }},
                      UnreadableCase{"folder",
                                     [](const std::filesystem::path& screen) {
                                       std::filesystem::create_directory(screen);
                                     }},
                      UnreadableCase{"cut_in_its_header",
                                     [](const std::filesystem::path& screen) {
                                       // The size 3 is needed because the second byte is 0. A
                                       // whole header has 7 bytes.
                                       std::ofstream(screen, std::ios::binary)
                                           << std::string("\xFD\x00\xB8", 3);
                                     }},
                      UnreadableCase{"cut_in_its_image",
                                     [](const std::filesystem::path& screen) {
                                       // The header promises 4000 bytes and 1000 follow, too few
                                       // for the promised image and for the page.
                                       std::ofstream(screen, std::ios::binary)
                                           << ScreenFile(4000, 1000, 'C', 0x1E);
                                     }}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(PreviewTest, AfterAKeyTheListIsExactlyAsBefore) {
  WriteShow("TITLE");
  folder_.Write("TITLE.SCN", ScreenFile(4000, 4000, 'Z', 0x1E));
  const std::vector<uint8_t> before = Open({kKeyLeft}).Page();
  EXPECT_EQ(Open({kKeyLeft, kKeyEnter, "x"}).Page(), before);
  EXPECT_EQ(session_->editor().current_field, 0);
}

// A name read from a show file may hold a character 0, where DOS ends the name it opens.
TEST_F(PreviewTest, ANameCutByACharacterZeroShowsTheFileThatWasFound) {
  // The size 5 keeps the character 0 and what stands after it in the name.
  WriteShow(std::string("AB\0CD", 5));
  // The file has no extension: .SCN would come after the character 0, so the name that is opened
  // ends at AB.
  folder_.Write("AB", ScreenFile(4000, 4000, 'N', 0x1E));
  Session& s = Open({kKeyLeft, kKeyEnter});
  EXPECT_EQ(s.Text(1, 1, 80), std::string(80, 'N'));
}

TEST_F(PreviewTest, AShortImageChangesOnlyItsOwnCells) {
  WriteShow("TITLE");
  // 160 bytes are one row of 80 cells.
  folder_.Write("TITLE.SCN", ScreenFile(160, 160, 'Q', 0x2F));
  // Enter takes the bar off the entry's row (row 7) before the preview.
  const std::vector<uint8_t> before = Open({}).Page();
  const std::vector<uint8_t> shown = Open({kKeyLeft, kKeyEnter}).Page();
  EXPECT_EQ(session_->Text(1, 1, 80), std::string(80, 'Q'));
  // Row 1 holds the image and row 7 has lost its bar, so the comparison takes rows 2 to 6 (bytes
  // 160 to 959) and then row 8 to the end (from byte 1120).
  EXPECT_TRUE(std::equal(before.begin() + 160, before.begin() + 6 * 160, shown.begin() + 160));
  EXPECT_TRUE(std::equal(before.begin() + 7 * 160, before.end(), shown.begin() + 7 * 160));
}

TEST_F(PreviewTest, ALargerImageStopsAtTheVisiblePage) {
  WriteShow("BIG");
  // The header promises 65535 bytes and only 20000 follow, yet the screen is shown: they are more
  // than the 4000 the page takes.
  folder_.Write("BIG.SCN", ScreenFile(65535, 20000, 'W', 0x07));
  Session& s = Open({kKeyLeft, kKeyEnter});
  EXPECT_EQ(s.Text(25, 80, 1), "W");
  const Memory& memory = s.headless().console().memory();
  // Bytes 0 to 3999 are the visible page; the rest of the 32K of colour video memory must still be
  // 0. The ASSERT stops at the first changed byte instead of reporting thousands.
  for (uint32_t offset = 4000; offset < 0x8000; ++offset) {
    ASSERT_EQ(memory.Read8(kColourVideoSegment, offset), 0) << offset;
  }
}

struct MissingCase {
  const char* name;
  // The columns fit 40 less half the length with .SCN, a half going to the even number: 9
  // characters give 35.5 and so 36, 10 give 35, 11 give 34.5 and so 34.
  int column;
};

class MissingScreenTest : public PreviewTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingScreenTest, SaysSoWithTheNameCentred) {
  WriteShow(GetParam().name);
  const std::string file_name = std::string(GetParam().name) + ".SCN";
  Session& s = Open({kKeyLeft, kKeyEnter});
  EXPECT_EQ(s.Text(12, GetParam().column, static_cast<int>(file_name.size())), file_name);
  // The blank just before the name shows that it starts at this column and not earlier.
  EXPECT_EQ(s.Text(12, GetParam().column - 1, 1), " ");
  EXPECT_EQ(s.Attribute(12, GetParam().column), 14);
  EXPECT_EQ(s.Text(14, 18, 44), " File not found -- press any key to continue");
  EXPECT_EQ(s.Attribute(14, 18), 14);
  EXPECT_EQ(s.Text(7, 1, 80), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(Names, MissingScreenTest,
                         ::testing::Values(MissingCase{"ABCDE", 36}, MissingCase{"ABCDEFG", 34},
                                           MissingCase{"ABCDEF", 35}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreviewTest, AfterTheNotFoundMessageTheListComesBack) {
  WriteShow("NOWHERE");
  const std::vector<uint8_t> before = Open({kKeyLeft}).Page();
  // Down only ends the message. If it also reached the list, the cursor would leave the number
  // column's entry and the page would differ.
  EXPECT_EQ(Open({kKeyLeft, kKeyEnter, kKeyDown}).Page(), before);
}

class MenuTest : public testing::SessionTest {
 protected:
  // Each test starts from a complete three-entry show on disk, which the tests of leaving and
  // saving compare with afterwards.
  void SetUp() override { folder_.Write("SHOW.shw", ComposeShowFile(CompleteEntries(3), '0')); }
};

TEST_F(MenuTest, EscOpensTheMenuWithTheBarOnItsFirstLine) {
  Session& s = Start({kKeyEsc});
  // The bar covers columns 29 to 51 of the line and nothing on either side.
  EXPECT_EQ(s.Attribute(13, 29), 0xCA);
  EXPECT_EQ(s.Attribute(13, 51), 0xCA);
  EXPECT_NE(s.Attribute(13, 52), 0xCA);
  EXPECT_NE(s.Attribute(13, 28), 0xCA);
  EXPECT_EQ(s.Attribute(14, 29), 10);
  EXPECT_NE(s.Text(13, 29, 23).find("Save"), std::string::npos);
}

TEST_F(MenuTest, UpWrapsTheBarToTheLastLine) {
  Session& s = Start({kKeyEsc, kKeyUp});
  EXPECT_EQ(s.Attribute(15, 29), 0xCA);
  EXPECT_EQ(s.Attribute(13, 29), 10);
  // The menu has three lines, on rows 13 to 15, so three times Down comes round to the first.
  Session& t = Start({kKeyEsc, kKeyDown, kKeyDown, kKeyDown});
  EXPECT_EQ(t.Attribute(13, 29), 0xCA);
}

TEST_F(MenuTest, BackToTheListLeavesItUnchanged) {
  const std::vector<uint8_t> before = Start({kKeyRight}).Page();
  // Four ways back: Esc, the third line by the bar, its letter after two keys the menu ignores,
  // and its digit. The Right before them puts the cursor on field 2, so a return that reset the
  // field would be noticed.
  for (const auto& keys :
       std::vector<std::vector<std::string>>{{kKeyRight, kKeyEsc, kKeyEsc},
                                             {kKeyRight, kKeyEsc, kKeyUp, kKeyEnter},
                                             {kKeyRight, kKeyEsc, "x", kKeyLeft, "m"},
                                             {kKeyRight, kKeyEsc, "3"}}) {
    Session& s = Start(keys);
    EXPECT_EQ(outcome_, Outcome::kKeysUsedUp);
    EXPECT_EQ(s.Page(), before);
    EXPECT_EQ(s.editor().current_field, 2);
  }
}

TEST_F(MenuTest, LeavingWithoutSavingKeepsTheFileAsItWas) {
  const std::string old_file = folder_.Read("SHOW.shw");
  // Del changes the show first, so there is an edit that leaving has to drop.
  Session& s = Start({kKeyDel, kKeyEsc, "e"});
  EXPECT_EQ(outcome_, Outcome::kEnded);
  EXPECT_EQ(folder_.Read("SHOW.shw"), old_file);
  EXPECT_EQ(s.Text(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(s.headless().console().foreground(), 7);
  EXPECT_EQ(s.headless().console().background(), 0);
  Start({kKeyEsc, kKeyDown, kKeyEnter});
  EXPECT_EQ(outcome_, Outcome::kEnded);
  EXPECT_EQ(folder_.Read("SHOW.shw"), old_file);
}

TEST_F(MenuTest, ANewShowLeftWithoutSavingLeavesNoFile) {
  Start({kKeyEsc, "2"}, "NEWSHOW");
  EXPECT_EQ(outcome_, Outcome::kEnded);
  EXPECT_FALSE(folder_.Exists("NEWSHOW.shw"));
}

TEST_F(MenuTest, SavingAnEmptySequenceWritesNothing) {
  // No key follows for the save dialog and the session still ends, so an empty sequence does not
  // get that dialog.
  Session& s = Start({kKeyEsc, "1"}, "NEWSHOW");
  EXPECT_EQ(outcome_, Outcome::kEnded);
  EXPECT_FALSE(folder_.Exists("NEWSHOW.shw"));
  EXPECT_EQ(s.Text(10, 1, 80), std::string(80, ' '));
}

TEST_F(MenuTest, TheSaveDialogShowsItsBarOnTheFirstLine) {
  Session& s = Start({kKeyEsc, "s"});
  // The dialog has two lines, on rows 11 and 12, and its bar covers columns 32 to 48.
  EXPECT_EQ(s.Attribute(11, 32), 0xF4);
  EXPECT_EQ(s.Attribute(11, 48), 0xF4);
  EXPECT_EQ(s.Attribute(12, 32), 0x4E);
  EXPECT_EQ(s.Text(7, 10, 3), "   ");  // the list is gone
  Session& t = Start({kKeyEsc, "s", kKeyDown});
  EXPECT_EQ(t.Attribute(12, 32), 0xF4);
  EXPECT_EQ(t.Attribute(11, 32), 0x4E);
}

struct SaveCase {
  const char* what;
  std::vector<std::string> keys;
  char mode_digit;
};

class SaveTest : public MenuTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTest, WritesTheShowWithTheChosenModeDigit) {
  // End goes to entry 3 and Down to the empty entry 4, which gets a name before the keys of the
  // case save the show.
  Start(Keys({{kKeyEnd, kKeyDown, kKeyEnter, "n", "e", "w", kKeyEnter, "y"}, GetParam().keys}));
  ASSERT_EQ(outcome_, Outcome::kEnded);
  ShowTable expected = CompleteEntries(3);
  // Only the name is typed, and it is stored in capitals; the other fields of the new entry are
  // filled in without a key for them.
  expected.entries[4] = {"NEW", "C", "3", "3", 4};
  expected.count = 4;
  EXPECT_EQ(folder_.Read("SHOW.shw"), ComposeShowFile(expected, GetParam().mode_digit));
  // No backup and no temporary file may stay beside the show.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"SHOW.shw"});
}

// The dialog's first line writes '0' and its second '1'. With two lines, twice Up comes back to
// the first. Esc does not close this dialog, so the "c" after it still saves.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveTest,
    ::testing::Values(
        SaveCase{"s_then_s", {kKeyEsc, "s", "s"}, '0'},
        SaveCase{"one_then_capital_c", {kKeyEsc, "1", "C"}, '1'},
        SaveCase{"enter_on_the_first_line", {kKeyEsc, kKeyEnter, kKeyEnter}, '0'},
        SaveCase{"down_then_enter", {kKeyEsc, "S", kKeyDown, kKeyEnter}, '1'},
        SaveCase{"up_twice_then_enter", {kKeyEsc, "s", kKeyUp, kKeyUp, kKeyEnter}, '0'},
        SaveCase{"esc_and_others_ignored", {kKeyEsc, "s", kKeyEsc, "x", kKeyLeft, "c"}, '1'}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace quarvel::viewreel
