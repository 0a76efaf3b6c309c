#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/scripted/scripted_console.h"
#include "tunequiz/furniture.h"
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

TEST_P(ShippedFileTest, IsPlainAsciiWithCrLfLineEnds) {
  std::ifstream in(kDataFolder / GetParam(), std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  ASSERT_FALSE(bytes.empty());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = bytes[i];
    if (byte == '\n') {
      EXPECT_EQ(bytes[i - 1], '\r') << "offset " << i;
    } else if (byte == '\r') {
      EXPECT_EQ(bytes[i + 1], '\n') << "offset " << i;
    } else {
      EXPECT_TRUE(byte >= 32 && byte < 127) << "offset " << i;
    }
  }
  EXPECT_TRUE(bytes.ends_with("\r\n"));
}

TEST_P(ShippedFileTest, TextsFitTheirScreensAndNoTerminatorIsShown) {
  const QuestionSet set = Load();
  for (int i = 1; i <= kShownIntroLines; ++i) {
    EXPECT_LE(set.intro_lines[i].size(), 37u) << i;
    EXPECT_NE(set.intro_lines[i], "END") << i;
  }
  for (int i = 1; i <= 3; ++i) {
    EXPECT_LE(set.question_heading[i].size(), 38u) << i;
    EXPECT_LE(set.answer_heading[i].size(), 38u) << i;
    EXPECT_NE(set.question_heading[i], "END") << i;
    EXPECT_NE(set.answer_heading[i], "END") << i;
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

// The question counter has room for two digits: "Question # 99 of 99" ends before "Score".
TEST_P(ShippedFileTest, HoldsEightyTo99QuestionsWithShortTextsAndDistinctAnswers) {
  const QuestionSet set = Load();
  EXPECT_GE(set.question_count, 80);
  EXPECT_LE(set.question_count, 99);
  std::set<std::string> questions, answers;
  for (int i = 1; i <= set.question_count; ++i) {
    const std::string& question = set.question_texts[i];
    const std::string& answer = set.answer_texts[i];
    EXPECT_FALSE(question.empty()) << i;
    EXPECT_FALSE(answer.empty()) << i;
    EXPECT_LE(question.size(), 36u) << question;
    EXPECT_LE(answer.size(), 34u) << answer;
    EXPECT_TRUE(questions.insert(question).second) << "twice: " << question;
    EXPECT_TRUE(answers.insert(answer).second) << "twice: " << answer;
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words.push_back(word);
  }
  return words;
}

// The four wrong choices are answers of other questions: none may be right as well, and
// the right one must not stand out by its form.
TEST_P(ShippedFileTest, NoAnswerGivesItselfAwayOrNamesWhatAnotherNames) {
  const QuestionSet set = Load();
  for (int i = 1; i <= set.question_count; ++i) {
    const std::string& answer = set.answer_texts[i];
    ASSERT_FALSE(answer.empty()) << i;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(answer[0])) ||
                std::isdigit(static_cast<unsigned char>(answer[0])))
        << "starts in lower case: " << answer;
    // "Bass" beside "Double bass", "Tenor" beside "Tenor saxophone".
    const std::vector<std::string> words = Words(answer);
    for (int j = 1; j <= set.question_count; ++j) {
      const std::vector<std::string> other = Words(set.answer_texts[j]);
      if (j == i || other.size() <= words.size()) continue;
      EXPECT_TRUE(std::search(other.begin(), other.end(), words.begin(), words.end()) ==
                  other.end())
          << "\"" << answer << "\" stands in \"" << set.answer_texts[j] << "\"";
    }
  }
}

TEST_P(ShippedFileTest, TuneHasAudibleNotesOfSomeLength) {
  const QuestionSet set = Load();
  EXPECT_GT(set.tune_header[2], 0);
  EXPECT_GE(set.note_count, 16);
  for (int i = 1; i <= set.note_count; ++i) {
    EXPECT_GT(set.length_codes[i], 0) << i;
    const double hertz = NoteHertz(set.pitch_codes[i]);
    EXPECT_GE(hertz, 100) << i;
    EXPECT_LE(hertz, 1000) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, ShippedFileTest, ::testing::Values("tunequiz.i", "tunequiz.ii"),
                         [](const auto& param_info) {
                           return std::string(param_info.param) == "tunequiz.i" ? "PlatteramaI"
                                                                                : "PlatteramaII";
                         });

}  // namespace
}  // namespace quarvel::tunequiz
