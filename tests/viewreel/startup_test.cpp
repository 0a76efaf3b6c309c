// Start-up: the window file, the show name from the command line or the prompt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/keys.h"
#include "tests/viewreel/session.h"

namespace quarvel::viewreel {
namespace {

using console::kKeyEnter;
using namespace testing;  // the editor session helpers

std::string BuiltWindowFile() {
  std::ifstream file(testing::DataFolder() / "viewreel.wnd", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(StartUp, AShowNamedOnTheCommandLineOpensAtOnce) {
  TempFolder folder;
  folder.Write("MYSHOW.shw", ComposeShowFile(CompleteEntries(3), '0'));
  Session session(folder, "myshow", {});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(1, 4, 12), " MYSHOW.SHW ");
  EXPECT_EQ(session.table().count, 3);
  EXPECT_EQ(session.Text(7, 5, 2), " 1");
  EXPECT_EQ(session.Text(7, 10, 3), "S1 ");
  EXPECT_EQ(session.Text(9, 10, 3), "S3 ");
  EXPECT_EQ(session.Text(9, 45, 1), "C");
  EXPECT_EQ(session.Text(9, 60, 2), " 3");
  EXPECT_EQ(session.Text(9, 74, 1), "3");
  EXPECT_EQ(session.Attribute(9, 74), 3);
  EXPECT_EQ(session.Text(10, 2, 78), BlankRow());
  EXPECT_EQ(session.Attribute(7, 9), 0xFE);  // the bar on entry 1's screen name
  EXPECT_EQ(session.Attribute(7, 36), 0xFE);
  EXPECT_EQ(session.Attribute(7, 37), 7);
}

TEST(StartUp, PromptsForANameWhenNoneIsGiven) {
  TempFolder folder;
  Session session(folder, "", {});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  const auto starts_with = [&](int row, int column, const std::string& text) {
    EXPECT_EQ(session.Text(row, column, static_cast<int>(text.size()) + 1), text + " ");
  };
  starts_with(1, 1, "Enter the name of the file to edit or to create as a new show");
  starts_with(2, 4, "sequence (no extension please, an extension of .SHW will");
  starts_with(3, 4, "automatically be added).");
  EXPECT_EQ(session.Attribute(1, 1), 10);
  EXPECT_EQ(session.Attribute(3, 27), 10);
  EXPECT_EQ(session.headless().CursorRow(), 3);
  EXPECT_EQ(session.headless().CursorColumn(), 30);
  EXPECT_EQ(session.headless().console().foreground(), 14);
}

TEST(StartUp, ATypedNameKeepsItsCaseAndANewShowLeavesNoFile) {
  TempFolder folder;
  Session session(folder, "", Keys({Typed("myShow"), {kKeyEnter}}));
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(1, 4, 12), " myShow.SHW ");
  EXPECT_EQ(session.table().count, 0);
  EXPECT_TRUE(folder.Names().empty());
}

TEST(StartUp, AnEmptyLineShowsThePromptAgain) {
  TempFolder folder;
  Session session(folder, "", {kKeyEnter, kKeyEnter});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(1, 1, 9), "Enter the");
  EXPECT_EQ(session.Text(4, 1, 20), std::string(20, ' '));
}

TEST(StartUp, ANameThatCannotBeCreatedIsAskedForAgain) {
  TempFolder folder;
  Session session(folder, "", Keys({Typed("my.show"), {kKeyEnter}}));
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(4, 1, 38), "Filename error (my.show), please retry");
  EXPECT_EQ(session.Attribute(4, 1), 12);
  EXPECT_EQ(session.Text(1, 1, 9), "Enter the");
  EXPECT_TRUE(folder.Names().empty());
}

TEST(StartUp, ABadCommandLineNameGoesToThePromptWithTheError) {
  TempFolder folder;
  Session session(folder, "A.B", {});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(4, 1, 34), "Filename error (A.B), please retry");
}

TEST(StartUp, WithoutTheWindowFileTheProgramEndsWithItsMessage) {
  TempFolder folder;
  TempFolder empty_data;
  Session session(folder, "SHOW", {}, empty_data.path());
  ASSERT_EQ(session.Run(), Outcome::kFailed);
  EXPECT_EQ(session.Text(1, 10, 27), "Viewreel.wnd file not found");
  EXPECT_EQ(session.Attribute(1, 10), 10);
  EXPECT_NE(session.failure().find("viewreel.wnd"), std::string::npos);
}

TEST(StartUp, TheWindowFileInTheCurrentFolderComesFirst) {
  TempFolder folder;
  std::string windows = BuiltWindowFile();
  constexpr std::size_t kListScreenCell41 = 44 + 6 * 410 + 4000 + 2 * 40;  // slot 8, row 1
  for (std::size_t i = 0; i < 5; ++i) windows[kListScreenCell41 + 2 * i] = "LOCAL"[i];
  folder.Write("VIEWREEL.WND", windows);
  Session session(folder, "SHOW", {});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(1, 41, 5), "LOCAL");
}

// Keys that reach every window: the editors, the preview, the menu and the list moves.
std::vector<std::string> KeysThroughEveryWindow() {
  using namespace console;
  return Keys(
      {{kKeyEnter}, Typed("abc"), {kKeyEnter, "y",       kKeyRight, kKeyEnter, kKeyDown,  kKeyEnter,
                                   kKeyRight, kKeyEnter, "4",       kKeyEnter, kKeyRight, kKeyEnter,
                                   kKeyLeft,  kKeyEnter, kKeyRight, kKeyEnter, "x",       kKeyDown,
                                   kKeyUp,    kKeyPgDn,  kKeyPgUp,  kKeyHome,  kKeyEnd,   kKeyIns,
                                   kKeyEsc,   kKeyEsc,   kKeyEsc,   kKeyUp,    kKeyEnter}});
}

TEST(StartUp, AShortWindowFileIsAccepted) {
  TempFolder folder;
  folder.Write("viewreel.wnd", BuiltWindowFile().substr(0, 5000));
  Session session(folder, "SHOW", KeysThroughEveryWindow());
  EXPECT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.table().entries[2].name, "ABC");  // moved on by the insertion
}

TEST(StartUp, NonsenseInTheSlotTableDoesNotStopTheEditor) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    TempFolder folder;
    std::string windows = BuiltWindowFile();
    std::srand(seed);
    for (int i = 0; i < 44; ++i) windows[i] = static_cast<char>(std::rand());
    folder.Write("viewreel.wnd", windows);
    Session session(folder, "SHOW", KeysThroughEveryWindow());
    EXPECT_EQ(session.Run(), Outcome::kKeysUsedUp) << "seed " << seed;
  }
}

TEST(StartUp, TheMonochromeAdapterPutsTheScreenAtB000) {
  TempFolder folder;
  Session session(folder, "SHOW", {});
  console::Memory& memory = session.headless().console().memory();
  memory.Write8(console::kBiosDataSegment, console::kEquipmentWordOffset, 0x30);
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.editor().video_segment, console::kMonoVideoSegment);
  EXPECT_EQ(memory.Read8(console::kMonoVideoSegment, 2 * 4), 'S');  // row 1, column 5
}

}  // namespace
}  // namespace quarvel::viewreel
