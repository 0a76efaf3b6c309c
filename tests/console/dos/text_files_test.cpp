/*
 * Checks what a program does with files through the console: reading lines and numbers, deleting,
 * loading images into emulated memory, and the reports when any of it fails. The fixture ties a
 * headless console to a current folder and a data folder; tests write files there, name them the
 * DOS way and compare the results, with ErrorReport turning a thrown PlatformError into its text.
 * ReadLine and ReadNumber move one shared position in a TextFile, so the order of the calls
 * decides what each returns. The last two tests build consoles of their own for the command text
 * and for the ways a program ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/runtime/ending.h"
#include "console/scripted/scripted_console.h"
#include "tests/hang_guard.h"
#include "tests/hardening/child_process.h"
#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

// The platform's error report that `action` ends with.
template <typename Action>
std::string ErrorReport(Action action) {
  // Only PlatformError is caught; another exception goes on and fails the test. An action that
  // ends normally yields a text no test expects, so a missing error shows up in the comparison.
  try {
    action();
  } catch (const PlatformError& error) {
    return error.message;
  }
  return "(no error report)";
}

class TextFilesTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  TempFolder data_;
  // Declared after the folders because it takes their paths when built, and before console_, which
  // refers into it. Only the two listed names may be found in the data folder.
  HeadlessConsole headless_{{.data_folder = data_.path(),
                             .data_file_names = {"tunequiz.i", "viewreel.wnd"},
                             .current_folder = folder_.path()}};
  Console& console_ = headless_.console();
};

TEST_F(TextFilesTest, LinesReadWithCrLfOrALoneLf) {
  // The last line has no line end and still counts as a line. Quotes, commas and leading blanks
  // come back untouched, as ReadLine does not split fields.
  folder_.Write("lines.txt", "one\r\ntwo\n\nthree, \"four\"\r\n  five");
  TextFile file = console_.OpenTextForReading("LINES.TXT");
  for (const char* line : {"one", "two", "", "three, \"four\"", "  five"}) {
    EXPECT_FALSE(file.AtEnd());
    EXPECT_EQ(file.ReadLine(), line);
  }
  EXPECT_TRUE(file.AtEnd());
  // The report uses the name as the caller gave it, not the lines.txt found on the disk.
  EXPECT_EQ(ErrorReport([&] { file.ReadLine(); }), "LINES.TXT: read past the end of the file");
}

TEST_F(TextFilesTest, NumbersAreSeparatedByCommasBlanksAndLineEnds) {
  // Blanks around a comma belong to that one separator, and so does a line end after it: "+7," and
  // ".25" on the next line are neighbours with no empty field between them.
  folder_.Write("n.txt", "1,2\r\n3 4\n5\r\n  -6.5 , +7,\r\n.25\t1E2\r\n");
  TextFile file = console_.OpenTextForReading("n.txt");
  for (double expected : {1.0, 2.0, 3.0, 4.0, 5.0, -6.5, 7.0, 0.25, 100.0}) {
    EXPECT_EQ(file.ReadNumber(), expected);
  }
  // True without another read, because reading 1E2 also took the line end after it.
  EXPECT_TRUE(file.AtEnd());
  EXPECT_EQ(ErrorReport([&] { file.ReadNumber(); }), "n.txt: read past the end of the file");
}

TEST_F(TextFilesTest, LinesAndNumbersMix) {
  folder_.Write("q.txt", "Intro\r\nEND\r\n1,2\r\n96,64\nnext line\r\n7 \r\nlast\r\n");
  TextFile file = console_.OpenTextForReading("q.txt");
  EXPECT_EQ(file.ReadLine(), "Intro");
  EXPECT_EQ(file.ReadLine(), "END");
  for (double expected : {1, 2, 96, 64}) EXPECT_EQ(file.ReadNumber(), expected);
  // A number's line end goes with it.
  EXPECT_EQ(file.ReadLine(), "next line");
  EXPECT_EQ(file.ReadNumber(), 7);
  // The blank after 7 went along with its line end; had either stayed, this call would return the
  // rest of that line instead.
  EXPECT_EQ(file.ReadLine(), "last");
  EXPECT_TRUE(file.AtEnd());
}

TEST_F(TextFilesTest, AFieldThatIsNotANumberIsReportedAsAShortPrintableQuote) {
  const std::string forty(40, 'a');
  // Each row starts with a good 1, so the failure comes on the second read. The field is quoted up
  // to its separator, "2-" and not just "-", and two commas in a row make an empty field. inf and
  // 1e999, which is beyond a double, are refused because a number must be finite.
  const std::pair<std::string, std::string> cases[] = {
      {"1,x", "\"x\" is not a number"},
      {"1,,2", "\"\" is not a number"},
      {"1,2-", "\"2-\" is not a number"},
      {"1,inf", "\"inf\" is not a number"},
      {"1,2e", "\"2e\" is not a number"},
      {"1,1e999", "\"1e999\" is not a number"},
      // At most 40 characters, the cut marked; PC characters as their glyphs.
      {"1," + forty, "\"" + forty + "\" is not a number"},
      {"1," + forty + "bcd", "\"" + forty + "\u2026\" is not a number"},
      {"1,\x0E\x1B\x81\xDB\x7F", "\"\u266B\u2190\u00FC\u2588\u2302\" is not a number"},
  };
  for (const auto& [content, reason] : cases) {
    folder_.Write("bad.txt", content);
    TextFile file = console_.OpenTextForReading("bad.txt");
    EXPECT_EQ(file.ReadNumber(), 1);
    EXPECT_EQ(ErrorReport([&] { file.ReadNumber(); }), std::string("bad.txt: ") + reason);
  }
}

TEST_F(TextFilesTest, OpeningATextFileShowsTheScreenAsItStands) {
  folder_.Write("old.txt", "");
  console_.Locate(1, 1);
  console_.Print("before reading");
  console_.OpenTextForReading("old.txt");
  // Nothing after Print asks for the screen to be shown, so opening the file has to do it. The 14
  // characters are the length of the printed text; the rest of the row is not compared.
  EXPECT_EQ(headless_.PresentedRowHistory(1).back().substr(0, 14), "before reading");
}

TEST_F(TextFilesTest, FilesThatCannotBeOpenedAreReportedByName) {
  // Writing this file also makes the folder SUB, which the save below must refuse as a target.
  folder_.Write("SUB/x.txt", "");
  EXPECT_EQ(ErrorReport([&] { console_.OpenTextForReading("nosuch.txt"); }),
            "nosuch.txt: file not found");
  EXPECT_EQ(ErrorReport([&] { console_.OpenTextForReading("NODIR\\X.TXT"); }),
            "NODIR\\X.TXT: path not found");
  EXPECT_EQ(ErrorReport([&] { console_.SaveFile("A.B.SHW", "x"); }), "A.B.SHW: invalid file name");
  EXPECT_EQ(ErrorReport([&] { console_.SaveFile("SUB", "x"); }), "SUB: access denied");
  EXPECT_EQ(ErrorReport([&] { console_.DeleteFile("gone.txt"); }), "gone.txt: file not found");
}

// A full disk, as the file size limit makes it.
// A line may be as long as a BASIC string; one byte more is the error report, which comes
// after reading no more than the line's bound even from a file without any line end.
TEST_F(TextFilesTest, LinesLongerThanABasicStringAreReported) {
  // The bound covers the line's own bytes and not its line end: 32767 characters pass with CR LF,
  // with a lone LF or with nothing after them.
  const std::string longest(TextFile::kMaxLineBytes, 'x');
  for (const char* rest : {"\r\nnext\r\n", "\nnext", ""}) {
    folder_.Write("long.txt", longest + rest);
    TextFile file = console_.OpenTextForReading("long.txt");
    EXPECT_EQ(file.ReadLine(), longest);
    // With an empty rest the file stops where the line does, so the end must show at once.
    EXPECT_EQ(file.AtEnd(), *rest == 0);
  }
  const std::string too_long = "long.txt: line longer than 32767 bytes";
  folder_.Write("long.txt", longest + "x\r\n");
  EXPECT_EQ(ErrorReport([&] { console_.OpenTextForReading("long.txt").ReadLine(); }), too_long);
  // Numbers read across a line count its length too: blanks before a number, or its digits.
  for (const std::string& numbers : {std::string(40000, ' ') + "1", std::string(40000, '7')}) {
    folder_.Write("long.txt", numbers + "\r\n");
    EXPECT_EQ(ErrorReport([&] { console_.OpenTextForReading("long.txt").ReadNumber(); }), too_long);
  }
  // A gigabyte of zeros and no line end, in a sparse file.
  const std::filesystem::path endless = folder_.Write("endless.txt", "");
  std::filesystem::resize_file(endless, std::uintmax_t{1} << 30);
  EXPECT_EQ(ErrorReport([&] { console_.OpenTextForReading("endless.txt").ReadLine(); }),
            "endless.txt: line longer than 32767 bytes");
}

// A FIFO (which would wait for a writer forever) and a device are refused at once, also
// through a link.
TEST_F(TextFilesTest, OnlyRegularFilesAreOpened) {
  // Opening a FIFO for reading normally blocks until a writer comes, and none comes here, so
  // without a guard a mistake would hang the run instead of failing it.
  const HangGuard must_not_wait(10);
  ASSERT_EQ(mkfifo((folder_.path() / "fifo.txt").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", folder_.path() / "zero.txt");
  for (const char* name : {"fifo.txt", "zero.txt"}) {
    const std::string report = std::string(name) + ": not a regular file";
    EXPECT_EQ(ErrorReport([&] { console_.OpenTextForReading(name); }), report);
    EXPECT_EQ(ErrorReport([&] { console_.LoadImage(name, kColourVideoSegment, 0); }), report);
    EXPECT_EQ(ErrorReport([&] { console_.ReadFileStart(name, 10); }), report);
  }
}

// Reading a long file notices an interruption (a signal that came meanwhile) by itself, as
// a wait would; in a child, whose pending interruption cannot reach other tests.
TEST_F(TextFilesTest, LongReadsNoticeAnInterruption) {
  // One ReadNumber call has to pass 1,048,576 line ends before it meets the 1. Each of those lines
  // is empty, so the bound on a line's length does not stop it first.
  folder_.Write("lines.txt", std::string(1 << 20, '\n') + "1\r\n");
  const std::string stopped = hardening::RunInChild(
      [&] {
        TextFile file = console_.OpenTextForReading("lines.txt");
        // Made before the read begins, so the request is already pending and the read itself must
        // notice it.
        RequestInterrupt(SIGTERM);
        try {
          file.ReadNumber();
        } catch (const Interrupted& interrupted) {
          // The exit code tells the outcomes apart: 0 for the right signal, 2 for another one, and
          // 1 below when the read finished undisturbed. _Exit runs no destructors, so the child
          // does not tear down the fixture it has in common with the parent.
          std::_Exit(interrupted.signal_number == SIGTERM ? 0 : 2);
        }
        std::_Exit(1);
      },
      10);
  EXPECT_EQ(stopped, "");
}

TEST_F(TextFilesTest, AClosedFileIsReportedNotUsed) {
  folder_.Write("c.txt", "x\r\n");
  TextFile file = console_.OpenTextForReading("c.txt");
  file.Close();
  // A second Close does nothing and throws nothing. The file's name must outlive the closing, as
  // the report below quotes it.
  file.Close();
  EXPECT_EQ(ErrorReport([&] { file.ReadLine(); }), "c.txt: file is not open");
}

TEST_F(TextFilesTest, DeleteRemovesTheFileWhateverItsCase) {
  folder_.Write("show.shw", "x");
  console_.DeleteFile("SHOW.SHW");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "show.shw"));
}

TEST_F(TextFilesTest, DataFilesAreFoundInTheDataFolderWhenNotInTheCurrentOne) {
  data_.Write("tunequiz.i", "from data\r\n");
  data_.Write("other.txt", "not a data file\r\n");
  EXPECT_EQ(console_.OpenTextForReading("TUNEQUIZ.I").ReadLine(), "from data");
  // The file does lie in the data folder, but its name is not among data_file_names, so it stays
  // out of reach.
  EXPECT_EQ(ErrorReport([&] { console_.OpenTextForReading("other.txt"); }),
            "other.txt: file not found");
  folder_.Write("Tunequiz.I", "from here\r\n");
  EXPECT_EQ(console_.OpenTextForReading("tunequiz.i").ReadLine(), "from here");
  // Deleting never reaches into the data folder.
  EXPECT_NO_THROW(console_.DeleteFile("tunequiz.i"));
  // The first call removed the current folder's copy. Reading would now fall back to the data
  // folder, but deleting must report the file as missing.
  EXPECT_EQ(ErrorReport([&] { console_.DeleteFile("tunequiz.i"); }), "tunequiz.i: file not found");
  EXPECT_TRUE(std::filesystem::exists(data_.path() / "tunequiz.i"));
}

// Packs three words, low byte first, behind the type byte. The list of characters keeps zero
// bytes, such as the low byte of 0xB800, where a plain C string would stop at them.
std::string ImageHeader(uint16_t segment, uint16_t offset, uint16_t length) {
  return {'\xFD',
          static_cast<char>(segment & 0xFF),
          static_cast<char>(segment >> 8),
          static_cast<char>(offset & 0xFF),
          static_cast<char>(offset >> 8),
          static_cast<char>(length & 0xFF),
          static_cast<char>(length >> 8)};
}

TEST_F(TextFilesTest, LoadImageStoresTheBytesAfterTheHeader) {
  std::string screen;
  // The values repeat every 251 bytes rather than every 256, so data shifted by a 256-byte block
  // would not compare equal.
  for (int i = 0; i < 4000; ++i) screen.push_back(static_cast<char>(i % 251));
  folder_.Write("title.scn", ImageHeader(0xB800, 0, 4000) + screen + "trailing");
  console_.LoadImage("TITLE.SCN", kColourVideoSegment, 0);
  for (int i = 0; i < 4000; ++i) {
    ASSERT_EQ(console_.memory().Read8(kColourVideoSegment, static_cast<uint16_t>(i)), i % 251) << i;
  }
  // The header's length ends the load at 4000 bytes, so the first byte of "trailing" must not
  // arrive here.
  EXPECT_EQ(console_.memory().Read8(kColourVideoSegment, 4000), 0);
}

TEST_F(TextFilesTest, LoadImageOfAShortFileStoresWhatThereIs) {
  folder_.Write("short.scn", ImageHeader(0xB800, 0, 4000) + std::string(100, 'S'));
  console_.LoadImage("short.scn", kColourVideoSegment, 0);
  // A cell on the screen is two bytes, character then attribute, so 100 bytes fill 50 cells and
  // give them 'S' as their attribute as well. Column 51 on keeps its blanks and the attribute
  // 0x07.
  EXPECT_EQ(headless_.RowText(1), std::string(50, 'S') + std::string(30, ' '));
  EXPECT_EQ(headless_.Attribute(1, 50), 'S');
  EXPECT_EQ(headless_.Attribute(1, 51), 0x07);
  folder_.Write("stub.scn", "\xFD\x00");
  // A file too short for a header stores nothing and is no error, so the S of the earlier load
  // stays on the screen.
  EXPECT_NO_THROW(console_.LoadImage("stub.scn", kColourVideoSegment, 0));
  EXPECT_EQ(headless_.Character(1, 1), 'S');
}

TEST_F(TextFilesTest, LoadImageWrapsInsideTheEmulatedMemory) {
  // The header says segment 0, offset 0, yet the bytes land where the call says: the address in
  // the file is not used.
  folder_.Write("wrap.bin", ImageHeader(0, 0, 4) + "ABCD");
  console_.LoadImage("wrap.bin", 0xFFFF, 0xFFFE);
  // A and B take the last two offsets of the segment. The next address does not return to offset 0
  // but goes on: 0xFFFF0 + 0x10000 is 0x10FFF0, which wraps at one megabyte to 0x0FFF0.
  EXPECT_EQ(console_.memory().Read8(0xFFFF, 0xFFFE), 'A');
  EXPECT_EQ(console_.memory().Read8(0xFFFF, 0xFFFF), 'B');
  // Offset 0x10000 of segment 0xFFFF is linear 0x0FFF0.
  EXPECT_EQ(console_.memory().Read8(0x0FFF, 0x0000), 'C');
  EXPECT_EQ(console_.memory().Read8(0x0FFF, 0x0001), 'D');
  EXPECT_EQ(ErrorReport([&] { console_.LoadImage("none.scn", 0xB800, 0); }),
            "none.scn: file not found");
}

// How much of an image file a bounded load stores: the header's length, the bytes held and
// the bound, whichever is least (a preview shows one page of a screen file).
struct ImageCase {
  // Becomes part of the test's name, where GoogleTest allows only letters, digits and underscores.
  const char* what;
  uint16_t length;
  // Bytes really in the file after the header, which may be fewer or more than length claims.
  std::size_t bytes_held;
  std::size_t stored;
};

class BoundedLoadImageTest : public TextFilesTest,
                             public ::testing::WithParamInterface<ImageCase> {};

TEST_P(BoundedLoadImageTest, StoresAtMostTheLengthTheBytesAndTheBound) {
  constexpr uint16_t kSegment = 0x2000;
  constexpr uint8_t kUntouched = 0xEE;
  // Marks the memory past the largest image, 9000 bytes, so that a byte stored beyond the expected
  // count can be told from one left alone.
  for (uint32_t i = 0; i <= 9000; ++i) console_.memory().Write8(kSegment, i, kUntouched);
  std::string image;
  for (std::size_t i = 0; i < GetParam().bytes_held; ++i)
    image.push_back(static_cast<char>(i % 251));
  folder_.Write("image.scn", ImageHeader(0xB800, 0, GetParam().length) + image);
  console_.LoadImage("image.scn", kSegment, 0, 4000);
  for (std::size_t i = 0; i < GetParam().stored; ++i) {
    ASSERT_EQ(console_.memory().Read8(kSegment, static_cast<uint32_t>(i)), i % 251) << i;
  }
  // A load that ran past its bound would show here: with 4000 stored, the next image byte is 4000
  // % 251 = 235, not the marker 238. For header_only the loop above does not run and this checks
  // offset 0, so nothing at all was stored.
  EXPECT_EQ(console_.memory().Read8(kSegment, static_cast<uint32_t>(GetParam().stored)),
            kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoundedLoadImageTest,
                         ::testing::Values(ImageCase{"full_screen", 4000, 4000, 4000},
                                           ImageCase{"short_image", 160, 160, 160},
                                           ImageCase{"length_below_bytes", 10, 500, 10},
                                           ImageCase{"length_beyond_bytes", 4000, 30, 30},
                                           ImageCase{"beyond_the_bound", 65535, 9000, 4000},
                                           ImageCase{"header_only", 4000, 0, 0}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST(CommandTextTest, SkipsLeadingBlanksAndCapitalisesLetters) {
  // Only blanks at the front go; those inside and at the end stay, as "x " shows. The byte 0xE9 is
  // no ASCII letter and passes unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"   myshow", "MYSHOW"}, {"\t a-b.c d\xE9", "A-B.C D\xE9"}, {"x ", "X "}};
  for (const auto& [typed, expected] : cases) {
    HeadlessConsole headless({.command_text = typed});
    EXPECT_EQ(headless.console().CommandText(), expected);
  }
}

TEST(ProgramTest, RunProgramEndAndFailShowTheLastScreenAndUnwind) {
  HeadlessConsole headless({});
  Console& console = headless.console();
  // Counted anew before each of the three calls, so each must show the screen itself and cannot
  // pass on an earlier one's account.
  int presents = headless.presents();
  try {
    console.RunProgram("HUBSTART");
    // Reached only if RunProgram returned; it must leave by throwing, with the next program's name
    // in the exception.
    FAIL();
  } catch (const ProgramReplaced& replaced) {
    EXPECT_EQ(replaced.name, "HUBSTART");
  }
  EXPECT_GT(headless.presents(), presents);
  presents = headless.presents();
  EXPECT_THROW(console.End(), ProgramEnded);
  EXPECT_GT(headless.presents(), presents);
  presents = headless.presents();
  EXPECT_EQ(ErrorReport([&] { console.Fail("HUBSTART", "not found"); }), "HUBSTART: not found");
  EXPECT_GT(headless.presents(), presents);
}

}  // namespace
}  // namespace quarvel::console
