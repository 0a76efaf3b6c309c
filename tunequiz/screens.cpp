/*
 * Shows the screens around the questions: title, instructions, menu, summary and the offer to play
 * again. ShowTitleScreen has to come first, since it sets the 40-column mode the other screens are
 * laid out for and seeds the random numbers. ShowSummary reads the question number, score and
 * attempted flag the quiz left behind, so it must run before AskPlayAgain clears the first two.
 * Answering "N" there leaves the program through LeaveToHub.
 */
#include "tunequiz/screens.h"

#include <span>
#include <string>
#include <string_view>

#include "console/pc/colours.h"
#include "tunequiz/furniture.h"
#include "tunequiz/tunes.h"

namespace quarvel::tunequiz {
namespace {

struct PlacedText {
  int row;
  std::string_view text;
};

constexpr PlacedText kInstructionPage1[] = {
    {4, "Welcome to an interesting and"},     {6, "exciting world of quizzes. Use"},
    {8, "this program for knowledge"},        {10, "enhancement or just entertainment."},
    {12, "You can even use it for contests"}, {14, "for two or more people."},
};
constexpr PlacedText kInstructionPage2[] = {
    {4, "Please note that each time you"},
    {6, "start a quiz again it will be"},
    {8, "<< completely >> different from"},
    {10, "the last time you took it. Thus"},
    {12, "you can return as many times as"},
    {14, "you like for a new experience and"},
    {16, "added enjoyment."},
};
constexpr PlacedText kInstructionPage3[] = {
    {4, "Also... you can quit in the middle"},  {6, "of a quiz at any time (use <ESC>) -"},
    {8, "Get your score and replay the quiz"},  {10, "<It will be different>, play the"},
    {12, "other quiz or run another program."}, {15, "Are you ready to begin?  Then.... "},
};

// The letters here are only text. ShowMenu tests the keys itself and the quiz table in
// tunequiz.cpp ties them to files, so a new entry needs all three changed.
constexpr PlacedText kMenuLines[] = {
    {4, "Please select the quiz"}, {5, "of your choice....."},     {8, "   A)  Platterama I"},
    {10, "   B)  Platterama II"},  {13, "   -=-=-=-=-=-=-=-=-=-"}, {16, "   Q)  Quit for now"},
};
constexpr PlacedText kMenuPrompt = {20, " Please select (A/B/Q)... "};

// The first three are the credits' own; the magazine's name comes last.
constexpr std::string_view kCredits[] = {"A music quiz", "for the", "disk magazine", "Quarvel"};

// Prints in the colours that are set, so the caller chooses them first.
void PrintLines(console::Console& console, std::span<const PlacedText> lines, int column) {
  for (const PlacedText& line : lines) {
    console.Locate(line.row, column);
    console.Print(line.text);
  }
}

char ToCapital(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 32) : key; }

// One key, folded to a capital; keys that send two characters count by their first.
char WaitForLetter(console::Console& console) { return ToCapital(console.WaitKey()[0]); }

void ShowClearingMind(console::Console& console) {
  ClearPlayArea(console);
  console.SetColours(console::kBlack, console::kLightGrey);
  CentreTextOnRow(console, 12, "CLEARING MY MIND FOR OUR NEXT ENCOUNTER");
  console.SetColours(console::kLightGrey + console::kBlinking, console::kBlack);
  CentreTextOnRow(console, 17, "...BE WITH YOU IN A MINUTE");
  // Back to plain grey, so that the blinking does not carry over to what is printed next.
  console.SetColours(console::kLightGrey, console::kBlack);
  console.Pause(console::Delay::kClearingMind);
}

// AskPlayAgain relies on this not returning; otherwise "N" would ring the bell and ask again.
[[noreturn]] void LeaveToHub(console::Console& console) {
  ClearPlayArea(console);
  CentreTextOnRow(console, 12, "BYE FOR NOW!");
  for (int i = 0; i < 5; ++i) Warble(console);
  console.ClearScreen();
  console.SetColours(console::kLightGrey, console::kBlack);
  console.Locate(12, 3);
  console.Print("Returning to Quarvel");
  console.RunProgram("HUBSTART");
}

}  // namespace

void ShowTitleScreen(console::Console& console) {
  console.SetTextMode(40);
  // Seeds before the first draw. The shuffle, the choices and even the pitches of Warble come from
  // the same random numbers.
  console.Randomize();
  console.ClearScreen();
  ClearPlayArea(console);
  console.SetColours(console::kLightGrey, console::kBlack);
  // Two longer than the title, to match the space on each side of it in the bar below.
  CentreTextOnRow(console, 4, std::string(kTitle.size() + 2, '_'));
  console.SetColours(console::kBlack, console::kLightGrey);
  CentreTextOnRow(console, 5, " " + std::string(kTitle) + " ");
  console.SetColours(console::kLightGrey, console::kBlack);
  CentreTextOnRow(console, 9, kCredits[0]);
  CentreTextOnRow(console, 12, kCredits[1]);
  console.Print("");
  CentreText(console, kCredits[2]);
  console.Print("");
  CentreText(console, kCredits[3]);
  DrawFrame(console);
  CentreTextOnRow(console, 2, std::string(15, ' '));
  // Keys typed while the screen was being built must not dismiss the box unseen.
  DiscardWaitingKeys(console);
  PressKeyBox(console);
  ClearPlayArea(console);
}

void ShowInstructions(console::Console& console) {
  DrawFrame(console);
  ClearPlayArea(console);
  console.SetColours(console::kLightRed, console::kBlack);
  Warble(console);
  PrintLines(console, kInstructionPage1, 3);
  PressKeyBox(console);
  // The pages are arrays of different lengths, so they are viewed as spans to go through one loop.
  // The first page stands apart because the frame is drawn before it.
  for (std::span<const PlacedText> page : {std::span<const PlacedText>(kInstructionPage2),
                                           std::span<const PlacedText>(kInstructionPage3)}) {
    Warble(console);
    // Set again for each page, so the text is red whatever colours the key box left.
    console.SetColours(console::kLightRed, console::kBlack);
    ClearPlayArea(console);
    PrintLines(console, page, 3);
    PressKeyBox(console);
  }
}

char ShowMenu(console::Console& console) {
  console.ClearScreen();
  DrawFrame(console);
  for (;;) {
    // A refused key comes back here. The lines and prompt are printed over themselves, so the next
    // key's echo lands where the last one did.
    PrintLines(console, kMenuLines, 4);
    console.Locate(kMenuPrompt.row, 4);
    console.Print(kMenuPrompt.text, console::LineEnd::kNone);
    Warble(console);
    const std::string key = console.WaitKey();
    // Echoes the key as typed; the folding to a capital affects only the test and the result.
    console.Print(key.substr(0, 1));
    const char choice = ToCapital(key[0]);
    if (choice == 'A' || choice == 'B' || choice == 'Q') return choice;
    console.Bell();
  }
}

// Left with ESC on question 8, this gives 8 if a digit was pressed and 7 if not.
int QuestionsTaken(const QuizState& quiz) {
  return quiz.attempted ? quiz.question_number : quiz.question_number - 1;
}

// With 100 points a question the percentage is score / questions. Doubling both and adding the
// divisor's half rounds in whole numbers: 250 points in 4 questions is 62.5, and (500 + 4) / 8
// gives 63. The number of questions must not be 0.
int AveragePercent(int score, int questions) { return (2 * score + questions) / (2 * questions); }

void ShowSummary(console::Console& console, const QuizState& quiz) {
  // A quiz left on question 1 gets no figures. From question 2 on QuestionsTaken is at least 1, so
  // the average below never divides by zero.
  if (quiz.question_number == 1) {
    ClearPlayArea(console);
    CentreTextOnRow(console, 12, "YOU HAVEN'T TAKEN THE QUIZ YET!");
    CentreTextOnRow(console, 14, "NEXT TIME TRY AT LEAST ONE OR TWO");
    CentreTextOnRow(console, 16, "QUESTIONS.");
    PressKeyBox(console);
    return;
  }
  const int questions = QuestionsTaken(quiz);
  const int possible = questions * kPointsPerQuestion;
  ClearPlayArea(console);
  CentreTextOnRow(console, 9, "THANK YOU FOR PLAYING");
  CentreTextOnRow(console, 13,
                  "YOU HAVE HAD" + console::Console::NumberText(questions) + " QUESTIONS");
  CentreTextOnRow(console, 15, "YOUR SCORE IS...." + console::Console::NumberText(quiz.score));
  CentreTextOnRow(console, 17,
                  "OUT OF A POSSIBLE" + console::Console::NumberText(possible) + " POINTS");
  CentreTextOnRow(console, 19,
                  "YOUR AVERAGE IS" +
                      console::Console::NumberText(AveragePercent(quiz.score, questions)) + ".");
  PressKeyBox(console);
}

void AskPlayAgain(console::Console& console, QuizState& quiz) {
  for (;;) {
    ClearPlayArea(console);
    console.Locate(12, 3);
    console.Print("Would you like to play again?......");
    console.Locate(15, 8);
    console.Print("Select (Y)es or (N)o ", console::LineEnd::kNone);
    const char answer = WaitForLetter(console);
    // Ends the line that the prompt left open.
    console.Print("");
    if (answer == 'Y') {
      // RunQuiz goes on from the question after this number, so a new quiz needs 0 here. The other
      // fields are set afresh by the next load and by each question.
      quiz.score = 0;
      quiz.question_number = 0;
      ShowClearingMind(console);
      return;
    }
    if (answer == 'N') LeaveToHub(console);
    console.Bell();
  }
}

}  // namespace quarvel::tunequiz
