/*
 * Checks which files FileProblem takes into the folder and what it says of those it refuses. Each
 * case pairs a name and its bytes with a piece of the expected refusal, and one parameterized test
 * runs them all. The bytes come from the shipped data files or from small builders whose announced
 * sizes and counts can be made to disagree with the content, so a single rule can be broken at a
 * time. The build's data folder must be filled before the tests run.
 */
#include "web/file_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "harness/temp_folder.h"

namespace quarvel::web {
namespace {

namespace fs = std::filesystem;

const fs::path kDataFolder = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";

// Read in binary so the bytes reach the check unchanged. A file that cannot be opened gives an
// empty string, not an error, so missing data shows up as a failed case.
std::string Shipped(const fs::path& relative) {
  std::ifstream in(kDataFolder / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A screen file whose header announces `announced` bytes and that holds `held`.
std::string ScreenFile(int announced, int held) {
  // Seven bytes, the last two being the announced size with its low byte first: 4000 is 0x0FA0,
  // stored as A0 0F. With 4000 bytes held the file has 4007.
  std::string bytes = {'\xFD',
                       0,
                       '\xB8',
                       0,
                       0,
                       static_cast<char>(announced & 0xFF),
                       static_cast<char>(announced >> 8)};
  return bytes + std::string(held, '\x07');
}

// One entry TITLE, with the count check of `count` records.
std::string ShowLine(int count) {
  // The name is padded to 26 characters and "B5 1" makes the entry 30. The check character is 127
  // plus the count, so ShowLine(1) carries 128 and agrees with its one entry, while ShowLine(2)
  // carries 129 and must be refused.
  return std::string("TITLE").append(21, ' ') + "B5 1" + static_cast<char>(count + 127) + "0\r\n";
}

struct FileCase {
  std::string label;
  std::string name;
  std::string bytes;
  std::string problem;  // what the refusal says; "" when the file is taken
};

class FileChecksTest : public ::testing::TestWithParam<FileCase> {
 protected:
  TempFolder folder_;
};

// A refusal is matched by a part of its text, a taken file by an exactly empty answer.
TEST_P(FileChecksTest, TakesOnlyWhatTheProgramsCanUse) {
  const FileCase& file = GetParam();
  const fs::path scratch = folder_.path() / "check";
  const std::string problem = FileProblem(file.name, file.bytes, scratch);
  if (file.problem.empty()) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(file.problem), std::string::npos) << problem;
  }
  // Whether the file was taken or refused, the check may leave nothing in its scratch folder. The
  // folder may also not exist, which has to be asked first because is_empty throws for a missing
  // path.
  EXPECT_TRUE(!fs::exists(scratch) || fs::is_empty(scratch));
}

// Half of a good question file: its start is right, so the refusal has to come from reading on to
// the missing end.
std::string QuestionsCutShort() {
  const std::string whole = Shipped("tunequiz.ii");
  return whole.substr(0, whole.size() / 2);
}

// Cases about a name carry good content, and cases about content carry a good name, so the refusal
// can have one cause. BIG.SCN holds 20000 bytes after its 7 byte header, hence the 20007 in its
// message; CUT.SCN announces 4000 and holds 3000.
INSTANTIATE_TEST_SUITE_P(
    Files, FileChecksTest,
    ::testing::Values(
        FileCase{"sample_screen", "WELCOME.SCN", Shipped("samples/WELCOME.SCN"), ""},
        FileCase{"any_case", "welcome.scn", Shipped("samples/WELCOME.SCN"), ""},
        FileCase{"half_screen", "HALF.SCN", ScreenFile(2000, 2000), ""},
        FileCase{"sample_show", "SAMPLE.shw", Shipped("samples/SAMPLE.shw"), ""},
        FileCase{"own_show", "MINE.SHW", ShowLine(1), ""},
        FileCase{"questions", "tunequiz.i", Shipped("tunequiz.i"), ""},
        FileCase{"questions_any_case", "TUNEQUIZ.II", Shipped("tunequiz.ii"), ""},
        FileCase{"other_kind", "notes.doc", "hello",
                 "not a screen (.SCN), a show (.shw), a question file (tunequiz.i, tunequiz.ii) "
                 "or art (.ANS, .ASC, .BIN, .XB, .TXT, .NFO, .DIZ)"},
        FileCase{"screen_name_not_typable", "MY-PIC.SCN", ScreenFile(4000, 4000),
                 "not a screen name the editor can type"},
        FileCase{"screen_name_too_long", "LONGERNAME.SCN", ScreenFile(4000, 4000),
                 "not a screen name the editor can type"},
        FileCase{"show_name_not_dos", "MY SHOW.shw", ShowLine(1), "not a name DOS takes"},
        FileCase{"screen_too_large", "BIG.SCN", ScreenFile(4000, 20000),
                 "20007 bytes, too large for a screen file (one is 4007 bytes)"},
        FileCase{"show_too_large", "BIG.shw", std::string(5000, 'x'),
                 "5000 bytes, too large for a show file"},
        FileCase{"questions_too_large", "tunequiz.i", std::string(70000, 'x'),
                 "70000 bytes, too large for a question file"},
        FileCase{"not_a_screen", "TEXT.SCN", "plain text\r\n",
                 "not a screen file: it does not start with a screen file's header"},
        FileCase{"screen_cut", "CUT.SCN", ScreenFile(4000, 3000),
                 "not a screen file: its header announces 4000 bytes of screen, and it holds "
                 "3000"},
        FileCase{"screen_empty", "EMPTY.SCN", ScreenFile(0, 0), "its header announces no screen"},
        FileCase{"show_count_check", "WRONG.shw", ShowLine(2),
                 "not a show file: its line fails the show file's length or count check"},
        FileCase{"show_empty", "NOTHING.shw", "", "not a show file"},
        FileCase{"questions_cut", "tunequiz.ii", QuestionsCutShort(),
                 "not a question file: the file ends too soon"}),
    [](const ::testing::TestParamInfo<FileCase>& param_info) { return param_info.param.label; });

}  // namespace
}  // namespace quarvel::web
