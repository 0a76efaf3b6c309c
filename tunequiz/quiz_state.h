#ifndef QUARVEL_TUNEQUIZ_QUIZ_STATE_H_
#define QUARVEL_TUNEQUIZ_QUIZ_STATE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarvel::tunequiz {

// A store counted from 1 like the quiz counts; entry 0 is never used.
template <typename T, int kEntries>
using Store = std::array<T, kEntries + 1>;

inline constexpr int kIntroLines = 20;
inline constexpr int kShownIntroLines = 18;
inline constexpr int kHeadingLines = 5;
inline constexpr int kQuestionPairs = 110;  // the terminating pair included
inline constexpr int kTunePairs = 110;      // the terminating 0,0 included
inline constexpr int kChoices = 5;
inline constexpr int kPointsPerQuestion = 100;
inline constexpr int kPenaltyStep = 25;
// A line that ends a section of a question file; END on both lines of a pair ends the questions.
inline constexpr std::string_view kTerminator = "END";

// The stores of the loaded question set. A load overwrites each store up to its section's
// terminator and leaves the entries behind it as an earlier load left them.
struct QuestionSet {
  Store<std::string, kIntroLines> intro_lines;
  Store<std::string, kHeadingLines> question_heading;
  Store<std::string, kHeadingLines> answer_heading;
  Store<std::string, kQuestionPairs> question_texts;
  Store<std::string, kQuestionPairs> answer_texts;
  int question_count = 0;  // pairs before the END/END pair
  Store<int, kQuestionPairs> order{};
  Store<std::string, kQuestionPairs> asked_questions;
  Store<std::string, kQuestionPairs> asked_answers;
  Store<float, 2> tune_header{};  // the second is the length scale of the file tune
  Store<int16_t, kTunePairs> pitch_codes{};
  Store<int16_t, kTunePairs> length_codes{};
  int note_count = 0;  // pairs before the 0,0 pair
};

// Everything the quiz keeps for the whole run.
struct QuizState {
  QuestionSet set;
  int question_number = 0;  // Q: the question being asked, 0 before the first
  int score = 0;            // S
  int try_penalty = 0;      // P: points the current question has lost to wrong tries
  Store<bool, kChoices> tried{};
  bool attempted = false;  // F: a digit was pressed for the current question
  std::string shown_question;
  std::string right_answer;
  Store<std::string, kChoices> choices;
};

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_QUIZ_STATE_H_
