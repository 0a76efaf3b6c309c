#ifndef QUARVEL_TESTS_TUNEQUIZ_QUESTION_FILES_H_
#define QUARVEL_TESTS_TUNEQUIZ_QUESTION_FILES_H_

#include <string>
#include <utility>
#include <vector>

#include "tunequiz/quiz_state.h"

namespace quarvel::tunequiz {

// The sections of a question file as a test writes them; Text() joins them with CR LF.
// Terminators are part of the lists, so a test can leave one out.
struct QuestionFileText {
  std::vector<std::string> intro = {"Intro one", "Intro two", "END"};
  std::vector<std::string> question_heading = {"Q head 1", "Q head 2", "Q head 3", "END"};
  std::vector<std::string> answer_heading = {"A head 1", "A head 2", "A head 3", "END"};
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> tune = {"1,2", "64,64,72,32", "0,0"};

  QuestionFileText() {
    for (int i = 1; i <= 6; ++i) pairs.push_back({Question(i), Answer(i)});
    pairs.push_back({"END", "END"});
  }

  // `count` questions "Qi" / "Ai" and the END pair.
  static QuestionFileText WithQuestions(int count) {
    QuestionFileText file;
    file.pairs.clear();
    for (int i = 1; i <= count; ++i) {
      file.pairs.push_back({"Q" + std::to_string(i), "A" + std::to_string(i)});
    }
    file.pairs.push_back({"END", "END"});
    return file;
  }

  static std::string Question(int i) { return "Question " + std::to_string(i) + "?"; }
  static std::string Answer(int i) { return "Answer " + std::to_string(i); }

  std::string Text() const {
    std::string text;
    auto add = [&](const std::string& line) { text += line + "\r\n"; };
    for (const auto* section : {&intro, &question_heading, &answer_heading}) {
      for (const std::string& line : *section) add(line);
    }
    for (const auto& [question, answer] : pairs) {
      add(question);
      add(answer);
    }
    for (const std::string& line : tune) add(line);
    return text;
  }
};

// A loaded set of `count` questions "Question i?" / "Answer i", asked in file order.
inline QuestionSet SetInFileOrder(int count) {
  QuestionSet set;
  set.question_count = count;
  for (int i = 1; i <= count; ++i) {
    set.order[i] = i;
    set.question_texts[i] = set.asked_questions[i] = QuestionFileText::Question(i);
    set.answer_texts[i] = set.asked_answers[i] = QuestionFileText::Answer(i);
  }
  set.question_heading = {"", "Q head 1", "Q head 2", "Q head 3", "END", ""};
  set.answer_heading = {"", "A head 1", "A head 2", "A head 3", "END", ""};
  return set;
}

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TESTS_TUNEQUIZ_QUESTION_FILES_H_
