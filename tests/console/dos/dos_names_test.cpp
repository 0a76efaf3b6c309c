/*
 * Checks how names in DOS form map to paths on a disk whose own names keep their case. The fixture
 * fills a current folder and a data folder, and the tests ask DosNames for a path to read, update
 * or create; tables of cases go through ExpectMapping, which compares the path, the error and the
 * refused flag. Some tests write more files first and map afterwards, so a lookup has to see the
 * folder as it is at that moment. The last test needs no disk: it checks the free functions that
 * judge and compare bare names.
 */
#include "console/dos/dos_names.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/temp_folder.h"

namespace quarvel::console {
namespace {

struct NameCase {
  const char* dos_name;
  const char* found;  // relative to the current folder; nullptr when an error is expected
  uint16_t error;
  // Tells a name that breaks the DOS rules from one that merely leads nowhere: A.B.C and
  // NOSUB\FILE.TXT both give kDosPathNotFound, but only the first is refused.
  bool refused;
};

class DosNamesTest : public ::testing::Test {
 protected:
  // data.txt and DATA.TXT differ only in case, so the temporary folder must be on a file system
  // that keeps both. viewreel.wnd is in both folders to show which copy wins; tunequiz.ii is in
  // the data folder alone.
  void SetUp() override {
    here_.Write("viewreel.wnd", "");
    here_.Write("SUB/File.Txt", "");
    here_.Write("SUB/Deeper/x.dat", "");
    here_.Write("data.txt", "");
    here_.Write("DATA.TXT", "");
    here_.Write("averylongname.text", "");
    data_.Write("tunequiz.ii", "");
    data_.Write("viewreel.wnd", "");
  }
  std::filesystem::path Here(const char* relative) const { return here_.path() / relative; }
  // The path is compared only when the row expects one, so an error row says nothing about what
  // mapped.path holds. The DOS name in each message tells which row of a table failed.
  void ExpectMapping(const MappedName& mapped, const NameCase& expected) const {
    EXPECT_EQ(mapped.error, expected.error) << expected.dos_name;
    EXPECT_EQ(mapped.refused, expected.refused) << expected.dos_name;
    if (expected.found) {
      EXPECT_EQ(mapped.path, Here(expected.found)) << expected.dos_name;
    }
  }

  TempFolder here_;
  TempFolder data_;
  // Must stay below the two folders, since members are built in order and this one takes their
  // paths. SetUp writes the files only afterwards, so a folder listing kept from construction
  // would miss them.
  DosNames names_{here_.path(), data_.path(), {"tunequiz.ii", "viewreel.wnd"}};
};

TEST_F(DosNamesTest, ReadingMatchesEachComponentIgnoringCase) {
  // A missing last part is "file not found"; a missing folder before it, or a file standing in a
  // folder's place as in VIEWREEL.WND\X, is "path not found". A drive letter and a leading
  // backslash both lead to the current folder, and .. may go back up to it but not above it.
  const NameCase cases[] = {
      {"VIEWREEL.WND", "viewreel.wnd", 0, false},
      {"viewreel.wnd", "viewreel.wnd", 0, false},
      {"A:\\SUB\\FILE.TXT", "SUB/File.Txt", 0, false},
      {"a:sub/file.txt", "SUB/File.Txt", 0, false},
      {"\\sub\\deeper\\X.DAT", "SUB/Deeper/x.dat", 0, false},
      {"SUB\\.\\..\\SUB\\file.txt", "SUB/File.Txt", 0, false},
      {"AVERYLONGNAME.TEXT", "averylongname.text", 0, false},
      {"AVERYLONG.TEX", nullptr, kDosFileNotFound, false},
      {"SUB\\NOPE.TXT", nullptr, kDosFileNotFound, false},
      {"NOSUB\\FILE.TXT", nullptr, kDosPathNotFound, false},
      {"VIEWREEL.WND\\X", nullptr, kDosPathNotFound, false},
      {"SUB\\\\FILE.TXT", nullptr, kDosPathNotFound, true},
      {"..\\viewreel.wnd", nullptr, kDosPathNotFound, false},
      {"SUB", nullptr, kDosAccessDenied, false},
      {"SUB\\", nullptr, kDosFileNotFound, false},
      {"", nullptr, kDosFileNotFound, false},
      {"A.B.C", nullptr, kDosPathNotFound, true},
      {".shw", nullptr, kDosPathNotFound, true},
      {"A B.TXT", nullptr, kDosPathNotFound, true},
      {"BAD*.TXT", nullptr, kDosPathNotFound, true},
      {"WHAT?.TXT", nullptr, kDosPathNotFound, true},
      {"X+Y", nullptr, kDosPathNotFound, true},
      {"A;B", nullptr, kDosPathNotFound, true},
      {"A\"B", nullptr, kDosPathNotFound, true},
      {"A|B", nullptr, kDosPathNotFound, true},
      {"A[1]", nullptr, kDosPathNotFound, true},
      {"C:D:E", nullptr, kDosPathNotFound, true},
      {"TAB\tX", nullptr, kDosPathNotFound, true},
      {"SU.B.X\\FILE.TXT", nullptr, kDosPathNotFound, true},
  };
  for (const NameCase& c : cases) ExpectMapping(names_.ForReading(c.dos_name), c);
}

TEST_F(DosNamesTest, AnExactMatchComesFirstThenTheFirstInSortedOrder) {
  EXPECT_EQ(names_.ForReading("data.txt").path, Here("data.txt"));
  EXPECT_EQ(names_.ForReading("DATA.TXT").path, Here("DATA.TXT"));
  // Neither file has this exact spelling, so sorting decides: 'A' (0x41) comes before 'a' (0x61),
  // which puts DATA.TXT first whatever order the folder lists its files in.
  EXPECT_EQ(names_.ForReading("Data.Txt").path, Here("DATA.TXT"));
}

TEST_F(DosNamesTest, OnlyDataFileNamesFallBackToTheDataFolder) {
  EXPECT_EQ(names_.ForReading("TUNEQUIZ.II").path, data_.path() / "tunequiz.ii");
  // The current folder's copy wins.
  EXPECT_EQ(names_.ForReading("viewreel.wnd").path, Here("viewreel.wnd"));
  // The fallback serves only a bare name opened for reading: with a folder in front, or for
  // updating, the data folder's copy is not offered.
  EXPECT_EQ(names_.ForReading("SUB\\tunequiz.ii").error, kDosFileNotFound);
  EXPECT_EQ(names_.ForUpdating("tunequiz.ii").error, kDosFileNotFound);
  // Same folders but an empty list: lying in the data folder is not enough, the name must be
  // listed too.
  DosNames without_data_names(here_.path(), data_.path(), {});
  EXPECT_EQ(without_data_names.ForReading("tunequiz.ii").error, kDosFileNotFound);
}

TEST_F(DosNamesTest, CreatingKeepsTheGivenCaseOrFindsTheExistingFile) {
  // Parts that exist take their spelling from the disk and only the new part keeps the typed case,
  // so sub\NEW.TXT becomes SUB/NEW.TXT. An empty name is "path not found" here, while for reading
  // it is "file not found".
  const NameCase cases[] = {
      {"NewShow.SHW", "NewShow.SHW", 0, false},
      {"sub\\NEW.TXT", "SUB/NEW.TXT", 0, false},
      {"VIEWREEL.WND", "viewreel.wnd", 0, false},
      {"A:\\Sub\\file.TXT", "SUB/File.Txt", 0, false},
      {"a-very-long-file-name.shw", "a-very-long-file-name.shw", 0, false},
      {"NOSUB\\NEW.TXT", nullptr, kDosPathNotFound, false},
      {"SUB", nullptr, kDosAccessDenied, false},
      {"", nullptr, kDosPathNotFound, false},
      {"MY.SHOW.SHW", nullptr, kDosPathNotFound, true},
      {"A,B.SHW", nullptr, kDosPathNotFound, true},
  };
  for (const NameCase& c : cases) ExpectMapping(names_.ForCreating(c.dos_name), c);
}

// DOS cut names to 8.3; such a file is found under the long name only when nothing has the
// long name itself, and a new file keeps the long name.
TEST_F(DosNamesTest, ANameLongerThanDosAllowedFindsTheFileCutTo83) {
  here_.Write("LONGSHOW.SHW", "");
  here_.Write("SHORT.TEX", "");
  here_.Write("LONGFOLD/X.TXT", "");
  here_.Write("BOTHNAME.SHW", "");
  here_.Write("BOTHNAMES.shw", "");
  // The cut keeps eight characters of the name and three of the extension: LONGSHOWNAME.shw
  // becomes LONGSHOW.SHW. Without an extension longshowname cuts to LONGSHOW, which is no file
  // here, and LONGSHO.SHWX cuts to LONGSHO.SHW, one letter short of the file.
  const NameCase cases[] = {
      {"LONGSHOWNAME.shw", "LONGSHOW.SHW", 0, false},
      {"longshowname", nullptr, kDosFileNotFound, false},
      {"LongShowNameToo.SHWX", "LONGSHOW.SHW", 0, false},
      {"short.text", "SHORT.TEX", 0, false},
      {"LONGFOLDERNAME\\x.txt", "LONGFOLD/X.TXT", 0, false},
      {"BOTHNAMES.SHW", "BOTHNAMES.shw", 0, false},
      {"LONGSHOW1.SHW", "LONGSHOW.SHW", 0, false},
      {"LONGSHOW.SHWX", "LONGSHOW.SHW", 0, false},
      {"LONGSHO.SHWX", nullptr, kDosFileNotFound, false},
  };
  for (const NameCase& c : cases) ExpectMapping(names_.ForReading(c.dos_name), c);
  // An existing file under the cut name is reused rather than joined by a second one with the long
  // name. The row's empty dos_name only feeds the failure message.
  ExpectMapping(names_.ForCreating("LONGSHOWNAME.shw"), {"", "LONGSHOW.SHW", 0, false});
  ExpectMapping(names_.ForCreating("BrandNewShowName.shw"), {"", "BrandNewShowName.shw", 0, false});
}

// DOS names are PC characters (code page 437); on the disk every name is UTF-8.
TEST_F(DosNamesTest, NamesBeyondAsciiAreUtf8OnDisk) {
  here_.Write("caf\xC3\xA9.shw", "");        // café.shw
  here_.Write("\xC3\x89T\xC3\x89.SCN", "");  // ÉTÉ.SCN
  // The literals are split because a hex escape takes every hex digit after it: without the break,
  // the b and e of "ber" would become part of \x9C.
  here_.Write(
      "na\xC3\xAFve/\xC3\x9C"
      "ber.txt",
      "");                              // naïve/Über.txt
  here_.Write("\xE6\x97\xA5.shw", "");  // 日.shw: the PC has no such character
  here_.Write("raw\x82.shw", "");       // not UTF-8: no DOS name reaches it
  const NameCase reading[] = {
      {"caf\x82.shw", "caf\xC3\xA9.shw", 0, false},
      // The command line's capitals leave é as it is; the rest of the name differs in case.
      {"CAF\x82.SHW", "caf\xC3\xA9.shw", 0, false},
      // É and é are one letter, as DOS took them.
      {"CAF\x90.SHW", "caf\xC3\xA9.shw", 0, false},
      {"\x82t\x82.scn", "\xC3\x89T\xC3\x89.SCN", 0, false},
      {"NA\x8BVE\\\x81"
       "BER.TXT",
       "na\xC3\xAFve/\xC3\x9C"
       "ber.txt",
       0, false},
      {"cafe.shw", nullptr, kDosFileNotFound, false},
      {"raw\x82.shw", nullptr, kDosFileNotFound, false},
      {"?.shw", nullptr, kDosPathNotFound, true},
  };
  for (const NameCase& c : reading) ExpectMapping(names_.ForReading(c.dos_name), c);
  // The first row finds the file that exists. The second has no match, as ÉTÉ.SCN has another
  // extension, so each byte is converted with its case kept: 0x82 becomes C3 A9, a small é.
  const NameCase creating[] = {
      {"CAF\x82.shw", "caf\xC3\xA9.shw", 0, false},
      {"\x82t\x82.shw", "\xC3\xA9t\xC3\xA9.shw", 0, false},  // été.shw
      {"STRA\xE1"
       "E.TXT",
       "STRA\xC3\x9F"
       "E.TXT",
       0, false},  // STRAßE.TXT
  };
  for (const NameCase& c : creating) ExpectMapping(names_.ForCreating(c.dos_name), c);
}

TEST(ShortDosNameTest, TakesOnlyNamesAProgramReachesAsTheyAre) {
  // 12345678.123 fills both limits, and one more character on either side fails. The last name has
  // only five bytes before its dot, so its bytes beyond ASCII rule it out, not its length.
  const std::pair<const char*, bool> cases[] = {
      {"SAMPLE.shw", true},
      {"A.SCN", true},
      {"12345678.123", true},
      {"NOEXT", true},
      {"$~!#%&'(.{}^", true},
      {"123456789.SCN", false},
      {"SAMPLE.SCNX", false},
      {"TWO.DOTS.SCN", false},
      {"", false},
      {".SCN", false},
      {"MY SHOW.shw", false},
      {"A+B.SCN", false},
      {"\xc3\xa9t\xc3\xa9.SCN", false},
  };
  for (const auto& [name, short_name] : cases) EXPECT_EQ(IsShortDosName(name), short_name) << name;
  EXPECT_TRUE(SameDosName("Sample.SHW", "SAMPLE.shw"));
  EXPECT_FALSE(SameDosName("SAMPLE.shw", "SAMPLE.sh"));
  // These names are in PC bytes, not UTF-8: 0x90 and 0x82 are É and é, which count as one letter,
  // while a plain E stays a different one.
  EXPECT_TRUE(SameDosName("CAF\x90", "caf\x82"));  // CAFÉ, café
  EXPECT_FALSE(SameDosName("CAFE", "caf\x82"));
}

}  // namespace
}  // namespace quarvel::console
