#include "web/file_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/temp_folder.h"
#include "tests/tools/scntool/art_test_support.h"

namespace quarvel::web {
namespace {

namespace fs = std::filesystem;

const fs::path kDataFolder = fs::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";

std::string Shipped(const fs::path& relative) {
  std::ifstream in(kDataFolder / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A screen file whose header announces `announced` bytes and that holds `held`.
std::string ScreenFile(int announced, int held) {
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

TEST_P(FileChecksTest, TakesOnlyWhatTheProgramsCanUse) {
  const FileCase& file = GetParam();
  const fs::path scratch = folder_.path() / "check";
  const std::string problem = FileProblem(file.name, file.bytes, scratch);
  if (file.problem.empty()) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(file.problem), std::string::npos) << problem;
  }
  EXPECT_TRUE(!fs::exists(scratch) || fs::is_empty(scratch));
}

std::string QuestionsCutShort() {
  const std::string whole = Shipped("tunequiz.ii");
  return whole.substr(0, whole.size() / 2);
}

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

// What a brought file gives the folder: itself, the screens made of art, or a refusal.
struct TakeCase {
  std::string label;
  std::string name;
  std::string bytes;
  std::vector<std::string> files;  // their names; none when refused
  std::string said;                // in the refusal, or in the notes
};

class TakeFileTest : public ::testing::TestWithParam<TakeCase> {
 protected:
  TempFolder folder_;
};

TEST_P(TakeFileTest, GivesTheFolderWhatTheProgramsCanUse) {
  const TakeCase& brought = GetParam();
  const fs::path scratch = folder_.path() / "check";
  const TakenFiles taken = TakeFile(brought.name, brought.bytes, scratch);
  std::vector<std::string> names;
  for (const FolderFile& file : taken.files) {
    names.push_back(file.name);
    // Each joins the folder as an uploaded file would: it passes the same checks.
    EXPECT_EQ(FileProblem(file.name, file.bytes, scratch), "") << file.name;
  }
  EXPECT_EQ(names, brought.files);
  std::string said = taken.refusal;
  for (const std::string& note : taken.notes) said += note + "\n";
  EXPECT_EQ(taken.files.empty(), !taken.refusal.empty()) << said;
  EXPECT_NE(said.find(brought.said), std::string::npos) << said;
}

std::string Rows(int count) {
  std::string rows;
  for (int row = 1; row <= count; ++row) rows += "Row " + std::to_string(row) + "\r\n";
  return rows;
}

std::string NarrowAnsi() {
  return "\x1b[31mnarrow" + scntool::HandMadeSauce({.data_type = 1, .file_type = 1, .width = 40});
}

INSTANTIATE_TEST_SUITE_P(
    Files, TakeFileTest,
    ::testing::Values(
        TakeCase{
            "screen_as_it_is", "welcome.scn", Shipped("samples/WELCOME.SCN"), {"welcome.scn"}, ""},
        TakeCase{"show_as_it_is", "MINE.SHW", ShowLine(1), {"MINE.SHW"}, ""},
        TakeCase{"art_named_as_scntool_names_it", "cl!-al05.ans", "hello\r\n", {"CLAL05.SCN"}, ""},
        TakeCase{"art_in_any_case", "Title.AnS", "hello", {"TITLE.SCN"}, ""},
        TakeCase{"art_name_cut_to_dos", "a-very-long-name.nfo", "hello", {"AVERYLON.SCN"}, ""},
        TakeCase{"tall_art_in_pages",
                 "longer piece.txt",
                 Rows(26),
                 {"LONGER01.SCN", "LONGER02.SCN"},
                 ""},
        TakeCase{"one_screen_of_rows", "full.asc", Rows(25), {"FULL.SCN"}, ""},
        TakeCase{"bin_art", "cells.bin", "A\x1e", {"CELLS.SCN"}, ""},
        TakeCase{"art_with_scntools_note",
                 "narrow.diz",
                 NarrowAnsi(),
                 {"NARROW.SCN"},
                 "drawn 40 columns wide (SAUCE record): its lines wrap at column 40"},
        TakeCase{"format_refused_by_name",
                 "logo.ADF",
                 std::string(5000, '\0'),
                 {},
                 "is an ADF file; not supported"},
        TakeCase{"art_without_a_name",
                 "!!!.ans",
                 "hello",
                 {},
                 "its name has no letters or digits to make a screen name of"},
        TakeCase{"not_art", "data.txt", std::string("\x01\x02\x03\x04", 4), {}, "not art: "},
        TakeCase{"empty_art", "empty.ans", "", {}, "the file is empty"},
        TakeCase{"art_too_large",
                 "huge.ans",
                 std::string((16 << 20) + 1, 'x'),
                 {},
                 "too large: more than 16 MiB"},
        TakeCase{
            "taller_than_99_screens", "tall.txt", Rows(99 * 25 + 1), {}, "more than 99 screens"},
        TakeCase{"other_kind", "photo.jpg", "\xff\xd8", {}, "or art (.ANS"}),
    [](const ::testing::TestParamInfo<TakeCase>& param_info) { return param_info.param.label; });

}  // namespace
}  // namespace quarvel::web
