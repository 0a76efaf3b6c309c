#include "viewreel/notices.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quarvel::viewreel {
namespace {

constexpr uint16_t kNoticeAttribute = 14;
constexpr int kSubjectRow = 12;
constexpr int kColumns = 80;
constexpr uint16_t kQuestionAttribute = 12;
constexpr uint16_t kQuestionCursorAttribute = 0x1C;

// Column 40 less half the length, halves rounded to even; a subject too long for that
// starts at column 1 and may go on into the rows below.
int SubjectColumn(std::size_t length) {
  const int half = static_cast<int>(std::lrint(static_cast<double>(length) / 2.0));
  return std::max(1, 40 - half);
}

}  // namespace

int ShowNotice(Viewreel& v, std::string_view subject, std::string_view message) {
  v.console.ClearScreen();
  const int column = SubjectColumn(subject.size());
  v.writer.PrintAt(subject, kSubjectRow, column, kNoticeAttribute);
  const int end = column - 1 + std::max(static_cast<int>(subject.size()), 1);
  const int message_row = kSubjectRow + (end - 1) / kColumns + 2;
  v.writer.PrintAt(message, message_row, kNoticeMessageColumn, kNoticeAttribute);
  return message_row;
}

bool AskYesNo(Viewreel& v, std::string_view question, int row, int column) {
  v.writer.PrintAt(question, row, column, kQuestionAttribute);
  v.writer.PrintAt("_", row, column + static_cast<int>(question.size()) + 2,
                   kQuestionCursorAttribute);
  while (true) {
    const std::string key = v.console.WaitKey();
    if (key == "Y" || key == "y") return true;
    if (key == "N" || key == "n") return false;
  }
}

}  // namespace quarvel::viewreel
