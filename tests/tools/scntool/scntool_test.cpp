// The command line: round trips, tall art, refusals and wrong usage, in a folder of its own.
#include "tools/scntool/scntool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "console/pc/memory.h"
#include "harness/temp_folder.h"
#include "tests/tools/scntool/art_test_support.h"
#include "tools/scntool/art/screen_file.h"
#include "viewreel/show_format/show_format.h"

namespace quarvel::scntool {
namespace {

using console::Cell;
using console::ScreenImage;

// What one run of the command gave. The two streams are kept apart, since file names go to
// standard output and messages to standard error, and several tests check that the one does not
// hold the other.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class ScntoolTest : public ::testing::Test {
 protected:
  // Calls RunScntool within the test process, on string streams made for this one call, so output
  // never piles up from run to run. What passes from one run to the next is the files in folder_,
  // or text a test hands on as input. The date is fixed, so that a test can look for it in a SAUCE
  // record.
  Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunScntool(arguments, {folder_.path(), "20261223", in, out, err});
    return {status, out.str(), err.str()};
  }
  // Goes through the screen file parser, so that tests name cells by row and column, both from 1,
  // and not by byte offsets.
  ScreenImage ReadScreen(const std::string& name) const {
    return ParseScreenFile(Bytes(Read(name))).ToScreen();
  }
  std::string Read(const std::string& name) const { return folder_.Read(name); }
  void Write(const std::string& name, std::string_view bytes) const { folder_.Write(name, bytes); }
  bool Exists(const std::string& name) const { return folder_.Exists(name); }

  // GoogleTest makes a new fixture object for each test, so a name such as ART.SCN used in two
  // tests is never the same file.
  TempFolder folder_;
};

// Every character and attribute, in a pattern that repeats neither by row nor by column.
std::string EveryCellBytes() {
  std::string bytes;
  for (std::size_t i = 0; i < console::kTextPageBytes / 2; ++i) {
    // 7 and 13 are odd and so share no factor with 256: each run of 256 cells goes through all 256
    // values of both bytes. Cell 37 gets character 259 % 256 = 3 and attribute 481 % 256 = 225.
    // The character comes before its attribute, as in the text page.
    bytes += static_cast<char>(i * 7 % 256);
    bytes += static_cast<char>(i * 13 % 256);
  }
  return bytes;
}

// A screen an ANSI file can carry: no Tab, LF, CR, end-of-file or Esc characters; blank and
// short rows, full rows, trailing blanks in colour, blinking and bright cells.
ScreenImage AnsiWritableScreen() {
  ScreenImage screen = BlankScreen();
  for (int row = 1; row <= kScreenRows; ++row) {
    // The test for 5 comes first, so row 15 is blank although 3 divides it too. Row 9 is full, row
    // 8 has 56 characters and row 13 has 91 % 80 = 11.
    const int length = row % 5 == 0 ? 0 : row % 3 == 0 ? 80 : 7 * row % 80;
    for (int column = 1; column <= length; ++column) {
      auto character = static_cast<uint8_t>((row * 31 + column * 17) % 256);
      // In an ANSI file these five codes act as controls and draw nothing, so export would refuse
      // the screen and the round trip could not be made.
      if (character == 9 || character == 10 || character == 13 || character == 26 ||
          character == 27) {
        character = '#';
      }
      // Dividing the column by 4 holds an attribute for up to four cells, so a row has both runs
      // of one colour and changes within it. Row 8, column 40 gets 88 + 10 = 98, or 0x62; row 12
      // starts at 132, where the blink bit is set.
      screen.Put(row, column, {character, static_cast<uint8_t>((row * 11 + column / 4) % 256)});
    }
  }
  screen.Put(24, 79, {' ', 0x17});  // a blank in colour before the row's plain end
  return screen;
}

std::string ScreenFileBytes(const ScreenImage& screen) { return ComposeScreenFile(screen); }

// Follows the same cells through both directions, then feeds the exported file back in, so that
// import also has to set the record apart from the art.
TEST_F(ScntoolTest, BinToScreenFileToBinGivesTheSameCellsWithASauceRecord) {
  Write("every.bin", EveryCellBytes());
  ASSERT_EQ(Run({"import", "every.bin", "-o", "EVERY.SCN"}).status, kExitDone);
  const std::string screen_file = Read("EVERY.SCN");
  ASSERT_EQ(screen_file.size(), 7 + console::kTextPageBytes);
  // The header holds zero bytes, so the string needs its length given: built from the literal
  // alone it would end after the first byte. The last two bytes are the length, low byte first:
  // 0x0FA0 = 4000.
  EXPECT_EQ(screen_file.substr(0, 7), std::string("\xfd\x00\xb8\x00\x00\xa0\x0f", 7));
  ASSERT_EQ(Run({"export", "EVERY.SCN", "-o", "back.bin"}).status, kExitDone);
  const std::string bin = Read("back.bin");
  ASSERT_EQ(bin.size(), console::kTextPageBytes + 1 + 128);
  EXPECT_EQ(bin.substr(0, console::kTextPageBytes), EveryCellBytes());
  // The end-of-file byte, then the record: binary text (5) of 2 x 40 columns, no iCE colours,
  // the art's 4,000 bytes, dated.
  const std::string record = bin.substr(console::kTextPageBytes + 1);
  EXPECT_EQ(bin[console::kTextPageBytes], '\x1a');
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  // Offsets from here on count from the start of the record, not of the file. The date is the one
  // Run passes in.
  EXPECT_EQ(record.substr(82, 8), "20261223");
  EXPECT_EQ(record.substr(90, 4), std::string("\xa0\x0f\x00\x00", 4));
  EXPECT_EQ(record[94], 5);
  EXPECT_EQ(record[95], 40);
  EXPECT_EQ(record[105], 0);
  // ... and it reads back as the same screen, whatever its name.
  Write("back.xyz", bin);
  // The ending .xyz names no format, so import has to know the file by its contents.
  ASSERT_EQ(Run({"import", "back.xyz", "-o", "AGAIN.SCN"}).status, kExitDone);
  EXPECT_EQ(Read("AGAIN.SCN"), screen_file);
}

// Comparing whole files covers the cells nobody wrote as well: rows left blank or cut short in the
// ANSI text must come back with the same blanks and attributes as before.
TEST_F(ScntoolTest, ScreenFileToAnsiToScreenFileGivesTheSameBytes) {
  Write("ART.SCN", ScreenFileBytes(AnsiWritableScreen()));
  const Outcome exported = Run({"export", "ART.SCN", "-o", "art.ans"});
  ASSERT_EQ(exported.status, kExitDone) << exported.err;
  const std::string ansi = Read("art.ans");
  EXPECT_NE(ansi.find("SAUCE00"), std::string::npos);
  EXPECT_NE(ansi.find("20261223"), std::string::npos);
  const Outcome imported = Run({"import", "art.ans", "-o", "BACK.SCN"});
  ASSERT_EQ(imported.status, kExitDone) << imported.err;
  // Import has to stop at the record: if its bytes were drawn as text, they would show up here as
  // changed cells.
  EXPECT_EQ(Read("BACK.SCN"), Read("ART.SCN"));
}

// Full rows are followed by no line end, so that other viewers, which also move to the next
// line after the 80th column, show the rows where they are.
TEST_F(ScntoolTest, AnsiExportWritesNoLineEndAfterAFullRow) {
  // Rows 1 and 4 are full, and the rows after them differ: a short row, an empty one, and then a
  // row that follows straight on.
  ScreenImage screen = BlankScreen();
  for (int column = 1; column <= kScreenColumns; ++column) screen.Put(1, column, {'a', 0x07});
  screen.Put(2, 1, {'b', 0x07});  // row 3 empty, row 4 full
  for (int column = 1; column <= kScreenColumns; ++column) screen.Put(4, column, {'d', 0x07});
  screen.Put(5, 1, {'e', 0x07});
  Write("FULL.SCN", ScreenFileBytes(screen));
  ASSERT_EQ(Run({"export", "FULL.SCN", "-o", "full.ans"}).status, kExitDone);
  const std::string ansi = Read("full.ans");
  // The 170 bytes are the reset (4), row 1 (80), "b" with two line ends (5), row 4 (80) and "e".
  // The first line end closes row 2 and the second stands for the empty row 3. One colour sequence
  // is enough, as the text has a single attribute.
  EXPECT_EQ(ansi.substr(0, 4 + 80 + 5 + 80 + 1),
            "\x1b[0m" + std::string(80, 'a') + "b\r\n\r\n" + std::string(80, 'd') + "e");
  // Reading back shows that import moves to the next row after column 80 by itself. If it did not,
  // "b" would land elsewhere than at the start of row 2.
  ASSERT_EQ(Run({"import", "full.ans", "-o", "BACK.SCN"}).status, kExitDone);
  EXPECT_EQ(Read("BACK.SCN"), Read("FULL.SCN"));
  // A second export of the screen read back must give the same text, so repeated conversions do
  // not drift.
  ASSERT_EQ(Run({"export", "BACK.SCN", "-o", "again.ans"}).status, kExitDone);
  EXPECT_EQ(Read("again.ans"), ansi);
}

TEST_F(ScntoolTest, AnsiExportRefusesACharacterItCannotCarry) {
  ScreenImage screen = BlankScreen();
  // Code 13 is a carriage return: in an ANSI file it would move the cursor and draw nothing.
  screen.Put(3, 7, {13, 0x0E});
  Write("NOTE.SCN", ScreenFileBytes(screen));
  const Outcome outcome = Run({"export", "NOTE.SCN", "-o", "note.ans"});
  EXPECT_EQ(outcome.status, kExitFailed);
  EXPECT_EQ(outcome.err,
            "scntool: NOTE.SCN: row 3, column 7 holds code 13, which an ANSI file cannot carry "
            "(export to .bin keeps it)\n");
  // The refusal has to come before an output is made, so that no half-written art is left under
  // the name.
  EXPECT_FALSE(Exists("note.ans"));
  // A .bin file stores cells as plain pairs of bytes, in which no code has a meaning of its own;
  // the advice in the message therefore works.
  EXPECT_EQ(Run({"export", "NOTE.SCN", "-o", "note.bin"}).status, kExitDone);
}

// Builds art of any height whose rows say their own number, so a test can tell from one digit
// which row landed where: in "row 26" the digits stand in columns 5 and 6. The colour goes round
// with the row number modulo 8.
std::string TallArt(int rows) {
  std::string art;
  for (int row = 1; row <= rows; ++row)
    art += "\x1b[1;3" + std::to_string(row % 8) + "mrow " + std::to_string(row) + "\r\n";
  return art;
}

// Sixty rows make three pages of 25: rows 1 to 25, 26 to 50 and 51 to 60. The page number goes
// between the given name and its ending, in two digits.
TEST_F(ScntoolTest, TallArtSplitsIntoNumberedPages) {
  Write("tall.ans", TallArt(60));
  const Outcome outcome = Run({"import", "tall.ans", "--split", "-o", "PART.SCN"});
  ASSERT_EQ(outcome.status, kExitDone) << outcome.err;
  EXPECT_EQ(outcome.out, "PART01.SCN\nPART02.SCN\nPART03.SCN\n");
  const ScreenImage second = ReadScreen("PART02.SCN");
  EXPECT_EQ(second.Character(1, 6), '6');   // "row 26"
  EXPECT_EQ(second.Character(25, 6), '0');  // "row 50"
  const ScreenImage third = ReadScreen("PART03.SCN");
  EXPECT_EQ(third.Character(10, 5), '6');  // "row 60"
  // Row 60 is row 10 of the last page; what is below it is filled with default cells.
  EXPECT_EQ(third.CellAt(11, 1), Cell{});
  // --top picks the same rows as the page.
  ASSERT_EQ(Run({"import", "tall.ans", "--top", "26", "-o", "TOP.SCN"}).status, kExitDone);
  EXPECT_EQ(Read("TOP.SCN"), Read("PART02.SCN"));
}

// Leaving rows out is no failure: the note goes to standard error and the status stays kExitDone,
// so standard output still holds nothing but the name written. The line end after row 30 does not
// count as a row 31.
TEST_F(ScntoolTest, TallArtWithoutTopTakesTheFirstRowsAndSaysSo) {
  Write("tall.ans", TallArt(30));
  const Outcome outcome = Run({"import", "tall.ans"});
  ASSERT_EQ(outcome.status, kExitDone);
  EXPECT_EQ(outcome.out, "TALL.SCN\n");
  EXPECT_EQ(outcome.err,
            "scntool: tall.ans: rows 1-25 of its 30 are taken (--top or --split for the others)\n");
  EXPECT_TRUE(Exists("TALL.SCN"));
  // The top row counts from 1, so 31 is the first one past this art.
  const Outcome past = Run({"import", "tall.ans", "--top", "31", "-o", "X.SCN"});
  EXPECT_EQ(past.status, kExitFailed);
  EXPECT_EQ(past.err, "scntool: tall.ans: --top 31: the art has only 30 rows\n");
}

TEST_F(ScntoolTest, AnOutputThatExistsIsReplacedOnlyWithForce) {
  Write("a.txt", "new");
  // These bytes are not a screen file, so finding them unchanged shows that the refused run did
  // not touch the file.
  Write("A.SCN", "old");
  const Outcome refused = Run({"import", "a.txt"});
  EXPECT_EQ(refused.status, kExitFailed);
  EXPECT_EQ(refused.err, "scntool: A.SCN: exists already (--force replaces it)\n");
  EXPECT_EQ(Read("A.SCN"), "old");
  ASSERT_EQ(Run({"import", "a.txt", "--force"}).status, kExitDone);
  EXPECT_EQ(ReadScreen("A.SCN").Character(1, 1), 'n');
}

// The default name is one the editor takes, and is said; a name given by -o that the editor
// would not find or take is refused or noted.
TEST_F(ScntoolTest, ScreenNamesFromTheArtsNameOrGiven) {
  // One import: the options follow the art's name. An empty `written` stands for a refusal, after
  // which the folder must hold no new file.
  struct Case {
    std::string art;
    std::vector<std::string> options;
    int status;
    std::string written;  // and said on standard output
    std::string err;      // after "scntool: "
  };
  // The name is quoted without its .SCN. This is a note and not a refusal: the case that uses it
  // still ends with kExitDone and a written screen.
  const std::string untypable =
      ": viewreel cannot take my art as a screen name (at most 26 letters, digits and / : ; < = "
      "> ? @ [ \\); -o gives the screen file another name";
  // A default name drops the last ending, then whatever is neither letter nor digit, and turns to
  // capitals: "a.b.txt" gives AB. It is cut at 26 characters, so the 1 after the z is lost. With
  // nothing left, as for "!!", the run fails and asks for -o.
  const std::vector<Case> cases = {
      {"title.txt", {}, kExitDone, "TITLE.SCN", ""},
      {"cl!-al05.ans", {}, kExitDone, "CLAL05.SCN", ""},
      {"my art.txt", {}, kExitDone, "MYART.SCN", ""},
      {"a.b.txt", {}, kExitDone, "AB.SCN", ""},
      {"abcdefghijklmnopqrstuvwxyz1.txt", {}, kExitDone, "ABCDEFGHIJKLMNOPQRSTUVWXYZ.SCN", ""},
      {"!!.txt",
       {},
       kExitFailed,
       "",
       "!!.txt: its name has no letters or digits to make a screen name of (-o names the "
       "screen file)"},
      {"my art.txt", {"-o", "lower.scn"}, kExitDone, "lower.scn", ""},
      {"my art.txt", {"-o", "my art.SCN"}, kExitDone, "my art.SCN", "my art.SCN" + untypable},
      {"my art.txt",
       {"-o", "art.png"},
       kExitFailed,
       "",
       "art.png: does not end in .SCN, so viewreel would not find it as a screen (--force "
       "writes it all the same)"},
      {"my art.txt", {"-o", "art.png", "--force"}, kExitDone, "art.png", ""},
      {"SELF.SCN",
       {"-o", "SELF.SCN"},
       kExitFailed,
       "",
       "SELF.SCN: is the art file itself (--force replaces it)"},
      {"SELF.SCN",
       {"-o", "./sub/../SELF.SCN"},
       kExitFailed,
       "",
       "./sub/../SELF.SCN: is the art file itself (--force replaces it)"},
  };
  // The path "./sub/../SELF.SCN" leads to a file only if the folder sub exists. It spells the
  // art's name differently, so comparing the two names as text would not find them to be the same
  // file.
  std::filesystem::create_directory(folder_.path() / "sub");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art + " " + testing::PrintToString(c.options));
    // Other art starts with an "a", which is looked for below in the screen written.
    Write(c.art, c.art == "SELF.SCN" ? ScreenFileBytes(BlankScreen()) : "art");
    std::vector<std::string> arguments = {"import", c.art};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // Listed after the art is written, so that the art counts in both lists and any difference is
    // an output.
    const std::vector<std::string> before = folder_.Names();
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.written.empty() ? "" : c.written + "\n");
    EXPECT_EQ(outcome.err, c.err.empty() ? "" : "scntool: " + c.err + "\n");
    if (c.written.empty()) {
      EXPECT_EQ(folder_.Names().size(), before.size()) << "an output was left";
    } else {
      EXPECT_EQ(ReadScreen(c.written).Character(1, 1), 'a');
      // Taken away again, so that a later case does not meet a screen an earlier one wrote and get
      // refused for it.
      std::filesystem::remove(folder_.path() / c.written);
    }
  }
}

// The bytes of the first run's standard output are the input of the runs after it, which therefore
// also shows that nothing but the screen file, no name and no note, is written there.
TEST_F(ScntoolTest, StandardInputAndOutputByDash) {
  const Outcome imported = Run({"import", "-", "-o", "-"}, "\x1b[1;31mhi");
  ASSERT_EQ(imported.status, kExitDone) << imported.err;
  const ScreenImage screen = ParseScreenFile(Bytes(imported.out)).ToScreen();
  // ANSI and the PC number colours differently: red is 1 in "31" but 4 in an attribute, and bold
  // adds 8, which makes 0x0C.
  EXPECT_EQ(screen.CellAt(1, 2), (Cell{'i', 0x0C}));
  // A dash has no ending to tell the format by, so --format is needed here.
  const Outcome exported = Run({"export", "-", "-o", "-", "--format", "ansi"}, imported.out);
  ASSERT_EQ(exported.status, kExitDone) << exported.err;
  // rfind from position 0 can match at the start and nowhere else, so this checks a prefix; the
  // SAUCE record behind it is left out of the comparison.
  EXPECT_EQ(exported.out.rfind("\x1b[0;1;31;40mhi\r\n", 0), 0u) << exported.out;
  const Outcome bin = Run({"export", "-", "-o", "-", "--format", "bin"}, imported.out);
  // Each letter is followed by its attribute. The hex escape ends before the "i" because that is
  // no hex digit; a letter from a to f there would be taken into the number.
  EXPECT_EQ(bin.out.substr(0, 4), "h\x0ci\x0c");
  const Outcome png = Run({"png", "-", "-o", "-"}, imported.out);
  // The first byte of a PNG file is not a letter; the name starts at the second.
  EXPECT_EQ(png.out.substr(1, 3), "PNG");
  // The show comes from standard input, but the screen it names is looked up in the folder, so the
  // file has to be there before the sheet is made.
  Write("ONE.SCN", imported.out);
  viewreel::ShowTable table;
  // The count goes up before it is used as the index, so an entry stands at the index equal to the
  // new count, not one below it.
  table.entries[++table.count] = {"ONE", "A", "1", "1", 4};
  const Outcome sheet = Run({"sheet", "-", "-o", "-"}, viewreel::ComposeShowFile(table, '0'));
  EXPECT_EQ(sheet.status, kExitDone) << sheet.err;
  EXPECT_EQ(sheet.out.substr(1, 3), "PNG");
  // No input is given, so the stream is empty. The message says "standard input" and not the dash.
  const Outcome empty = Run({"import", "-", "-o", "X.SCN"});
  EXPECT_EQ(empty.err, "scntool: standard input: the file is empty\n");
}

// Output that standard output does not take is a failure, whatever the command.
TEST_F(ScntoolTest, AFailedWriteToStandardOutputIsAnError) {
  // Has no buffer, so each character put goes to overflow, which reports end-of-file; the stream
  // then goes into its failed state.
  class Refusing : public std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  } refusing;
  std::ostream out(&refusing);
  std::istringstream in;
  std::ostringstream err;
  Write("ONE.SCN", ScreenFileBytes(BlankScreen()));
  // The last command writes its screen to a file, yet must fail too, because the name it prints
  // does not get out.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"},
                                             {"--version"},
                                             {"png", "ONE.SCN", "-o", "-"},
                                             {"import", "ONE.SCN", "-o", "TWO.SCN"}}) {
    // A failed state stays until it is cleared. Without this, later rounds would start on a stream
    // already broken, and would not show that their own write is noticed.
    out.clear();
    err.str("");
    // Called directly, because Run supplies a string stream of its own, which takes everything.
    EXPECT_EQ(RunScntool(arguments, {folder_.path(), "20261223", in, out, err}), kExitFailed)
        << arguments[0];
    EXPECT_EQ(err.str(), "scntool: standard output: cannot be written\n");
  }
}

TEST_F(ScntoolTest, VersionIsTheSuitesVersion) {
  const Outcome outcome = Run({"--version"});
  EXPECT_EQ(outcome.status, kExitDone);
  EXPECT_EQ(outcome.out, std::string("scntool ") + QUARVEL_VERSION + "\n");
}

// Thirty rows make two pages. The second name is taken and --force is not given, so the first,
// though free, must not be written either.
TEST_F(ScntoolTest, SplitChecksEveryPageBeforeWritingAny) {
  Write("tall.ans", TallArt(30));
  Write("T02.SCN", "old");
  EXPECT_EQ(Run({"import", "tall.ans", "--split", "-o", "T.SCN"}).status, kExitFailed);
  EXPECT_FALSE(Exists("T01.SCN"));
}

// A page that cannot be written leaves every page as it was, the ones before it included.
TEST_F(ScntoolTest, SplitWritesAllPagesOrNone) {
  Write("tall.ans", TallArt(60));
  Write("T01.SCN", "old");
  // A folder under the second page's name cannot be replaced by a file even with --force, so the
  // failure falls between a page that would replace a file and one that would be new.
  std::filesystem::create_directory(folder_.path() / "T02.SCN");
  const Outcome outcome = Run({"import", "tall.ans", "--split", "-o", "T.SCN", "--force"});
  EXPECT_EQ(outcome.status, kExitFailed);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "scntool: T02.SCN: not a regular file\n");
  EXPECT_EQ(Read("T01.SCN"), "old");
  EXPECT_FALSE(Exists("T03.SCN"));
  // Names with .quarvel- in them would be files of an unfinished write; a failed run has to clear
  // them away as well.
  for (const std::string& name : folder_.Names()) {
    EXPECT_EQ(name.find(".quarvel-"), std::string::npos) << "left behind: " << name;
  }
}

// Through a link, the file it names is written, and a link to a file not made yet makes it.
TEST_F(ScntoolTest, OutputsGoThroughSymbolicLinks) {
  Write("art.txt", "art");
  std::filesystem::create_directory(folder_.path() / "real");
  Write("real/OLD.SCN", "old");
  // A relative target is resolved from the folder of the link, not from the current one.
  std::filesystem::create_symlink("real/OLD.SCN", folder_.path() / "OLD.SCN");
  // Nothing exists yet at this link's target, only the folder it would be in.
  std::filesystem::create_symlink("real/NEW.SCN", folder_.path() / "NEW.SCN");
  for (const char* name : {"OLD.SCN", "NEW.SCN"}) {
    ASSERT_EQ(Run({"import", "art.txt", "-o", name, "--force"}).status, kExitDone) << name;
    // Putting a new file in the place of the link would pass the check of the contents by name,
    // but cut the link from its target; hence both checks.
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.path() / name));
    EXPECT_EQ(ReadScreen(std::string("real/") + name).Character(1, 1), 'a');
  }
}

// One failing run. An empty `file` means that nothing is written beforehand: the input is then
// missing, or is the folder made at the start of the test.
struct BadInput {
  const char* name;
  std::vector<std::string> arguments;
  std::string file;
  std::string bytes;
  std::string message;  // the one line on stderr after "scntool: "
};

TEST_F(ScntoolTest, BadInputIsOneLineAndNoOutput) {
  std::filesystem::create_directory(folder_.path() / "folder.ans");
  // The bytes are given with their lengths where they hold zeros. "ELF" is a literal of its own
  // because its E would otherwise be read as a further hex digit of \x7f. The large file is one
  // byte over the limit: (16 << 20) + 1 = 16,777,217.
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
      {"too large",
       {"import", "big.ans"},
       "big.ans",
       std::string((16 << 20) + 1, 'x'),
       "big.ans: too large: more than 16 MiB, which no art needs"},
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
    // Taken once the input is in place, so the count can change only by what the run leaves.
    const std::vector<std::string> before = folder_.Names();
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, kExitFailed);
    // Compares the whole of standard error, so a second line or a usage text would fail too.
    EXPECT_EQ(outcome.err, "scntool: " + c.message + "\n");
    EXPECT_EQ(folder_.Names().size(), before.size()) << "an output was left";
  }
}

TEST_F(ScntoolTest, WrongUsageIsStatusTwoWithTheUsage) {
  // None of the files named here exists. The status must still be kExitUsage, not kExitFailed, so
  // the arguments have to be judged before a file is opened. Among the cases, --top and --split
  // exclude each other, --top starts at 1, and a dash as input gives no name to make the output's
  // name from.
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
           {"import", "-"},
           {"import", "-", "--split", "-o", "-"},
           {"export", "A.SCN", "-o", "-"},
           {"export", "A.SCN", "-o", "a.ans", "--format", "png"},
           {"png", "-"},
           {"sheet", "-"},
       }) {
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, kExitUsage) << testing::PrintToString(arguments);
    EXPECT_NE(outcome.err.find("usage: scntool import ART"), std::string::npos);
  }
  // Help is given although the art is missing from the arguments, and goes to standard output,
  // since it was asked for.
  const Outcome help = Run({"import", "--help"});
  EXPECT_EQ(help.status, kExitDone);
  EXPECT_NE(help.out.find("--split"), std::string::npos);
}

// As the terminal display leaves its last screen; a blank screen is one line end.
TEST_F(ScntoolTest, ShowPrintsTheScreenForTheTerminal) {
  ::setenv("TERM", "xterm", 1);
  Write("BLANK.SCN", ScreenFileBytes(BlankScreen()));
  EXPECT_EQ(Run({"show", "BLANK.SCN"}).out, "\n");
  ScreenImage screen = BlankScreen();
  // 0x0E is colour 6 made bright, which ANSI writes as 33 with bold. Row 1 is empty and gives a
  // line end alone; the blank rows under row 2 are not printed.
  screen.Put(2, 1, {'x', 0x0E});
  Write("X.SCN", ScreenFileBytes(screen));
  const Outcome outcome = Run({"show", "X.SCN"});
  EXPECT_EQ(outcome.status, kExitDone) << outcome.err;
  EXPECT_EQ(outcome.out, "\x1b[0m\n\x1b[0;1;33;40mx\x1b[0m\n");  // 8 colours: bright is bold
}

}  // namespace
}  // namespace quarvel::scntool
