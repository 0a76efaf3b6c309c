#include "tunequiz/question_set.h"

#include <cfloat>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "console/dos/text_file.h"
#include "console/pc/colours.h"
#include "tunequiz/furniture.h"
#include "tunequiz/tunes.h"

namespace quarvel::tunequiz {
namespace {

constexpr std::string_view kTuneHeader = "the tune header";
constexpr int kMinimumDifferentAnswers = kChoices;

// The question file, read section by section; every fault is reported with the file's name.
class QuestionFile {
 public:
  QuestionFile(console::Console& console, std::string_view file_name)
      : console_(console), file_name_(file_name), file_(console.OpenTextForReading(file_name)) {}

  std::string Line(std::string_view section) {
    if (file_.AtEnd()) FailEndsIn(section);
    return file_.ReadLine();
  }

  // A pitch or length code: rounded to a whole number, which must fit in 16 bits.
  int16_t Code(std::string_view section) {
    const double code = std::nearbyint(Number(section));
    if (!(code >= INT16_MIN && code <= INT16_MAX)) {
      Fail("a number in " + std::string(section) + " is outside the 16-bit range");
    }
    return static_cast<int16_t>(code);
  }

  // A number of the tune header. A question section that ran to its bound without its END
  // pair leaves the file at further questions, which are no numbers.
  float HeaderNumber(bool questions_ended) {
    try {
      return SinglePrecision(kTuneHeader);
    } catch (const console::PlatformError&) {
      if (!questions_ended && !file_.AtEnd()) {
        Fail("too many questions (at most " + std::to_string(kQuestionPairs - 1) + ")");
      }
      throw;
    }
  }

  void Close() { file_.Close(); }

  [[noreturn]] void Fail(const std::string& reason) { console_.Fail(file_name_, reason); }

 private:
  float SinglePrecision(std::string_view section) {
    const double number = Number(section);
    if (!(std::fabs(number) <= FLT_MAX)) {
      Fail("a number in " + std::string(section) + " is out of range");
    }
    return static_cast<float>(number);
  }

  // Blank lines can stand before the end, so running out shows only once the read fails.
  double Number(std::string_view section) {
    try {
      return file_.ReadNumber();
    } catch (const console::PlatformError&) {
      if (file_.AtEnd()) FailEndsIn(section);
      throw;
    }
  }

  [[noreturn]] void FailEndsIn(std::string_view section) {
    Fail("the file ends too soon, in " + std::string(section));
  }

  console::Console& console_;
  std::string file_name_;
  console::TextFile file_;
};

// Lines into entries 1 up to the one that holds "END", or up to the store's end.
template <int kEntries>
void ReadLineSection(QuestionFile& file, std::string_view section,
                     Store<std::string, kEntries>& lines) {
  for (int i = 1; i <= kEntries; ++i) {
    lines[i] = file.Line(section);
    if (lines[i] == kTerminator) return;
  }
}

// Whether the section ended with its END pair within its bound.
bool ReadQuestionPairs(QuestionFile& file, QuestionSet& set) {
  constexpr std::string_view kSection = "the questions";
  set.question_count = -1;
  for (int i = 1; i <= kQuestionPairs; ++i) {
    ++set.question_count;
    set.question_texts[i] = file.Line(kSection);
    set.answer_texts[i] = file.Line(kSection);
    if (set.question_texts[i] == kTerminator && set.answer_texts[i] == kTerminator) return true;
  }
  return false;
}

void ReadFileTune(QuestionFile& file, QuestionSet& set, bool questions_ended) {
  set.tune_header[1] = file.HeaderNumber(questions_ended);
  set.tune_header[2] = file.HeaderNumber(questions_ended);
  for (int i = 1; i <= kTunePairs; ++i) {
    set.pitch_codes[i] = file.Code("the tune");
    set.length_codes[i] = file.Code("the tune");
    if (set.pitch_codes[i] == 0 && set.length_codes[i] == 0) {
      set.note_count = i - 1;
      return;
    }
  }
}

// Wrong choices are drawn until four differ from each other, from the right answer and
// from an empty text, which needs five different answers that are not empty.
bool HasEnoughDifferentAnswers(const QuestionSet& set) {
  std::set<std::string_view> answers;
  for (int i = 1; i <= set.question_count; ++i) {
    if (!set.answer_texts[i].empty()) answers.insert(set.answer_texts[i]);
  }
  return answers.size() >= kMinimumDifferentAnswers;
}

}  // namespace

void ReadQuestionFile(console::Console& console, std::string_view file_name, QuestionSet& set) {
  QuestionFile file(console, file_name);
  ReadLineSection<kIntroLines>(file, "the introduction", set.intro_lines);
  ReadLineSection<kHeadingLines>(file, "the question heading", set.question_heading);
  ReadLineSection<kHeadingLines>(file, "the answer heading", set.answer_heading);
  const bool questions_ended = ReadQuestionPairs(file, set);
  ReadFileTune(file, set, questions_ended);
  file.Close();
  if (!HasEnoughDifferentAnswers(set)) file.Fail("fewer than five different answers");
}

void ShuffleQuestions(console::Console& console, QuestionSet& set) {
  const int count = set.question_count;
  for (int i = 1; i <= count; ++i) set.order[i] = i;
  for (int i = 1; i <= count; ++i) {
    const int j = static_cast<int>(console.Rnd() * count) + 1;
    std::swap(set.order[i], set.order[j]);
  }
  for (int i = 1; i <= count; ++i) {
    set.asked_questions[i] = set.question_texts[set.order[i]];
    set.asked_answers[i] = set.answer_texts[set.order[i]];
  }
}

void LoadQuestionSet(console::Console& console, QuizState& quiz, std::string_view file_name,
                     std::string_view quiz_title) {
  ClearPlayArea(console);
  CentreTextOnRow(console, 12, "loading " + std::string(quiz_title) + " - Questions.");
  CentreTextOnRow(console, 17, "Short wait while you and I");
  CentreTextOnRow(console, 19, "collect our wits.");
  console.SetColours(console::kLightGrey, console::kBlack);
  ReadQuestionFile(console, file_name, quiz.set);
  ShuffleQuestions(console, quiz.set);
  ClearPlayArea(console);
  ShowIntroScreen(console, quiz.set);
}

void ShowIntroScreen(console::Console& console, const QuestionSet& set) {
  ClearPlayArea(console);
  DrawFrame(console);
  ClearPlayArea(console);
  console.Locate(3, 3);
  for (int j = 1; j <= kShownIntroLines; ++j) {
    console.Locate(std::nullopt, 3);
    console.Print(set.intro_lines[j]);
  }
  PlayFileTune(console, set);
  PressKeyBox(console);
  ClearPlayArea(console);
}

}  // namespace quarvel::tunequiz
