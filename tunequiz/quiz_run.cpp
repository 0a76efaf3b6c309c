/*
 * Asks the questions of a loaded set one after another and keeps the score. RunQuiz repeats
 * AskNextQuestion, which steps the question number, draws the choices, shows the screen and hands
 * over to TakeTries; a right choice goes through ShowRightAnswer, which books the points. All of
 * them work on one QuizState, which must hold a read and shuffled set first. Its question number,
 * score and attempted flag are left for the summary.
 */
#include "tunequiz/quiz_run.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/pc/colours.h"
#include "tunequiz/furniture.h"
#include "tunequiz/tunes.h"

namespace quarvel::tunequiz {
namespace {

constexpr int kMaxPenalty = kPointsPerQuestion;
constexpr int kPauseEvery = 17;
constexpr int kLastPauseAfter = 102;
constexpr char kEscape = 27;

enum class QuestionOutcome { kAnswered, kQuizOver };

// Choice 1 stands on row 11, choice 5 on row 19.
int ChoiceRow(int choice) { return 9 + 2 * choice; }

// Compares texts, not positions, because several questions may share an answer. The scan covers
// entries 1 to 4; the right answer waiting in entry 5 is tested by itself.
bool IsTakenChoice(const QuizState& quiz, const std::string& answer) {
  if (answer == quiz.right_answer) return true;
  return std::any_of(quiz.choices.begin() + 1, quiz.choices.begin() + kChoices,
                     [&](const std::string& choice) { return choice == answer; });
}

// Four other answers of the set, all different, then the five shuffled on screen.
void DrawChoices(console::Console& console, QuizState& quiz) {
  const int count = quiz.set.question_count;
  // Wrong choices left from the question before would count as taken and, in a set with few
  // different answers, could keep the draw below from ending.
  for (int i = 1; i < kChoices; ++i) quiz.choices[i].clear();
  quiz.choices[kChoices] = quiz.right_answer;
  for (int i = 1; i < kChoices; ++i) {
    const std::string* drawn;
    // Ends because a set holds at least five different answers, the right one and four more. With
    // 40 questions a draw of 0.5 gives entry 21.
    do {
      drawn = &quiz.set.asked_answers[static_cast<int>(console.Rnd() * count) + 1];
    } while (IsTakenChoice(quiz, *drawn));
    quiz.choices[i] = *drawn;
  }
  // The right answer's new place is not noted; TakeTries recognises it by its text.
  for (int i = 1; i <= kChoices; ++i) {
    std::swap(quiz.choices[i], quiz.choices[static_cast<int>(console.Rnd() * kChoices) + 1]);
  }
}

// The shown question on a grey bar, with an underline of its length on the row above.
void ShowQuestionBar(console::Console& console, const QuizState& quiz, int row) {
  console.SetColours(console::kLightGrey, console::kBlack);
  CentreTextOnRow(console, row, std::string(quiz.shown_question.size(), '_'));
  console.SetColours(console::kBlack, console::kLightGrey);
  CentreTextOnRow(console, row + 1, quiz.shown_question);
}

void ShowHeading(console::Console& console, const Store<std::string, kHeadingLines>& heading) {
  for (int line = 1; line <= 3; ++line) {
    CentreTextOnRow(console, 4 + line, heading[line]);
  }
}

// "Question # q of n" from column 5, then "Score s" from column 25 of row 21.
void ShowQuestionCounter(console::Console& console, const QuizState& quiz) {
  console.SetColours(console::kLightGrey, console::kBlack);
  console.Locate(21, 5);
  console.Print("Question #", console::LineEnd::kNone);
  console.PrintNumber(quiz.question_number, console::LineEnd::kNone);
  console.Print("of", console::LineEnd::kNone);
  console.PrintNumber(quiz.set.question_count, console::LineEnd::kNone);
  console.Locate(21, 25);
  console.Print("Score", console::LineEnd::kNone);
  console.PrintNumber(quiz.score);
}

// The numbered choices in yellow, in a column that centres the longest of them.
void ShowChoices(console::Console& console, const QuizState& quiz) {
  size_t longest = 0;
  for (int k = 1; k <= kChoices; ++k) longest = std::max(longest, quiz.choices[k].size());
  // The number and bracket in front are not in the measured length. A longest choice of 21
  // characters gives 18.5 - 10.5 = column 8.
  const int column = RoundedColumn(18.5 - static_cast<double>(longest) / 2);
  console.SetColours(console::kYellow, console::kBlack);
  for (int k = 1; k <= kChoices; ++k) {
    console.Locate(ChoiceRow(k), column);
    console.Print(std::to_string(k) + ") " + quiz.choices[k]);
  }
}

void ShowQuestionScreen(console::Console& console, const QuizState& quiz) {
  DrawFrame(console);
  console.Locate(23, 4);
  console.Print(" Select (number) or <ESC> to quit ");
  ShowHeading(console, quiz.set.question_heading);
  ShowQuestionBar(console, quiz, 8);
  ShowQuestionCounter(console, quiz);
  ShowChoices(console, quiz);
}

// A fresh key: whatever was typed ahead is thrown away first.
std::string WaitForFreshKey(console::Console& console) {
  DiscardWaitingKeys(console);
  return console.WaitKey();
}

// Takes keys until the right choice or ESC.
QuestionOutcome TakeTries(console::Console& console, QuizState& quiz) {
  for (;;) {
    const char key = WaitForFreshKey(console)[0];
    if (key == kEscape) return QuestionOutcome::kQuizOver;
    // The digits are written out, so this test has to change together with kChoices.
    if (key < '1' || key > '5') {
      console.Bell();
      continue;
    }
    const int choice = key - '0';
    // Set for a repeated choice too, and kept if ESC follows, so that QuestionsTaken counts this
    // question.
    quiz.attempted = true;
    if (quiz.tried[choice]) {
      console.Bell();
      continue;
    }
    quiz.tried[choice] = true;
    if (quiz.choices[choice] == quiz.right_answer) {
      ShowRightAnswer(console, quiz);
      return QuestionOutcome::kAnswered;
    }
    WrongBuzz(console);
    // One wrong try costs 25 points and four cost 100, so a question can bring nothing but cannot
    // lower the score.
    quiz.try_penalty = std::min(quiz.try_penalty + kPenaltyStep, kMaxPenalty);
    // Wipes columns 2 to 39 of the wrong choice's row and leaves columns 1 and 40 alone.
    console.Locate(ChoiceRow(choice), 2);
    console.PrintSpaces(38);
  }
}

QuestionOutcome AskNextQuestion(console::Console& console, QuizState& quiz) {
  quiz.attempted = false;
  quiz.try_penalty = 0;
  quiz.tried.fill(false);
  // The flag cleared above is set again so that QuestionsTaken includes the last question: after
  // 40 of 40 it gives 40, not 39.
  if (quiz.question_number == quiz.set.question_count) {
    quiz.attempted = true;
    return QuestionOutcome::kQuizOver;
  }
  ++quiz.question_number;
  quiz.shown_question = " " + quiz.set.asked_questions[quiz.question_number] + " ";
  quiz.right_answer = quiz.set.asked_answers[quiz.question_number];
  DrawChoices(console, quiz);
  ShowQuestionScreen(console, quiz);
  return TakeTries(console, quiz);
}

}  // namespace

void RunQuiz(console::Console& console, QuizState& quiz) {
  while (AskNextQuestion(console, quiz) == QuestionOutcome::kAnswered) {
  }
}

void ShowRightAnswer(console::Console& console, QuizState& quiz) {
  // Two wrong tries give 100 - 50 = 50 points. A question left with ESC never gets here, so it
  // adds nothing and its penalty is dropped.
  quiz.score = quiz.score - quiz.try_penalty + kPointsPerQuestion;
  BlankPlayArea(console);
  ShowHeading(console, quiz.set.answer_heading);
  ShowQuestionBar(console, quiz, 10);
  console.SetColours(console::kWhite, console::kBlack);
  console.Locate(15, 20);
  console.Print("is");
  console.SetColours(console::kLightMagenta, console::kBlack);
  CentreTextOnRow(console, 19, quiz.right_answer);
  Warble(console);
  PressKeyBox(console);
  if (IsPauseQuestion(quiz.question_number)) ShowPauseScreen(console);
  ClearPlayArea(console);
}

// The lower bound keeps out 0, which would pass the remainder test.
bool IsPauseQuestion(int question_number) {
  return question_number >= kPauseEvery && question_number <= kLastPauseAfter &&
         question_number % kPauseEvery == 0;
}

void ShowPauseScreen(console::Console& console) {
  ClearPlayArea(console);
  console.SetColours(console::kLightBlue, console::kBlack);
  CentreTextOnRow(console, 12, "SHORT PAUSE");
  console.SetColours(console::kLightGreen, console::kBlack);
  CentreTextOnRow(console, 14, "TO CATCH MY BREATH - PLEASE");
  CentreTextOnRow(console, 20, "(SING A SONG WHILE YOU ARE WAITING)");
  console.Pause(console::Delay::kBreathingPause);
}

}  // namespace quarvel::tunequiz
