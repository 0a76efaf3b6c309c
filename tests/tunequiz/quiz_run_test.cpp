/*
 * Plays quizzes from a key script on a headless console and checks the screens, tones and score
 * they leave. Since the choices are drawn at random, a helper first runs the quiz up to a question
 * to learn which number is right, then starts over with that key added; this works because equal
 * seeds and equal keys give equal runs. A run normally ends when the script is used up, with the
 * last screen still standing. Smaller tests call the quiz, the pause screen or the average
 * directly.
 */
#include "tunequiz/quiz_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/runtime/keys.h"
#include "console/scripted/scripted_console.h"
#include "tests/tunequiz/headless_play.h"
#include "tests/tunequiz/question_files.h"
#include "tunequiz/screens.h"

namespace quarvel::tunequiz {
namespace {

using console::HeadlessConsole;
using console::HeadlessSetup;
using console::ScriptExhausted;

// What a player does on one question: some wrong choices (then the right one), or ESC
// after the wrong ones.
struct Play {
  // From 0 to 4, because a question has four wrong choices among its five.
  int wrong_tries = 0;
  // Ends the script: plays listed after this one are not carried out.
  bool escape = false;
};

// A quiz on a fresh headless console with a fixed seed, run until its key script is used
// up. Each question's right choice is learnt by running the quiz up to that question.
class QuizRun {
 public:
  QuizRun(QuestionSet set, std::vector<Play> plays, uint32_t seed = 5) : set_(std::move(set)) {
    std::vector<std::string> keys;
    for (const Play& play : plays) {
      // Runs out of keys while the next question waits for a choice, so the quiz state then holds
      // that question's choices and right answer.
      Start(keys);
      std::vector<std::string> wrong;
      for (int k = 1; k <= kChoices; ++k) {
        if (quiz_->choices[k] != quiz_->right_answer) wrong.push_back(std::to_string(k));
      }
      // Wrong numbers are tried in ascending order. With right choice 2 and two wrong tries, the
      // keys are 1, 3, then 2 and a space for the box.
      keys.insert(keys.end(), wrong.begin(), wrong.begin() + play.wrong_tries);
      if (play.escape) {
        keys.push_back(console::kKeyEsc);
        break;
      }
      keys.push_back(std::to_string(RightChoice()));
      keys.push_back(" ");  // the "press a key" box of the right-answer screen
    }
    Start(keys, seed);
  }

  HeadlessConsole& headless() { return *headless_; }
  QuizState& quiz() { return *quiz_; }
  // Meaningful while the quiz stands at a question; gives 0 when no choice equals the right
  // answer.
  int RightChoice() const {
    for (int k = 1; k <= kChoices; ++k) {
      if (quiz_->choices[k] == quiz_->right_answer) return k;
    }
    return 0;
  }
  // Keys for the summary's box and after it; run again from the start with them.
  void Rerun(std::vector<std::string> extra) {
    // The keys are added to those of the last run, so a second call continues where the first one
    // stopped. The old console and quiz state are destroyed, and references to them must be
    // fetched again.
    keys_.insert(keys_.end(), extra.begin(), extra.end());
    Start(keys_);
  }

 private:
  void Start(const std::vector<std::string>& keys, uint32_t seed = 5) {
    keys_ = keys;
    headless_ = std::make_unique<HeadlessConsole>(KeysApart(keys, seed));
    quiz_ = std::make_unique<QuizState>();
    quiz_->set = set_;
    console::Console& console = headless_->console();
    console.SetTextMode(40);
    console.Randomize();
    // Key exhaustion is the normal end and may come from any of the three calls. Other exceptions
    // pass through and fail the test.
    try {
      RunQuiz(console, *quiz_);
      ShowSummary(console, *quiz_);
      AskPlayAgain(console, *quiz_);
    } catch (const ScriptExhausted&) {
    }
  }

  QuestionSet set_;
  std::vector<std::string> keys_;
  std::unique_ptr<HeadlessConsole> headless_;
  std::unique_ptr<QuizState> quiz_;
};

TEST(QuizRunTest, QuestionScreenShowsHeadingsQuestionCounterAndFiveDifferentChoices) {
  QuestionSet set = SetInFileOrder(8);
  set.answer_texts[8] = set.asked_answers[8] = "";  // never drawn as a wrong choice
  set.asked_answers[3] = "Answer 3 is longer";      // 18 characters: the choice column is 10
  QuizRun run(set, {});
  HeadlessConsole& h = run.headless();
  const QuizState& quiz = run.quiz();
  EXPECT_EQ(quiz.question_number, 1);
  EXPECT_EQ(h.RowText(23).substr(3, 34), " Select (number) or <ESC> to quit ");
  EXPECT_EQ(h.RowText(5).substr(16, 8), "Q head 1");
  EXPECT_EQ(h.RowText(7).substr(16, 8), "Q head 3");
  EXPECT_EQ(h.Attribute(5, 17), 0x0B);
  // " Question 1? " is 13 long: from column 15 by the halves-up rule.
  EXPECT_EQ(h.RowText(8).substr(14, 13), std::string(13, '_'));
  EXPECT_EQ(h.RowText(9).substr(14, 13), " Question 1? ");
  EXPECT_EQ(h.Attribute(9, 15), 0x70);
  EXPECT_EQ(h.RowText(21).substr(4, 25), "Question # 1 of 8   Score");
  EXPECT_EQ(h.RowText(21).substr(29, 3), " 0 ");
  EXPECT_EQ(h.Attribute(21, 5), 0x07);
  const size_t longest =
      std::max_element(quiz.choices.begin() + 1, quiz.choices.end(),
                       [](const auto& a, const auto& b) { return a.size() < b.size(); })
          ->size();
  // The longest choice sets one column for all five, centred around 18.5 with halves rounded up:
  // 18 characters give 10, and 8 characters give 15. It is worked out from the choices on show
  // because the seed decides whether the long answer is among them.
  const int column = static_cast<int>(18.5 - static_cast<double>(longest) / 2 + 0.5);
  std::set<std::string> shown;
  for (int k = 1; k <= kChoices; ++k) {
    const int row = 9 + 2 * k;
    EXPECT_EQ(h.RowText(row).substr(column - 1, 3 + quiz.choices[k].size()),
              std::to_string(k) + ") " + quiz.choices[k]);
    EXPECT_EQ(h.Attribute(row, column), 0x0E);
    EXPECT_FALSE(quiz.choices[k].empty());
    shown.insert(quiz.choices[k]);
  }
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_TRUE(shown.count("Answer 1"));
}

TEST(QuizRunTest, TheCounterHasRoomForTwoDigitsAndAThirdRunsUnderTheScore) {
  struct Case {
    int questions;
    int asked_before;
    std::string row;
  };
  // The counter has 20 columns before the score. "Question # 100 of 109" needs 21, so its last
  // digit is covered by the S of Score.
  const std::vector<Case> cases = {
      {99, 98, "Question # 99 of 99 Score 9800 "},
      {109, 99, "Question # 100 of 10Score 9900 "},
  };
  for (const Case& c : cases) {
    HeadlessConsole h(HeadlessSetup{.seed = 5});
    h.console().SetTextMode(40);
    h.console().Randomize();
    QuizState quiz;
    quiz.set = SetInFileOrder(c.questions);
    // The quiz raises the number before it shows a question, so 98 here puts question 99 on the
    // screen.
    quiz.question_number = c.asked_before;
    quiz.score = c.asked_before * 100;
    EXPECT_THROW(RunQuiz(h.console(), quiz), ScriptExhausted);
    EXPECT_EQ(h.RowText(21).substr(4, 31), c.row);
  }
}

TEST(QuizRunTest, EachWrongTryCosts25PointsAndTheFifthTryIsAlwaysRight) {
  // The fifth play uses up all four wrong choices and earns 100 - 4 * 25 = 0. The sixth leaves
  // without a try and adds nothing, and a seventh question remains so that the set does not run
  // out first.
  QuizRun run(SetInFileOrder(7), {{0}, {1}, {2}, {3}, {4}, {.escape = true}});
  EXPECT_EQ(run.quiz().score, 100 + 75 + 50 + 25 + 0);
  run.Rerun({" "});  // the summary's box: the play-again question follows
  HeadlessConsole& h = run.headless();
  EXPECT_EQ(Inside(h, 12), "Would you like to play again?......");
  EXPECT_EQ(h.RowText(15).substr(7, 21), "Select (Y)es or (N)o ");
}

TEST(QuizRunTest, AWrongTryBuzzesAndBlanksItsRowAndATriedNumberOnlyRingsTheBell) {
  QuizRun run(SetInFileOrder(6), {});
  // Picks a wrong number without knowing the seed's draw: 1, unless that is the right one. Its row
  // is then 11 or 13.
  const int wrong = run.RightChoice() == 1 ? 2 : 1;
  const int wrong_row = 9 + 2 * wrong;
  run.Rerun({std::to_string(wrong)});
  HeadlessConsole& h = run.headless();
  EXPECT_EQ(h.RowText(wrong_row).substr(1, 38), std::string(38, ' '));
  EXPECT_EQ(h.Attribute(wrong_row, 2), 0x0E);
  EXPECT_EQ(run.quiz().try_penalty, 25);
  const size_t tones_after_buzz = h.tones().size();
  ASSERT_GE(tones_after_buzz, 10u);
  // The buzz is the last ten tones, starting at 59 Hz and ending at 50 Hz. The 59 serves below as
  // the mark of a second buzz.
  EXPECT_EQ(h.tones()[tones_after_buzz - 10].hertz, 59);
  EXPECT_EQ(h.tones().back().hertz, 50);
  std::vector<std::string> screen;
  // The rows are copied as text because the next run replaces the console.
  for (int row = 1; row <= 25; ++row) screen.push_back(h.RowText(row));

  // The first wrong key is still in the script, so these five come after it: the number already
  // tried, a letter, an arrow key and two digits outside 1 to 5. None of them may change the
  // penalty or the screen.
  run.Rerun({std::to_string(wrong), "x", console::kKeyDown, "0", "6"});
  HeadlessConsole& again = run.headless();
  EXPECT_EQ(run.quiz().try_penalty, 25);
  EXPECT_EQ(again.tones().size(), tones_after_buzz + 5) << "five bells, no second buzz";
  for (size_t i = tones_after_buzz; i < again.tones().size(); ++i) {
    EXPECT_NE(again.tones()[i].hertz, 59) << i;
  }
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(again.RowText(row), screen[row - 1]) << row;
}

TEST(QuizRunTest, KeysTypedAheadOfAQuestionAreThrownAway) {
  const std::string right = std::to_string(QuizRun(SetInFileOrder(6), {}).RightChoice());
  HeadlessSetup setup{.seed = 5};
  // The 1 and 2 follow the box's key with no gap, so they are already waiting when question 2
  // appears. They are dropped, the script is empty, and the question stays without an attempt.
  setup.script = {{right, kKeyGap}, {" ", kKeyGap}, {"1", 0}, {"2", 0}};
  HeadlessConsole h(std::move(setup));
  QuizState quiz;
  quiz.set = SetInFileOrder(6);
  h.console().SetTextMode(40);
  h.console().Randomize();
  EXPECT_THROW(RunQuiz(h.console(), quiz), ScriptExhausted);
  EXPECT_EQ(quiz.question_number, 2);
  EXPECT_FALSE(quiz.attempted);
}

TEST(QuizRunTest, RightAnswerScreenShowsTheAnswerUnderTheQuestionInItsColours) {
  QuizRun run(SetInFileOrder(6), {});
  // No key is left for the box, so the right-answer screen stays up; the 100 points have been
  // added by then.
  run.Rerun({std::to_string(run.RightChoice())});
  HeadlessConsole& h = run.headless();
  EXPECT_EQ(h.RowText(5).substr(16, 8), "A head 1");
  EXPECT_EQ(h.Attribute(5, 17), 0x0E);
  EXPECT_EQ(h.RowText(10).substr(14, 13), std::string(13, '_'));
  EXPECT_EQ(h.RowText(11).substr(14, 13), " Question 1? ");
  EXPECT_EQ(h.Attribute(11, 15), 0x70);
  EXPECT_EQ(h.RowText(15).substr(19, 2), "is");
  EXPECT_EQ(h.Attribute(15, 20), 0x0F);
  EXPECT_EQ(h.RowText(19).substr(16, 8), "Answer 1");
  EXPECT_EQ(h.Attribute(19, 17), 0x0D);
  EXPECT_EQ(h.RowText(21).substr(1, 38), std::string(38, ' ')) << "the counter is cleared";
  EXPECT_EQ(run.quiz().score, 100);
}

TEST(QuizRunTest, TheSetRunsOutIntoTheSummaryCountingItsLastQuestion) {
  // There is no ESC here: the quiz ends by itself after question 6, which counts like the others.
  // The score is 5 * 100 + 75.
  QuizRun six(SetInFileOrder(6), {{0}, {0}, {0}, {0}, {0}, {1}});
  EXPECT_EQ(Inside(six.headless(), 13), "YOU HAVE HAD 6 QUESTIONS");
  EXPECT_EQ(Inside(six.headless(), 15), "YOUR SCORE IS.... 575");
}

TEST(QuizRunTest, SummaryCountsQuestionsScoreAndAverage) {
  struct Case {
    std::vector<Play> plays;
    std::vector<std::string> lines;  // rows 13, 15, 17 and 19; one line: row 12
  };
  // A question left with ESC counts only if a choice was tried on it: four right answers and one
  // wrong try make 5 questions with an average of 80, while no try makes 4 and 100. Leaving the
  // first question counts as no quiz at all, even after two wrong tries.
  const std::vector<Case> cases = {
      {{{2, true}}, {"YOU HAVEN'T TAKEN THE QUIZ YET!"}},
      {{{0}, {0}, {0}, {0}, {1, true}},
       {"YOU HAVE HAD 5 QUESTIONS", "YOUR SCORE IS.... 400", "OUT OF A POSSIBLE 500 POINTS",
        "YOUR AVERAGE IS 80."}},
      {{{0}, {0}, {0}, {0}, {0, true}},
       {"YOU HAVE HAD 4 QUESTIONS", "YOUR SCORE IS.... 400", "OUT OF A POSSIBLE 400 POINTS",
        "YOUR AVERAGE IS 100."}},
      {{{0}, {3}, {0, true}},
       {"YOU HAVE HAD 2 QUESTIONS", "YOUR SCORE IS.... 125", "OUT OF A POSSIBLE 200 POINTS",
        "YOUR AVERAGE IS 63."}},
      {{{0}, {1}, {0, true}},
       {"YOU HAVE HAD 2 QUESTIONS", "YOUR SCORE IS.... 175", "OUT OF A POSSIBLE 200 POINTS",
        "YOUR AVERAGE IS 88."}},
  };
  for (const Case& c : cases) {
    QuizRun run(SetInFileOrder(7), c.plays);
    HeadlessConsole& h = run.headless();
    if (c.lines.size() == 1) {
      EXPECT_EQ(Inside(h, 12), c.lines[0]);
      EXPECT_EQ(Inside(h, 14), "NEXT TIME TRY AT LEAST ONE OR TWO");
      EXPECT_EQ(Inside(h, 16), "QUESTIONS.");
      EXPECT_EQ(TextAttribute(h, 12), 0x0E) << "in the question screen's yellow";
      continue;
    }
    EXPECT_EQ(Inside(h, 9), "THANK YOU FOR PLAYING");
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(Inside(h, 13 + 2 * static_cast<int>(i)), c.lines[i]);
    }
  }
}

TEST(QuizRunTest, PauseScreenFollowsOnlyEverySeventeenthQuestionUpTo102) {
  for (int q : {17, 34, 51, 68, 85, 102}) EXPECT_TRUE(IsPauseQuestion(q)) << q;
  // 0 and 119 are multiples of 17 as well, but 0 comes before the first question and 119 lies
  // beyond the limit of 102.
  for (int q : {0, 1, 16, 18, 33, 101, 103, 109, 119}) EXPECT_FALSE(IsPauseQuestion(q)) << q;
}

TEST(QuizRunTest, PauseScreenTextsAndColours) {
  HeadlessConsole h(HeadlessSetup{});
  h.console().SetTextMode(40);
  const double start = h.NowSeconds();
  ShowPauseScreen(h.console());
  // The pause passes on the console's own clock. The script is empty, so a wait for a key would
  // end the test with an exception.
  EXPECT_GT(h.NowSeconds(), start);
  EXPECT_EQ(Inside(h, 12), "SHORT PAUSE");
  EXPECT_EQ(h.Attribute(12, 16), 0x09);
  EXPECT_EQ(Inside(h, 14), "TO CATCH MY BREATH - PLEASE");
  EXPECT_EQ(h.Attribute(14, 8), 0x0A);
  EXPECT_EQ(Inside(h, 20), "(SING A SONG WHILE YOU ARE WAITING)");
  EXPECT_EQ(h.Attribute(20, 4), 0x0A);
}

TEST(QuizRunTest, PauseScreenTakesNoKeyAndLeavesTheSummaryInLightGreen) {
  // Seventeen right answers: the pause, then the set is finished.
  QuestionSet set = SetInFileOrder(17);
  // The script ends with the key for the last right-answer box. If the pause took a key, the run
  // would stop there and the summary would not be reached.
  QuizRun run(set, std::vector<Play>(17));
  HeadlessConsole& h = run.headless();
  EXPECT_EQ(Inside(h, 13), "YOU HAVE HAD 17 QUESTIONS");
  EXPECT_EQ(TextAttribute(h, 13), 0x0A);
}

TEST(QuizRunTest, AverageRoundsHalvesUp) {
  struct Case {
    int score, questions, average;
  };
  // A question is worth at most 100 points, so score divided by questions is already the
  // percentage: 125 / 2 = 62.5 becomes 63, and 100 / 3 = 33.3 becomes 33.
  for (const Case c : {Case{125, 2, 63}, Case{175, 2, 88}, Case{25, 2, 13}, Case{0, 3, 0},
                       Case{300, 3, 100}, Case{100, 3, 33}, Case{200, 3, 67}}) {
    EXPECT_EQ(AveragePercent(c.score, c.questions), c.average) << c.score << "/" << c.questions;
  }
}

}  // namespace
}  // namespace quarvel::tunequiz
