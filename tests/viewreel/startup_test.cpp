// Start-up: the window file, the show name from the command line or the prompt.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "console/runtime/keys.h"
#include "tests/hang_guard.h"
#include "tests/hardening/child_process.h"
#include "tests/viewreel/session.h"

namespace quarvel::viewreel {
namespace {

using console::kKeyEnter;
using namespace testing;  // the editor session helpers

// Read in binary mode and returned whole, so that tests can patch or shorten the bytes and write
// them into their own folder.
std::string BuiltWindowFile() {
  std::ifstream file(testing::DataFolder() / "viewreel.wnd", std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The name is given in lower case but the title shows it in capitals, unlike a name typed at the
// prompt. Entry k of the list stands in row 6 + k, so entries 1 to 3 take rows 7 to 9 and row 10
// is the first blank one.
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
  // The colour digit is drawn in the colour it stands for: digit 3 has attribute 3.
  EXPECT_EQ(session.Attribute(9, 74), 3);
  EXPECT_EQ(session.Text(10, 2, 78), BlankRow());
  EXPECT_EQ(session.Attribute(7, 9), 0xFE);  // the bar on entry 1's screen name
  // The bar covers columns 9 to 36: the 26 cells of the name from column 10 on and one more on
  // each side. Column 37 already has the plain attribute 7 again.
  EXPECT_EQ(session.Attribute(7, 36), 0xFE);
  EXPECT_EQ(session.Attribute(7, 37), 7);
}

TEST(StartUp, PromptsForANameWhenNoneIsGiven) {
  TempFolder folder;
  Session session(folder, "", {});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  const auto starts_with = [&](int row, int column, const std::string& text) {
    // One cell more than the text is compared, so the line must be followed by a blank and not run
    // on.
    EXPECT_EQ(session.Text(row, column, static_cast<int>(text.size()) + 1), text + " ");
  };
  starts_with(1, 1, "Enter the name of the file to edit or to create as a new show");
  starts_with(2, 4, "sequence (no extension please, an extension of .SHW will");
  starts_with(3, 4, "automatically be added).");
  EXPECT_EQ(session.Attribute(1, 1), 10);
  EXPECT_EQ(session.Attribute(3, 27), 10);
  EXPECT_EQ(session.headless().CursorRow(), 3);
  // The last prompt line has 24 characters from column 4 to 27, which leaves two blank cells
  // before the cursor.
  EXPECT_EQ(session.headless().CursorColumn(), 30);
  EXPECT_EQ(session.headless().console().foreground(), 14);
}

// A typed name is shown as typed, and opening a new show writes nothing to the folder.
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
  // Row 4 is where a refused name is reported. It must stay blank, because an empty line is no
  // error, just a repeated prompt.
  EXPECT_EQ(session.Text(4, 1, 20), std::string(20, ' '));
}

// The dot makes the name unusable. The error goes below the prompt, which is drawn again for the
// next try.
TEST(StartUp, ANameThatCannotBeCreatedIsAskedForAgain) {
  TempFolder folder;
  Session session(folder, "", Keys({Typed("my.show"), {kKeyEnter}}));
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(4, 1, 38), "Filename error (my.show), please retry");
  EXPECT_EQ(session.Attribute(4, 1), 12);
  EXPECT_EQ(session.Text(1, 1, 9), "Enter the");
  EXPECT_TRUE(folder.Names().empty());
}

// A refused command line name does not end the program: it takes the same path as a refused typed
// one.
TEST(StartUp, ABadCommandLineNameGoesToThePromptWithTheError) {
  TempFolder folder;
  Session session(folder, "A.B", {});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(4, 1, 34), "Filename error (A.B), please retry");
}

// The probe of a new name creates nothing, so it can never empty or delete a show that
// another editor saves under that name meanwhile.
TEST(StartUp, ANewNameIsTestedWithoutCreatingAFile) {
  TempFolder folder;
  // Non-blocking, because the expected case is that no event is queued: read then returns -1 at
  // once, where a blocking read would wait forever. The watch is set before the session starts, so
  // the whole start-up is covered.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotify_add_watch(watch, folder.path().c_str(), IN_CREATE | IN_DELETE), 0);
  Session session(folder, "NEWSHOW", {});
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.Text(1, 4, 13), " NEWSHOW.SHW ");
  char events[4096];
  EXPECT_LT(read(watch, events, sizeof events), 0) << "a file was created or deleted";
  close(watch);
}

// Another editor's save of the same new show lands at any moment of this editor's start:
// it stays whole.
TEST(StartUp, AnotherEditorsSaveSurvivesTheProbeOfTheSameName) {
  TempFolder folder;
  const std::string show = ComposeShowFile(CompleteEntries(2), '0');
  const std::filesystem::path target = folder.path() / "RACE.shw";
  int lost = 0;
  // The delay runs from 0 to 399 microseconds, so 2000 rounds try each of them five times and
  // spread the rename over the start-up.
  for (int round = 0; round < 2000; ++round) {
    std::filesystem::remove(target);
    // The bytes are complete under another name before the thread starts. The rename then puts the
    // show in place in one step, so a damaged or absent file afterwards can come only from the
    // session.
    const std::filesystem::path saved = folder.Write("saved.tmp", show);
    std::thread other_editor([&] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(round % 400);
      // A busy wait, since a sleep is too coarse for delays of a few microseconds.
      while (std::chrono::steady_clock::now() < until) {
      }
      std::filesystem::rename(saved, target);
    });
    Session session(folder, "RACE", {});
    // The result is not checked: depending on the moment of the rename, the session may find the
    // show or take the name as new.
    session.Run();
    other_editor.join();
    if (folder.Read("RACE.shw") != show) ++lost;
  }
  EXPECT_EQ(lost, 0);
}

// As a user who may not create files in the folder, a new name cannot be used.
TEST(StartUp, ANewNameInAFolderThatTakesNoNewFilesIsAskedForAgain) {
  // The second mode is the control: with 0777 the same child must get the name accepted, which
  // ties the refusal to the folder's permissions.
  for (const mode_t folder_mode : {0555, 0777}) {
    TempFolder folder;
    // The window file in the current folder is used first, so the child does not depend on access
    // to the build's data folder after it changes its user.
    folder.Write("viewreel.wnd", BuiltWindowFile());
    ASSERT_EQ(chmod(folder.path().c_str(), folder_mode), 0);
    const bool refused = folder_mode == 0555;
    const std::string stopped = hardening::RunInChild(
        [&] {
          // Permission bits do not hold back root, so the child gives up its rights. The group
          // goes first, because after setuid the process may no longer change it.
          if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
          Session session(folder, "NEWSHOW", {});
          session.Run();
          const bool asked_again =
              session.Text(4, 1, 38) == "Filename error (NEWSHOW), please retry";
          // Exit code 0 means that the name was refused exactly when the folder is read-only.
          // _Exit runs no destructors, so the child does not remove the folder that the parent
          // still owns.
          std::_Exit(asked_again == refused ? 0 : 1);
        },
        10);
    EXPECT_EQ(stopped, "") << "folder mode " << std::oct << folder_mode;
  }
}

// Show files that never end, or never end a line, or are no files at all: the error report,
// at once and within the bound of one line.
TEST(StartUp, AShowThatIsNoFileOrNeverEndsALineIsTheErrorReport) {
  // Opening a pipe for reading blocks until a writer comes, and /dev/zero has no end, so a mistake
  // here would hang the test rather than fail it.
  const HangGuard must_not_wait(10);
  TempFolder folder;
  ASSERT_EQ(mkfifo((folder.path() / "PIPE.shw").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder.path() / "ZERO.shw");
  // Growing an empty file gives 1 GiB of zero bytes without a line end, which a file system with
  // sparse files stores in next to no space.
  std::filesystem::resize_file(folder.Write("HUGE.shw", ""), std::uintmax_t{1} << 30);
  const std::pair<const char*, const char*> cases[] = {
      {"PIPE", "PIPE.shw: not a regular file"},
      {"ZERO", "ZERO.shw: not a regular file"},
      {"HUGE", "HUGE.shw: line longer than 32767 bytes"},
  };
  for (const auto& [show, report] : cases) {
    Session session(folder, show, {});
    EXPECT_EQ(session.Run(), Outcome::kFailed) << show;
    EXPECT_EQ(session.failure(), report);
  }
}

// A show made on DOS as LONGSHOW.SHW is asked for by its long name; saving writes it back.
TEST(StartUp, ALongNameOpensTheShowCutTo83AndSavesIt) {
  TempFolder folder;
  folder.Write("LONGSHOW.SHW", ComposeShowFile(CompleteEntries(2), '1'));
  // The name is cut to its first eight characters, LONGSHOW, to find the file.
  Session session(folder, "LONGSHOWNAME", {console::kKeyEsc, "s", "s"});
  EXPECT_EQ(session.Run(), Outcome::kEnded);
  EXPECT_EQ(session.table().count, 2);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"LONGSHOW.SHW"});
  // The file began with mode digit 1 and must now hold 0, so this comparison also proves that it
  // was really written again.
  EXPECT_EQ(folder.Read("LONGSHOW.SHW"), ComposeShowFile(CompleteEntries(2), '0'));
}

// Neither the current folder nor the data folder has the file here. The message must be on the
// screen as well as in the failure text.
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
  // Byte 6584: the 44 header bytes, slots 1 to 6 of 410 bytes, slot 7 of 4000, then 40 cells of
  // two bytes. Characters lie at even distances and attributes between them, hence the step of 2
  // below.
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
  // The tests that use this script expect the keys to be used up, so no key in it may end the
  // program.
  return Keys(
      {{kKeyEnter}, Typed("abc"), {kKeyEnter, "y",       kKeyRight, kKeyEnter, kKeyDown,  kKeyEnter,
                                   kKeyRight, kKeyEnter, "4",       kKeyEnter, kKeyRight, kKeyEnter,
                                   kKeyLeft,  kKeyEnter, kKeyRight, kKeyEnter, "x",       kKeyDown,
                                   kKeyUp,    kKeyPgDn,  kKeyPgUp,  kKeyHome,  kKeyEnd,   kKeyIns,
                                   kKeyEsc,   kKeyEsc,   kKeyEsc,   kKeyUp,    kKeyEnter}});
}

TEST(StartUp, AShortWindowFileIsAccepted) {
  TempFolder folder;
  // Slots 1 to 6 end at byte 2504 and slot 7 would reach 6504, so the cut falls inside slot 7 and
  // slots 8 to 10 have no bytes at all.
  folder.Write("viewreel.wnd", BuiltWindowFile().substr(0, 5000));
  Session session(folder, "SHOW", KeysThroughEveryWindow());
  EXPECT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.table().entries[2].name, "ABC");  // moved on by the insertion
}

// The 44 bytes are two header words and ten table entries of 4 bytes. What the windows look like
// is left open; the editor just has to get through all the keys. The fixed seeds make a failing
// round repeatable.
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
  // Bits 4 and 5 of the BIOS equipment word, both set, mean a monochrome adapter. The word must be
  // in place before Run, because start-up picks the video segment from it.
  memory.Write8(console::kBiosDataSegment, console::kEquipmentWordOffset, 0x30);
  ASSERT_EQ(session.Run(), Outcome::kKeysUsedUp);
  EXPECT_EQ(session.editor().video_segment, console::kMonoVideoSegment);
  // A cell takes two bytes, so column 5 is at offset 8. The title begins with a blank in column 4,
  // which puts the S of SHOW there.
  EXPECT_EQ(memory.Read8(console::kMonoVideoSegment, 2 * 4), 'S');  // row 1, column 5
}

}  // namespace
}  // namespace quarvel::viewreel
