// Art made screens by the files panel: which names are art, the screens' names as scntool
// gives them within DOS's 8 characters, scntool's notes and refusals.
#include "web/art_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/temp_folder.h"
#include "tests/tools/scntool/art_test_support.h"
#include "web/file_checks.h"

namespace quarvel::web {
namespace {

// The last extension decides, in any case. ADF, IDF and TND files count as art here though
// "logo.ADF" is refused below: taking the name first lets ScreensOfArt say which format it cannot
// read.
TEST(IsArtNameTest, TakesTheArtExtensionsInAnyCaseAndTheFormatsRefusedByName) {
  for (const char* name : {"a.ans", "A.ANS", "b.Asc", "c.bin", "d.xb", "e.txt", "f.NFO",
                           "file_id.diz", "logo.adf", "LOGO.IDF", "piece.tnd"}) {
    EXPECT_TRUE(IsArtName(name)) << name;
  }
  // The near misses: ".ans" has nothing before its extension, "ans" has no dot, and in
  // "notes.txt.doc" the .txt is not the last extension.
  for (const char* name :
       {"WELCOME.SCN", "SAMPLE.shw", "tunequiz.i", "photo.jpg", ".ans", "ans", "notes.txt.doc"}) {
    EXPECT_FALSE(IsArtName(name)) << name;
  }
}

// One file handed to ScreensOfArt and what must come of it. An empty `screens` means a refusal is
// expected.
struct ArtCase {
  std::string label;
  std::string name;
  std::string bytes;
  std::vector<std::string> screens;  // their names; none when refused
  std::string said;                  // in the refusal, or in the notes
};

class ScreensOfArtTest : public ::testing::TestWithParam<ArtCase> {
 protected:
  TempFolder folder_;
};

TEST_P(ScreensOfArtTest, MakesScreensAsScntoolDoes) {
  const ArtCase& art = GetParam();
  const ArtScreens made = ScreensOfArt(art.name, scntool::Bytes(art.bytes));
  std::vector<std::string> names;
  for (const FolderFile& screen : made.screens) {
    names.push_back(screen.name);
    // Each joins the folder as an uploaded screen would: it passes the same checks.
    EXPECT_EQ(FileProblem(screen.name, screen.bytes, folder_.path() / "check"), "") << screen.name;
  }
  EXPECT_EQ(names, art.screens);
  // Refusal and notes are joined into one text, so a case can look for its words without saying
  // which of the two carries them.
  std::string said = made.refusal;
  for (const std::string& note : made.notes) said += note + "\n";
  // Screens and a refusal exclude each other: a file gives at least one screen or a reason, never
  // both and never neither.
  EXPECT_EQ(made.screens.empty(), !made.refusal.empty()) << said;
  // An empty `said` is found in any text, so such a case does not check the notes.
  EXPECT_NE(said.find(art.said), std::string::npos) << said;
}

// The last row ends with CR LF too. Rows(25) therefore leaves the cursor below row 25, and the
// case "one_screen_of_rows" checks that this alone starts no second screen.
std::string Rows(int count) {
  std::string rows;
  for (int row = 1; row <= count; ++row) rows += "Row " + std::to_string(row) + "\r\n";
  return rows;
}

// Red text with a SAUCE record that gives a width of 40. The six letters fit easily, so the note
// about wrapping must come from the record and not from a line that did wrap.
std::string NarrowAnsi() {
  return "\x1b[31mnarrow" + scntool::HandMadeSauce({.data_type = 1, .file_type = 1, .width = 40});
}

// Names lose what is neither letter nor digit, then are cut: "cl!-al05" gives CLAL05,
// "a-very-long-name" gives AVERYLON. With several pages two of the 8 characters go to the page
// number, hence LONGER01. The limits are tried just past their edge: one byte over 16 MiB, and 99
// * 25 + 1 = 2476 rows, which need a hundredth screen.
INSTANTIATE_TEST_SUITE_P(
    Art, ScreensOfArtTest,
    ::testing::Values(
        ArtCase{"named_as_scntool_names_it", "cl!-al05.ans", "hello\r\n", {"CLAL05.SCN"}, ""},
        ArtCase{"any_case", "Title.AnS", "hello", {"TITLE.SCN"}, ""},
        ArtCase{"name_cut_to_dos", "a-very-long-name.nfo", "hello", {"AVERYLON.SCN"}, ""},
        ArtCase{
            "tall_in_pages", "longer piece.txt", Rows(26), {"LONGER01.SCN", "LONGER02.SCN"}, ""},
        ArtCase{"one_screen_of_rows", "full.asc", Rows(25), {"FULL.SCN"}, ""},
        ArtCase{"bin", "cells.bin", "A\x1e", {"CELLS.SCN"}, ""},
        ArtCase{"with_scntools_note",
                "narrow.diz",
                NarrowAnsi(),
                {"NARROW.SCN"},
                "drawn 40 columns wide (SAUCE record): its lines wrap at column 40"},
        ArtCase{"format_refused_by_name",
                "logo.ADF",
                std::string(5000, '\0'),
                {},
                "is an ADF file; not supported"},
        ArtCase{"without_a_name",
                "!!!.ans",
                "hello",
                {},
                "its name has no letters or digits to make a screen name of"},
        ArtCase{"not_art", "data.txt", std::string("\x01\x02\x03\x04", 4), {}, "not art: "},
        ArtCase{"empty", "empty.ans", "", {}, "the file is empty"},
        ArtCase{"too_large",
                "huge.ans",
                std::string((16 << 20) + 1, 'x'),
                {},
                "too large: more than 16 MiB"},
        ArtCase{
            "taller_than_99_screens", "tall.txt", Rows(99 * 25 + 1), {}, "more than 99 screens"}),
    [](const ::testing::TestParamInfo<ArtCase>& param_info) { return param_info.param.label; });

}  // namespace
}  // namespace quarvel::web
