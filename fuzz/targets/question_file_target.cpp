// A question file of arbitrary bytes loads into a set whose first question can be asked,
// or ends with the platform's report naming the file; never anything else.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/runtime/keys.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "tunequiz/question_set.h"
#include "tunequiz/quiz_run.h"

namespace quarvel::fuzz {
namespace {

constexpr std::string_view kFileName = "tunequiz.i";

// The first question is drawn with its five choices and shown; Esc then ends the quiz.
void RequireFirstQuestionAsked(console::HeadlessConsole& headless,
                               const tunequiz::QuestionSet& set) {
  auto quiz = std::make_unique<tunequiz::QuizState>();
  quiz->set = set;
  // Keys typed ahead of the question are thrown away, so Esc comes a moment later.
  headless.AddStep({.key = console::kKeyEsc, .delay_seconds = 0.1});
  try {
    tunequiz::RunQuiz(headless.console(), *quiz);
  } catch (const console::ScriptExhausted&) {
    Require(false, "the question is shown and takes its key");
  }
  Require(quiz->question_number == 1, "the quiz asked its first question");
}

void RequireUsableSet(console::Console& console, tunequiz::QuestionSet& set) {
  Require(set.question_count >= 1 && set.question_count < tunequiz::kQuestionPairs,
          "a loaded set has 1 to 109 questions");
  Require(set.note_count >= 0 && set.note_count < tunequiz::kTunePairs,
          "a loaded tune has 0 to 109 notes");
  tunequiz::ShuffleQuestions(console, set);
  std::vector<int> order(set.order.begin() + 1, set.order.begin() + 1 + set.question_count);
  std::ranges::sort(order);
  for (int i = 1; i <= set.question_count; ++i) {
    Require(order[i - 1] == i, "the question order is a permutation of 1..N");
  }
}

}  // namespace

void QuestionFileInput(Input input) {
  static console::HeadlessConsole headless(ScratchSetup("tunequiz"));
  WriteBytes(ScratchFolder() / kFileName, input);
  tunequiz::QuestionSet set;
  try {
    tunequiz::ReadQuestionFile(headless.console(), kFileName, set);
  } catch (const console::PlatformError& error) {
    Require(error.message.starts_with(std::string(kFileName) + ": "),
            "the report names the question file");
    return;
  }
  RequireUsableSet(headless.console(), set);
  RequireFirstQuestionAsked(headless, set);
}

}  // namespace quarvel::fuzz
