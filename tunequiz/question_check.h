#ifndef QUARVEL_TUNEQUIZ_QUESTION_CHECK_H_
#define QUARVEL_TUNEQUIZ_QUESTION_CHECK_H_

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace quarvel::tunequiz {

// One thing for the writer of a question file to mend: what the quiz refuses to load, or
// what would play badly. `line` is the file's line, counted from 1; 0 when no one line is to
// blame (the tune's numbers, the number of questions, a file the reader refuses).
struct Finding {
  int line = 0;
  std::string text;
};

// Reads the file with the quiz's own reader, then looks at what its screens and its
// speaker would make of it. Findings come in file order; none for a file that plays well.
// The name is a DOS name, found as the quiz finds its files.
std::vector<Finding> CheckQuestionFile(console::Console& console, std::string_view file_name);

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_QUESTION_CHECK_H_
