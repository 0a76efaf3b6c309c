/*
 * Checks the show file format in both directions: a line parsed into a table, a table composed
 * into file bytes, and the two chained together. The expected bytes come from small helpers that
 * use neither the parser nor the composer, so a mistake shared by those two still shows. The later
 * tests work on a folder on disk and cover where the first line ends, which file a save replaces
 * and what a failed save leaves behind.
 */
#include "viewreel/show_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/file_size_limit.h"
#include "tests/viewreel/session.h"

namespace quarvel::viewreel {
namespace {

using namespace testing;  // the editor session helpers

// A record is 26 + 1 + 2 + 1 = 30 bytes. resize pads short text with spaces and cuts long text, so
// the columns stay fixed whatever the length of name and number.
std::string Record(const std::string& name, char letter, const std::string& number, char colour) {
  std::string record = name;
  record.resize(26, ' ');
  std::string padded_number = number;
  padded_number.resize(2, ' ');
  return record + letter + padded_number + colour;
}

std::string Records(int n) {
  std::string line;
  for (int k = 1; k <= n; ++k) line += Record("N" + std::to_string(k), 'C', "7", '2');
  return line;
}

// The check byte is the number of records plus 127: 1 gives 128, 99 gives 226 and 128 gives 255,
// the largest value a byte holds.
std::string CountCheck(int n) { return std::string(1, static_cast<char>(n + 127)); }

// 32 bytes: one record of 30, the check byte 128 and the mode digit 0.
const std::string kTitleLine = Record("TITLE", 'B', "5", '1') + CountCheck(1) + "0";

struct ParseCase {
  const char* what;
  std::string line;
  int entries;
};

class ParseShowLineTest : public ::testing::TestWithParam<ParseCase> {};

// The loop covers all 99 places, so a rejected line must leave each of them unfilled, and a loaded
// record must count as four filled fields.
TEST_P(ParseShowLineTest, LoadsTheEntriesThatTheChecksAllow) {
  const ShowTable table = ParseShowLine(GetParam().line);
  EXPECT_EQ(table.count, GetParam().entries);
  for (int k = 1; k <= 99; ++k) {
    EXPECT_EQ(table.entries[k].filled, k <= GetParam().entries ? 4 : 0) << "entry " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseShowLineTest,
    ::testing::Values(ParseCase{"one entry", kTitleLine, 1},
                      ParseCase{"three entries, mode 1", Records(3) + CountCheck(3) + "1", 3},
                      ParseCase{"wrong count check", Records(3) + CountCheck(4) + "0", 0},
                      ParseCase{"no mode digit", Records(2) + CountCheck(2), 0},
                      ParseCase{"shorter than a record", std::string(29, 'X'), 0},
                      ParseCase{"empty", "", 0},
                      ParseCase{"check below 128", Records(1) + "\x05" + "0", 0},
                      ParseCase{"100 records", Records(100) + CountCheck(100) + "0", 99},
                      ParseCase{"128 records", Records(128) + CountCheck(128) + "0", 99},
                      ParseCase{"a megabyte of binary bytes", std::string(1 << 20, '\xE3'), 0}),
    [](const auto& test) {
      // gtest accepts only letters, digits and underscores in a parameter name, so "wrong count
      // check" becomes wrong_count_check. The cast is needed because isalnum is undefined for
      // negative char values.
      std::string name = test.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// The padding stays in the parsed fields: the name keeps its 21 spaces and the number is "5 ", not
// "5". Entries count from 1, so place 0 must stay empty.
TEST(ParseShowLine, KeepsFieldsAsTheyStand) {
  const ShowTable table = ParseShowLine(kTitleLine);
  const ShowEntry& entry = table.entries[1];
  EXPECT_EQ(entry.name, "TITLE" + std::string(21, ' '));
  EXPECT_EQ(entry.letter, "B");
  EXPECT_EQ(entry.number, "5 ");
  EXPECT_EQ(entry.colour, "1");
  EXPECT_FALSE(table.entries[0].HoldsData());
}

TEST(ComposeShowFile, WritesTheOneEntryExample) {
  ShowTable table;
  table.entries[1] = {"TITLE", "B", "5", "1", 4};
  table.count = 1;
  const std::string file = ComposeShowFile(table, '0');
  // 30 record bytes, the check byte, the mode digit, CR and LF. The fields are given unpadded
  // here, so the composer has to pad them.
  EXPECT_EQ(file.size(), 34u);
  EXPECT_EQ(file, kTitleLine + "\r\n");
}

TEST(ComposeShowFile, WritesNinetyNineEntriesIn2974Bytes) {
  const std::string file = ComposeShowFile(CompleteEntries(99), '1');
  // 99 * 30 = 2970 record bytes put the check byte at index 2970, followed by the mode digit, CR
  // and LF.
  ASSERT_EQ(file.size(), 2974u);
  EXPECT_EQ(static_cast<uint8_t>(file[2970]), 226);
  EXPECT_EQ(file.substr(2971), "1\r\n");
  // Entry 99 starts at 30 * 98. Its letter is the ninth of A-I, since 98 mod 9 is 8, and its
  // colour is 99 mod 8 = 3.
  EXPECT_EQ(file.substr(30 * 98, 30), Record("S99", 'I', "99", '3'));
}

// The second entry has a name and nothing else, yet it must still take a whole record: 8 letters
// and 22 spaces.
TEST(ComposeShowFile, PadsAnIncompleteLastEntryWithSpaces) {
  ShowTable table = CompleteEntries(1);
  table.entries[2].name = "ONLYNAME";
  table.count = 2;
  const std::string file = ComposeShowFile(table, '0');
  EXPECT_EQ(file.substr(30, 30), "ONLYNAME" + std::string(22, ' '));
}

TEST(ComposeShowFile, WritesWhatWasReadUnchanged) {
  const std::string line = Records(5) + CountCheck(5) + "0";
  EXPECT_EQ(ComposeShowFile(ParseShowLine(line), '0'), line + "\r\n");
}

class ShowFileOnDisk : public ::testing::Test {
 protected:
  // The table starts with three entries, so a load that left old ones in place would give a wrong
  // count or a filled entry 1.
  ShowTable Load(const std::string& bytes) {
    folder_.Write("MYSHOW.shw", bytes);
    ShowTable table = CompleteEntries(3);  // whatever was there before is replaced
    LoadShowFile(Console(), "MYSHOW", table);
    return table;
  }
  console::Console& Console() { return session_.scripted().console(); }

  TempFolder folder_;
  // Declared after folder_ because it is constructed from it. The session is never run here; the
  // tests need just its console.
  testing::Session session_{folder_, "", {}};
};

TEST_F(ShowFileOnDisk, ReadsTheFirstLine) {
  EXPECT_EQ(Load(kTitleLine + "\r\n").count, 1);
  EXPECT_EQ(Load(kTitleLine + "\r\nmore lines\r\n").count, 1);
  EXPECT_EQ(Load(kTitleLine).count, 1);  // no line end at all
  // A CR alone ends the line too; otherwise the text after it would shift the check byte and the
  // mode digit from their places.
  EXPECT_EQ(Load(kTitleLine + "\rmore after a CR alone\r\n").count, 1);
}

TEST_F(ShowFileOnDisk, AFileWithoutAnyLineIsAnEmptySequence) {
  const ShowTable table = Load("");
  EXPECT_EQ(table.count, 0);
  EXPECT_FALSE(table.entries[1].HoldsData());
}

TEST_F(ShowFileOnDisk, BinaryJunkLoadsEmpty) {
  std::string junk;
  // 37 is odd, so each run of 256 bytes holds every byte value once, line ends included: the first
  // CR comes at index 201.
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>(i * 37 % 256);
  EXPECT_EQ(Load(junk).count, 0);
}

// The save must find the existing file although the case differs, and keep its name instead of
// adding a second file beside it.
TEST_F(ShowFileOnDisk, SaveReplacesTheFileWhatEverItsCase) {
  folder_.Write("myshow.SHW", "old\r\n");
  SaveShowFile(Console(), "MYSHOW", CompleteEntries(2), '1');
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"myshow.SHW"});
  EXPECT_EQ(folder_.Read("myshow.SHW"), ComposeShowFile(CompleteEntries(2), '1'));
}

TEST_F(ShowFileOnDisk, SaveCreatesANewFileInTheCaseGiven) {
  SaveShowFile(Console(), "Fresh", CompleteEntries(1), '0');
  EXPECT_EQ(folder_.Read("Fresh.shw"), ComposeShowFile(CompleteEntries(1), '0'));
}

// A full disk, as the file size limit makes it: the save fails with the platform's error
// report and leaves the earlier show file and no temporary file behind.
TEST_F(ShowFileOnDisk, AFailedSaveKeepsTheOldFile) {
  const std::string old_file = ComposeShowFile(CompleteEntries(1), '0');
  folder_.Write("MYSHOW.shw", old_file);
  std::string failure;
  try {
    // The 99 entries need 2974 bytes, far above the limit of 100. The limit is scoped to the try
    // block, so it is gone before the checks read the folder.
    const FileSizeLimit full_disk(100);
    SaveShowFile(Console(), "MYSHOW", CompleteEntries(99), '0');
  } catch (const console::PlatformError& error) {
    failure = error.message;
  }
  // If nothing was thrown, failure is still empty and this check fails as well.
  EXPECT_NE(failure.find("MYSHOW.shw"), std::string::npos) << failure;
  EXPECT_EQ(folder_.Read("MYSHOW.shw"), old_file);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MYSHOW.shw"});
}

TEST_F(ShowFileOnDisk, ANameThatCannotBeCreatedFails) {
  // The folder NOFOLDER does not exist in the test's folder, so the file has no place to go.
  EXPECT_THROW(SaveShowFile(Console(), "NOFOLDER\\MYSHOW", CompleteEntries(1), '0'),
               console::PlatformError);
}

}  // namespace
}  // namespace quarvel::viewreel
