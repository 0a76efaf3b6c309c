/*
 * Checks question files in two ways: by calling CheckQuestionFile on a headless console, and by
 * running the built tunequiz program with --check. Both start from one well-made file that gives
 * no findings, so whatever is reported comes from the change a test makes to it. The table of bad
 * files pairs each change with the full list of findings it must give; the command tests add the
 * printed form, the exit status and the usage.
 */
#include "tunequiz/question_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/scripted/scripted_console.h"
#include "tests/temp_folder.h"
#include "tests/tunequiz/question_files.h"

namespace quarvel::tunequiz {
namespace {

// A file that plays well: eighteen intro lines before its END, so that none is on screen.
// Its questions stand on lines 28 to 39, question i on line 26 + 2i, its answer below.
QuestionFileText WellMadeFile() {
  QuestionFileText file;
  file.intro.clear();
  for (int i = 1; i <= 18; ++i) file.intro.push_back("Intro " + std::to_string(i));
  file.intro.push_back("END");
  return file;
}

// Writes the file to a folder made for this call and makes that the console's current folder, so
// the bare name finds it. The folder lives until the check has returned.
std::vector<Finding> Check(const QuestionFileText& file) {
  TempFolder folder;
  folder.Write("tunequiz.i", file.Text());
  console::HeadlessConsole headless(console::HeadlessSetup{.current_folder = folder.path()});
  return CheckQuestionFile(headless.console(), "tunequiz.i");
}

TEST(QuestionCheckTest, AWellMadeFileHasNothingToMend) {
  // Adds a failure per finding, so that a broken file shows what was found and not just how much.
  for (const Finding& finding : Check(WellMadeFile())) {
    ADD_FAILURE() << finding.line << ": " << finding.text;
  }
}

// One change to the well-made file. Findings are compared as a whole and in order, so an extra one
// fails the test as a missing one does.
struct BadFile {
  const char* name;
  std::function<void(QuestionFileText&)> change;
  std::vector<Finding> findings;  // all that it gives
};

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

// As strings, two lists can be compared directly, and GoogleTest prints them readably when they
// differ.
std::vector<std::string> Lines(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& finding : findings) {
    lines.push_back(std::to_string(finding.line) + ": " + finding.text);
  }
  return lines;
}

TEST_P(BadFileTest, GivesItsFindings) {
  QuestionFileText file = WellMadeFile();
  GetParam().change(file);
  EXPECT_EQ(Lines(Check(file)), Lines(GetParam().findings));
}

// Puts the pair in front that comes before the notes; its second number is the length scale. Each
// pair after it is a pitch code and a length code, and 0,0 ends the tune, so the notes are
// numbered from the first string passed in.
std::vector<std::string> TuneOf(std::vector<std::string> notes) {
  notes.insert(notes.begin(), "1,2");
  return notes;
}

const BadFile kBadFiles[] = {
    {"IntroLineTooLong",
     [](auto& f) { f.intro[4] = std::string(38, 'i'); },
     {{5, "an intro line of 38 characters; at most 37 fit"}}},
    {"IntroEndOnScreen",
     [](auto& f) { f.intro.erase(f.intro.begin()); },
     {{18, "END is on screen: the introduction shows 18 lines"}}},
    {"HeadingLineTooLong",
     [](auto& f) { f.question_heading[0] = std::string(39, 'h'); },
     {{20, "a heading line of 39 characters; at most 38 fit"}}},
    {"AnswerHeadingEndOnScreen",
     [](auto& f) {
       // The heading shows three lines, and END is now the second of them.
       f.answer_heading = {"A head 1", "END"};
     },
     {{25, "END is on screen: the answer heading shows 3 lines"}}},
    {"QuestionTooLong",
     [](auto& f) { f.pairs[1].first = std::string(37, 'q'); },
     {{30, "a question of 37 characters; at most 36 fit"}}},
    {"AnswerTooLong",
     [](auto& f) { f.pairs[2].second = std::string(35, 'a'); },
     {{33, "an answer of 35 characters; at most 34 fit"}}},
    {"AnswerEmpty", [](auto& f) { f.pairs[0].second = ""; }, {{29, "an answer that is empty"}}},
    {"QuestionAskedAgain",
     [](auto& f) { f.pairs[5].first = f.pairs[0].first; },
     {{38, "the question of line 28 asked again"}}},
    // Shown side by side, the two would both look right.
    {"AnswerAgainInOtherCase",
     [](auto& f) { f.pairs[3].second = "answer  1"; },
     {{35, "the answer \"answer  1\" is also the answer on line 29"}}},
    {"AnswerAWordOfAnother",
     [](auto& f) {
       f.pairs[4].second = "Bass";
       f.pairs[5].second = "Double bass";
     },
     {{37, "the answer \"Bass\" is a whole word of \"Double bass\" on line 39"}}},
    {"TooManyQuestionsToCount",
     [](auto& f) { f.pairs = QuestionFileText::WithQuestions(100).pairs; },
     {{0, "100 questions: from question 100 on, the counter runs into the score; at most 99 fit"}}},
    {"NoteWithoutPitch",
     [](auto& f) {
       // One line holds two pairs here, and notes are counted by pair. A pitch of 0 with a length
       // other than 0 does not end the tune, so it is reported as a note.
       f.tune = TuneOf({"64,64,0,32", "0,0"});
     },
     {{0, "note 2 of the tune: pitch code 0 gives no tone"}}},
    {"NoteTooLowToHear",
     [](auto& f) {
       // A higher code gives a lower tone.
       f.tune = TuneOf({"2000,64", "0,0"});
     },
     {{0, "note 1 of the tune: pitch code 2000 gives 8 Hz, which no speaker makes audible"}}},
    {"NoteWithoutLength",
     [](auto& f) {
       f.tune = TuneOf({"64,-4", "0,0"});
     },
     {{0, "note 1 of the tune: length code -4 gives it no length"}}},
    {"NoLengthScale",
     [](auto& f) { f.tune[0] = "1,0"; },
     {{0, "the tune's length scale is 0: no note would sound"}}},
    {"TuneWithoutNotes", [](auto& f) { f.tune = TuneOf({"0,0"}); }, {{0, "the tune has no notes"}}},
    {"TuneWithoutItsEnd",
     [](auto& f) {
       // The 110 notes use up the pairs the quiz reads, so the 0,0 added next comes one pair too
       // late.
       f.tune = TuneOf(std::vector<std::string>(110, "64,8"));
       f.tune.push_back("0,0");
     },
     {{0,
       "no 0,0 pair ends the tune within 110 pairs: the quiz would play the notes of the set "
       "loaded before"}}},
    {"RefusedWithFewerThanFiveAnswers",
     [](auto& f) { f.pairs = QuestionFileText::WithQuestions(4).pairs; },
     {{0, "the quiz refuses it: fewer than five different answers"}}},
    {"RefusedWithTooManyQuestions",
     [](auto& f) {
       f.pairs = QuestionFileText::WithQuestions(111).pairs;
       f.pairs.pop_back();
     },
     {{0, "the quiz refuses it: too many questions (at most 109)"}}},
    // The 110th pair is read where the END pair should be, then the tune.
    {"QuestionsWithoutTheirEnd",
     [](auto& f) {
       f.pairs = QuestionFileText::WithQuestions(110).pairs;
       f.pairs.pop_back();
     },
     {{0, "109 questions: from question 100 on, the counter runs into the score; at most 99 fit"},
      {246,
       "no END pair within 110 pairs: the quiz stops reading questions at this one and "
       "never asks it"}}},
    {"RefusedEndingTooSoon",
     [](auto& f) {
       // The file stops after one note, with no 0,0 pair.
       f.tune = {"1,2", "64,64"};
     },
     {{0, "the quiz refuses it: the file ends too soon, in the tune"}}},
};

// The names become part of the test names, so each must differ from the others and hold letters
// and digits alone.
INSTANTIATE_TEST_SUITE_P(Table, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param_info) { return param_info.param.name; });

// What a command wrote to its standard output, and its exit status.
struct CommandResult {
  // Holds standard error as well when the command itself redirects it, as CheckCommand does.
  std::string output;
  int status;
};

CommandResult RunCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer;
  // Reads until the command closes its output, and before pclose, which waits for the command to
  // end: a command with much to say would otherwise block on a full pipe.
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), read);
  const int status = pclose(pipe);
  // pclose gives a wait status, from which the exit status has to be taken. A command ended by a
  // signal has none and gives -1, which no expected status equals.
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The program itself, with no terminal to draw on: --check must not need one.
CommandResult CheckCommand(const std::string& arguments) {
  // The quotes keep the shell from splitting the program's path. The arguments go in as they are,
  // so callers quote their own paths.
  return RunCommand("'" QUARVEL_BUILD_DIR "/bin/tunequiz' --check " + arguments +
                    " </dev/null 2>&1");
}

TEST(CheckCommandTest, ReportsEachFindingWithTheFileAndLineAndFailsOnlyThen) {
  TempFolder folder;
  const std::string good = folder.Write("good.i", WellMadeFile().Text()).string();
  EXPECT_EQ(CheckCommand("'" + good + "'").status, 0);
  EXPECT_EQ(CheckCommand("'" + good + "'").output, "");

  QuestionFileText bad = WellMadeFile();
  // The hex escape is one byte and ends before the "n", so the answer counts 43 characters.
  // Without a line of its own, the finding on the tune is printed with the file name alone.
  bad.pairs[0].second = "Saint-Sa\x89ns and a name that is far too long";
  bad.tune = TuneOf({"0,0"});
  const std::string bad_path = folder.Write("bad.i", bad.Text()).string();
  const CommandResult result = CheckCommand("'" + bad_path + "'");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, bad_path + ":29: an answer of 43 characters; at most 34 fit\n" +
                               bad_path + ": the tune has no notes\n");

  const CommandResult missing = CheckCommand("'" + (folder.path() / "none.i").string() + "'");
  EXPECT_EQ(missing.status, 1);
  // The reason after the colon is left open; that the file is named and refused is what counts.
  EXPECT_NE(missing.output.find("none.i: the quiz refuses it: "), std::string::npos)
      << missing.output;
}

TEST(CheckCommandTest, ShowsTheFilesLettersAsTheScreenDoes) {
  TempFolder folder;
  QuestionFileText file = WellMadeFile();
  // In the PC's character set byte 0x89 is ë. The terminal gets it in UTF-8, so the expected text
  // has the letter itself.
  file.pairs[1].second = "Camille Saint-Sa\x89ns";
  file.pairs[2].second = "Saint-Sa\x89ns";
  const std::string path = folder.Write("accents.i", file.Text()).string();
  EXPECT_EQ(CheckCommand("'" + path + "'").output,
            path +
                ":33: the answer \"Saint-Saëns\" is a whole word of \"Camille Saint-Saëns\" on "
                "line 31\n");
}

TEST(CheckCommandTest, TakesExactlyOneFileAndIsInTheUsage) {
  EXPECT_EQ(CheckCommand("").status, 2);
  // Neither file exists, yet the status is 2 and not 1: the number of files is judged before one
  // is read.
  EXPECT_EQ(CheckCommand("a.i b.i").status, 2);
  const CommandResult help = RunCommand("'" QUARVEL_BUILD_DIR "/bin/tunequiz' --help");
  // The line end and the indent in front make sure that --check has a usage line of its own.
  EXPECT_NE(help.output.find("\n       tunequiz --check FILE "), std::string::npos) << help.output;
}

}  // namespace
}  // namespace quarvel::tunequiz
