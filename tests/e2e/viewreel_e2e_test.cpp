// The show-sequence editor in a real 80 x 25 terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/tmux_session.h"
#include "tests/temp_folder.h"

namespace quarvel::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel" / "samples";

// A fresh folder that can take copies of the sample files.
class Folder : public TempFolder {
 public:
  // The copy keeps the sample's name; copy_file throws if the sample is missing or the folder
  // already has that name.
  void CopySample(const std::string& name) const { fs::copy_file(kSamples / name, path() / name); }
};

std::string Record(std::string name, const std::string& letter, std::string number,
                   const std::string& colour) {
  // A saved entry has fixed-width fields with nothing between them: 26 for the name, 1 for the
  // letter, 2 for the number, then the colour. "7" is stored as "7 ", and a one-digit colour makes
  // 30 bytes.
  name.resize(26, ' ');
  number.resize(2, ' ');
  return name + letter + number + colour;
}

// Polls until a row holds the text.
bool WaitForRow(TmuxSession& session, int row, const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    // Each Row call takes a new capture. Looking at one row tells where an entry stands, which a
    // search of the whole screen could not.
    if (session.Row(row).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Polls until the whole screen is `screen`.
bool WaitForScreen(TmuxSession& session, const std::string& screen) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    // The match is exact over all rows, but Capture has only text, so colours and the cursor do
    // not count.
    if (session.Capture() == screen) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The program has ended with the status.
void ExpectEnd(TmuxSession& session, int status) {
  // A failed ASSERT returns from this helper only, which also skips the status check while there
  // is no status yet.
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), status);
}

// Esc on its own, given time to stand apart from the key after it.
void OpenMenu(TmuxSession& session) {
  session.SendKeys({"Escape"});
  // Waiting for the menu here keeps the next key from arriving right behind Esc, where a terminal
  // program may read the two as one key.
  ASSERT_TRUE(session.WaitForText("Save and leave")) << session.Capture();
}

TEST(ViewreelE2e, CreatesEditsAndSavesAShowByteForByte) {
  // Declared before the session, so the tmux server is gone before the folder is removed.
  Folder folder;
  folder.CopySample("WELCOME.SCN");
  folder.CopySample("KEYS.SCN");
  TmuxSession session({.command = {TmuxSession::Program("viewreel").string(), "newshow"},
                       .working_folder = folder.path()});
  // The name given on the command line is shown in capitals; the file saved below is NEWSHOW.shw.
  ASSERT_TRUE(session.WaitForText(" NEWSHOW.SHW ")) << session.Capture();

  // Entry 1, its screen file found: WELCOME, letter B, number 42, colour 2.
  session.SendKeys({"Enter"});
  session.SendText("welcome");
  session.SendKeys({"Enter", "Right", "Enter", "Down", "Enter", "Right", "Enter", "4", "2", "Enter",
                    "Right", "Enter", "Right", "Right", "Enter"});
  // Entry n stands on row n + 6, so entry 1 is on row 7.
  ASSERT_TRUE(WaitForRow(session, 7, "WELCOME")) << session.Capture();
  // Entry 2 takes entry 1's settings; entry 3's screen file is missing and kept.
  session.SendKeys({"Down", "Enter"});
  session.SendText("keys");
  session.SendKeys({"Enter", "Down", "Enter"});
  session.SendText("missing");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Not Found... Keep (Y/N)?")) << session.Capture();
  session.SendKeys({"y"});
  ASSERT_TRUE(WaitForRow(session, 9, "MISSING")) << session.Capture();
  // A new entry 2 inserted before KEYS, then MISSING deleted again.
  session.SendKeys({"Up", "IC"});
  session.SendText("mid");
  // The "y" keeps MID although the folder has no screen file for it, as with MISSING before.
  session.SendKeys({"Enter", "y", "Enter", "7", "Enter", "Left", "Enter"});
  // MISSING has moved from row 9 to row 10, which shows that the new entry went in above it.
  ASSERT_TRUE(WaitForRow(session, 10, "MISSING")) << session.Capture();
  // Two steps down lead from entry 2 to entry 4, MISSING.
  session.SendKeys({"Left", "Left", "Left", "Down", "Down", "DC"});
  ASSERT_TRUE(WaitForRow(session, 9, "KEYS")) << session.Capture();
  EXPECT_EQ(session.Row(10).find("MISSING"), std::string::npos) << session.Capture();
  EXPECT_NE(session.Row(8).find(" 2 ║ MID"), std::string::npos) << session.Capture();

  OpenMenu(session);
  session.SendKeys({"s"});
  ASSERT_TRUE(session.WaitForText("mode digit 1")) << session.Capture();
  session.SendKeys({"Down", "Enter"});
  ExpectEnd(session, 0);
  // The entries follow in list order, KEYS with the letter, number and colour it took from
  // WELCOME. The literal is split after \x82 because a hex escape would take the digit 1 into
  // itself.
  EXPECT_EQ(folder.Read("NEWSHOW.shw"), Record("WELCOME", "B", "42", "2") +
                                            Record("MID", "A", "7", "7") +
                                            Record("KEYS", "B", "42", "2") + "\x82" + "1\r\n");
}

TEST(ViewreelE2e, TheSampleShowOpensAndPreviewsItsScreens) {
  Folder folder;
  for (const char* name :
       {"SAMPLE.shw", "WELCOME.SCN", "KEYS.SCN", "HOWTO01.SCN", "HOWTO02.SCN", "THEEND.SCN"}) {
    folder.CopySample(name);
  }
  // Read before the program starts, to show at the end that looking at a show and leaving does not
  // alter its file.
  const std::string show = folder.Read("SAMPLE.shw");
  TmuxSession session({.command = {TmuxSession::Program("viewreel").string(), "SAMPLE"},
                       .working_folder = folder.path()});
  ASSERT_TRUE(session.WaitForText(" SAMPLE.SHW ")) << session.Capture();
  // Five entries fill rows 7 to 11, so the first and last names show that the whole list was
  // loaded.
  EXPECT_NE(session.Row(7).find("WELCOME"), std::string::npos);
  EXPECT_NE(session.Row(11).find("THEEND"), std::string::npos);
  // Taken before any key is sent. Left and the later Right cancel out, so the same screen must
  // come back once the pop-up has closed.
  const std::string list = session.Capture();
  session.SendKeys({"Left", "Enter"});
  ASSERT_TRUE(session.WaitForText("A sample show")) << session.Capture();
  session.SendKeys({"x"});
  ASSERT_TRUE(session.WaitForText("Number column")) << session.Capture();
  session.SendKeys({"Right"});
  // The help line is there all along: wait for the pop-up to go instead.
  EXPECT_TRUE(WaitForScreen(session, list)) << session.Capture();
  OpenMenu(session);
  session.SendKeys({"e"});
  ExpectEnd(session, 0);
  EXPECT_EQ(folder.Read("SAMPLE.shw"), show);
}

TEST(ViewreelE2e, AsksForTheNameWhenNoneIsGiven) {
  Folder folder;
  TmuxSession session(
      {.command = {TmuxSession::Program("viewreel").string()}, .working_folder = folder.path()});
  ASSERT_TRUE(session.WaitForText("automatically be added).")) << session.Capture();
  session.SendText("myShow");
  session.SendKeys({"Enter"});
  // A name typed at the prompt keeps its case, unlike one from the command line.
  ASSERT_TRUE(session.WaitForText(" myShow.SHW ")) << session.Capture();
  OpenMenu(session);
  session.SendKeys({"1"});
  ExpectEnd(session, 0);
  // Leaving this way saves nothing: the working folder has no show file and no leftover of any
  // kind.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// The message stays on the screen above the error report.
TEST(ViewreelE2e, WithoutItsWindowFileItStopsWithAnError) {
  Folder folder;
  Folder no_data;
  // Tall enough for the whole last screen and the report below it.
  TmuxSession session({.command = {TmuxSession::Program("viewreel").string(), "SHOW"},
                       .environment = {{"QUARVEL_DATA", no_data.path().string()}},
                       .working_folder = folder.path(),
                       .height = 27});
  ExpectEnd(session, 1);
  EXPECT_NE(session.Row(1).find("Viewreel.wnd file not found"), std::string::npos)
      << session.Capture();
  EXPECT_NE(session.Capture().find("viewreel: viewreel.wnd: file not found"), std::string::npos)
      << session.Capture();
}

}  // namespace
}  // namespace quarvel::e2e
