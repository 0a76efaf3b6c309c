/*
 * Checks how a question file is loaded, how its questions are shuffled and what the loading and
 * intro screens show. A test builds the file's text, writes it to a temporary folder and reads it
 * through a scripted console into a question set that lives as long as the test. Because a second
 * read goes into the same set, tests can also see what an earlier load leaves behind. The shuffle
 * and screen tests work on the same console, whose seed fixes the random draws and whose key
 * script decides how far a screen gets.
 */
#include "tunequiz/question_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "console/scripted/scripted_console.h"
#include "tests/temp_folder.h"
#include "tests/tunequiz/question_files.h"

namespace quarvel::tunequiz {
namespace {

using console::HeadlessConsole;
using console::HeadlessSetup;
using console::PlatformError;

// Holds the folder, the console and the question set of one test. The folder is declared before
// the console, so it is destroyed after the console that uses it as its current folder.
class QuestionFileTest : public ::testing::Test {
 protected:
  // Replaces the console, so references from an earlier call must not be used again. The new
  // console starts with the given seed and an empty key script.
  HeadlessConsole& Headless(uint32_t seed = 1) {
    headless_ = std::make_unique<HeadlessConsole>(
        HeadlessSetup{.seed = seed, .current_folder = folder_.path()});
    return *headless_;
  }

  void Write(const QuestionFileText& file, const std::string& name = "tunequiz.i") {
    folder_.Write(name, file.Text());
  }

  // Creates a console only if the test has none yet, so screen mode and random state prepared
  // beforehand survive. The set is not cleared first, which the test of a second load depends on.
  void Read(const std::string& name = "tunequiz.i") {
    if (!headless_) Headless();
    ReadQuestionFile(headless_->console(), name, set_);
  }

  // The report of a file that must be refused.
  std::string Refusal(const std::string& bytes) {
    folder_.Write("tunequiz.i", bytes);
    try {
      Read();
    } catch (const PlatformError& error) {
      return error.message;
    }
    // This failure does not stop the test: the empty text goes back to the caller, and the
    // remaining cases still run.
    ADD_FAILURE() << "the file was accepted";
    return "";
  }

  TempFolder folder_;
  std::unique_ptr<HeadlessConsole> headless_;
  QuestionSet set_;
};

// The stored lists count from 1, and the terminators are kept in them although the counts leave
// them out: six questions put END at index 7. The tune's second line holds two notes, so the
// second one is pitch 72 with length 32.
TEST_F(QuestionFileTest, ReadsTheSixSectionsWithTheirTerminatorsStored) {
  Write(QuestionFileText{});
  Read();
  EXPECT_EQ(set_.intro_lines[1], "Intro one");
  EXPECT_EQ(set_.intro_lines[3], "END");
  EXPECT_EQ(set_.intro_lines[4], "");
  EXPECT_EQ(set_.question_heading[3], "Q head 3");
  EXPECT_EQ(set_.question_heading[4], "END");
  EXPECT_EQ(set_.answer_heading[1], "A head 1");
  EXPECT_EQ(set_.question_count, 6);
  EXPECT_EQ(set_.question_texts[6], "Question 6?");
  EXPECT_EQ(set_.answer_texts[6], "Answer 6");
  EXPECT_EQ(set_.question_texts[7], "END");
  EXPECT_EQ(set_.tune_header[1], 1);
  EXPECT_EQ(set_.tune_header[2], 2);
  EXPECT_EQ(set_.note_count, 2);
  EXPECT_EQ(set_.pitch_codes[2], 72);
  EXPECT_EQ(set_.length_codes[2], 32);
}

// The bounds are 20 intro lines and 5 heading lines. With no END among them, the reader has to
// stop by count: a 21st intro line would swallow H1 and shift every later section.
TEST_F(QuestionFileTest, LineSectionsWithoutEndTakeExactlyTheirBound) {
  QuestionFileText file;
  file.intro.clear();
  for (int i = 1; i <= 20; ++i) file.intro.push_back("Intro " + std::to_string(i));
  file.question_heading = {"H1", "H2", "H3", "H4", "H5"};
  file.answer_heading = {"END"};
  Write(file);
  Read();
  EXPECT_EQ(set_.intro_lines[20], "Intro 20");
  EXPECT_EQ(set_.question_heading[5], "H5");
  EXPECT_EQ(set_.answer_heading[1], "END");
  EXPECT_EQ(set_.question_count, 6);
}

TEST_F(QuestionFileTest, HoldsAtMost109QuestionsWithOrWithoutTheEndPair) {
  // Both files hold 110 pairs before the tune. The last pair has to be consumed in either case, or
  // its text would be taken for the tune header, where numbers are expected.
  for (bool with_end_pair : {true, false}) {
    QuestionFileText file = QuestionFileText::WithQuestions(109);
    // Without the END pair the 110th pair is read but never used.
    if (!with_end_pair) file.pairs.back() = {"Q110", "A110"};
    Write(file);
    Read();
    EXPECT_EQ(set_.question_count, 109) << with_end_pair;
    EXPECT_EQ(set_.note_count, 2) << with_end_pair;
  }
}

TEST_F(QuestionFileTest, APairWithOneEndLineIsAnOrdinaryQuestion) {
  QuestionFileText file;
  // The questions end only where both lines of a pair are END. These two half matches come before
  // the six standard questions, which makes eight.
  file.pairs.insert(file.pairs.begin(), {{"END", "Not the end"}, {"Not the end", "END"}});
  Write(file);
  Read();
  EXPECT_EQ(set_.question_count, 8);
  EXPECT_EQ(set_.question_texts[1], "END");
  EXPECT_EQ(set_.answer_texts[2], "END");
}

TEST_F(QuestionFileTest, TuneNumbersReadAlikeOnOneLineOrManyAndRoundTo16Bits) {
  QuestionFileText file;
  // Numbers are taken in sequence, whatever the line breaks. The first two are the header, then 64
  // and 63.6 make the first note, its length rounded to 64, and 0 and 5 make the second. One line
  // therefore holds the length of one note and the pitch of the next.
  file.tune = {"7.5", "1.5", "64", "63.6 , 0", "5", "0,0"};
  Write(file);
  Read();
  EXPECT_FLOAT_EQ(set_.tune_header[2], 1.5f);
  ASSERT_EQ(set_.note_count, 2);
  EXPECT_EQ(set_.pitch_codes[1], 64);
  EXPECT_EQ(set_.length_codes[1], 64);
  // A pair with only one 0 is a note.
  EXPECT_EQ(set_.pitch_codes[2], 0);
  EXPECT_EQ(set_.length_codes[2], 5);
}

TEST_F(QuestionFileTest, ATuneStartingWithZeroZeroHasNoNotes) {
  QuestionFileText file;
  file.tune = {"1,1", "0,0"};
  Write(file);
  Read();
  EXPECT_EQ(set_.note_count, 0);
}

TEST_F(QuestionFileTest, ASecondLoadLeavesWhatLiesBeyondItsTerminators) {
  QuestionFileText first;
  first.intro = {"First 1", "First 2", "First 3", "First 4", "END"};
  Write(first, "tunequiz.i");
  QuestionFileText second;
  second.intro = {"Second 1", "END"};
  second.pairs = {{"S1", "a"}, {"S2", "b"}, {"S3", "c"}, {"S4", "d"}, {"S5", "e"}, {"END", "END"}};
  // 110 tune pairs and no 0,0: the note count stays as the first load set it.
  second.tune = {"1,1"};
  for (int i = 0; i < 110; ++i) second.tune.push_back("80,32");
  // This pair is the 111th and lies past the bound, so it does not end the tune; otherwise the
  // count would become 110. The pitches are overwritten all the same, which is why the count stays
  // 2 while the first pitch is 80.
  second.tune.push_back("0,0");
  Write(second, "tunequiz.ii");
  Read("tunequiz.i");
  Read("tunequiz.ii");
  EXPECT_EQ(set_.intro_lines[1], "Second 1");
  EXPECT_EQ(set_.intro_lines[2], "END");
  EXPECT_EQ(set_.intro_lines[3], "First 3");
  EXPECT_EQ(set_.question_count, 5);
  EXPECT_EQ(set_.question_texts[6], "END");
  EXPECT_EQ(set_.question_texts[7], "END");  // the first file's terminating pair
  EXPECT_EQ(set_.question_texts[5], "S5");
  EXPECT_EQ(set_.note_count, 2);
  EXPECT_EQ(set_.pitch_codes[1], 80);
}

TEST_F(QuestionFileTest, LinesHoldAnyPcCharacterAsItStands) {
  const std::string all_codes = [] {
    std::string codes;
    // Commas, quotes and code 26 are among these 253 characters, so a text line is neither split
    // at a comma nor cut at the end-of-file code.
    for (int code = 1; code < 256; ++code) {
      if (code != '\r' && code != '\n') codes.push_back(static_cast<char>(code));
    }
    return codes;
  }();
  struct Case {
    std::string name;
    std::string line;
  };
  // The NUL case gives its length of 10 explicitly, because a string built from the bare literal
  // would stop at the NUL.
  const std::vector<Case> cases = {
      {"a double note", "\x0E Which song? \x0E"},
      {"an Esc", "Esc \x1B here"},
      {"a NUL", std::string("NUL \0 here", 10)},
      {"every code but the line ends", all_codes},
  };
  for (const Case& c : cases) {
    QuestionFileText file;
    file.intro.front() = c.line;
    file.pairs.front() = {c.line, c.line};
    Write(file);
    Read();
    EXPECT_EQ(set_.intro_lines[1], c.line) << c.name;
    EXPECT_EQ(set_.question_texts[1], c.line) << c.name;
    EXPECT_EQ(set_.answer_texts[1], c.line) << c.name;
  }
}

TEST_F(QuestionFileTest, TheEndOfFileByteAfterTheLastLineIsNeverRead) {
  // Reading is finished once 0,0 has been found, so the extra byte is not parsed as another
  // number.
  folder_.Write("tunequiz.i", QuestionFileText{}.Text() + "\x1A");
  Read();
  EXPECT_EQ(set_.question_count, 6);
  EXPECT_EQ(set_.note_count, 2);
}

TEST_F(QuestionFileTest, BadFilesEndTheProgramWithOneLineNamingFileAndFault) {
  const std::string good = QuestionFileText{}.Text();
  auto with_tune = [](std::vector<std::string> tune) {
    QuestionFileText file;
    file.tune = std::move(tune);
    return file.Text();
  };
  QuestionFileText no_end_pair;
  no_end_pair.pairs.pop_back();
  // The tune goes too, since without the END pair its lines would be taken as further questions
  // and answers.
  no_end_pair.tune.clear();
  std::string light_shades;  // code 176 forty times, as UTF-8
  // The report quotes a long field by its first 40 characters and an ellipsis. A light shade takes
  // three bytes in UTF-8, so the quoted part is 120 bytes and the message can stay below the 200
  // checked further down.
  for (int i = 0; i < 40; ++i) light_shades += "\u2591";
  QuestionFileText four_answers;
  // Seven questions, but repeated and empty answers do not count, which leaves a, b, c and d. A
  // question screen needs five different choices.
  four_answers.pairs = {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"},
                        {"5", "a"}, {"6", ""},  {"7", "b"}, {"END", "END"}};
  struct Case {
    std::string name;
    std::string bytes;
    std::string reason;
  };
  // With 110 questions the pair after the bound is followed by END instead of tune numbers, and
  // the fault is still reported as too many questions, not as a bad number. The header value 1e39
  // is beyond the range of a float.
  const std::vector<Case> cases = {
      {"empty", "", "ends too soon, in the introduction"},
      {"cut in the headings", "Intro\r\nEND\r\nQ head\r\n",
       "ends too soon, in the question heading"},
      {"no END pair", no_end_pair.Text(), "ends too soon, in the questions"},
      {"no tune", good.substr(0, good.find("1,2")), "ends too soon, in the tune header"},
      {"tune without 0,0", with_tune({"1,1", "64,64"}), "ends too soon, in the tune"},
      {"pitch too large", with_tune({"1,1", "32768,64", "0,0"}), "outside the 16-bit range"},
      {"length too small", with_tune({"1,1", "64,-32769", "0,0"}), "outside the 16-bit range"},
      {"header too large", with_tune({"1,1e39", "0,0"}), "out of range"},
      {"not a number", with_tune({"1,1", "64,x", "0,0"}), "\"x\" is not a number"},
      {"a long field", with_tune({"1,1", "64," + std::string(30000, '\xB0'), "0,0"}),
       "\"" + light_shades + "\u2026\" is not a number"},
      {"a line that never ends", std::string(1 << 20, 'x'), "line longer than 32767 bytes"},
      {"110 questions", QuestionFileText::WithQuestions(110).Text(),
       "too many questions (at most 109)"},
      {"150 questions", QuestionFileText::WithQuestions(150).Text(),
       "too many questions (at most 109)"},
      {"four different answers", four_answers.Text(), "fewer than five different answers"},
  };
  for (const Case& c : cases) {
    const std::string message = Refusal(c.bytes);
    EXPECT_EQ(message.find('\n'), std::string::npos) << c.name;
    EXPECT_LT(message.size(), 200u) << c.name;
    EXPECT_EQ(message.rfind("tunequiz.i", 0), 0u) << c.name << ": " << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
  }
}

TEST_F(QuestionFileTest, AMissingFileIsReportedAfterTheLoadingScreen) {
  HeadlessConsole& headless = Headless();
  headless.console().SetTextMode(40);
  headless.console().SetColours(11, 0);
  QuizState quiz;
  EXPECT_THROW(LoadQuestionSet(headless.console(), quiz, "tunequiz.ii", "Platterama II"),
               PlatformError);
  const std::string loading = "loading Platterama II - Questions.";
  EXPECT_EQ(headless.RowText(12).substr(3, loading.size()), loading);  // column 4
  EXPECT_EQ(headless.Attribute(12, 4), 0x0B);
  EXPECT_EQ(headless.RowText(17).substr(7, 26), "Short wait while you and I");
  EXPECT_EQ(headless.RowText(19).substr(12, 17), "collect our wits.");
  EXPECT_EQ(headless.console().foreground(), 7);
}

TEST_F(QuestionFileTest, TheLoadingScreenIsShownBeforeTheFileIsRead) {
  Write(QuestionFileText{});
  HeadlessConsole& headless = Headless();
  headless.console().SetTextMode(40);
  headless.AddKeys({" ", " "});  // the tune, the "press a key" box
  QuizState quiz;
  LoadQuestionSet(headless.console(), quiz, "tunequiz.i", "Platterama I");
  const std::string loading = "loading Platterama I - Questions.";
  // The intro screen has followed by the time the call returns, so the loading text is looked up
  // among the earlier states of row 12.
  const std::vector<std::string> seen = headless.PresentedRowHistory(12);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& row) {
    return row.substr(4, loading.size()) == loading;  // column 5
  }));
  EXPECT_EQ(quiz.set.question_count, 6);
}

TEST_F(QuestionFileTest, ShuffleIsAPermutationDrawnOncePerQuestionFromTheWholeRange) {
  for (int count : {1, 2, 7, 109}) {
    for (uint32_t seed : {1u, 2u, 99u}) {
      HeadlessConsole& headless = Headless(seed);
      headless.console().Randomize();
      set_ = SetInFileOrder(count);
      ShuffleQuestions(headless.console(), set_);
      std::vector<int> order(set_.order.begin() + 1, set_.order.begin() + count + 1);
      std::vector<int> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> expected(count);
      std::iota(expected.begin(), expected.end(), 1);
      EXPECT_EQ(sorted, expected) << count << " " << seed;
      for (int i = 1; i <= count; ++i) {
        EXPECT_EQ(set_.asked_questions[i], QuestionFileText::Question(set_.order[i]));
        EXPECT_EQ(set_.asked_answers[i], QuestionFileText::Answer(set_.order[i]));
      }
      // The same draws by hand: the partner comes from 1..N at every step.
      HeadlessConsole twin(HeadlessSetup{.seed = seed});
      twin.console().Randomize();
      std::vector<int> by_hand(count + 1);
      std::iota(by_hand.begin(), by_hand.end(), 0);
      for (int i = 1; i <= count; ++i) {
        // The draw is below 1, so with 7 questions 0.99 gives 6.93, cut to 6, plus 1: position 7.
        // The range does not shrink as i grows; a shuffle with a shrinking range would give other
        // orders from the same draws.
        std::swap(by_hand[i], by_hand[static_cast<int>(twin.console().Rnd() * count) + 1]);
      }
      EXPECT_EQ(std::vector<int>(by_hand.begin() + 1, by_hand.end()), order);
      // Equal next draws show that both consoles have used up the same number of random values,
      // even for a single question, which is swapped with itself.
      EXPECT_EQ(twin.console().Rnd(), headless.console().Rnd()) << "one draw per question";
    }
  }
}

TEST_F(QuestionFileTest, EachLoadAsksInANewOrder) {
  Write(QuestionFileText::WithQuestions(20));
  // Both reads keep this console, so the second shuffle continues the random sequence. A new
  // console with the same seed would repeat the first order.
  Headless().console().Randomize();
  Read();
  ShuffleQuestions(headless_->console(), set_);
  const auto first = set_.order;
  Read();
  ShuffleQuestions(headless_->console(), set_);
  EXPECT_NE(set_.order, first);
}

TEST_F(QuestionFileTest, IntroShowsEighteenLinesFromRowThreeWithEarlierLinesBelowTheEnd) {
  HeadlessConsole& headless = Headless();
  headless.AddKeys({"x"});
  headless.console().SetTextMode(40);
  set_.intro_lines = {};
  for (int i = 1; i <= 20; ++i) set_.intro_lines[i] = "Old " + std::to_string(i);
  set_.intro_lines[1] = "New 1";
  set_.intro_lines[2] = "END";
  set_.tune_header[2] = 1;
  set_.pitch_codes[1] = 64;
  set_.length_codes[1] = 16;
  set_.note_count = 1;
  // The script holds one key and the screen wants two, so the call ends by exception at the box
  // and leaves the screen in place for the checks.
  EXPECT_THROW(ShowIntroScreen(headless.console(), set_), console::ScriptExhausted);
  EXPECT_EQ(headless.RowText(3).substr(2, 5), "New 1");
  EXPECT_EQ(headless.RowText(4).substr(2, 3), "END");
  EXPECT_EQ(headless.RowText(5).substr(2, 5), "Old 3");
  EXPECT_EQ(headless.RowText(20).substr(2, 6), "Old 18");
  EXPECT_EQ(headless.RowText(21).substr(1, 38), std::string(38, ' '));
  EXPECT_EQ(headless.Attribute(3, 3), 0x0B);
  EXPECT_EQ(headless.RowText(2).substr(14, 12), " Platterama ");
  // The tune's key was taken by the tune; the box waits for another.
  EXPECT_EQ(headless.RowText(23).substr(15, 11), "press a key");
}

}  // namespace
}  // namespace quarvel::tunequiz
