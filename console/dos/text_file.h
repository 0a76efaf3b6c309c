#ifndef QUARVEL_CONSOLE_DOS_TEXT_FILE_H_
#define QUARVEL_CONSOLE_DOS_TEXT_FILE_H_

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace quarvel::console {

class Console;

// A sequential text file of CP437 bytes read line by line, lines ended by CR LF (a lone LF
// is read too). Reading past the end, or a line longer than a BASIC string, is the
// platform's error report.
class TextFile {
 public:
  static constexpr std::size_t kMaxLineBytes = 32767;

  TextFile(Console& console, std::string dos_name, std::FILE* file);
  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  ~TextFile();

  std::string ReadLine();
  // The next number; numbers are separated by commas, blanks or line ends.
  double ReadNumber();
  bool AtEnd();
  void Close();

 private:
  std::FILE* OpenFile();  // the file, or the error report when it was closed
  // A byte, or EOF; a read error, or a line grown past its bound, is the error report.
  int NextByte();
  void PutBack(int c);  // the byte NextByte gave last

  Console* console_;
  std::string dos_name_;
  std::FILE* file_;
  std::size_t line_bytes_ = 0;  // of the current line so far, its CR included
  std::size_t bytes_read_ = 0;
};

}  // namespace quarvel::console

#endif  // QUARVEL_CONSOLE_DOS_TEXT_FILE_H_
