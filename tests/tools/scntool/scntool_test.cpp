// The command line: round trips, tall art, refusals and wrong usage, in a folder of its own.
#include "tools/scntool/scntool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "harness/temp_folder.h"
#include "tests/tools/scntool/art_test_support.h"
#include "tools/scntool/screen.h"
#include "tools/scntool/terminal_show.h"

namespace quarvel::scntool {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class ScntoolTest : public ::testing::Test {
 protected:
  Outcome Run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunScntool(arguments, {folder_.path(), "20261223", out, err});
    return {status, out.str(), err.str()};
  }
  std::string Read(const std::string& name) const { return folder_.Read(name); }
  void Write(const std::string& name, std::string_view bytes) const { folder_.Write(name, bytes); }
  bool Exists(const std::string& name) const { return folder_.Exists(name); }

  TempFolder folder_;
};

// Every character and attribute, in a pattern that repeats neither by row nor by column.
std::string EveryCellBytes() {
  std::string bytes;
  for (std::size_t i = 0; i < kScreenBytes / 2; ++i) {
    bytes += static_cast<char>(i * 7 % 256);
    bytes += static_cast<char>(i * 13 % 256);
  }
  return bytes;
}

// A screen an ANSI file can carry: no Tab, LF, CR, end-of-file or Esc characters; blank and
// short rows, full rows, trailing blanks in colour, blinking and bright cells.
Screen AnsiWritableScreen() {
  Screen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    const int length = row % 5 == 0 ? 0 : row % 3 == 0 ? 80 : 7 * row % 80;
    for (int column = 1; column <= length; ++column) {
      auto character = static_cast<uint8_t>((row * 31 + column * 17) % 256);
      if (character == 9 || character == 10 || character == 13 || character == 26 ||
          character == 27) {
        character = '#';
      }
      screen.Put(row, column, {character, static_cast<uint8_t>((row * 11 + column / 4) % 256)});
    }
  }
  screen.Put(24, 79, {' ', 0x17});  // a blank in colour before the row's plain end
  return screen;
}

std::string ScreenFileBytes(const Screen& screen) { return ComposeScreenFile(screen); }

TEST_F(ScntoolTest, BinToScreenFileToBinGivesTheSameBytes) {
  Write("every.bin", EveryCellBytes());
  ASSERT_EQ(Run({"import", "every.bin", "-o", "EVERY.SCN"}).status, kExitDone);
  const std::string screen_file = Read("EVERY.SCN");
  ASSERT_EQ(screen_file.size(), 7 + kScreenBytes);
  EXPECT_EQ(screen_file.substr(0, 7), std::string("\xfd\x00\xb8\x00\x00\xa0\x0f", 7));
  ASSERT_EQ(Run({"export", "EVERY.SCN", "-o", "back.bin"}).status, kExitDone);
  EXPECT_EQ(Read("back.bin"), EveryCellBytes());
}

TEST_F(ScntoolTest, ScreenFileToAnsiToScreenFileGivesTheSameBytes) {
  Write("ART.SCN", ScreenFileBytes(AnsiWritableScreen()));
  const Outcome exported = Run({"export", "ART.SCN", "-o", "art.ans"});
  ASSERT_EQ(exported.status, kExitDone) << exported.err;
  const std::string ansi = Read("art.ans");
  EXPECT_NE(ansi.find("SAUCE00"), std::string::npos);
  EXPECT_NE(ansi.find("20261223"), std::string::npos);
  const Outcome imported = Run({"import", "art.ans", "-o", "BACK.SCN"});
  ASSERT_EQ(imported.status, kExitDone) << imported.err;
  EXPECT_EQ(Read("BACK.SCN"), Read("ART.SCN"));
}

TEST_F(ScntoolTest, AnsiExportRefusesACharacterItCannotCarry) {
  Screen screen;
  screen.Put(3, 7, {13, 0x0E});
  Write("NOTE.SCN", ScreenFileBytes(screen));
  const Outcome outcome = Run({"export", "NOTE.SCN", "-o", "note.ans"});
  EXPECT_EQ(outcome.status, kExitFailed);
  EXPECT_EQ(outcome.err,
            "scntool: NOTE.SCN: row 3, column 7 holds code 13, which an ANSI file cannot carry "
            "(export to .bin keeps it)\n");
  EXPECT_FALSE(Exists("note.ans"));
  EXPECT_EQ(Run({"export", "NOTE.SCN", "-o", "note.bin"}).status, kExitDone);
}

std::string TallArt(int rows) {
  std::string art;
  for (int row = 1; row <= rows; ++row)
    art += "\x1b[1;3" + std::to_string(row % 8) + "mrow " + std::to_string(row) + "\r\n";
  return art;
}

TEST_F(ScntoolTest, TallArtSplitsIntoNumberedPages) {
  Write("tall.ans", TallArt(60));
  const Outcome outcome = Run({"import", "tall.ans", "--split", "-o", "PART.SCN"});
  ASSERT_EQ(outcome.status, kExitDone) << outcome.err;
  EXPECT_EQ(outcome.out, "PART01.SCN\nPART02.SCN\nPART03.SCN\n");
  const Screen second = ParseScreenFile(Bytes(Read("PART02.SCN"))).ToScreen();
  EXPECT_EQ(second.At(1, 6).character, '6');   // "row 26"
  EXPECT_EQ(second.At(25, 6).character, '0');  // "row 50"
  const Screen third = ParseScreenFile(Bytes(Read("PART03.SCN"))).ToScreen();
  EXPECT_EQ(third.At(10, 5).character, '6');  // "row 60"
  EXPECT_EQ(third.At(11, 1), Cell{});
  // --top picks the same rows as the page.
  ASSERT_EQ(Run({"import", "tall.ans", "--top", "26", "-o", "TOP.SCN"}).status, kExitDone);
  EXPECT_EQ(Read("TOP.SCN"), Read("PART02.SCN"));
}

TEST_F(ScntoolTest, TallArtWithoutTopTakesTheFirstRowsAndSaysSo) {
  Write("tall.ans", TallArt(30));
  const Outcome outcome = Run({"import", "tall.ans"});
  ASSERT_EQ(outcome.status, kExitDone);
  EXPECT_EQ(outcome.err,
            "scntool: tall.ans: rows 1-25 of its 30 are taken (--top or --split for the others)\n");
  EXPECT_TRUE(Exists("TALL.SCN"));
  const Outcome past = Run({"import", "tall.ans", "--top", "31", "-o", "X.SCN"});
  EXPECT_EQ(past.status, kExitFailed);
  EXPECT_EQ(past.err, "scntool: tall.ans: --top 31: the art has only 30 rows\n");
}

TEST_F(ScntoolTest, AnOutputThatExistsIsReplacedOnlyWithForce) {
  Write("a.txt", "new");
  Write("A.SCN", "old");
  const Outcome refused = Run({"import", "a.txt"});
  EXPECT_EQ(refused.status, kExitFailed);
  EXPECT_EQ(refused.err, "scntool: A.SCN: exists already (--force replaces it)\n");
  EXPECT_EQ(Read("A.SCN"), "old");
  ASSERT_EQ(Run({"import", "a.txt", "--force"}).status, kExitDone);
  EXPECT_EQ(ParseScreenFile(Bytes(Read("A.SCN"))).ToScreen().At(1, 1).character, 'n');
}

// The default name comes from the art's file name, which may hold what the editor refuses.
TEST_F(ScntoolTest, AScreenNameTheEditorCannotTakeIsNoted) {
  struct Case {
    std::string art;
    std::vector<std::string> options;
    std::string written;
    bool noted;
  };
  const std::vector<Case> cases = {
      {"title.txt", {}, "TITLE.SCN", false},
      {"my art.txt", {}, "MY ART.SCN", true},
      {"title-2.txt", {}, "TITLE-2.SCN", true},
      {"a.b.txt", {}, "A.B.SCN", true},
      {"abcdefghijklmnopqrstuvwxyz1.txt", {}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1.SCN", true},
      {"my art.txt", {"-o", "lower.scn"}, "lower.scn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art);
    Write(c.art, "art");
    std::vector<std::string> arguments = {"import", c.art, "--force"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const Outcome outcome = Run(arguments);
    ASSERT_EQ(outcome.status, kExitDone);
    EXPECT_TRUE(Exists(c.written));
    const std::string stem = c.written.substr(0, c.written.rfind('.'));
    EXPECT_EQ(outcome.err, c.noted ? "scntool: " + c.written + ": viewreel cannot take " + stem +
                                         " as a screen name (at most 26 letters, digits and / : ; "
                                         "< = > ? @ [ \\); -o gives the screen file another name\n"
                                   : "");
  }
}

TEST_F(ScntoolTest, SplitChecksEveryPageBeforeWritingAny) {
  Write("tall.ans", TallArt(30));
  Write("T02.SCN", "old");
  EXPECT_EQ(Run({"import", "tall.ans", "--split", "-o", "T.SCN"}).status, kExitFailed);
  EXPECT_FALSE(Exists("T01.SCN"));
}

struct BadInput {
  const char* name;
  std::vector<std::string> arguments;
  std::string file;
  std::string bytes;
  std::string message;  // the one line on stderr after "scntool: "
};

TEST_F(ScntoolTest, BadInputIsOneLineAndNoOutput) {
  std::filesystem::create_directory(folder_.path() / "folder.ans");
  const std::vector<BadInput> cases = {
      {"cut header",
       {"png", "CUT.SCN"},
       "CUT.SCN",
       std::string("\xfd\x00\xb8", 3),
       "CUT.SCN: cut header: 3 of the screen file's 7 header bytes"},
      {"length past the file",
       {"export", "LONG.SCN", "-o", "x.bin"},
       "LONG.SCN",
       std::string("\xfd\x00\xb8\x00\x00\xa0\x0f", 7) + "AB",
       "LONG.SCN: the header's length 4000 runs past the file (2 bytes after the header)"},
      {"not art",
       {"import", "program"},
       "program",
       std::string("\x7f"
                   "ELF\x02\x01\x00\x00",
                   8),
       "program: not art: it holds bytes that no ANSI or text file holds, and no screen file "
       "header or SAUCE record (--format names its format)"},
      {"missing", {"import", "gone.ans"}, "", "", "gone.ans: No such file or directory"},
      {"a folder", {"import", "folder.ans"}, "", "", "folder.ans: not a regular file"},
      {"empty", {"import", "empty.txt"}, "empty.txt", "", "empty.txt: the file is empty"},
      {"cut screen in import",
       {"import", "CUT2.SCN", "-o", "OUT.SCN"},
       "CUT2.SCN",
       std::string("\xfd\x00\xb8\x00", 4),
       "CUT2.SCN: cut header: 4 of the screen file's 7 header bytes"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.file.empty()) Write(c.file, c.bytes);
    const std::vector<std::string> before = folder_.Names();
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, kExitFailed);
    EXPECT_EQ(outcome.err, "scntool: " + c.message + "\n");
    EXPECT_EQ(folder_.Names().size(), before.size()) << "an output was left";
  }
}

TEST_F(ScntoolTest, WrongUsageIsStatusTwoWithTheUsage) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {},
           {"frobnicate"},
           {"import"},
           {"import", "a.ans", "b.ans"},
           {"import", "a.ans", "--top", "3", "--split"},
           {"import", "a.ans", "--top", "0"},
           {"import", "a.ans", "--format", "gif"},
           {"import", "a.ans", "--colour"},
           {"export", "A.SCN"},
           {"export", "A.SCN", "-o", "a.png"},
           {"png", "A.SCN", "--blink", "sometimes"},
           {"sheet"},
       }) {
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, kExitUsage) << testing::PrintToString(arguments);
    EXPECT_NE(outcome.err.find("usage: scntool import ART"), std::string::npos);
  }
  const Outcome help = Run({"import", "--help"});
  EXPECT_EQ(help.status, kExitDone);
  EXPECT_NE(help.out.find("--split"), std::string::npos);
}

TEST(TerminalShow, EndsWithALineEndEvenForABlankScreen) {
  EXPECT_EQ(ScreenForTerminal(Screen(), console::ColourDepth::k256), "\n");
  Screen screen;
  screen.Put(2, 1, {'x', 0x0E});
  const std::string text = ScreenForTerminal(screen, console::ColourDepth::k16);
  EXPECT_EQ(text, "\x1b[0m\n\x1b[0;93;40mx\x1b[0m\n");
}

}  // namespace
}  // namespace quarvel::scntool
