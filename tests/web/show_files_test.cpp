// A show's download as a zip archive, opened by Debian's unzip, and its contact sheet.
#include "web/show_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/temp_folder.h"
#include "tools/scntool/art/screen_file.h"
#include "web/zip_archive.h"

namespace quarvel::web {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The standard CRC-32 check values. The four zero bytes need their explicit length, as a plain
// literal would end at the first zero and repeat the empty case; their sum is not 0 because CRC-32
// starts from all ones.
TEST(Crc32Test, GivesTheKnownChecks) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(Crc32(std::string("\0\0\0\0", 4)), 0x2144DF1Cu);
}

// Runs unzip in `folder`; true when it exits with 0.
bool Unzip(const fs::path& folder, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"unzip", "-q"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  harness::ChildProcess unzip(argv, folder, {});
  const std::optional<int> status = unzip.WaitForExit(10s);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first. No status
  // within the 10 seconds counts as failure, and so does unzip's exit code 1, which it uses for
  // warnings.
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

// The files under `folder`, by their paths inside it.
std::map<std::string, std::string> FilesIn(const TempFolder& temp, const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      // Two relative paths are needed: the key is relative to `folder`, but TempFolder reads
      // relative to its own root. For out/EVERY.BIN the key is "EVERY.BIN" and the path read is
      // "out/EVERY.BIN". `folder` must therefore lie inside `temp`.
      files[fs::relative(entry.path(), folder).string()] =
          temp.Read(fs::relative(entry.path(), temp.path()));
    }
  }
  return files;
}

// A zip's DOS time has no time zone and unzip takes it as local time, so the tests build their
// times in local time too. tm counts years from 1900 and months from 0, and tm_isdst = -1 leaves
// it to mktime whether summer time applies.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

std::time_t ModifiedTime(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mtime;
}

TEST(StoredZipTest, UnzipGivesBackEveryFileByteForByteWithItsTime) {
  TempFolder temp;
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  // The odd second is chosen to show the rounding: 23 is stored as 22, so the extracted file is
  // expected at `when - 1`.
  const std::time_t when = LocalTime(2026, 5, 17, 13, 45, 23);
  StoredZip zip;
  zip.Add("EVERY.BIN", every_byte, when);
  zip.Add("EMPTY.TXT", "", when);
  zip.Add("caf\xC3\xA9.SCN", "named in UTF-8", when);
  // DOS dates begin in 1980, so an earlier time is expected back as the first moment of that year.
  zip.Add("OLD.TXT", "before 1980", LocalTime(1975, 1, 1, 12, 0, 0));
  temp.Write("show.zip", zip.Finish());

  // -t checks the stored sums without writing anything. Both steps are asserted, since the
  // comparisons below need the extracted files.
  ASSERT_TRUE(Unzip(temp.path(), {"-t", "show.zip"}));
  ASSERT_TRUE(Unzip(temp.path(), {"show.zip", "-d", "out"}));
  const std::map<std::string, std::string> expected = {{"EVERY.BIN", every_byte},
                                                       {"EMPTY.TXT", ""},
                                                       {"caf\xC3\xA9.SCN", "named in UTF-8"},
                                                       {"OLD.TXT", "before 1980"}};
  EXPECT_EQ(FilesIn(temp, temp.path() / "out"), expected);
  // DOS keeps times to two seconds.
  EXPECT_EQ(ModifiedTime(temp.path() / "out/EVERY.BIN"), when - 1);
  EXPECT_EQ(ModifiedTime(temp.path() / "out/OLD.TXT"), LocalTime(1980, 1, 1, 0, 0, 0));
}

// A show file of these screen names, each with letter A, number 1 and colour 2.
std::string ShowOf(const std::vector<std::string>& names) {
  // An entry is 30 characters: the name padded to 26, then "A1 2". Names must not be longer than
  // 26, or the unsigned subtraction wraps round to a huge count.
  std::string line;
  for (const std::string& name : names) line += name + std::string(26 - name.size(), ' ') + "A1 2";
  // The check character is 127 plus the number of entries, so two entries give 129.
  return line + static_cast<char>(127 + names.size()) + "0\r\n";
}

// A blank screen but for one character at the top left. Callers pass the first letter of the
// file's name, so screens stored under each other's names would be noticed.
std::string Screen(char character) {
  console::ScreenImage screen = scntool::BlankScreen();
  screen.Put(1, 1, {static_cast<uint8_t>(character), 0x1E});
  return scntool::ComposeScreenFile(screen);
}

// One show, the folder it stands in, and what its archive must hold and report missing.
struct ArchiveCase {
  std::string label;
  std::vector<std::string> entries;   // the show's screen names
  std::vector<std::string> screens;   // the screen files in the folder
  std::vector<std::string> archived;  // the screens in the archive
  std::vector<std::string> missing;   // as MISSING.TXT lists them
};

class ShowArchiveTest : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ShowArchiveTest, HoldsTheShowAndItsScreensAndListsTheMissingOnes) {
  const ArchiveCase& show = GetParam();
  TempFolder temp;
  const fs::path folder = temp.path() / "folder";
  temp.Write("folder/TRIP.shw", ShowOf(show.entries));
  // The archive must hold exactly this map: the show unchanged, the screens, and a list if
  // something is missing. An extra file fails the comparison as well.
  std::map<std::string, std::string> expected = {{"TRIP.shw", ShowOf(show.entries)}};
  for (const std::string& screen : show.screens) {
    temp.Write("folder/" + screen, Screen(screen[0]));
  }
  for (const std::string& screen : show.archived) expected[screen] = Screen(screen[0]);
  std::string missing_list;
  for (const std::string& screen : show.missing) missing_list += screen + "\r\n";
  // With nothing missing there must be no MISSING.TXT at all, not an empty one.
  if (!show.missing.empty()) expected["MISSING.TXT"] = missing_list;

  const ShowArchiveFile archive = ShowArchive(folder, "TRIP.shw");
  EXPECT_EQ(archive.missing, show.missing);
  // The archive is written beside the show's folder and unpacked into its own, so `out` holds
  // nothing but what came from the zip.
  temp.Write("TRIP.zip", archive.zip);
  ASSERT_TRUE(Unzip(temp.path(), {"TRIP.zip", "-d", "out"}));
  EXPECT_EQ(FilesIn(temp, temp.path() / "out"), expected);
}

// Names match in any case, and the archive keeps the folder's spelling: LOWER brings lower.scn.
// "KEYS" and "keys" are one screen, "NOPE" and "Nope" one missing line. An entry with an empty
// name is passed over and not listed as missing.
INSTANTIATE_TEST_SUITE_P(
    Shows, ShowArchiveTest,
    ::testing::Values(
        ArchiveCase{"every_screen_there",
                    {"WELCOME", "KEYS"},
                    {"WELCOME.SCN", "KEYS.SCN"},
                    {"WELCOME.SCN", "KEYS.SCN"},
                    {}},
        ArchiveCase{"names_as_in_the_folder", {"LOWER"}, {"lower.scn"}, {"lower.scn"}, {}},
        ArchiveCase{"each_screen_once",
                    {"KEYS", "keys", "NOPE", "Nope"},
                    {"KEYS.SCN"},
                    {"KEYS.SCN"},
                    {"NOPE.SCN"}},
        ArchiveCase{"an_entry_without_a_name", {"", "KEYS"}, {"KEYS.SCN"}, {"KEYS.SCN"}, {}},
        ArchiveCase{
            "only_what_the_show_names", {"KEYS"}, {"KEYS.SCN", "OTHER.SCN"}, {"KEYS.SCN"}, {}},
        ArchiveCase{"nothing_there", {"GONE", "LOST"}, {}, {}, {"GONE.SCN", "LOST.SCN"}}),
    [](const ::testing::TestParamInfo<ArchiveCase>& param_info) { return param_info.param.label; });

// The parameterized cases run as Shows/ShowArchiveTest, so this plain test can share the suite's
// name.
TEST(ShowArchiveTest, FailsForAShowThatIsNotThere) {
  TempFolder temp;
  EXPECT_THROW(ShowArchive(temp.path(), "GONE.shw"), std::runtime_error);
}

// The show's "A1 2" is spelled out as "A 1 2". WELCOME finds welcome.scn despite the case, and a
// screen that is not there keeps its tile and its number, marked as not found.
TEST(SheetOfShowTest, SaysWhatEachTileShows) {
  TempFolder temp;
  temp.Write("SHOW.shw", ShowOf({"WELCOME", "GONE"}));
  temp.Write("welcome.scn", Screen('W'));
  const ShowSheet sheet = SheetOfShow(temp.path(), "SHOW.shw");
  EXPECT_EQ(sheet.tiles,
            (std::vector<std::string>{"entry 1 WELCOME A 1 2", "entry 2 GONE A 1 2: not found"}));
}

// Here the file exists but no entry can be read from it, so there is nothing to draw and the call
// must throw.
TEST(SheetOfShowTest, FailsForAShowWithoutEntries) {
  TempFolder temp;
  temp.Write("BAD.shw", "not a show\r\n");
  EXPECT_THROW(SheetOfShow(temp.path(), "BAD.shw"), std::runtime_error);
}

}  // namespace
}  // namespace quarvel::web
