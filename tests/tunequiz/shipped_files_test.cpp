/*
 * Tests the content of the two installed question files, so a failure may well lie in the data and
 * not in the code. Each test runs once per file name. One reads the raw bytes and one runs the
 * question check. The others load the file through ReadQuestionFile on a headless console and
 * examine the filled QuestionSet.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/scripted/scripted_console.h"
#include "tunequiz/furniture.h"
#include "tunequiz/question_check.h"
#include "tunequiz/question_set.h"
#include "tunequiz/tunes.h"

namespace quarvel::tunequiz {
namespace {

const std::filesystem::path kDataFolder =
    std::filesystem::path(QUARVEL_BUILD_DIR) / "share" / "quarvel";

class ShippedFileTest : public ::testing::TestWithParam<const char*> {
 protected:
  QuestionSet Load() {
    console::HeadlessConsole headless(console::HeadlessSetup{
        .data_folder = kDataFolder, .data_file_names = {GetParam()}, .current_folder = "/"});
    QuestionSet set;
    ReadQuestionFile(headless.console(), GetParam(), set);
    return set;
  }
};

// Text of PC characters: printable ASCII, and beyond it only the accented letters of the PC
// set (codes 128 to 165), never the bytes a file saved in UTF-8 would hold.
TEST_P(ShippedFileTest, IsPcTextWithCrLfLineEnds) {
  // Binary mode keeps the CR bytes on platforms whose text mode folds CR LF. A file that cannot be
  // opened gives an empty string, which the assertion below stops on.
  std::ifstream in(kDataFolder / GetParam(), std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(bytes.empty());
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Unsigned, because a plain char may be negative and would then miss the 128 to 165 range. In
    // the PC set é is 130 and passes; its UTF-8 bytes 195 and 169 both fail.
    const unsigned char byte = bytes[i];
    if (byte == '\n') {
      EXPECT_EQ(bytes[i - 1], '\r') << "offset " << i;
    } else if (byte == '\r') {
      EXPECT_EQ(bytes[i + 1], '\n') << "offset " << i;
    } else {
      EXPECT_TRUE((byte >= 32 && byte < 127) || (byte >= 128 && byte <= 165)) << "offset " << i;
    }
  }
  EXPECT_TRUE(bytes.ends_with("\r\n"));
}

TEST_P(ShippedFileTest, TheCheckFindsNothingToMend) {
  console::HeadlessConsole headless(console::HeadlessSetup{
      .data_folder = kDataFolder, .data_file_names = {GetParam()}, .current_folder = "/"});
  for (const Finding& finding : CheckQuestionFile(headless.console(), GetParam())) {
    ADD_FAILURE() << "line " << finding.line << ": " << finding.text;
  }
}

TEST_P(ShippedFileTest, TheIntroHeadingStandsWhereCentredTextWould) {
  const QuestionSet set = Load();
  const std::string& heading = set.intro_lines[1];
  const size_t first = heading.find_first_not_of(' ');
  ASSERT_NE(first, std::string::npos);
  const std::string text = heading.substr(first);
  EXPECT_NE(text.back(), ' ');
  // Intro lines are printed from column 3.
  EXPECT_EQ(3 + static_cast<int>(first), RoundedColumn((42 - static_cast<double>(text.size())) / 2))
      << heading;
}

// Enough questions for a long quiz, and "Question # 99 of 99" still ends before "Score".
TEST_P(ShippedFileTest, HoldsEightyTo99Questions) {
  const QuestionSet set = Load();
  EXPECT_GE(set.question_count, 80);
  EXPECT_LE(set.question_count, 99);
}

// The four wrong choices are answers of other questions: the right one must not stand out
// by its form.
TEST_P(ShippedFileTest, EveryAnswerStartsAsANameDoes) {
  const QuestionSet set = Load();
  for (int i = 1; i <= set.question_count; ++i) {
    const std::string& answer = set.answer_texts[i];
    ASSERT_FALSE(answer.empty()) << i;
    // The cast matters for accented letters: their codes above 127 can be negative as char, which
    // isupper and isdigit do not accept.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(answer[0])) ||
                std::isdigit(static_cast<unsigned char>(answer[0])))
        << "starts in lower case: " << answer;
  }
}

TEST_P(ShippedFileTest, TuneHasAudibleNotesOfSomeLength) {
  const QuestionSet set = Load();
  EXPECT_GT(set.tune_header[2], 0);
  EXPECT_GE(set.note_count, 16);
  for (int i = 1; i <= set.note_count; ++i) {
    EXPECT_GT(set.length_codes[i], 0) << i;
    // NoteHertz rounds 15840 / code, so codes 16 (990 Hz) to 159 (100 Hz) pass. A rest written as
    // code 1 gives 15840 Hz and fails.
    const double hertz = NoteHertz(set.pitch_codes[i]);
    EXPECT_GE(hertz, 100) << i;
    EXPECT_LE(hertz, 1000) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, ShippedFileTest, ::testing::Values("tunequiz.i", "tunequiz.ii"),
                         [](const auto& param_info) {
                           // Test names may not hold dots, so the file names are mapped. A third
                           // file would need its own branch, as it would otherwise repeat the
                           // second name.
                           return std::string(param_info.param) == "tunequiz.i" ? "PlatteramaI"
                                                                                : "PlatteramaII";
                         });

}  // namespace
}  // namespace quarvel::tunequiz
