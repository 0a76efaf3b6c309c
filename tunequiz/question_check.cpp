#include "tunequiz/question_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "tunequiz/question_set.h"
#include "tunequiz/quiz_state.h"
#include "tunequiz/tunes.h"

namespace quarvel::tunequiz {
namespace {

using Findings = std::vector<Finding>;
using Words = std::vector<std::string>;

// The places the screens give each kind of line.
constexpr size_t kLongestIntroLine = 37;    // printed from column 3
constexpr size_t kLongestHeadingLine = 38;  // centred inside the frame
constexpr size_t kLongestQuestion = 36;     // centred with a space on each side
constexpr size_t kLongestAnswer = 34;       // after "k) ", in the column of the five choices
constexpr int kShownHeadingLines = 3;
constexpr int kMostQuestionsCounted = 99;  // "Question # 99 of 99" still ends before "Score"

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string TooLong(std::string_view what, size_t length, size_t longest) {
  return std::string(what) + " of " + std::to_string(length) + " characters; at most " +
         std::to_string(longest) + " fit";
}

// A section's store: entry 0 unused, then its lines.
template <size_t kSize>
using Lines = std::array<std::string, kSize>;

// Lines the reader took for the section: up to its END, or the whole store.
template <size_t kSize>
int SectionLength(const Lines<kSize>& lines) {
  constexpr int kEntries = kSize - 1;
  for (int i = 1; i <= kEntries; ++i) {
    if (lines[i] == kTerminator) return i;
  }
  return kEntries;
}

// The lines of a section that a screen shows: each must fit its place, and the section's
// END must come after them, or the screen shows it and, below it, what an earlier set left.
template <size_t kSize>
void CheckShownLines(const Lines<kSize>& lines, int shown, size_t longest, std::string_view section,
                     std::string_view one_line, int first_line, Findings& findings) {
  for (int i = 1; i <= shown; ++i) {
    const int line = first_line + i - 1;
    if (lines[i] == kTerminator) {
      findings.push_back({line, "END is on screen: " + std::string(section) + " shows " +
                                    std::to_string(shown) + " lines"});
      return;
    }
    if (lines[i].size() > longest) {
      findings.push_back({line, TooLong(one_line, lines[i].size(), longest)});
    }
  }
}

// `what` with its article: "a question", "an answer".
void CheckPairLine(const std::string& text, std::string_view what, size_t longest, int line,
                   Findings& findings) {
  if (text.empty()) {
    findings.push_back({line, std::string(what) + " that is empty"});
  } else if (text.size() > longest) {
    findings.push_back({line, TooLong(what, text.size(), longest)});
  }
}

// Words as a player reads them: letters and digits (the PC set's accented letters among
// them), without regard to case.
Words WordsOf(std::string_view text) {
  Words words;
  std::string word;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || byte >= 0x80) {
      word.push_back(static_cast<char>(std::tolower(byte)));
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool StandsIn(const Words& part, const Words& whole) {
  return part.size() < whole.size() &&
         std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end();
}

// Where the lines of question i stand in the file.
struct PairLines {
  int first;  // the line of the first question
  int Question(int i) const { return first + 2 * (i - 1); }
  int Answer(int i) const { return Question(i) + 1; }
};

void CheckCount(const QuestionSet& set, PairLines lines, Findings& findings) {
  if (set.question_count > kMostQuestionsCounted) {
    findings.push_back({0, std::to_string(set.question_count) +
                               " questions: from question 100 on, the counter runs into the "
                               "score; at most " +
                               std::to_string(kMostQuestionsCounted) + " fit"});
  }
  // The pair after the last question is the END pair, unless the reader stopped at its bound.
  const int last_pair = set.question_count + 1;
  if (set.question_texts[last_pair] != kTerminator || set.answer_texts[last_pair] != kTerminator) {
    findings.push_back({lines.Question(last_pair),
                        "no END pair within " + std::to_string(kQuestionPairs) +
                            " pairs: the quiz stops reading questions at this one and never "
                            "asks it"});
  }
}

void CheckQuestion(const QuestionSet& set, int i, PairLines lines, Findings& findings) {
  CheckPairLine(set.question_texts[i], "a question", kLongestQuestion, lines.Question(i), findings);
  for (int j = 1; j < i; ++j) {
    if (set.question_texts[j] == set.question_texts[i]) {
      findings.push_back(
          {lines.Question(i),
           "the question of line " + std::to_string(lines.Question(j)) + " asked again"});
      return;
    }
  }
}

// The wrong choices are other questions' answers: one that reads as this answer would be
// a second right choice, and one word of a longer answer ("Bass", "Double bass") is a hint.
void CheckAnswer(const QuestionSet& set, const std::vector<Words>& words, int i, PairLines lines,
                 Findings& findings) {
  CheckPairLine(set.answer_texts[i], "an answer", kLongestAnswer, lines.Answer(i), findings);
  if (words[i].empty()) return;
  const std::string answer = "the answer " + Quoted(set.answer_texts[i]);
  for (int j = 1; j < i; ++j) {
    if (words[j] == words[i]) {
      findings.push_back({lines.Answer(i), answer + " is also the answer on line " +
                                               std::to_string(lines.Answer(j))});
      break;
    }
  }
  for (int j = 1; j <= set.question_count; ++j) {
    if (StandsIn(words[i], words[j])) {
      findings.push_back({lines.Answer(i), answer + " is a whole word of " +
                                               Quoted(set.answer_texts[j]) + " on line " +
                                               std::to_string(lines.Answer(j))});
      break;
    }
  }
}

void CheckQuestions(const QuestionSet& set, PairLines lines, Findings& findings) {
  CheckCount(set, lines, findings);
  std::vector<Words> words(set.question_count + 1);
  for (int i = 1; i <= set.question_count; ++i) words[i] = WordsOf(set.answer_texts[i]);
  for (int i = 1; i <= set.question_count; ++i) {
    CheckQuestion(set, i, lines, findings);
    CheckAnswer(set, words, i, lines, findings);
  }
}

// As "%g" writes it, with a point whatever the user's locale says.
std::string NumberText(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%g", value);
  std::string number = text.data();
  const std::string_view point = std::localeconv()->decimal_point;
  if (const size_t at = number.find(point); point != "." && at != std::string::npos) {
    number.replace(at, point.size(), ".");
  }
  return number;
}

void CheckTune(const QuestionSet& set, Findings& findings) {
  const float length_scale = set.tune_header[2];
  if (!(length_scale > 0)) {
    findings.push_back(
        {0, "the tune's length scale is " + NumberText(length_scale) + ": no note would sound"});
  }
  if (set.note_count == 0) {
    const bool ends_at_once = set.pitch_codes[1] == 0 && set.length_codes[1] == 0;
    findings.push_back(
        {0, ends_at_once ? "the tune has no notes"
                         : "no 0,0 pair ends the tune within " + std::to_string(kTunePairs) +
                               " pairs: the quiz would play the notes of the set loaded before"});
  }
  for (int k = 1; k <= set.note_count; ++k) {
    const std::string note = "note " + std::to_string(k) + " of the tune: ";
    const int pitch_code = set.pitch_codes[k];
    const int length_code = set.length_codes[k];
    if (pitch_code <= 0) {
      findings.push_back({0, note + "pitch code " + std::to_string(pitch_code) + " gives no tone"});
    } else if (!console::Audible(NoteHertz(pitch_code))) {
      findings.push_back({0, note + "pitch code " + std::to_string(pitch_code) + " gives " +
                                 NumberText(NoteHertz(pitch_code)) +
                                 " Hz, which no speaker makes audible"});
    }
    if (length_code <= 0) {
      findings.push_back(
          {0, note + "length code " + std::to_string(length_code) + " gives it no length"});
    }
  }
}

// The error report without the file's name in front, which the caller already says.
std::string Reason(const std::string& message, std::string_view file_name) {
  const std::string prefix = std::string(file_name) + ": ";
  return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

}  // namespace

std::vector<Finding> CheckQuestionFile(console::Console& console, std::string_view file_name) {
  auto set = std::make_unique<QuestionSet>();
  try {
    ReadQuestionFile(console, file_name, *set);
  } catch (const console::PlatformError& error) {
    return {{0, "the quiz refuses it: " + Reason(error.message, file_name)}};
  }
  Findings findings;
  const int question_heading_line = 1 + SectionLength(set->intro_lines);
  const int answer_heading_line = question_heading_line + SectionLength(set->question_heading);
  const int questions_line = answer_heading_line + SectionLength(set->answer_heading);
  CheckShownLines(set->intro_lines, kShownIntroLines, kLongestIntroLine, "the introduction",
                  "an intro line", 1, findings);
  CheckShownLines(set->question_heading, kShownHeadingLines, kLongestHeadingLine,
                  "the question heading", "a heading line", question_heading_line, findings);
  CheckShownLines(set->answer_heading, kShownHeadingLines, kLongestHeadingLine,
                  "the answer heading", "a heading line", answer_heading_line, findings);
  CheckQuestions(*set, PairLines{questions_line}, findings);
  CheckTune(*set, findings);
  return findings;
}

}  // namespace quarvel::tunequiz
